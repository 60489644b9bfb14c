#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>

#include "ledger/Dinero.h"

using namespace ledger;

namespace {

struct R2Caso {
  double n;
  double esperado;
};

class R2 : public ::testing::TestWithParam<R2Caso> {};

TEST_P(R2, RoundsToTheCentWithHalvesUp) {
  EXPECT_EQ(r2(GetParam().n), GetParam().esperado) << GetParam().n;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, R2,
    ::testing::Values(R2Caso{0.125, 0.13}, R2Caso{-0.125, -0.12}, R2Caso{2.345, 2.35},
                      R2Caso{1.005, 1.0}, R2Caso{-0.005, 0.0}, R2Caso{0.5, 0.5},
                      R2Caso{26.79, 26.79}, R2Caso{214.5 * 11.5 / 100, 24.67},
                      // x + 0.5 would round this up to 1 cent: the true fraction is below half.
                      R2Caso{0.004999999999999999, 0.0}, R2Caso{1734355200000.0, 1734355200000.0},
                      R2Caso{-4567.505, -4567.5}));

TEST(R2, AmountsAlreadyInCentsComeBackUnchanged) {
  for (int c = -100000; c <= 100000; c += 7) {
    const double v = c / 100.0;
    ASSERT_EQ(r2(v), v) << v;
  }
}

TEST(R2, NonFiniteValuesPassThrough) {
  EXPECT_TRUE(std::isnan(r2(std::nan(""))));
  EXPECT_EQ(r2(std::numeric_limits<double>::infinity()), std::numeric_limits<double>::infinity());
}

struct FmtCaso {
  double n;
  const char* esperado;
};

class Fmt : public ::testing::TestWithParam<FmtCaso> {};

TEST_P(Fmt, TwoDecimalsAndPointGroups) {
  EXPECT_EQ(fmt(GetParam().n), GetParam().esperado);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Fmt,
    ::testing::Values(FmtCaso{0, "0.00"}, FmtCaso{5, "5.00"}, FmtCaso{100, "100.00"},
                      FmtCaso{999.99, "999.99"}, FmtCaso{1000, "1.000.00"},
                      FmtCaso{999.999, "1.000.00"}, FmtCaso{4567.5, "4.567.50"},
                      FmtCaso{-4567.5, "-4.567.50"}, FmtCaso{2.675, "2.67"},
                      FmtCaso{1234567.891, "1.234.567.89"},
                      // Exact ties at the hundredths go away from zero.
                      FmtCaso{0.125, "0.13"}, FmtCaso{-0.125, "-0.13"}, FmtCaso{0.375, "0.38"},
                      FmtCaso{9.995, "9.99"}, FmtCaso{99.875, "99.88"},
                      FmtCaso{999.995, "1.000.00"}, FmtCaso{-0.001, "-0.00"}, FmtCaso{-0.0, "0.00"},
                      FmtCaso{std::numeric_limits<double>::quiet_NaN(), "0.00"}));

TEST(Fmt, TypedTexts) {
  EXPECT_EQ(fmtTexto(""), "0.00");
  EXPECT_EQ(fmtTexto("12"), "12.00");
  EXPECT_EQ(fmtTexto("abc"), "NaN");
}

// Every amount a form is pre-filled with reads back, through leerMonto, as exactly that
// amount: each cent up to 2,000 and a sweep of cents up to 9,999,999.99, both signs.
TEST(MontoParaCampo, ReadsBackAsTheSameAmount) {
  EXPECT_EQ(montoParaCampo(1200), "1200.00");
  EXPECT_EQ(montoParaCampo(-20), "-20.00");
  EXPECT_EQ(montoParaCampo(1234567.891), "1234567.89");
  EXPECT_EQ(montoParaCampo(std::numeric_limits<double>::quiet_NaN()), "0.00");
  int fallos = 0;
  auto probar = [&](std::int64_t centavos) {
    const double monto = static_cast<double>(centavos) / 100.0;
    for (const double m : {monto, -monto}) {
      if (leerMonto(montoParaCampo(m)) != m && ++fallos < 10)
        ADD_FAILURE() << m << " -> " << montoParaCampo(m);
    }
  };
  for (std::int64_t c = 1; c <= 200000; ++c) probar(c);
  for (std::int64_t c = 200000; c <= 999999999; c += 997) probar(c);
  probar(999999999);
  EXPECT_EQ(fallos, 0);
}

struct LeerCaso {
  const char* texto;
  double esperado;
};

class LeerMonto : public ::testing::TestWithParam<LeerCaso> {};

TEST_P(LeerMonto, ReadsTheLeadingNumber) {
  EXPECT_EQ(leerMonto(GetParam().texto), GetParam().esperado) << GetParam().texto;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, LeerMonto,
    ::testing::Values(LeerCaso{"12,5", 12.5}, LeerCaso{"12.5", 12.5}, LeerCaso{"abc", 0},
                      LeerCaso{"", 0}, LeerCaso{"7 dólares", 7}, LeerCaso{"  -3", -3},
                      // The grouped form: thousands groups, the other separator the fraction.
                      LeerCaso{"4.567,5", 4567.5}, LeerCaso{"4,567.5", 4567.5},
                      LeerCaso{"1.500,50", 1500.5}, LeerCaso{"9.247,00", 9247},
                      LeerCaso{"1.234.567", 1234567}, LeerCaso{"1.234.567,5", 1234567.5},
                      LeerCaso{"1,234,567.89", 1234567.89}, LeerCaso{"-1.234,5", -1234.5},
                      LeerCaso{"1.000,00 Bs", 1000}, LeerCaso{" +9.247,", 9247},
                      // Not grouped: one group alone, or groups other than three digits.
                      LeerCaso{"9.247", 9.247}, LeerCaso{"1,234", 1.234},
                      LeerCaso{"10.005", 10.005}, LeerCaso{"4567,5", 4567.5},
                      LeerCaso{"1.2345,6", 1.2345}, LeerCaso{"12.34,5", 12.34},
                      LeerCaso{"1.234.56", 1.234}, LeerCaso{"1234.567,5", 1234.567},
                      LeerCaso{"\xC2\xA0"
                               "8",
                               8},
                      LeerCaso{"+.5", 0.5}, LeerCaso{"5.", 5}, LeerCaso{"1e3", 1000},
                      LeerCaso{"2e", 2}, LeerCaso{"1e-400", 0}, LeerCaso{".", 0}, LeerCaso{"-", 0},
                      // No finite number: nothing to pay or spend.
                      LeerCaso{"1e400", 0}, LeerCaso{"Infinity", 0}, LeerCaso{"$5", 0}));

TEST(Bolivares, ConvertedAtOnceToTheCent) {
  EXPECT_EQ(bsAUsd(100, 36.5), 2.74);
  EXPECT_EQ(bsAUsd(1000, 92.47), 10.81);
  EXPECT_DOUBLE_EQ(equivalenteBs(10, 92.47), 924.7);
  EXPECT_DOUBLE_EQ(equivalenteUsd(924.7, 92.47), 10);
}

// A rate of 0 or one that is not finite (an edited store or backup) never divides: bolívars
// typed become 0 dollars, which every screen refuses, and no bolívar figure is a number.
TEST(Bolivares, ARateThatIsNotValidConvertsNothing) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  for (double bcv : {0.0, -0.0, -36.5, 0.009, kInf, -kInf, std::nan("")}) {
    EXPECT_FALSE(tasaValida(bcv)) << bcv;
    EXPECT_EQ(bsAUsd(100, bcv), 0) << bcv;
    EXPECT_TRUE(std::isnan(equivalenteUsd(100, bcv))) << bcv;
    EXPECT_TRUE(std::isnan(equivalenteBs(100, bcv))) << bcv;
  }
  EXPECT_TRUE(tasaValida(0.01));
  EXPECT_TRUE(tasaValida(BCV_DEFECTO));
  // A valid rate with bolívars whose dollars would not be finite: refused as well.
  EXPECT_EQ(bsAUsd(1e307, 0.01), 0);
  EXPECT_FALSE(std::isfinite(equivalenteUsd(1e307, 0.01)));
}

// Stored payments and expenses name their method and category by key: every key of the tables
// is found again with its name, keys are unique, and a key the tables do not know (a record from
// another version) is shown as itself, never as another method.
TEST(Tablas, EveryKeyIsFoundAgainAndAnUnknownOneShowsAsItself) {
  std::set<std::string_view> metodos;
  for (const auto& m : PAY) {
    EXPECT_TRUE(metodos.insert(m.key).second) << m.key;
    EXPECT_FALSE(m.name.empty()) << m.key;
    EXPECT_EQ(nombreMetodo(m.key), m.name);
  }
  std::set<std::string_view> categorias;
  for (const auto& c : CATS_GASTO) {
    EXPECT_TRUE(categorias.insert(c.key).second) << c.key;
    ASSERT_NE(categoriaGasto(c.key), nullptr) << c.key;
    EXPECT_EQ(categoriaGasto(c.key)->label, c.label);
  }
  EXPECT_EQ(nombreMetodo("cripto"), "cripto");
  EXPECT_EQ(nombreMetodo(""), "");
  EXPECT_EQ(categoriaGasto("desconocida"), nullptr);
}

// The keys the records already written use: renaming one would leave those payments and
// expenses unnamed.
TEST(Tablas, TheKeysOfWrittenRecordsStayKnown) {
  for (const char* key : {"pm", "pdv", "zelle", "binance", "efectivo"})
    EXPECT_NE(nombreMetodo(key), key) << key;
  for (const char* key : {"personal", "luz", "agua", "ascensor"})
    EXPECT_NE(categoriaGasto(key), nullptr) << key;
}

// What an amount typed on a screen stands for in dollars; nothing for what pays nothing.
struct CasoMonto {
  const char* texto;
  bool enBs;
  double bcv;
  std::optional<double> usd;
};

class MontoEnUsdTest : public ::testing::TestWithParam<CasoMonto> {};

TEST_P(MontoEnUsdTest, TypedAmountInDollars) {
  const auto& c = GetParam();
  EXPECT_EQ(montoEnUsd(c.texto, c.enBs, c.bcv), c.usd) << c.texto;
}

constexpr double kNaNMonto = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfMonto = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Montos, MontoEnUsdTest,
    ::testing::Values(
        CasoMonto{"12,5", false, 36.5, 12.5}, CasoMonto{"100", true, 36.5, 2.74},
        CasoMonto{"", false, 36.5, std::nullopt}, CasoMonto{"0", false, 36.5, std::nullopt},
        CasoMonto{"-5", false, 36.5, std::nullopt}, CasoMonto{"abc", true, 36.5, std::nullopt},
        CasoMonto{"1e999", false, 36.5, std::nullopt}, CasoMonto{"100", true, 0, std::nullopt},
        CasoMonto{"100", true, kNaNMonto, std::nullopt},
        CasoMonto{"100", true, kInfMonto, std::nullopt},
        CasoMonto{"0,1", true, 36.5, std::nullopt},  // under half a cent
        // The currency typed before the amount is read past, not taken for no amount.
        CasoMonto{"$35", false, 36.5, 35}, CasoMonto{"$35,88", false, 36.5, 35.88},
        CasoMonto{" US$ 1.200,50", false, 36.5, 1200.5}, CasoMonto{"usd 12", false, 36.5, 12},
        CasoMonto{"Bs 100", true, 36.5, 2.74}, CasoMonto{"bs. 3.650,00", true, 36.5, 100},
        CasoMonto{"VES 73", true, 36.5, 2}, CasoMonto{"$35", true, 36.5, std::nullopt},
        CasoMonto{"Bs 100", false, 36.5, std::nullopt}));

// The hint under bolívars being typed, and its absence when there is nothing to convert.
TEST(PistaBs, ShowsTheDollarsOfWhatIsTypedOrNothing) {
  EXPECT_EQ(pistaBs("1.000,00", 92.5), "Bs 1.000.00 ≈ $10.81 a tasa BCV");
  for (const char* texto : {"", "0", "-5", "abc"}) EXPECT_EQ(pistaBs(texto, 92.5), "") << texto;
  EXPECT_EQ(pistaBs("100", 0), "");
  EXPECT_EQ(pistaBs("100", kNaNMonto), "");
  EXPECT_EQ(pistaBs("Bs 1.000,00", 92.5), "Bs 1.000.00 ≈ $10.81 a tasa BCV");
}

}  // namespace
