#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "ledger/Dinero.h"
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
                                      "Bs 40.00 · del 3/12/2026 09:05 al 10/12/2026",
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

// The case a board met: the program's default kept from before, the board's first rate typed
// on 18/12, a payment of 16/12. No rate anybody typed was in force that day, so none is
// known, and the one proposed is the board's, not the default; once the board types the
// rate of 16/12 that day has it, and 17/12 still has none.
TEST(Tasas, ARateNobodyTypedIsNeverTheKnownRateOfAPastDay) {
  const double tecleada = desdeLocal(2026, 12, 18, 9, 24);
  HistorialTasas h = anotarTasa({}, BCV_DEFECTO, 52.37, tecleada);
  struct Caso {
    double dia;
    std::optional<double> tasa;
  };
  const auto revisar = [](const TasasPorDia& tasas, std::initializer_list<Caso> casos) {
    for (const Caso& c : casos) {
      EXPECT_EQ(tasas.conocida(c.dia), c.tasa) << fechaCorta(c.dia);
      if (c.tasa) {
        EXPECT_EQ(tasas.en(c.dia), *c.tasa) << fechaCorta(c.dia);
      }
    }
  };
  revisar(TasasPorDia(h, 52.37),
          {Caso{desdeLocal(2026, 12, 16, 10), std::nullopt},
           Caso{desdeLocal(2026, 12, 17, 23, 59), std::nullopt},
           Caso{desdeLocal(2026, 12, 18, 0, 0), 52.37}, Caso{desdeLocal(2026, 12, 20), 52.37}});
  const TasaDeDia propuesta = TasasPorDia(h, 52.37).cercana(desdeLocal(2026, 12, 16, 10));
  EXPECT_EQ(propuesta.tasa, 52.37);
  EXPECT_EQ(fechaCorta(propuesta.dia), "18/12/2026");
  // Nothing ever typed: no past day has a known rate, and the current one is proposed.
  EXPECT_EQ(TasasPorDia({}, BCV_DEFECTO).conocida(desdeLocal(2026, 12, 16)), std::nullopt);
  EXPECT_EQ(TasasPorDia({}, BCV_DEFECTO).cercana(desdeLocal(2026, 12, 16)).tasa, BCV_DEFECTO);

  // The rate of a past day, typed later (twice: the last one typed counts), read back from
  // its stored form; the current rate is not touched.
  const double despues = desdeLocal(2026, 12, 18, 11, 0);
  h = anotarTasaDelDia(h, desdeLocal(2026, 12, 16, 15), 51.5, despues);
  h = anotarTasaDelDia(h, desdeLocal(2026, 12, 16, 8), 51.9, despues + 60000);
  h = *leerHistorialTasas(escribirHistorialTasas(h));
  const TasasPorDia tasas(h, 52.37);
  revisar(tasas,
          {Caso{desdeLocal(2026, 12, 15, 12), std::nullopt},
           Caso{desdeLocal(2026, 12, 16, 0, 0), 51.9}, Caso{desdeLocal(2026, 12, 16, 23, 59), 51.9},
           Caso{desdeLocal(2026, 12, 17, 12), std::nullopt},
           Caso{desdeLocal(2026, 12, 18, 12), 52.37}});
  EXPECT_FALSE(tasas.esActual(desdeLocal(2026, 12, 16, 12)));
  EXPECT_EQ(fechaCorta(tasas.cercana(desdeLocal(2026, 12, 15)).dia), "16/12/2026");
  EXPECT_EQ(lineasHistorialTasas(h, 52.37, 6),
            (std::vector<std::string>{"Bs 52.37 · vigente desde 18/12/2026 09:24",
                                      "Bs 51.90 · del día 16/12/2026 (anotada el 18/12/2026 11:01)",
                                      "Bs 51.50 · del día 16/12/2026 (anotada el 18/12/2026 11:00)",
                                      "Bs 92.47 · hasta el 18/12/2026"}));
  // A later change of the current rate keeps the past days' rates.
  h = anotarTasa(h, 52.37, 53, desdeLocal(2026, 12, 19, 9));
  EXPECT_EQ(TasasPorDia(h, 53).conocida(desdeLocal(2026, 12, 16)), 51.9);
  EXPECT_EQ(TasasPorDia(h, 53).conocida(desdeLocal(2026, 12, 18)), 52.37);
}

// One way to name a rate with its day, wherever a screen shows the rate a payment used.
TEST(Tasas, ARateIsNamedWithItsDay) {
  EXPECT_EQ(textoTasa(36.5, std::nullopt), "tasa BCV 36.50");
  EXPECT_EQ(textoTasa(1234.5, desdeLocal(2026, 12, 2, 15)), "tasa 1.234.50 del 2/12/2026");
}
