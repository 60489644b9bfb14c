#include <gtest/gtest.h>

#include "store/Claves.h"
#include "store/SqliteStore.h"
#include "store/Store.h"
#include "tests/store/Ayudas.h"

using namespace store;

namespace {

/** A store in memory without backup service; counts restarts. */
class Edificios : public testing::Test {
 protected:
  Edificios() { pruebas::app(); }

  Store& nuevo() {
    Store::Config c;
    c.reloj = [] { return 1735689600000.0; };  // 2025-01-01 00:00:00 UTC
    c.reiniciar = [this] { ++m_reinicios; };
    m_store = std::make_unique<Store>(*m_kv, nullptr, std::move(c));
    m_store->iniciar();
    return *m_store;
  }
  /** What the application does on restart: the start sequence again. */
  void reiniciar() {
    pruebas::vaciarEventos();
    m_store->iniciar();
  }
  std::optional<std::string> guardado(std::string_view k) { return m_kv->get(k); }

  std::unique_ptr<SqliteStore> m_kv = SqliteStore::enMemoria();
  std::unique_ptr<Store> m_store;
  int m_reinicios = 0;
};

/** A store of the single-building layout and the name its building gets. */
struct CasoMigracion {
  std::optional<const char*> registro;  // stored condo_edificios
  std::optional<const char*> perfil;    // stored unsuffixed condo_perfil
  const char* nombre;                   // name of "principal" after start-up
};

/** Start-up over the table of stores. */
class Migracion : public Edificios, public testing::WithParamInterface<CasoMigracion> {};

TEST_P(Migracion, AMissingOrUnusableRegistryBecomesPrincipal) {
  const auto& c = GetParam();
  m_kv->set(CLAVE_APTOS, "[{\"id\":1}]");
  if (c.registro) m_kv->set(CLAVE_EDIFICIOS, *c.registro);
  if (c.perfil) m_kv->set(CLAVE_PERFIL, *c.perfil);
  Store& s = nuevo();
  const std::vector<Edificio> esperado{{"principal", c.nombre, {}}};
  EXPECT_EQ(s.edificios(), esperado);
  EXPECT_EQ(s.edificioActivo(), "principal");
  EXPECT_EQ(guardado(CLAVE_EDIFICIOS), escribirEdificios(esperado));
  // The data of the single-building layout is the principal building's, unmoved.
  EXPECT_EQ(s.scopedKey(CLAVE_APTOS), "condo_aptos");
  EXPECT_EQ(guardado(CLAVE_APTOS), "[{\"id\":1}]");
  EXPECT_EQ(m_kv->keys().size(), 2u + (c.perfil ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, Migracion,
    testing::Values(CasoMigracion{std::nullopt, std::nullopt, "Mi edificio"},
                    CasoMigracion{"[]", R"({"nombre":"Res. El Ávila","rif":"J-1"})",
                                  "Res. El Ávila"},
                    CasoMigracion{"{}", R"({"nombre":""})", "Mi edificio"},
                    CasoMigracion{"no es json", "no es json", "Mi edificio"},
                    CasoMigracion{"\"principal\"", R"({"nombre":7})", "Mi edificio"}));

/** A stored registry with unusable entries, and what start-up makes of it. */
struct CasoRegistro {
  const char* guardado;
  std::vector<Edificio> esperado;
};

class RegistroDanado : public Edificios, public testing::WithParamInterface<CasoRegistro> {};

// An entry without an id would make the active building "" and hide the real data behind the
// wizard: it becomes the main building when there is none, or it is left out.
TEST_P(RegistroDanado, EntriesWithoutAUsableIdAreRepairedOrLeftOut) {
  const auto& c = GetParam();
  m_kv->set(CLAVE_EDIFICIOS, c.guardado);
  Store& s = nuevo();
  EXPECT_EQ(s.edificios(), c.esperado);
  EXPECT_FALSE(s.edificioActivo().empty());
  EXPECT_EQ(s.edificioActivo(), c.esperado.front().id);
  EXPECT_EQ(guardado(CLAVE_EDIFICIOS), escribirEdificios(c.esperado));
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, RegistroDanado,
    testing::Values(CasoRegistro{R"([{"nombre":"Res. Sol"}])", {{"principal", "Res. Sol", {}}}},
                    CasoRegistro{R"([{"nombre":"A","id":""},{"id":"ed2","nombre":"B"}])",
                                 {{"principal", "A", {}}, {"ed2", "B", {}}}},
                    CasoRegistro{R"([{"id":"principal","nombre":"A"},{"nombre":"B"},{"id":7}])",
                                 {{"principal", "A", {}}}},
                    CasoRegistro{R"([{"id":"ed2","nombre":"B"},{"id":"ed2","nombre":"C"}])",
                                 {{"ed2", "B", {}}}},
                    CasoRegistro{R"(["x",{"id":"ed3","nombre":"C"}])",
                                 {{"principal", "", {}}, {"ed3", "C", {}}}}));

TEST_F(Edificios, AnUnknownActiveBuildingOpensTheFirstAndIsNotWrittenBack) {
  m_kv->set(CLAVE_EDIFICIOS,
            R"([{"id":"edb","nombre":"B","color":1},{"id":"principal","nombre":"A"}])");
  m_kv->set(CLAVE_EDIFICIO_ACTIVO, "edzz");
  Store& s = nuevo();
  EXPECT_EQ(s.edificioActivo(), "edb");
  EXPECT_EQ(s.scopedKey(CLAVE_RECIBOS), "condo_recibos@edb");
  EXPECT_EQ(s.scopedKey(CLAVE_BCV), "condo_bcv@edb");  // callers scope only building keys
  EXPECT_EQ(guardado(CLAVE_EDIFICIO_ACTIVO), "edzz");
  // Entries are taken as they are: unknown members are kept when the registry is saved.
  s.guardarEdificios(s.edificios());
  EXPECT_EQ(guardado(CLAVE_EDIFICIOS),
            R"([{"id":"edb","nombre":"B","color":1},{"id":"principal","nombre":"A"}])");

  m_kv->set(CLAVE_EDIFICIO_ACTIVO, "");
  reiniciar();
  EXPECT_EQ(s.edificioActivo(), "principal");
}

TEST_F(Edificios, AddingABuildingAppendsItAndSwitchesToIt) {
  Store& s = nuevo();
  const std::string id = s.agregarEdificio(" \t Torre B\u00A0\n");
  EXPECT_EQ(id, "edm5d4ruo0");
  EXPECT_EQ(
      guardado(CLAVE_EDIFICIOS),
      R"([{"id":"principal","nombre":"Mi edificio"},{"id":"edm5d4ruo0","nombre":"Torre B"}])");
  EXPECT_EQ(guardado(CLAVE_EDIFICIO_ACTIVO), "edm5d4ruo0");
  reiniciar();
  EXPECT_EQ(m_reinicios, 1);
  EXPECT_EQ(s.edificioActivo(), "edm5d4ruo0");
  EXPECT_EQ(s.scopedKey(CLAVE_APTOS), "condo_aptos@edm5d4ruo0");
}

// The wizard of a building just added can go back: the previous building opens again and the
// new one leaves no registry entry and no key, even one its run wrote as it ended.
TEST_F(Edificios, GoingBackFromABuildingJustAddedLeavesNoTraceOfIt) {
  m_kv->set(CLAVE_APTOS, "[1]");
  Store& s = nuevo();
  const std::string antes = *guardado(CLAVE_EDIFICIOS);
  EXPECT_FALSE(s.esNuevo());
  EXPECT_FALSE(s.volverDelNuevo());
  const std::string id = s.agregarEdificio("Torre B");
  reiniciar();
  ASSERT_TRUE(s.esNuevo());
  ASSERT_TRUE(s.set(s.scopedKey(CLAVE_CFG), ledger::Json(ledger::Json::Object{})));
  ASSERT_TRUE(s.volverDelNuevo());
  EXPECT_FALSE(s.esNuevo());
  m_kv->set(std::string(CLAVE_PERFIL) + "@" + id, "{}");  // the leaving run's last write
  reiniciar();
  EXPECT_EQ(m_reinicios, 2);
  EXPECT_EQ(s.edificioActivo(), "principal");
  EXPECT_EQ(guardado(CLAVE_EDIFICIOS), antes);
  for (const auto& [k, v] : m_kv->entries("condo_")) EXPECT_EQ(k.find(id), std::string::npos) << k;
  EXPECT_EQ(guardado(CLAVE_APTOS), "[1]");

  // Once its wizard is over, the new building is one like the others.
  const std::string otro = s.agregarEdificio("Torre C");
  reiniciar();
  s.olvidarNuevo();
  EXPECT_FALSE(s.volverDelNuevo());
  EXPECT_EQ(s.edificioActivo(), otro);
}

TEST_F(Edificios, RemovingTheOnlyBuildingDoesNothing) {
  m_kv->set(CLAVE_APTOS, "[]");
  Store& s = nuevo();
  EXPECT_FALSE(s.eliminarEdificioActivo());
  pruebas::vaciarEventos();
  EXPECT_EQ(m_reinicios, 0);
  EXPECT_EQ(guardado(CLAVE_APTOS), "[]");
  EXPECT_EQ(s.edificios().size(), 1u);
}

TEST_F(Edificios, RemovingPrincipalDeletesOnlyItsUnsuffixedKeys) {
  m_kv->set(CLAVE_EDIFICIOS, R"([{"id":"principal","nombre":"A"},{"id":"edb","nombre":"B"}])");
  for (auto k : CLAVES_EDIFICIO) {
    m_kv->set(k, "1");
    m_kv->set(std::string(k) + "@edb", "2");
  }
  m_kv->set(CLAVE_BCV, "36.5");
  Store& s = nuevo();
  ASSERT_TRUE(s.eliminarEdificioActivo());
  for (auto k : CLAVES_EDIFICIO) {
    EXPECT_EQ(guardado(k), std::nullopt) << k;
    EXPECT_EQ(guardado(std::string(k) + "@edb"), "2") << k;
  }
  EXPECT_EQ(guardado(CLAVE_BCV), "36.5");
  EXPECT_EQ(guardado(CLAVE_EDIFICIOS), R"([{"id":"edb","nombre":"B"}])");
  reiniciar();
  EXPECT_EQ(m_reinicios, 1);
  EXPECT_EQ(s.edificioActivo(), "edb");
}

TEST_F(Edificios, TheRegistryNameFollowsANonEmptyProfileName) {
  m_kv->set(CLAVE_EDIFICIOS, R"([{"id":"principal","nombre":"A"},{"id":"edb","nombre":"B"}])");
  m_kv->set(CLAVE_EDIFICIO_ACTIVO, "edb");
  Store& s = nuevo();
  s.actualizarNombreEdificio("Torre Bella");
  EXPECT_EQ(guardado(CLAVE_EDIFICIOS),
            R"([{"id":"principal","nombre":"A"},{"id":"edb","nombre":"Torre Bella"}])");
  s.actualizarNombreEdificio("");
  EXPECT_EQ(s.edificios()[1].nombre, "Torre Bella");
  EXPECT_EQ(m_reinicios, 0);
}

TEST_F(Edificios, ValuesFallBackWhenAbsentOrNotJson) {
  Store& s = nuevo();
  EXPECT_EQ(s.bcv(), 92.47);
  EXPECT_EQ(s.tema(), "dark");
  EXPECT_TRUE(s.set(CLAVE_BCV, 36.5));
  EXPECT_TRUE(s.set(CLAVE_TEMA, "light"));
  EXPECT_EQ(guardado(CLAVE_TEMA), "\"light\"");
  EXPECT_EQ(s.bcv(), 36.5);
  EXPECT_EQ(s.tema(), "light");
  m_kv->set(CLAVE_BCV, "36,5");
  m_kv->set(CLAVE_TEMA, "light");  // plain text where JSON belongs
  EXPECT_EQ(s.bcv(), 92.47);
  // A rate that would make bolívar amounts infinite, zero or negative reads as the initial one.
  for (const char* malo : {"0", "1e-310", "-36.5", "0.009", "1e999", "null", "\"36.5\""}) {
    m_kv->set(CLAVE_BCV, malo);
    EXPECT_EQ(s.bcv(), 92.47) << malo;
  }
  m_kv->set(CLAVE_BCV, "0.01");
  EXPECT_EQ(s.bcv(), 0.01);
  EXPECT_EQ(s.tema(), "dark");
  EXPECT_EQ(s.get("condo_nada", ledger::Json(ledger::Json::Array{})),
            ledger::Json(ledger::Json::Array{}));
  // Plain values are stored as they are.
  EXPECT_TRUE(s.escribirDirecto(CLAVE_PIN, "1234"));
  EXPECT_EQ(s.texto(CLAVE_PIN), "1234");
}

TEST_F(Edificios, ADeeplyNestedValueFallsBackAsADamagedOne) {
  const std::string hondo = std::string(100000, '[') + std::string(100000, ']');
  m_kv->set(CLAVE_EDIFICIOS, hondo);
  m_kv->set(CLAVE_PERFIL, R"({"nombre":"A","x":)" + hondo + "}");
  m_kv->set(CLAVE_BCV, hondo);
  m_kv->set(CLAVE_TEMA, hondo);
  Store& s = nuevo();
  EXPECT_EQ(s.edificios(), (std::vector<Edificio>{{"principal", "Mi edificio", {}}}));
  EXPECT_EQ(s.bcv(), 92.47);
  EXPECT_EQ(s.tema(), "dark");
}

}  // namespace
