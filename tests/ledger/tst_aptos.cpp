#include <gtest/gtest.h>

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
  const auto dos = genAptos(1, 2, "numeros", 0, 1, 2);
  EXPECT_EQ(nombres(dos),
            (std::vector<std::string>{"A-1-1", "A-1-2", "A-PH-1", "B-1-1", "B-1-2", "B-PH-1"}));
  EXPECT_EQ(dos.back().id, 6);
  EXPECT_EQ(dos.back().torre, "B");
  // Beyond twelve letters the number takes over, for apartments and for towers.
  EXPECT_EQ(genAptos(1, 13, "letras", 0, 0)[12].num, "1-13");
  EXPECT_EQ(genAptos(0, 0, "letras", 1, 0, 13)[12].num, "13-PB-A");
}

TEST(RepartirIguales, AddsUpToExactly100WithTheLastCarryingTheRest) {
  for (int n : {1, 2, 3, 7, 24, 97, 1000, 5856}) {
    const auto v = repartirIguales(std::vector<Apto>(static_cast<std::size_t>(n)));
    double suma = 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
      suma = r2(suma + v[i].ali);
      if (i + 1 < v.size()) {
        ASSERT_EQ(v[i].ali, v.front().ali) << n;
      }
    }
    EXPECT_EQ(suma, 100) << n;
  }
  const auto tres = repartirIguales(std::vector<Apto>(3));
  EXPECT_EQ(tres[0].ali, 33.33);
  EXPECT_EQ(tres[2].ali, 33.34);
  EXPECT_EQ(repartirIguales(std::vector<Apto>(7)).back().ali, 14.32);
  EXPECT_EQ(repartirIguales(std::vector<Apto>(24)).back().ali, 4.32);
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
