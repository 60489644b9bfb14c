/*
 * Checks the PIN rules as plain functions, with no store or state: which PINs are too obvious,
 * which message a new one gets, how a stored one is compared and when a building still counts as
 * having none. A stored PIN may be a digest or plain text, and verificarPin() takes both.
 */
#include <gtest/gtest.h>

#include "ui/state/Pin.h"

using namespace tarvo;

namespace {

// Descending or ascending runs are not weak as such: 4321 and 12345 are, while 1234 and 54321
// pass. A repeated digit is weak at each length from 4 to 6.
TEST(PinDebil, ObviousPinsAreWeakAndOthersAreNot) {
  for (const char* pin : {"1111", "00000", "999999", "8603", "0000", "12345", "123456", "4321"})
    EXPECT_TRUE(esDebil(pin)) << pin;
  for (const char* pin : {"1234", "0123", "2468", "86030", "54321", "654321", "1112", "0007"})
    EXPECT_FALSE(esDebil(pin)) << pin;
}

// An empty mensaje means the PIN is accepted; forma selects the wording, as the two forms phrase
// the obvious-PIN message differently.
struct CasoValidacion {
  const char* nuevo;
  const char* repetido;
  FormaPin forma;
  const char* mensaje;
};

class ValidarPin : public ::testing::TestWithParam<CasoValidacion> {};

// Length and digits are checked first, then obviousness, then the repetition. So "7777" repeated
// as "1234" is called too easy, not mismatched.
TEST_P(ValidarPin, FirstBrokenRuleGivesItsMessage) {
  const auto& c = GetParam();
  EXPECT_EQ(validarPinNuevo(c.nuevo, c.repetido, c.forma), c.mensaje) << c.nuevo;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ValidarPin,
    ::testing::Values(
        CasoValidacion{"123", "123", FormaPin::Creacion, "La clave debe tener de 4 a 6 números."},
        CasoValidacion{"1234567", "", FormaPin::Cambio, "La clave debe tener de 4 a 6 números."},
        CasoValidacion{"12a4", "12a4", FormaPin::Creacion, "La clave debe tener de 4 a 6 números."},
        CasoValidacion{"8603", "8603", FormaPin::Creacion,
                       "Elige una clave menos obvia (no 8603, 0000 ni números repetidos)."},
        CasoValidacion{"7777", "1234", FormaPin::Cambio,
                       "Esa clave es muy fácil de adivinar. Evita 8603, 0000 o números repetidos."},
        CasoValidacion{"2468", "2469", FormaPin::Creacion, "Las dos claves no coinciden."},
        CasoValidacion{"0135", "0135", FormaPin::Creacion, ""},
        CasoValidacion{"975310", "975310", FormaPin::Cambio, ""}));

// Two digests of one PIN differ, so stored values can't be compared with each other; only
// verificarPin() can tell whether a PIN fits.
TEST(PinGuardado, DigestWithFreshSaltAndPlainFormCompareExactly) {
  const std::string a = digestPin("2468", CostoPin::minimo());
  const std::string b = digestPin("2468", CostoPin::minimo());
  ASSERT_TRUE(esDigest(a));
  EXPECT_NE(a, b);  // a new salt every time
  EXPECT_TRUE(verificarPin("2468", a));
  EXPECT_FALSE(verificarPin("2469", a));
  EXPECT_FALSE(verificarPin("", a));
  // A plain stored PIN is compared as typed.
  EXPECT_TRUE(verificarPin("ab 1", "ab 1"));
  EXPECT_FALSE(verificarPin("ab1", "ab 1"));
  EXPECT_FALSE(verificarPin("2468", "$argon2id$roto"));
}

TEST(PinGuardado, FactoryStateWhenNothingEmptyOr8603Plain) {
  EXPECT_TRUE(enFabrica(std::nullopt));
  EXPECT_TRUE(enFabrica(std::string()));
  EXPECT_TRUE(enFabrica(std::string("8603")));
  EXPECT_FALSE(enFabrica(std::string("2468")));
  // Only the plain text 8603 is the factory state; a digest of the same digits is not.
  EXPECT_FALSE(enFabrica(digestPin("8603", CostoPin::minimo())));
}

TEST(PinCampos, KeepDigitsOnlyUpToSix) {
  EXPECT_EQ(soloDigitosPin("12ab34"), "1234");
  EXPECT_EQ(soloDigitosPin("1234567"), "123456");
  // Only ASCII digits count: the Arabic-Indic three is dropped along with the space.
  EXPECT_EQ(soloDigitosPin("٣4 5"), "45");
}

}  // namespace
