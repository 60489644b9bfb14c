/*
 * Checks how typed text is trimmed and turned into counts and a percentage, using tables of input
 * and expected result.
 */
#include <gtest/gtest.h>

#include "ledger/Texto.h"

using namespace ledger;

namespace {

// The Unicode spaces here take several bytes in UTF-8, so trimming has to remove whole characters,
// not single bytes.
TEST(Recortar, JavaScriptWhiteSpaceAtBothEndsOnly) {
  const std::pair<const char*, const char*> casos[] = {
      {"  Torre A  ", "Torre A"},
      {"\t\n Torre\u00A0A\u3000", "Torre\u00A0A"},  // inner spaces stay
      {"\uFEFF\u2028x\u205F", "x"},
      {"   ", ""},
      {"", ""},
      {"\u00E1 ", "\u00E1"},  // a letter that is not a space keeps its bytes
  };
  for (const auto& [texto, esperado] : casos) EXPECT_EQ(recortar(texto), esperado) << texto;
}

struct CasoConteo {
  const char* texto;
  Conteo conteo;
  int esperado;
};

class LeerConteo : public ::testing::TestWithParam<CasoConteo> {};

TEST_P(LeerConteo, LeadingIntegerThenDefaultThenRange) {
  const auto& c = GetParam();
  EXPECT_EQ(leerConteo(c.texto, c.conteo), c.esperado) << '"' << c.texto << '"';
}

// The values are default, minimum and maximum: with `kP`, empty text gives 5 and "100" is held to
// 60. The twenty-digit number must also end at 60 instead of overflowing.
constexpr Conteo kT{1, 1, 8}, kP{5, 1, 60}, kA{4, 1, 12};
INSTANTIATE_TEST_SUITE_P(
    Tabla, LeerConteo,
    ::testing::Values(CasoConteo{"0", kT, 1}, CasoConteo{"", kT, 1}, CasoConteo{"abc", kT, 1},
                      CasoConteo{"9", kT, 8}, CasoConteo{"-3", kT, 1}, CasoConteo{"3", kT, 3},
                      CasoConteo{" 2.7", kT, 2}, CasoConteo{"+4x", kT, 4}, CasoConteo{"", kP, 5},
                      CasoConteo{"100", kP, 60}, CasoConteo{"99999999999999999999", kP, 60},
                      CasoConteo{"", kA, 4}, CasoConteo{"13", kA, 12}, CasoConteo{"1", kA, 1}));

// Unlike the counts, a value out of range is not moved to the nearest limit: "250" gives the
// default 10, not 100.
TEST(LeerFondoPct, CommaEndsTheNumberAndNothingZeroOrOutside0To100IsTheDefault) {
  const std::pair<const char*, double> casos[] = {
      {"0", 10},    {"", 10},     {"abc", 10}, {"12,5", 12}, {"12.5", 12.5},
      {" 15%", 15}, {"100", 100}, {"-5", 10},  {"250", 10},  {"1e308", 10}};
  for (const auto& [texto, esperado] : casos) EXPECT_EQ(leerFondoPct(texto), esperado) << texto;
}

}  // namespace
