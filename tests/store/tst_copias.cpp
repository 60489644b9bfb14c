#include <gtest/gtest.h>

#include <QSignalSpy>
#include <algorithm>

#include "host/ArchivosCopia.h"
#include "host/CommandService.h"
#include "ledger/Fechas.h"
#include "ledger/Json.h"
#include "store/Claves.h"
#include "store/Mensajes.h"
#include "store/SqliteStore.h"
#include "store/Store.h"
#include "tests/store/Ayudas.h"

namespace fs = std::filesystem;
using namespace store;

namespace {

/** The real service, except that every file it writes reaches the disk cut in half. */
class ServicioQueCorta final : public BackupService {
 public:
  explicit ServicioQueCorta(BackupService& real) : m_real(real) {}
  void write(std::string name, std::function<std::string()> contents, QObject* ctx,
             Hecho hecho) override {
    auto cortado = [contents = std::move(contents)] {
      std::string s = contents();
      s.resize(s.size() / 2);
      return s;
    };
    m_real.write(std::move(name), std::move(cortado), ctx, std::move(hecho));
  }
  void read(std::string name, QObject* ctx,
            std::function<void(Result<std::string>)> hecho) override {
    m_real.read(std::move(name), ctx, std::move(hecho));
  }
  void list(QObject* ctx, std::function<void(Result<std::vector<std::string>>)> hecho) override {
    m_real.list(ctx, std::move(hecho));
  }
  void remove(std::string name, QObject* ctx, Hecho hecho) override {
    m_real.remove(std::move(name), ctx, std::move(hecho));
  }

 private:
  BackupService& m_real;
};

/**
 * A store on a file, the real command service on a temporary backup folder, and manual time
 * starting at 14 March 2025 09:30:05 local.
 */
class Copiado : public testing::Test {
 protected:
  Copiado() : m_tiempo(ledger::desdeLocal(2025, 3, 14, 9, 30, 5)) { abrir(); }

  void abrir(std::int64_t capacidad = SqliteStore::CAPACIDAD_DEFECTO, bool conServicio = true) {
    m_store.reset();
    m_kv.reset();
    auto a = SqliteStore::abrir(m_tmp / "almacen.sqlite3", "x", capacidad);
    ASSERT_EQ(a.estado, SqliteStore::Estado::Normal) << a.error;
    m_kv = std::move(a.store);
    Store::Config c;
    c.reloj = m_tiempo.reloj();
    c.temporizador = m_tiempo.temporizador();
    c.reiniciar = [this] { ++m_reinicios; };
    c.demoraReinicioImportarMs = 0;
    m_store = std::make_unique<Store>(*m_kv, conServicio ? &m_servicio : nullptr, std::move(c));
    m_store->iniciar();
  }

  fs::path carpeta() const { return m_tmp / "copias"; }

  /** The folder once every command asked for so far has run. */
  std::vector<std::string> archivos() {
    std::optional<std::vector<std::string>> r;
    m_servicio.list(&m_ctx, [&](Result<std::vector<std::string>> x) {
      r = esExito(x) ? std::get<0>(x) : std::vector<std::string>{};
    });
    EXPECT_TRUE(pruebas::esperar([&] { return r.has_value(); }));
    return r.value_or(std::vector<std::string>{});
  }

  /** Runs doBackup and waits for its answer. */
  bool respaldar() {
    std::optional<bool> r;
    m_store->copias().doBackup([&](bool ok) { r = ok; });
    EXPECT_TRUE(pruebas::esperar([&] { return r.has_value(); }));
    return r.value_or(false);
  }

  /** Reads and checks `texto` as a file (or a copy) and restores it on `st`; the answer. */
  Aviso restaurarTexto(std::string texto, bool esCopia = false, Store* st = nullptr) {
    const Revision r = Store::revisar(std::move(texto), esCopia);
    if (!r.datos) return {false, r.mensaje};
    std::optional<Aviso> a;
    (st ? *st : *m_store).restaurar(r.datos, [&](Aviso x) { a = x; });
    EXPECT_TRUE(pruebas::esperar([&] { return a.has_value(); }));
    return a.value_or(Aviso{});
  }
  /** The copy `nombre` read from the folder as the panel reads it, then restored. */
  Aviso restaurarCopia(const std::string& nombre, Store* st = nullptr) {
    std::optional<std::optional<std::string>> texto;
    (st ? *st : *m_store).copias().leer(nombre, [&](std::optional<std::string> t) { texto = t; });
    EXPECT_TRUE(pruebas::esperar([&] { return texto.has_value(); }));
    if (!texto || !*texto) return {false, MSG_IMPORTAR_FALLO};
    return restaurarTexto(std::move(**texto), true, st);
  }

  /** The `data` of a copy in the folder. */
  Entradas datosDe(const std::string& nombre) {
    auto e = leerCopia(pruebas::leerArchivo(carpeta() / nombre));
    EXPECT_TRUE(e.has_value()) << nombre;
    return e.value_or(Entradas{});
  }

  pruebas::Carpeta m_tmp;
  QObject m_ctx;
  pruebas::TiempoManual m_tiempo;
  host::CommandService m_servicio{[c = carpeta()] { return std::optional<fs::path>(c); }};
  std::unique_ptr<SqliteStore> m_kv;
  std::unique_ptr<Store> m_store;
  int m_reinicios = 0;
};

TEST_F(Copiado, ACopyHoldsEveryAppKeyAsStoredUnderItsLocalTimeName) {
  m_store->set(CLAVE_TEMA, "dark");
  m_store->escribirDirecto(CLAVE_PIN, "1234");
  m_store->setJson("condo_aptos@edb", R"([{"id":1,"num":"PB-A"}])");
  m_kv->set("ajena", "x");
  ASSERT_TRUE(respaldar());
  ASSERT_EQ(archivos(), std::vector<std::string>{"tarvo-condominio-20250314-093005.json"});
  const std::string texto = pruebas::leerArchivo(carpeta() / archivos()[0]);
  const auto j = ledger::parseJson(texto);
  ASSERT_TRUE(j);
  EXPECT_EQ(j->find("app")->asString(), "condominio");
  EXPECT_EQ(j->find("ver")->asNumber(), 1);
  EXPECT_EQ(j->find("ts")->asNumber(), m_tiempo.ahora());
  Entradas data = datosDe(archivos()[0]);
  std::sort(data.begin(), data.end());
  EXPECT_EQ(data, (Entradas{{"condo_aptos@edb", R"([{"id":1,"num":"PB-A"}])"},
                            {"condo_edificios", R"([{"id":"principal","nombre":"Mi edificio"}])"},
                            {"condo_pin", "1234"},
                            {"condo_theme", "\"dark\""}}));
}

TEST_F(Copiado, TheSixteenthCopyPrunesExactlyTheOldest) {
  fs::create_directories(carpeta());
  std::vector<std::string> viejas;
  for (int d = 1; d <= 15; ++d) {
    viejas.push_back("tarvo-condominio-202502" + std::string(d < 10 ? "0" : "") +
                     std::to_string(d) + "-080000.json");
    pruebas::escribirArchivo(carpeta() / viejas.back(), "{}");
  }
  for (const char* ajeno : {"aaa.json", "TARVO-condominio-respaldo-2025-01-01.json"}) {
    pruebas::escribirArchivo(carpeta() / ajeno, "{}");
  }
  ASSERT_TRUE(respaldar());
  const auto quedan = archivos();
  EXPECT_EQ(std::count(quedan.begin(), quedan.end(), viejas.front()), 0);
  for (std::size_t i = 1; i < viejas.size(); ++i) {
    EXPECT_EQ(std::count(quedan.begin(), quedan.end(), viejas[i]), 1) << viejas[i];
  }
  EXPECT_EQ(quedan.size(), 15u + 2u);
  bool listado = false;
  std::vector<std::string> panel;
  m_store->copias().listar([&](std::optional<std::vector<std::string>> r) {
    listado = true;
    panel = r.value_or(std::vector<std::string>{});
  });
  ASSERT_TRUE(pruebas::esperar([&] { return listado; }));
  ASSERT_EQ(panel.size(), 15u);
  EXPECT_EQ(panel.front(), "tarvo-condominio-20250314-093005.json");
}

TEST_F(Copiado, TheCopyJustWrittenSurvivesCopiesDatedAfterTheClock) {
  // Fifteen copies brought from a computer whose clock was years ahead of this one.
  fs::create_directories(carpeta());
  std::vector<std::string> futuras;
  for (int d = 1; d <= 15; ++d) {
    futuras.push_back("tarvo-condominio-203001" + std::string(d < 10 ? "0" : "") +
                      std::to_string(d) + "-080000.json");
    pruebas::escribirArchivo(carpeta() / futuras.back(), "{}");
  }
  ASSERT_TRUE(respaldar());
  const auto quedan = archivos();
  EXPECT_EQ(std::count(quedan.begin(), quedan.end(), nombreCopia(m_tiempo.ahora())), 1);
  EXPECT_EQ(std::count(quedan.begin(), quedan.end(), futuras.front()), 0);
  EXPECT_EQ(quedan.size(), 15u);
}

TEST_F(Copiado, AValueThatIsNotUtf8StillGivesCopiesAndExportsThatReadBack) {
  const std::string pin = "12\xFF-34";
  const std::string pinLeido = "12\xEF\xBF\xBD-34";  // U+FFFD in place of the bad byte
  m_kv->set(CLAVE_PIN, pin);
  ASSERT_TRUE(respaldar());
  const std::string nombre = nombreCopia(m_tiempo.ahora());
  EXPECT_TRUE(host::esUtf8(pruebas::leerArchivo(carpeta() / nombre)));
  EXPECT_TRUE(restaurarCopia(nombre).ok);
  EXPECT_EQ(m_kv->get(CLAVE_PIN), pinLeido);

  m_kv->set(CLAVE_PIN, pin);
  const auto e = m_store->exportar();
  ASSERT_TRUE(e);
  EXPECT_TRUE(host::esUtf8(e->texto));
  m_kv->set(CLAVE_PIN, "otro");
  EXPECT_TRUE(restaurarTexto(e->texto).ok);
  EXPECT_EQ(m_kv->get(CLAVE_PIN), pinLeido);
}

TEST_F(Copiado, ACopyThatDoesNotReadBackIsReportedFailedAndPrunesNothing) {
  fs::create_directories(carpeta());
  for (int d = 1; d <= 15; ++d) {
    pruebas::escribirArchivo(
        carpeta() / ("tarvo-condominio-202502" + std::string(d < 10 ? "0" : "") +
                     std::to_string(d) + "-080000.json"),
        "{}");
  }
  ServicioQueCorta cortado(m_servicio);
  Copias copias(*m_kv, &cortado, m_tiempo.reloj(), m_tiempo.temporizador());
  std::optional<bool> ok;
  copias.doBackup([&](bool r) { ok = r; });
  ASSERT_TRUE(pruebas::esperar([&] { return ok.has_value(); }));
  EXPECT_FALSE(*ok);
  EXPECT_EQ(archivos().size(), 16u);  // the fifteen readable copies all stay
}

TEST_F(Copiado, ABurstOfWritesMakesOneCopyAfterTheLastOne) {
  for (int i = 0; i < 20; ++i) {
    ASSERT_TRUE(m_store->set(CLAVE_BCV, 36 + i));
    m_tiempo.avanzar(1000);
  }
  pruebas::vaciarEventos();
  EXPECT_TRUE(archivos().empty());
  m_tiempo.avanzar(2999);  // 3999 ms after the twentieth write
  EXPECT_TRUE(archivos().empty());
  m_tiempo.avanzar(1);
  const auto hechas = archivos();
  ASSERT_EQ(hechas.size(), 1u);
  EXPECT_EQ(hechas[0], nombreCopia(m_tiempo.ahora()));
  EXPECT_EQ(datosDe(hechas[0]),
            (Entradas{{"condo_bcv", "55"},
                      {"condo_edificios", R"([{"id":"principal","nombre":"Mi edificio"}])"}}));
  // Direct writes and removals ask for no copy.
  m_store->escribirDirecto(CLAVE_PIN, "1");
  m_store->remove(CLAVE_PIN);
  EXPECT_FALSE(m_store->copias().hayPendiente());
}

TEST_F(Copiado, WithoutTheServiceCopiesAreOff) {
  abrir(SqliteStore::CAPACIDAD_DEFECTO, false);
  EXPECT_FALSE(m_store->copias().disponibles());
  EXPECT_FALSE(respaldar());
  m_store->set(CLAVE_BCV, 40);
  EXPECT_FALSE(m_store->copias().hayPendiente());
  m_tiempo.avanzar(5000);
  EXPECT_TRUE(archivos().empty());
  // Export works; an import cannot save the current data first, so it says so and writes nothing.
  const auto e = m_store->exportar();
  ASSERT_TRUE(e);
  const Entradas antes = m_kv->entries("");
  const Aviso a = restaurarTexto(R"({"data":{"condo_theme":"\"light\""}})");
  EXPECT_FALSE(a.ok);
  EXPECT_EQ(a.mensaje, MSG_IMPORTAR_SIN_SEGURIDAD);
  EXPECT_EQ(m_kv->entries(""), antes);
  pruebas::vaciarEventos();
  EXPECT_EQ(m_reinicios, 0);
}

TEST_F(Copiado, AFullStoreKeepsTheRefusedValuesInACopyThatRestoresThem) {
  abrir(128 * 1024);
  QSignalSpy lleno(m_store.get(), &Store::storageFull);
  const std::string grande = R"([{"id":1,"mes":")" + std::string(200 * 1024, 'r') + "\"}]";
  const std::string otro = R"([{"id":2,"desc":")" + std::string(200 * 1024, 'g') + "\"}]";
  ASSERT_TRUE(m_store->setJson(CLAVE_RECIBOS, "[]"));
  EXPECT_FALSE(m_store->setJson(CLAVE_RECIBOS, grande));
  EXPECT_FALSE(m_store->setJson(CLAVE_GASTOS, otro));
  EXPECT_TRUE(m_store->haySinGuardar());
  EXPECT_EQ(m_kv->get(CLAVE_RECIBOS), "[]");

  // The warning waits for the copy's answer and is given once per run for a saved copy.
  ASSERT_TRUE(pruebas::esperar([&] { return lleno.count() >= 1; }));
  archivos();
  EXPECT_EQ(lleno.count(), 1);
  EXPECT_TRUE(lleno.at(0).at(0).toBool());

  // Within one second the later copy replaced the earlier; it holds both refused values.
  const auto hechas = archivos();
  ASSERT_EQ(hechas.size(), 1u);
  const std::string conAmbos = hechas[0];
  Entradas data = datosDe(conAmbos);
  EXPECT_NE(std::find(data.begin(), data.end(), std::pair{std::string(CLAVE_RECIBOS), grande}),
            data.end());
  EXPECT_NE(std::find(data.begin(), data.end(), std::pair{std::string(CLAVE_GASTOS), otro}),
            data.end());

  // With room again (the board freed space), restoring the copy brings the changes back.
  abrir(SqliteStore::CAPACIDAD_DEFECTO);
  EXPECT_TRUE(restaurarCopia(conAmbos).ok);
  EXPECT_EQ(m_kv->get(CLAVE_RECIBOS), grande);
  EXPECT_EQ(m_kv->get(CLAVE_GASTOS), otro);
  ASSERT_TRUE(pruebas::esperar([&] { return m_reinicios == 1; }));
}

/** A store in memory that refuses every write while `lleno`. */
class AlmacenQueSeLlena final : public KeyValueStore {
 public:
  std::optional<std::string> get(std::string_view k) override { return m_kv->get(k); }
  bool set(std::string_view k, std::string_view v) override { return !lleno && m_kv->set(k, v); }
  bool remove(std::string_view k) override { return m_kv->remove(k); }
  std::vector<std::string> keys() override { return m_kv->keys(); }
  Entradas entries(std::string_view p) override { return m_kv->entries(p); }

  bool lleno = false;

 private:
  std::unique_ptr<SqliteStore> m_kv = SqliteStore::enMemoria();
};

// The disk is full for the copies too: the warning says nothing was saved, the changes stay
// in memory, and they are written with the next change once there is room.
TEST_F(Copiado, WhenTheCopyFailsTooTheChangesStayAndAreWrittenLater) {
  AlmacenQueSeLlena kv;
  pruebas::escribirArchivo(m_tmp / "copias", "no es una carpeta");  // every copy fails
  Store::Config c;
  c.reloj = m_tiempo.reloj();
  c.temporizador = m_tiempo.temporizador();
  Store st(kv, &m_servicio, std::move(c));
  st.iniciar();
  QSignalSpy lleno(&st, &Store::storageFull);

  kv.lleno = true;
  EXPECT_FALSE(st.setJson(CLAVE_GASTOS, "[1]"));
  EXPECT_FALSE(st.setJson(CLAVE_RECIBOS, "[2]"));
  ASSERT_TRUE(pruebas::esperar([&] { return lleno.count() >= 1; }));
  EXPECT_FALSE(lleno.at(0).at(0).toBool());  // nothing could be saved: said so
  EXPECT_FALSE(st.reintentar());
  EXPECT_TRUE(st.haySinGuardar());

  kv.lleno = false;  // the board freed space
  EXPECT_TRUE(st.setJson(CLAVE_FONDO, "[3]"));
  EXPECT_FALSE(st.haySinGuardar());
  EXPECT_EQ(kv.get(CLAVE_GASTOS), "[1]");
  EXPECT_EQ(kv.get(CLAVE_RECIBOS), "[2]");
  EXPECT_EQ(kv.get(CLAVE_FONDO), "[3]");
}

// A value refused while the disk was full waits in memory; once there is room, a restored copy
// or an imported file that holds the same key wins: the restart does not write the waiting
// value back over it. A key the copy does not hold keeps its waiting value.
TEST_F(Copiado, ARestoreOrImportIsNotUndoneByAValueStillWaiting) {
  fs::create_directories(carpeta());
  pruebas::escribirArchivo(
      carpeta() / "tarvo-condominio-20250101-000000.json",
      R"({"app":"condominio","ver":1,"ts":1,"data":{"condo_gastos":"[{\"id\":1}]"}})");
  for (const bool importar : {false, true}) {
    SCOPED_TRACE(importar ? "import" : "restore");
    AlmacenQueSeLlena kv;
    Store::Config c;
    c.reloj = m_tiempo.reloj();
    c.temporizador = m_tiempo.temporizador();
    c.reiniciar = [] {};
    c.demoraReinicioImportarMs = 0;
    Store st(kv, &m_servicio, std::move(c));
    st.iniciar();
    kv.lleno = true;
    EXPECT_FALSE(st.setJson(CLAVE_GASTOS, "[\"espera\"]"));
    EXPECT_FALSE(st.setJson(CLAVE_FONDO, "[\"espera\"]"));
    kv.lleno = false;  // the board freed space
    if (importar) {
      EXPECT_TRUE(restaurarTexto(R"({"data":{"condo_gastos":"[{\"id\":1}]"}})", false, &st).ok);
    } else {
      EXPECT_TRUE(restaurarCopia("tarvo-condominio-20250101-000000.json", &st).ok);
    }
    st.alDescargar();  // what the restart does first
    EXPECT_EQ(kv.get(CLAVE_GASTOS), "[{\"id\":1}]");
    EXPECT_EQ(kv.get(CLAVE_FONDO), "[\"espera\"]");
  }
}

// A store opened only for reading writes nothing, copies nothing and warns of no full disk;
// what the board changes waits in memory (closing then asks).
TEST_F(Copiado, AReadOnlyStoreKeepsChangesInMemoryWithoutCopies) {
  Store::Config c;
  c.reloj = m_tiempo.reloj();
  c.temporizador = m_tiempo.temporizador();
  c.soloLectura = true;
  Store st(*m_kv, &m_servicio, std::move(c));
  st.iniciar();
  QSignalSpy lleno(&st, &Store::storageFull);
  EXPECT_FALSE(st.setJson(CLAVE_GASTOS, "[1]"));
  EXPECT_TRUE(st.haySinGuardar());
  st.alDescargar();
  m_tiempo.avanzar(10000);
  EXPECT_TRUE(archivos().empty());
  EXPECT_EQ(lleno.count(), 0);
  EXPECT_FALSE(m_kv->get(CLAVE_GASTOS).has_value());
}

// Before a value that could not be read is replaced, the store as it was goes into a copy of
// its own name that pruning never removes.
TEST_F(Copiado, ARescueCopyKeepsTheStoreAsItWasUnderItsOwnName) {
  m_kv->set(CLAVE_GASTOS, "[{\"id\":1,\"monto\":999}");  // cut short: unreadable
  std::optional<std::optional<std::string>> nombre;
  m_store->copiaDeRescate([&](std::optional<std::string> n) { nombre = n; });
  m_kv->set(CLAVE_GASTOS, "[]");  // the replacement comes right after
  ASSERT_TRUE(pruebas::esperar([&] { return nombre.has_value(); }));
  ASSERT_TRUE(nombre->has_value());
  EXPECT_EQ(**nombre, "tarvo-rescate-20250314-093005.json");
  const auto data = datosDe(**nombre);
  EXPECT_NE(
      std::find(data.begin(), data.end(),
                std::pair{std::string(CLAVE_GASTOS), std::string("[{\"id\":1,\"monto\":999}")}),
      data.end());
  for (int i = 0; i < 20; ++i) {
    m_tiempo.avanzar(1000);
    ASSERT_TRUE(respaldar());
  }
  const auto quedan = archivos();
  EXPECT_NE(std::find(quedan.begin(), quedan.end(), **nombre), quedan.end());
}

TEST_F(Copiado, RestoreWritesTheCopysTextKeysKeepsTheRestAndRestarts) {
  fs::create_directories(carpeta());
  pruebas::escribirArchivo(
      carpeta() / "tarvo-condominio-20250101-000000.json",
      R"({"app":"condominio","ver":1,"ts":1,"data":{"condo_theme":"\"light\"","condo_pin":"9",)"
      R"("condo_n":7,"otra":"x"}})");
  pruebas::escribirArchivo(carpeta() / "tarvo-condominio-20250102-000000.json",
                           R"({"app":"condominio","ver":1,"ts":1})");
  pruebas::escribirArchivo(carpeta() / "tarvo-condominio-20250103-000000.json", "{roto");
  m_kv->set("condo_aptos@edq", "[]");
  m_kv->set("condo_n", "1");

  /** A copy to restore and what must follow. */
  struct Caso {
    const char* nombre;
    bool ok;
    int reinicios;
    bool escribe;
  };
  for (const Caso c : {Caso{"tarvo-condominio-20250103-000000.json", false, 0, false},
                       Caso{"tarvo-condominio-20991231-000000.json", false, 0, false},
                       Caso{"tarvo-condominio-20250102-000000.json", true, 1, false},
                       Caso{"tarvo-condominio-20250101-000000.json", true, 2, true}}) {
    SCOPED_TRACE(c.nombre);
    const Entradas antes = m_kv->entries("");
    EXPECT_EQ(restaurarCopia(c.nombre).ok, c.ok);
    pruebas::vaciarEventos();
    EXPECT_EQ(m_reinicios, c.reinicios);
    EXPECT_EQ(m_kv->entries("") != antes, c.escribe);
  }
  EXPECT_EQ(m_kv->get(CLAVE_TEMA), "\"light\"");
  EXPECT_EQ(m_kv->get(CLAVE_PIN), "9");
  EXPECT_EQ(m_kv->get("condo_n"), "1");           // not a text in the copy: passed over
  EXPECT_EQ(m_kv->get("otra"), std::nullopt);     // not the application's
  EXPECT_EQ(m_kv->get("condo_aptos@edq"), "[]");  // a building the copy does not know stays
}

TEST_F(Copiado, ExportThenImportGivesBackEveryKey) {
  m_store->set(CLAVE_BCV, 36.5);
  m_store->setJson("condo_recibos@edb", R"([{"id":1,"monto":12.5}])");
  m_store->escribirDirecto(CLAVE_PIN, "$argon2id$x");
  const auto e = m_store->exportar();
  ASSERT_TRUE(e);
  EXPECT_EQ(e->nombreArchivo,
            "TARVO-condominio-respaldo-" + fechaIso(m_tiempo.ahora()).substr(0, 10) + ".json");
  const fs::path archivo = m_tmp / "descargas" / e->nombreArchivo;
  fs::create_directories(archivo.parent_path());
  EXPECT_EQ(m_store->exportarA(archivo).mensaje, MSG_EXPORTADO);
  EXPECT_EQ(m_store->exportarA(m_tmp / "no" / "existe.json").mensaje, MSG_EXPORTAR_FALLO);

  const Entradas antes = m_kv->entries("condo_");
  for (const auto& [k, v] : antes) m_kv->set(k, "cambiado");
  const Revision r = Store::revisarArchivo(archivo);
  ASSERT_TRUE(r.datos);
  std::optional<Aviso> a;
  m_store->restaurar(r.datos, [&](Aviso x) { a = x; });
  ASSERT_TRUE(pruebas::esperar([&] { return a.has_value(); }));
  EXPECT_TRUE(a->ok);
  EXPECT_EQ(a->mensaje, MSG_IMPORTADO);
  EXPECT_EQ(m_kv->entries("condo_"), antes);
  EXPECT_EQ(m_reinicios, 0);  // the restart waits for its pause
  ASSERT_TRUE(pruebas::esperar([&] { return m_reinicios == 1; }));
}

TEST_F(Copiado, AFailedImportChangesNothingMoreAndDoesNotRestart) {
  m_kv->set(CLAVE_TEMA, "\"dark\"");
  for (const char* texto :
       {"no es json", R"({"app":"TARVO Condominio"})", R"({"data":null})", R"({"data":5})"}) {
    const Aviso a = restaurarTexto(texto);
    EXPECT_FALSE(a.ok) << texto;
    EXPECT_EQ(a.mensaje, MSG_IMPORTAR_FALLO);
  }
  EXPECT_EQ(Store::revisarArchivo(m_tmp / "no-existe.json").mensaje, MSG_IMPORTAR_FALLO);
  EXPECT_EQ(m_kv->get(CLAVE_TEMA), "\"dark\"");
  pruebas::vaciarEventos();
  EXPECT_EQ(m_reinicios, 0);
}

// The theme fits, the expenses after it do not: the store keeps everything as it was (not the
// new theme beside the old expenses) and the message blames the full disk, not the file.
TEST_F(Copiado, AnImportTheStoreCannotHoldIsWrittenNotAtAllAndSaysTheDiskIsFull) {
  abrir(96 * 1024);
  m_kv->set(CLAVE_TEMA, "\"dark\"");
  m_kv->set(CLAVE_GASTOS, "[]");
  const Entradas antes = m_kv->entries("");
  const std::string grande = R"([{\"id\":1,\"desc\":\")" + std::string(200 * 1024, 'g') + R"(\"}])";
  const std::string texto =
      R"({"data":{"condo_theme":"\"light\"","condo_gastos":")" + grande + R"(","condo_bcv":"40"}})";
  const Aviso a = restaurarTexto(texto);
  EXPECT_FALSE(a.ok);
  EXPECT_EQ(a.mensaje, MSG_IMPORTAR_LLENO);
  EXPECT_EQ(m_kv->entries(""), antes);
  pruebas::vaciarEventos();
  EXPECT_EQ(m_reinicios, 0);
}

TEST_F(Copiado, SwitchingBuildingsMakesTheUnloadingCopy) {
  m_store->set(CLAVE_BCV, 40);
  EXPECT_TRUE(m_store->copias().hayPendiente());
  m_store->agregarEdificio("Torre B");
  EXPECT_FALSE(m_store->copias().hayPendiente());  // the unloading copy takes its place
  ASSERT_TRUE(pruebas::esperar([&] { return m_reinicios == 1; }));
  const auto hechas = archivos();
  ASSERT_EQ(hechas.size(), 1u);
  Entradas data = datosDe(hechas[0]);
  EXPECT_NE(std::find(data.begin(), data.end(),
                      std::pair{std::string(CLAVE_EDIFICIO_ACTIVO), m_store->edificios()[1].id}),
            data.end());
}

TEST_F(Copiado, ACopyStillRunningWhenTheStoreIsGoneIsHarmless) {
  m_store->setJson(CLAVE_RECIBOS, "[" + std::string(1 << 20, ' ') + "]");
  bool respondido = false;
  m_store->copias().doBackup([&](bool) { respondido = true; });
  m_store.reset();
  const auto hechas = archivos();  // the copy was still written, from its pinned snapshot
  pruebas::vaciarEventos();
  EXPECT_FALSE(respondido);
  EXPECT_EQ(hechas.size(), 1u);
}

/** A value of an otherwise good file, and the message its refusal gives. */
struct CasoIlegible {
  const char* nombre;
  std::string clave;
  std::string texto;
  std::string_view mensaje;
};

// Every value is read before anything is written: one that the program could not read after
// the restart (where it would be replaced by sample data) refuses the whole file or copy.
TEST_F(Copiado, AFileWithAnyUnreadableValueIsRefusedWholeAndWritesNothing) {
  const std::string recibos =
      R"([{"id":1,"tipo":"mensual","mes":"2025-03","aptoId":1,"monto":12.5,"abonos":[]},)"
      R"({"id":2,"tipo":"mensual","mes":"2025-03","aptoId":2,"monto":12.5,"abonos":[]}])";
  const std::string hondo = std::string(100000, '[') + std::string(100000, ']');
  std::string millon = "[";
  for (int i = 0; i < 1'000'000; ++i) millon += "{},";
  millon += "{}]";
  const CasoIlegible casos[] = {
      {"recibos cortados", "condo_recibos", recibos.substr(0, recibos.size() / 2),
       MSG_IMPORTAR_FALLO},
      {"recibos anidados", "condo_recibos", hondo, MSG_IMPORTAR_NO_SON_RECIBOS},
      {"anidado en un recibo", "condo_recibos", R"([{"id":1,"x":)" + hondo + "}]",
       MSG_IMPORTAR_FALLO},
      {"recibos que son ceros", "condo_recibos", "[0,0,0]", MSG_IMPORTAR_NO_SON_RECIBOS},
      {"aptos de otro edificio", "condo_aptos@edb", R"({"id":1})", MSG_IMPORTAR_FALLO},
      {"gastos con un texto", "condo_gastos", R"([{"id":1},"x"])", MSG_IMPORTAR_NO_SON_GASTOS},
      {"fondo con null", "condo_fondo@edb", R"([null])", MSG_IMPORTAR_NO_SON_MOVIMIENTOS},
      {"aptos que son listas", "condo_aptos", R"([[{"id":1}]])", MSG_IMPORTAR_NO_SON_APTOS},
      {"perfil que es lista", "condo_perfil", "[]", MSG_IMPORTAR_FALLO},
      {"cfg cortada", "condo_cfg@edb", R"({"fondoPct":)", MSG_IMPORTAR_FALLO},
      {"registro que no es lista", "condo_edificios", R"({"id":"principal"})", MSG_IMPORTAR_FALLO},
      {"tasa con coma", "condo_bcv", "36,5", MSG_IMPORTAR_FALLO},
      {"tema sin comillas", "condo_theme", "light", MSG_IMPORTAR_FALLO},
      {"un millón y un aptos", "condo_aptos", millon, MSG_IMPORTAR_LISTA_LARGA},
  };
  m_kv->set(CLAVE_RECIBOS, recibos);
  const Entradas antes = m_kv->entries("");
  for (const auto& c : casos) {
    for (const bool esCopia : {false, true}) {
      SCOPED_TRACE(std::string(c.nombre) + (esCopia ? " (copia)" : " (archivo)"));
      const Entradas data{{"condo_pin", "1234"},
                          {"condo_edificio_activo", "principal"},
                          {"condo_gastos@edz", "[]"},
                          {c.clave, c.texto}};
      std::string texto = esCopia ? contenidoCopia(data, 1) : exportacion(data, 1).texto;
      const Aviso a = restaurarTexto(std::move(texto), esCopia);
      EXPECT_FALSE(a.ok);
      EXPECT_EQ(a.mensaje, c.mensaje);
    }
  }
  EXPECT_EQ(m_kv->entries(""), antes);
  EXPECT_TRUE(archivos().empty());  // not even the copy taken before writing
  pruebas::vaciarEventos();
  EXPECT_EQ(m_reinicios, 0);
}

// An older backup of one building (a rescue copy here, whose form is a copy's) replaces that
// building only: another one keeps its registry entry and its receipts, and stays open.
TEST_F(Copiado, BuildingsTheFileDoesNotHoldStayAsTheyAre) {
  const std::string recibosB =
      R"([{"id":5,"tipo":"mensual","mes":"2025-03","aptoId":1,"monto":10,"abonos":[)"
      R"({"monto":4,"metodo":"pago_movil","ts":1},{"monto":3,"metodo":"efectivo","ts":2},)"
      R"({"monto":3,"metodo":"zelle","ts":3}]}])";
  m_kv->set(CLAVE_EDIFICIOS,
            R"([{"id":"principal","nombre":"Res. Sol"},{"id":"edb","nombre":"Torre B"}])");
  m_kv->set(CLAVE_EDIFICIO_ACTIVO, "edb");
  m_kv->set("condo_recibos@edb", recibosB);
  m_kv->set(CLAVE_APTOS, R"([{"id":1,"num":"1A"}])");
  m_store->iniciar();

  const double ts = ledger::desdeLocal(2024, 6, 1, 18, 45);
  const std::string viejo =
      contenidoCopia({{"condo_edificios", R"([{"id":"principal","nombre":"Res. Sol 2024"}])"},
                      {"condo_aptos", R"([{"id":7,"num":"PB"}])"},
                      {"condo_pin", "$argon2id$v=19$x"}},
                     ts);
  const Revision r = Store::revisar(viejo, false);
  ASSERT_TRUE(r.datos);
  EXPECT_EQ(r.datos->edificios, (std::vector<Edificio>{{"principal", "Res. Sol 2024", {}}}));
  EXPECT_EQ(r.datos->fecha, ts);
  EXPECT_TRUE(restaurarTexto(viejo).ok);
  EXPECT_EQ(m_kv->get(CLAVE_EDIFICIOS),
            R"([{"id":"principal","nombre":"Res. Sol 2024"},{"id":"edb","nombre":"Torre B"}])");
  EXPECT_EQ(m_kv->get("condo_recibos@edb"), recibosB);
  EXPECT_EQ(m_kv->get(CLAVE_EDIFICIO_ACTIVO), "edb");
  EXPECT_EQ(m_kv->get(CLAVE_APTOS), R"([{"id":7,"num":"PB"}])");
  EXPECT_EQ(m_kv->get(CLAVE_PIN), "$argon2id$v=19$x");
  ASSERT_TRUE(pruebas::esperar([&] { return m_reinicios == 1; }));
  m_store->iniciar();

  // Without a registry, the file's buildings are those of its keys, named by their profiles;
  // the active building it names is the one opened.
  const std::string otro = exportacion({{"condo_perfil@edc", R"({"nombre":"Torre C"})"},
                                        {"condo_aptos@edc", "[]"},
                                        {"condo_edificio_activo", "edc"}},
                                       ts)
                               .texto;
  EXPECT_EQ(Store::revisar(otro, false).datos->edificios,
            (std::vector<Edificio>{{"edc", "Torre C", {}}}));
  EXPECT_TRUE(restaurarTexto(otro).ok);
  EXPECT_EQ(m_kv->get(CLAVE_EDIFICIOS),
            R"([{"id":"edc","nombre":"Torre C"},{"id":"principal","nombre":"Res. Sol 2024"},)"
            R"({"id":"edb","nombre":"Torre B"}])");
  EXPECT_EQ(m_kv->get(CLAVE_EDIFICIO_ACTIVO), "edc");
  EXPECT_EQ(m_kv->get("condo_recibos@edb"), recibosB);
}

/** The store on its file, with a look at the copies folder at the moment a restore writes. */
class AlmacenQueMira final : public KeyValueStore {
 public:
  explicit AlmacenQueMira(KeyValueStore& kv) : m_kv(kv) {}
  std::optional<std::string> get(std::string_view k) override { return m_kv.get(k); }
  bool set(std::string_view k, std::string_view v) override { return m_kv.set(k, v); }
  bool setVarios(const Entradas& e) override {
    if (alEscribir) alEscribir();
    return m_kv.setVarios(e);
  }
  Fallo ultimoFallo() const override { return m_kv.ultimoFallo(); }
  bool remove(std::string_view k) override { return m_kv.remove(k); }
  std::vector<std::string> keys() override { return m_kv.keys(); }
  Entradas entries(std::string_view p) override { return m_kv.entries(p); }
  std::unique_ptr<StoreSnapshot> snapshot(std::string_view p) override { return m_kv.snapshot(p); }

  std::function<void()> alEscribir;

 private:
  KeyValueStore& m_kv;
};

TEST_F(Copiado, ASafetyCopyOfTheCurrentDataReadsBackBeforeAnythingIsWritten) {
  AlmacenQueMira kv(*m_kv);
  Store::Config c;
  c.reloj = m_tiempo.reloj();
  c.temporizador = m_tiempo.temporizador();
  c.reiniciar = [] {};
  Store st(kv, &m_servicio, std::move(c));
  st.iniciar();
  m_kv->set(CLAVE_APTOS, R"([{"id":1,"num":"1A"}])");
  const Entradas antes = m_kv->entries("condo_");
  std::optional<Entradas> enLaCopia;
  kv.alEscribir = [&] {
    const fs::path copia = carpeta() / "tarvo-seguridad-20250314-093005.json";
    if (fs::exists(copia)) enLaCopia = leerCopia(pruebas::leerArchivo(copia));
  };
  EXPECT_TRUE(restaurarTexto(R"({"data":{"condo_aptos":"[]"}})", false, &st).ok);
  ASSERT_TRUE(enLaCopia.has_value());
  EXPECT_EQ(*enLaCopia, antes);
  EXPECT_EQ(m_kv->get(CLAVE_APTOS), "[]");
  // Never pruned: later copies leave it in the folder.
  for (int i = 0; i < 17; ++i) {
    m_tiempo.avanzar(1000);
    ASSERT_TRUE(respaldar());
  }
  const auto quedan = archivos();
  EXPECT_EQ(std::count(quedan.begin(), quedan.end(), "tarvo-seguridad-20250314-093005.json"), 1);
}

}  // namespace
