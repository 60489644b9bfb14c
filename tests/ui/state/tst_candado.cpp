// The PIN lock: the factory PIN, a PIN stored plain and one that cannot be read.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <algorithm>
#include <limits>
#include <memory>
#include <set>

#include "ledger/Emision.h"
#include "store/Claves.h"
#include "tests/ui/state/EstadoConEspia.h"

using namespace tarvo;
using prueba::AppStateTest;
using prueba::kAhora;
using prueba::procesar;

namespace {

// The stored text equals what is typed and still does not open: while pideClave() is true, the way
// in is crearClave(), which in turn refuses the factory PIN and leaves the lock closed.
TEST_F(AppStateTest, FactoryPinNeverOpensAndCreatingOneUnlocks) {
  kv().set("condo_pin", "8603");
  iniciar();
  EXPECT_TRUE(candado().pideClave());
  EXPECT_FALSE(candado().intentarPin("8603"));
  EXPECT_EQ(candado().crearClave("8603", "8603"),
            "Elige una clave menos obvia (no 8603, 0000 ni números repetidos).");
  EXPECT_FALSE(candado().unlocked());
  EXPECT_EQ(candado().crearClave("2468", "2468"), "");
  EXPECT_TRUE(candado().unlocked());
  EXPECT_FALSE(candado().pideClave());
  // Read with no event processed in between, so crearClave() has to store the digest before it
  // returns.
  const auto guardado = kv().get("condo_pin");
  ASSERT_TRUE(guardado.has_value());
  EXPECT_TRUE(estado::esDigest(*guardado));
  EXPECT_TRUE(estado::verificarPin("2468", *guardado));

  candado().bloquear();
  EXPECT_FALSE(candado().unlocked());
  EXPECT_FALSE(candado().intentarPin("2467"));
  EXPECT_TRUE(candado().intentarPin("2468"));
  EXPECT_TRUE(candado().unlocked());
}

TEST_F(AppStateTest, PlainStoredPinOpensWithExactlyThatTextThenBecomesADigest) {
  kv().set("condo_pin", "0135");
  iniciar();
  EXPECT_FALSE(candado().pideClave());
  // The leading zero matters because the stored text is compared as typed. This failed try must
  // not convert the stored value; the successful one below does.
  EXPECT_FALSE(candado().intentarPin("135"));
  EXPECT_EQ(kv().get("condo_pin"), "0135");
  EXPECT_TRUE(candado().intentarPin("0135"));
  const auto guardado = kv().get("condo_pin");
  ASSERT_TRUE(guardado.has_value());
  EXPECT_TRUE(estado::esDigest(*guardado));
  EXPECT_TRUE(estado::verificarPin("0135", *guardado));
  // The change form keeps the lock open.
  EXPECT_EQ(candado().guardarClave("975310", "975310"), "");
  EXPECT_TRUE(candado().unlocked());
  EXPECT_TRUE(estado::verificarPin("975310", *kv().get("condo_pin")));
}

TEST_F(AppStateTest, UnreadableStoredPinAsksForANewOneThatReplacesIt) {
  // One pass more than the program ever spends: cheap here, yet never verified.
  const std::string caro = estado::digestPin(
      "2468", {estado::CostoPin::interactivo().ops + 1, estado::CostoPin::minimo().memoria});
  // Asserted because an empty store also asks for a new PIN, which would let part of this test
  // pass without the costly digest.
  ASSERT_TRUE(kv().set("condo_pin", caro));
  iniciar();
  EXPECT_TRUE(candado().pideClave());
  EXPECT_EQ(candado().avisoClave(), "⚠️ La clave guardada está dañada. Crea una nueva.");
  // Even the PIN the digest was made from is refused, since the cost above the limit rules it out
  // before any comparison.
  EXPECT_FALSE(candado().intentarPin("2468"));
  EXPECT_FALSE(candado().unlocked());

  EXPECT_EQ(candado().crearClave("0258", "0258"), "");
  EXPECT_TRUE(candado().unlocked());
  EXPECT_FALSE(candado().pideClave());
  // The warning lasts only as long as the damaged value; the new digest overwrites it under the
  // same key.
  EXPECT_EQ(candado().avisoClave(), "");
  const auto guardado = kv().get("condo_pin");
  ASSERT_TRUE(guardado.has_value());
  // Stricter than esDigest() in the tests above: the replacement must also stay within the
  // accepted cost, or the next start would ask for a new PIN again.
  EXPECT_TRUE(estado::digestAceptable(*guardado));
  EXPECT_TRUE(estado::verificarPin("0258", *guardado));
}

}  // namespace
