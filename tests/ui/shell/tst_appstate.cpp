/*
 * Drives AppState over a real Store whose key-value layer records the key of each write. The tests
 * change values through the state's methods, call procesar() so that pending writes are made, then
 * compare the recorded keys or the stored text. iniciar() stands in for a restart: it builds a new
 * state from the same store, so a value still there afterwards came from storage and not from
 * memory. The restart callback only counts, so a test that causes a restart has to call iniciar()
 * itself.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <algorithm>
#include <memory>
#include <set>

#include "ledger/Emision.h"
#include "store/Claves.h"
#include "store/SqliteStore.h"
#include "store/Store.h"
#include "ui/setup/Pin.h"
#include "ui/shell/AppState.h"

using namespace tarvo;

namespace {

/** An in-memory store that remembers the keys written, in order. */
class Espia final : public store::KeyValueStore {
 public:
  std::optional<std::string> get(std::string_view key) override { return m_kv->get(key); }
  bool set(std::string_view key, std::string_view value) override {
    // Recorded before the write and without removing duplicates, so a key written twice shows up
    // twice and the tests can prove that changes were merged into one write.
    escritas.emplace_back(key);
    return m_kv->set(key, value);
  }
  bool remove(std::string_view key) override { return m_kv->remove(key); }
  std::vector<std::string> keys() override { return m_kv->keys(); }
  store::Entradas entries(std::string_view prefijo) override { return m_kv->entries(prefijo); }

  std::vector<std::string> escritas;

 private:
  std::unique_ptr<store::SqliteStore> m_kv = store::SqliteStore::enMemoria();
};

// Built on the first call and shared by the whole process, since Qt allows one application object
// at a time. argc and argv are static because QCoreApplication keeps referring to them for as long
// as it lives.
QCoreApplication& app() {
  static int argc = 1;
  static char nombre[] = "tst_appstate";
  static char* argv[] = {nombre, nullptr};
  static QCoreApplication a(argc, argv);
  return a;
}

// Several passes, so that work queued by a handler during one pass can still run in the next.
void procesar() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// Milliseconds since the Unix epoch, 15:46:40 UTC on that day. Being fixed, it keeps results
// repeatable and lies inside the month "2025-12" issued below.
constexpr double kAhora = 1765900000000;  // 16 Dec 2025

/** A store, its restarts counted, and the state read from it. */
class AppStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app();
    store::Store::Config c;
    c.reloj = [] { return kAhora; };
    c.reiniciar = [this] { ++reinicios; };
    m_store = std::make_unique<store::Store>(kv, nullptr, std::move(c));
    iniciar();
  }

  /** The start sequence: what a restart runs again. */
  void iniciar() {
    // The old state goes first, so it never sees the store start again beneath it; the new one is
    // built only once the store is ready to be read.
    m_estado.reset();
    m_store->iniciar();
    // The minimum cost keeps the PIN digests quick to compute.
    m_estado = std::make_unique<AppState>(
        *m_store, AppState::Config{[] { return kAhora; }, CostoPin::minimo()});
    // Writes made while starting are forgotten, so a test sees only those it causes.
    kv.escritas.clear();
  }

  AppState& estado() { return *m_estado; }
  store::Store& almacen() { return *m_store; }

  // Declared before the store and the state, hence destroyed after them: the store works on this
  // object and the state on the store.
  Espia kv;
  int reinicios = 0;

 private:
  std::unique_ptr<store::Store> m_store;
  std::unique_ptr<AppState> m_estado;
};

TEST_F(AppStateTest, FirstStartWritesBackExactlyTheThemeAndTheBuildingsSixValues) {
  EXPECT_FALSE(estado().configurado());
  EXPECT_EQ(estado().aptos().size(), 8u);  // the sample building
  EXPECT_TRUE(kv.escritas.empty());
  // The keys are checked with no procesar() in between, so the write-back has to happen inside
  // this call.
  estado().primerCuadro();
  const std::vector<std::string> esperadas = {"condo_theme",   "condo_aptos", "condo_gastos",
                                              "condo_recibos", "condo_fondo", "condo_perfil",
                                              "condo_cfg"};
  std::vector<std::string> delShell;
  // The two registry keys are left out, so that the remaining keys can be compared exactly, order
  // included.
  for (const auto& k : kv.escritas)
    if (k != store::CLAVE_EDIFICIOS && k != store::CLAVE_EDIFICIO_ACTIVO) delShell.push_back(k);
  EXPECT_EQ(delShell, esperadas);
  EXPECT_EQ(kv.get("condo_theme"), "\"dark\"");
  EXPECT_EQ(kv.get("condo_cfg"), R"({"configurado":false,"fondoPct":10,"reparto":"alicuota"})");
  // The rate and the PIN get no row from defaults alone.
  EXPECT_FALSE(kv.get("condo_bcv").has_value());
  EXPECT_FALSE(kv.get("condo_pin").has_value());
}

// Signals and writes are counted apart: setRecibos() twice gives two signals at once but a single
// write later. Expenses are written first although receipts were set first, so the order comes
// from the table and not from the calls.
TEST_F(AppStateTest, ReplacementsOfOneEventAreWrittenOnceAfterItInTableOrder) {
  QSignalSpy recibos(&estado(), &AppState::recibosChanged);
  auto gastos = estado().gastos();
  gastos.pop_back();
  const auto emitidos = ledger::emitirMes(estado().recibos(), gastos, estado().aptos(), "2025-12",
                                          10, "alicuota", kAhora);
  estado().setRecibos(emitidos);
  estado().setGastos(gastos);
  estado().setRecibos(emitidos);
  EXPECT_EQ(recibos.count(), 2);
  EXPECT_TRUE(kv.escritas.empty());  // nothing until the event is over
  procesar();
  EXPECT_EQ(kv.escritas, (std::vector<std::string>{"condo_gastos", "condo_recibos"}));
  EXPECT_EQ(kv.get("condo_recibos"), ledger::escribirRecibos(emitidos));

  // Read back by the next start.
  iniciar();
  EXPECT_EQ(estado().recibos().size(), emitidos.size());
  EXPECT_EQ(estado().gastos().size(), gastos.size());
}

// The theme is stored as a JSON string, quotes included. procesar() has to run before iniciar(),
// or the new state would read the store before the change reached it.
TEST_F(AppStateTest, ThemeIsToggledStoredAndRestored) {
  estado().toggleTheme();
  EXPECT_EQ(estado().theme(), "light");
  procesar();
  EXPECT_EQ(kv.get("condo_theme"), "\"light\"");
  iniciar();
  EXPECT_EQ(estado().theme(), "light");
  estado().toggleTheme();
  EXPECT_EQ(estado().theme(), "dark");
}

// The first value is not JSON at all; the second is valid JSON but an object where a list is
// expected. Both are put straight into the store, so they take effect only at the next start.
TEST_F(AppStateTest, DamagedStoredValueReadsAsItsDefault) {
  kv.set("condo_cfg", "{roto");
  kv.set("condo_aptos", R"({"no":"es una lista"})");
  iniciar();
  EXPECT_EQ(estado().cfg().fondoPctValor(), 10);
  EXPECT_EQ(estado().aptos().size(), 8u);
}

// The limit itself counts as wide. Over the widths 860, 859, 700 and 860 the signal fires only on
// crossing it, at 859 and at the last 860, hence two.
TEST_F(AppStateTest, LayoutIsNarrowBelow860) {
  QSignalSpy cambio(&estado(), &AppState::isMobileChanged);
  estado().setAnchoVentana(860);
  EXPECT_FALSE(estado().isMobile());
  estado().setAnchoVentana(859);
  EXPECT_TRUE(estado().isMobile());
  estado().setAnchoVentana(700);
  estado().setAnchoVentana(860);
  EXPECT_FALSE(estado().isMobile());
  EXPECT_EQ(cambio.count(), 2);
}

TEST_F(AppStateTest, GoChangesScreenAndClosesTheMenuKeepingTheLock) {
  estado().setMenuOpen(true);
  estado().go("cobranza");
  EXPECT_EQ(estado().screen(), "cobranza");
  EXPECT_FALSE(estado().menuOpen());
  for (const char* id : {"emitir", "reportes", "fondo", "extra", "admin"})
    EXPECT_TRUE(AppState::esBloqueada(id)) << id;
  for (const char* id : {"home", "gastos", "cobranza"})
    EXPECT_FALSE(AppState::esBloqueada(id)) << id;
}

TEST_F(AppStateTest, FactoryPinNeverOpensAndCreatingOneUnlocks) {
  kv.set("condo_pin", "8603");
  iniciar();
  EXPECT_TRUE(estado().pinFabrica());
  EXPECT_FALSE(estado().intentarPin("8603"));
  EXPECT_EQ(estado().crearClave("8603", "8603"),
            "Elige una clave menos obvia (no 8603, 0000 ni números repetidos).");
  EXPECT_FALSE(estado().unlocked());
  // An empty message means the PIN was accepted.
  EXPECT_EQ(estado().crearClave("2468", "2468"), "");
  EXPECT_TRUE(estado().unlocked());
  EXPECT_FALSE(estado().pinFabrica());
  // Read without procesar(): a new PIN is stored at once, not after the event.
  const auto guardado = kv.get("condo_pin");
  ASSERT_TRUE(guardado.has_value());
  EXPECT_TRUE(esDigest(*guardado));
  EXPECT_TRUE(verificarPin("2468", *guardado));

  estado().bloquear();
  EXPECT_FALSE(estado().unlocked());
  EXPECT_FALSE(estado().intentarPin("2467"));
  EXPECT_TRUE(estado().intentarPin("2468"));
  EXPECT_TRUE(estado().unlocked());
}

// The comparison is of text, not of numbers, so "135" does not match "0135", and a failed try
// leaves the stored text alone. The first success replaces it with a digest of the same PIN.
TEST_F(AppStateTest, PlainStoredPinOpensWithExactlyThatTextThenBecomesADigest) {
  kv.set("condo_pin", "0135");
  iniciar();
  EXPECT_FALSE(estado().pinFabrica());
  EXPECT_FALSE(estado().intentarPin("135"));
  EXPECT_EQ(kv.get("condo_pin"), "0135");
  EXPECT_TRUE(estado().intentarPin("0135"));
  const auto guardado = kv.get("condo_pin");
  ASSERT_TRUE(guardado.has_value());
  EXPECT_TRUE(esDigest(*guardado));
  EXPECT_TRUE(verificarPin("0135", *guardado));
  // The change form keeps the lock open.
  EXPECT_EQ(estado().guardarClave("975310", "975310"), "");
  EXPECT_TRUE(estado().unlocked());
  EXPECT_TRUE(verificarPin("975310", *kv.get("condo_pin")));
}

// A name that is blank once trimmed and the removal of the sole building are both refused without
// asking for a restart. Adding and switching ask for one each, which takes the count to 2.
TEST_F(AppStateTest, BuildingsAddTrimmedSwitchAndRemove) {
  EXPECT_FALSE(estado().agregarEdificio("   "));
  EXPECT_FALSE(estado().eliminarEdificioActivo());  // never the only building
  procesar();
  EXPECT_EQ(reinicios, 0);

  ASSERT_TRUE(estado().agregarEdificio("  Torre Norte  "));
  procesar();
  EXPECT_EQ(reinicios, 1);
  iniciar();
  const auto edificios = estado().edificios();
  ASSERT_EQ(edificios.size(), 2);
  EXPECT_EQ(edificios[1].toMap()["nombre"].toString(), "Torre Norte");
  EXPECT_TRUE(edificios[1].toMap()["activo"].toBool());

  // The new building starts from the sample data; a change stays in its own scope.
  auto aptos = estado().aptos();
  aptos.pop_back();
  estado().setAptos(aptos);
  // Saves the shortened list of seven while the new building is still the active one; the first
  // building must then still show its eight.
  procesar();
  const QString principal = edificios[0].toMap()["id"].toString();
  estado().cambiarEdificio(principal);
  procesar();
  EXPECT_EQ(reinicios, 2);
  iniciar();
  EXPECT_EQ(estado().aptos().size(), 8u);
  EXPECT_EQ(estado().nombreEdificioActivo(), "Mi edificio");
}

// The two names treat an empty profile name differently: the registry keeps the last one given,
// while nombreNeg() falls back to a fixed default.
TEST_F(AppStateTest, ProfileNameFollowsIntoTheRegistry) {
  ledger::Perfil p = estado().perfil();
  p.nombre = "Residencias El Parque";
  estado().setPerfil(p);
  EXPECT_EQ(estado().nombreEdificioActivo(), "Residencias El Parque");
  EXPECT_EQ(estado().nombreNeg(), "Residencias El Parque");
  p.nombre = "";
  estado().setPerfil(p);
  EXPECT_EQ(estado().nombreEdificioActivo(), "Residencias El Parque");  // an empty name keeps it
  EXPECT_EQ(estado().nombreNeg(), "TARVO Condominio");
}

}  // namespace
