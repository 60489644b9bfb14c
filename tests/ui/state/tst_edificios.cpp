// The registry of buildings as the state keeps it.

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

TEST_F(AppStateTest, BuildingsAddTrimmedSwitchAndRemove) {
  EXPECT_FALSE(edificios().agregar("   "));
  EXPECT_FALSE(edificios().eliminarActivo());  // never the only building
  procesar();
  EXPECT_EQ(reinicios, 0);

  ASSERT_TRUE(edificios().agregar("  Torre Norte  "));
  procesar();
  EXPECT_EQ(reinicios, 1);
  iniciar();
  const auto lista = edificios().lista();
  ASSERT_EQ(lista.size(), 2);
  EXPECT_EQ(lista[1].toMap()["etiqueta"].toString(), "Torre Norte");
  EXPECT_TRUE(lista[1].toMap()["activo"].toBool());

  // The new building starts from the sample data; a change stays in its own scope.
  auto aptos = datos().aptos();
  aptos.pop_back();
  datos().setAptos(aptos);
  procesar();
  const QString principal = lista[0].toMap()["id"].toString();
  edificios().cambiar(principal);
  procesar();
  EXPECT_EQ(reinicios, 2);
  iniciar();
  EXPECT_EQ(datos().aptos().size(), 8u);
  EXPECT_EQ(edificios().nombreActivo(), "Mi edificio");
}

TEST_F(AppStateTest, ProfileNameFollowsIntoTheRegistry) {
  ledger::Perfil p = datos().perfil();
  p.nombre = "Residencias El Parque";
  datos().setPerfil(p);
  EXPECT_EQ(edificios().nombreActivo(), "Residencias El Parque");
  EXPECT_EQ(datos().perfil().nombreNeg(), "Residencias El Parque");
  p.nombre = "";
  datos().setPerfil(p);
  EXPECT_EQ(edificios().nombreActivo(), "Residencias El Parque");  // an empty name keeps it
  EXPECT_EQ(datos().perfil().nombreNeg(), "TARVO Condominio");
}

}  // namespace
