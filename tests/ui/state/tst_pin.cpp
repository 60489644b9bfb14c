/*
 * Checks the rules for a PIN from typing to storage: which characters a field keeps, which new
 * PINs are refused and with what message, and how the stored text is compared. Stored text takes
 * two forms, a plain PIN or an argon2id digest, and verification has to tell them apart. Digests
 * made here mostly use the minimum cost to keep the tests quick, while the digest table only
 * inspects text and computes no hash.
 */
#include <gtest/gtest.h>

#include "ui/state/Pin.h"

using namespace tarvo;

namespace {

TEST(PinDebil, ObviousPinsAreWeakAndOthersAreNot) {
  for (const char* pin : {"1111", "00000", "999999", "8603", "0000", "12345", "123456", "4321"})
    EXPECT_TRUE(estado::esDebil(pin)) << pin;
  // Not every run of digits counts as weak: 1234 and 54321 pass, while 12345 and 4321 above do
  // not. A general test for consecutive digits would break this list.
  for (const char* pin : {"1234", "0123", "2468", "86030", "54321", "654321", "1112", "0007"})
    EXPECT_FALSE(estado::esDebil(pin)) << pin;
}

struct CasoValidacion {
  const char* nuevo;
  const char* repetido;
  estado::FormaPin forma;
  const char* mensaje;
};

class ValidarPin : public ::testing::TestWithParam<CasoValidacion> {};

// The rows fix the order of the rules: length and digits first, then weakness, then the
// repetition. For example 7777 repeated as 1234 breaks two rules and must report the weak PIN, not
// the mismatch. An empty message means the PIN is accepted.
TEST_P(ValidarPin, FirstBrokenRuleGivesItsMessage) {
  const auto& c = GetParam();
  EXPECT_EQ(validarPinNuevo(c.nuevo, c.repetido, c.forma), c.mensaje) << c.nuevo;
}

// The form changes only the wording for a weak PIN: 8603 on creation and 7777 on change get
// different texts, while the length message is the same in both.
INSTANTIATE_TEST_SUITE_P(
    Casos, ValidarPin,
    ::testing::Values(
        CasoValidacion{"123", "123", estado::FormaPin::Creacion,
                       "La clave debe tener de 4 a 6 números."},
        CasoValidacion{"1234567", "", estado::FormaPin::Cambio,
                       "La clave debe tener de 4 a 6 números."},
        CasoValidacion{"12a4", "12a4", estado::FormaPin::Creacion,
                       "La clave debe tener de 4 a 6 números."},
        CasoValidacion{"8603", "8603", estado::FormaPin::Creacion,
                       "Elige una clave menos obvia (no 8603, 0000 ni números repetidos)."},
        CasoValidacion{"7777", "1234", estado::FormaPin::Cambio,
                       "Esa clave es muy fácil de adivinar. Evita 8603, 0000 o números repetidos."},
        CasoValidacion{"2468", "2469", estado::FormaPin::Creacion, "Las dos claves no coinciden."},
        CasoValidacion{"0135", "0135", estado::FormaPin::Creacion, ""},
        CasoValidacion{"975310", "975310", estado::FormaPin::Cambio, ""}));

TEST(PinGuardado, DigestWithFreshSaltAndPlainFormCompareExactly) {
  const std::string a = estado::digestPin("2468", estado::CostoPin::minimo());
  const std::string b = estado::digestPin("2468", estado::CostoPin::minimo());
  ASSERT_TRUE(estado::esDigest(a));
  EXPECT_TRUE(estado::digestAceptable(a));
  // Since equal PINs give different digests, a stored digest can't be checked by hashing again and
  // comparing texts; verification has to use the salt kept inside it.
  EXPECT_NE(a, b);  // a new salt every time
  EXPECT_TRUE(estado::verificarPin("2468", a));
  EXPECT_FALSE(estado::verificarPin("2469", a));
  EXPECT_FALSE(estado::verificarPin("", a));
  // A plain stored PIN is compared as typed.
  EXPECT_TRUE(estado::verificarPin("ab 1", "ab 1"));
  EXPECT_FALSE(estado::verificarPin("ab1", "ab 1"));
  // A malformed digest must simply fail to match, without an exception.
  EXPECT_FALSE(estado::verificarPin("2468", "$argon2id$roto"));
}

struct CasoDigest {
  const char* nombre;
  std::string texto;
  bool aceptable;
};

/** `cabeza` (algorithm, version and cost) over the salt and hash of a digest libsodium wrote. */
std::string conCabeza(std::string_view cabeza) {
  // Salt and hash stay fixed, so rows built here differ only in algorithm, version or cost, and
  // the head alone decides the result.
  return std::string(cabeza) +
         "$KNMRscnU64Vdu1rTm+ahJQ$BQecl+MzMzSnNKqg9XORkc0WRhIidIQAwU2Z+hSyXko";
}

class DigestGuardado : public ::testing::TestWithParam<CasoDigest> {};

// Only the acceptance is checked, never a verification: that would cost what the digest names.
TEST_P(DigestGuardado, OnlyTheProgramsOwnCostsAreRead) {
  const auto& c = GetParam();
  // True for every row, even argon2i or a digest cut short: esDigest only recognises the kind of
  // text, and digestAceptable decides whether it may be used.
  EXPECT_TRUE(estado::esDigest(c.texto)) << c.nombre;
  EXPECT_EQ(estado::digestAceptable(c.texto), c.aceptable) << c.nombre;
}

// The limits are tested from both sides: m=65536 passes and 65537 fails, m=8 passes and 7 fails.
// In "t desbordado" the number is 2^64 + 1, which would wrap to an acceptable t=1 in 64 bits, so
// the parser must reject overflow.
INSTANTIATE_TEST_SUITE_P(
    Casos, DigestGuardado,
    ::testing::Values(
        CasoDigest{"interactivo", conCabeza("$argon2id$v=19$m=65536,t=2,p=1"), true},
        CasoDigest{"minimo", conCabeza("$argon2id$v=19$m=8,t=1,p=1"), true},
        CasoDigest{"memoria de mas", conCabeza("$argon2id$v=19$m=65537,t=2,p=1"), false},
        CasoDigest{"pasada de mas", conCabeza("$argon2id$v=19$m=65536,t=3,p=1"), false},
        CasoDigest{"dos hilos", conCabeza("$argon2id$v=19$m=65536,t=2,p=2"), false},
        CasoDigest{"t enorme", conCabeza("$argon2id$v=19$m=65536,t=4294967295,p=1"), false},
        CasoDigest{"t desbordado", conCabeza("$argon2id$v=19$m=8,t=18446744073709551617,p=1"),
                   false},
        CasoDigest{"4 GB", conCabeza("$argon2id$v=19$m=4194304,t=2,p=1"), false},
        CasoDigest{"bajo el minimo", conCabeza("$argon2id$v=19$m=7,t=1,p=1"), false},
        CasoDigest{"otra version", conCabeza("$argon2id$v=16$m=65536,t=2,p=1"), false},
        CasoDigest{"argon2i", conCabeza("$argon2i$v=19$m=32768,t=4,p=1"), false},
        CasoDigest{"hash cortado",
                   "$argon2id$v=19$m=65536,t=2,p=1$KNMRscnU64Vdu1rTm+ahJQ$BQecl+MzMzSnNK", false},
        CasoDigest{"sin hash", "$argon2id$v=19$m=65536,t=2,p=1$KNMRscnU64Vdu1rTm+ahJQ", false},
        CasoDigest{"cortado en el costo", "$argon2id$v=19$m=65536,t=", false},
        CasoDigest{"sal no base64",
                   "$argon2id$v=19$m=65536,t=2,p=1$KNMRscnU64Vdu1rTm*ahJQ$"
                   "BQecl+MzMzSnNKqg9XORkc0WRhIidIQAwU2Z+hSyXko",
                   false},
        CasoDigest{"basura", "$argon2id$roto", false}),
    [](const ::testing::TestParamInfo<CasoDigest>& caso) {
      // GoogleTest allows only letters, digits and underscores in these names, so "4 GB" becomes
      // "4_GB". Names must also stay unique within the suite.
      std::string nombre = caso.param.nombre;
      for (char& c : nombre)
        if (c == ' ') c = '_';
      return nombre;
    });

TEST(PinGuardado, DigestAboveTheProgramsCostIsNeverVerified) {
  // Cheap to make, but one pass more than the interactive cost: the right PIN does not open it.
  const std::string caro = estado::digestPin(
      "2468", {estado::CostoPin::interactivo().ops + 1, estado::CostoPin::minimo().memoria});
  // Without a real digest here, the refusal below could come from a failed hash instead of the
  // cost.
  ASSERT_TRUE(estado::esDigest(caro));
  EXPECT_FALSE(estado::verificarPin("2468", caro));
}

TEST(PinGuardado, FactoryStateWhenNothingEmptyOr8603Plain) {
  EXPECT_TRUE(estado::enFabrica(std::nullopt));
  EXPECT_TRUE(estado::enFabrica(std::string()));
  EXPECT_TRUE(estado::enFabrica(std::string("8603")));
  EXPECT_FALSE(estado::enFabrica(std::string("2468")));
  // The stored text is what counts: a digest of 8603 is not the factory state, though the plain
  // 8603 is.
  EXPECT_FALSE(estado::enFabrica(estado::digestPin("8603", estado::CostoPin::minimo())));
}

TEST(PinCampos, KeepDigitsOnlyUpToSix) {
  EXPECT_EQ(estado::soloDigitosPin("12ab34"), "1234");
  EXPECT_EQ(estado::soloDigitosPin("1234567"), "123456");
  // Only ASCII digits are kept, so the Arabic-Indic three is dropped along with the space.
  EXPECT_EQ(estado::soloDigitosPin("٣4 5"), "45");
}

}  // namespace
