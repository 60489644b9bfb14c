#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ledger/Fechas.h"
#include "ledger/Tasas.h"

using namespace ledger;

// The editor's list, in whatever zone the test runs: each date is the local day of its instant.
TEST(Tasas, TheHistoryIsListedNewestFirstWithEachRatesDays) {
  const double t1 = desdeLocal(2026, 12, 3, 9, 5);
  const double t2 = desdeLocal(2026, 12, 10, 15, 0);
  HistorialTasas h = anotarTasa({}, 36.5, 40, t1);
  h = anotarTasa(h, 40, 41, t2);
  EXPECT_EQ(lineasHistorialTasas(h, 41, 6),
            (std::vector<std::string>{"Bs 41.00 · vigente desde 10/12/2026 15:00",
                                      "Bs 40.00 · del 3/12/2026 9:05 al 10/12/2026",
                                      "Bs 36.50 · hasta el 3/12/2026"}));
  EXPECT_EQ(lineasHistorialTasas(h, 41, 1),
            (std::vector<std::string>{"Bs 41.00 · vigente desde 10/12/2026 15:00",
                                      "y 2 tasas anteriores"}));
  EXPECT_TRUE(lineasHistorialTasas({}, 41, 6).empty());
  EXPECT_TRUE(lineasHistorialTasas(anotarTasa({}, 41, 41, t1), 41, 6).empty());
}

// A rate typed on the day decides that whole day, and the history survives its stored form.
TEST(Tasas, EachDayTakesTheRateInForceWhenItEnded) {
  const double cambio = desdeLocal(2026, 12, 3, 9, 0);
  const HistorialTasas h =
      *leerHistorialTasas(escribirHistorialTasas(anotarTasa({}, 36.5, 40, cambio)));
  const TasasPorDia tasas(h, 40);
  struct Caso {
    double dia;
    double tasa;
    bool actual;
  };
  for (const Caso& c :
       {Caso{desdeLocal(2026, 12, 2, 23, 59), 36.5, false},
        Caso{desdeLocal(2026, 12, 3, 0, 0), 40, true}, Caso{desdeLocal(2030, 1, 1), 40, true}}) {
    EXPECT_EQ(tasas.en(c.dia), c.tasa) << fechaCorta(c.dia);
    EXPECT_EQ(tasas.esActual(c.dia), c.actual) << fechaCorta(c.dia);
  }
}
