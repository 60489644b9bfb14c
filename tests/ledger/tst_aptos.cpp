/*
 * Checks the building setup functions against worked results: the apartment labels built from
 * floors and towers, the split of 100 percent into two-decimal shares, and the sample data set for
 * a fixed clock. The cases are independent; the share table drives one parameterized test that
 * compares each value and then the total.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ledger/Aptos.h"
#include "ledger/Dinero.h"
#include "ledger/Fechas.h"

using namespace ledger;

namespace {

std::vector<std::string> nombres(const std::vector<Apto>& v) {
  std::vector<std::string> out;
  for (const auto& a : v) out.push_back(a.num);
  return out;
}

TEST(GenAptos, LevelsTowersAndSuffixes) {
  const auto una = genAptos(2, 2, "letras", 2, 1);
  EXPECT_EQ(nombres(una),
            (std::vector<std::string>{"PB-A", "PB-B", "1-A", "1-B", "2-A", "2-B", "PH-A"}));
  for (const auto& a : una) {
    EXPECT_TRUE(a.torreNull);
    EXPECT_EQ(a.prop.value(), "");
  }
  // Each tower holds 1 × 2 floor apartments plus one penthouse, so two towers give six. Ids run on
  // across towers instead of restarting at B.
  const auto dos = genAptos(1, 2, "numeros", 0, 1, 2);
  EXPECT_EQ(nombres(dos),
            (std::vector<std::string>{"A-1-1", "A-1-2", "A-PH-1", "B-1-1", "B-1-2", "B-PH-1"}));
  EXPECT_EQ(dos.back().id, 6);
  EXPECT_EQ(dos.back().torre, "B");
  // Beyond twelve letters the number takes over, for apartments and for towers.
  EXPECT_EQ(genAptos(1, 13, "letras", 0, 0)[12].num, "1-13");
  // With one ground-floor apartment per tower, index 12 is the thirteenth tower's.
  EXPECT_EQ(genAptos(0, 0, "letras", 1, 0, 13)[12].num, "13-PB-A");
}

/** n apartments: the first `cuantosBajo` get `bajo`, the others `alto`. */
struct CasoReparto {
  int n;
  double bajo;
  // When this equals n, `alto` is never compared.
  int cuantosBajo;
  double alto;
};

class RepartirIguales : public ::testing::TestWithParam<CasoReparto> {};

TEST_P(RepartirIguales, AddsUpToExactly100) {
  const auto& c = GetParam();
  const auto v = repartirIguales(std::vector<Apto>(static_cast<std::size_t>(c.n)));
  ASSERT_EQ(v.size(), static_cast<std::size_t>(c.n));
  long long centavos = 0;
  for (std::size_t i = 0; i < v.size(); ++i) {
    ASSERT_EQ(v[i].ali, static_cast<int>(i) < c.cuantosBajo ? c.bajo : c.alto) << c.n << " #" << i;
    // Whole cents keep binary fractions from adding up to a total slightly off 100.
    centavos += std::llround(v[i].ali * 100);
  }
  EXPECT_EQ(centavos, 10000) << c.n;
}

// Up to 100 apartments the last one absorbs the whole remainder: for 7, 6 × 14.28 = 85.68 leaves
// 14.32. For 150, 0.66 each makes 99.00, and the missing 100 cents raise the last 100 shares to
// 0.67.
INSTANTIATE_TEST_SUITE_P(
    Tabla, RepartirIguales,
    ::testing::Values(CasoReparto{1, 0, 0, 100}, CasoReparto{3, 33.33, 2, 33.34},
                      CasoReparto{7, 14.28, 6, 14.32}, CasoReparto{24, 4.16, 23, 4.32},
                      CasoReparto{97, 1.03, 96, 1.12}, CasoReparto{100, 1, 100, 0},
                      // Above 100 the remainder cents go one each to the last apartments.
                      CasoReparto{101, 0.99, 100, 1}, CasoReparto{150, 0.66, 50, 0.67},
                      CasoReparto{1000, 0.1, 1000, 0}, CasoReparto{5760, 0.01, 1520, 0.02},
                      CasoReparto{12000, 0, 2000, 0.01}));

TEST(RepartirIguales, NoApartmentsNoAliquots) {
  EXPECT_TRUE(repartirIguales({}).empty());
}

TEST(DatosEjemplo, SampleReceiptsBelongToTheMonth32DaysBack) {
  // 2 March 2025: 32 days earlier is 29 January, two months back.
  const double now = 1740916800000;  // 2025-03-02T12:00:00Z
  const auto d = datosEjemplo(now);
  ASSERT_EQ(d.aptos.size(), 8u);
  EXPECT_EQ(d.gastos[0].mes, "2025-01");
  EXPECT_EQ(d.gastos[5].mes, "2025-03");
  ASSERT_EQ(d.recibos.size(), 8u);
  EXPECT_EQ(d.recibos[0].mes, "2025-01");
  EXPECT_EQ(d.recibos[0].id, 101);
  double suma = 0;
  // Rounding after each addition allows the exact comparison with 176.
  for (const auto& r : d.recibos) suma = r2(suma + r.monto);
  EXPECT_EQ(suma, 176);
  EXPECT_EQ(d.recibos[4].abonos[0].metodo, "pm");
  EXPECT_EQ(d.recibos[4].abonos[0].ts, now - 16 * static_cast<double>(DIA_MS));
  EXPECT_TRUE(d.recibos[5].abonos.empty());
  EXPECT_FALSE(d.recibos[0].repartoModo.present());
  for (const auto& a : d.aptos) {
    EXPECT_EQ(a.tel.value().size(), 11u);
    EXPECT_EQ(a.tel.value().substr(0, 2), "04");
  }
  EXPECT_FALSE(d.cfg.configurado);
  EXPECT_EQ(d.cfg.fondoPctValor(), 10);
}

}  // namespace
