#include <gtest/gtest.h>
#include <sqlite3.h>

#include <thread>

#include "store/Filas.h"
#include "store/Respaldo.h"
#include "store/SqliteStore.h"
#include "tests/store/Ayudas.h"

namespace fs = std::filesystem;
using store::Entradas;
using store::SqliteStore;

namespace {

/** A store file in a temporary folder, opened with a fixed set-aside stamp. */
class Sqlite : public testing::Test {
 protected:
  fs::path archivo() const { return m_tmp / "app" / "almacen.sqlite3"; }
  SqliteStore::Apertura abrir(std::int64_t capacidad = SqliteStore::CAPACIDAD_DEFECTO) {
    return SqliteStore::abrir(archivo(), "20250314-093005", capacidad);
  }
  pruebas::Carpeta m_tmp;
};

TEST_F(Sqlite, ValuesSurviveReopeningExactly) {
  const std::string raro = std::string("a\0b\xC3\xB1\n\"", 7) + std::string(200000, 'x');
  {
    auto a = abrir();
    ASSERT_EQ(a.estado, SqliteStore::Estado::Normal) << a.error;
    EXPECT_TRUE(a.store->set("condo_a", "1"));
    EXPECT_TRUE(a.store->set("condo_a", "2"));
    EXPECT_TRUE(a.store->set("condo_raro", raro));
    EXPECT_TRUE(a.store->set("condo_b", ""));
    EXPECT_TRUE(a.store->remove("condo_b"));
    EXPECT_TRUE(a.store->remove("nunca"));
  }
  auto a = abrir();
  ASSERT_EQ(a.estado, SqliteStore::Estado::Normal) << a.error;
  EXPECT_EQ(a.store->get("condo_a"), "2");
  EXPECT_EQ(a.store->get("condo_raro"), raro);
  EXPECT_EQ(a.store->get("condo_b"), std::nullopt);
  EXPECT_EQ(a.store->keys().size(), 2u);
}

TEST_F(Sqlite, EntriesTakeExactlyTheKeysWithThePrefix) {
  auto s = SqliteStore::enMemoria();
  for (const char* k :
       {"condo_x", "condo", "condo`", "condo_aptos@ed1", "condo_", "otra", "Condo_y"}) {
    ASSERT_TRUE(s->set(k, k));
  }
  Entradas e = s->entries("condo_");
  std::vector<std::string> claves;
  for (auto& [k, v] : e) claves.push_back(k);
  std::sort(claves.begin(), claves.end());
  EXPECT_EQ(claves, (std::vector<std::string>{"condo_", "condo_aptos@ed1", "condo_x"}));
}

TEST_F(Sqlite, AFullStoreRefusesTheWriteAndKeepsThePreviousValue) {
  auto a = abrir(256 * 1024);
  ASSERT_EQ(a.estado, SqliteStore::Estado::Normal) << a.error;
  auto& s = *a.store;
  ASSERT_TRUE(s.set("condo_recibos", std::string(100 * 1024, 'a')));
  EXPECT_FALSE(s.set("condo_recibos", std::string(400 * 1024, 'b')));
  EXPECT_EQ(s.get("condo_recibos"), std::string(100 * 1024, 'a'));
  // The refusal leaves no transaction behind: small writes go on, removals free space.
  EXPECT_TRUE(s.set("condo_theme", "\"light\""));
  EXPECT_FALSE(s.set("condo_gastos", std::string(200 * 1024, 'c')));
  EXPECT_TRUE(s.remove("condo_recibos"));
  EXPECT_TRUE(s.set("condo_gastos", std::string(200 * 1024, 'c')));

  auto m = SqliteStore::enMemoria(64 * 1024);
  EXPECT_FALSE(m->set("condo_x", std::string(128 * 1024, 'x')));
  EXPECT_TRUE(m->set("condo_x", "corto"));
}

TEST_F(Sqlite, ASnapshotKeepsItsInstantAndIsReadOnAnotherThread) {
  auto a = abrir();
  auto& s = *a.store;
  ASSERT_TRUE(s.set("condo_a", "antes"));
  ASSERT_TRUE(s.set("otra", "fuera"));
  auto foto = s.snapshot("condo_");
  ASSERT_TRUE(s.set("condo_a", "despues"));
  ASSERT_TRUE(s.set("condo_b", "nueva"));
  Entradas leido;
  std::thread([&] { leido = foto->read(); }).join();
  EXPECT_EQ(leido, (Entradas{{"condo_a", "antes"}}));
  foto.reset();
  EXPECT_EQ(s.get("condo_a"), "despues");
}

/** Ways a store file can be found damaged. */
enum class Dano { Texto, MitadDelArchivo, CabeceraSola };

/** A store written, then damaged in one of the ways above. */
class Danado : public Sqlite, public testing::WithParamInterface<Dano> {};

TEST_P(Danado, IsSetAsideAndAnEmptyStoreOpens) {
  {
    auto a = abrir();
    for (int i = 0; i < 200; ++i) {
      ASSERT_TRUE(a.store->set("condo_k" + std::to_string(i), std::string(3000, 'v')));
    }
  }
  ASSERT_FALSE(fs::exists(fs::path(archivo()) += "-wal") &&
               fs::file_size(fs::path(archivo()) += "-wal") > 0);
  std::string bytes = pruebas::leerArchivo(archivo());
  switch (GetParam()) {
    case Dano::Texto:
      bytes = "esto no es una base de datos\n";
      break;
    case Dano::MitadDelArchivo:
      bytes.resize(bytes.size() / 2);
      break;
    case Dano::CabeceraSola:
      bytes.resize(100);
      break;
  }
  pruebas::escribirArchivo(archivo(), bytes);
  // A journal left by the damaged file must not be replayed into the new one.
  pruebas::escribirArchivo(fs::path(archivo()) += "-wal", "journal viejo");

  auto a = abrir();
  ASSERT_EQ(a.estado, SqliteStore::Estado::Recuperado) << a.error;
  const fs::path apartado = m_tmp / "app" / "almacen.sqlite3.danado-20250314-093005";
  EXPECT_EQ(a.apartado, apartado);
  EXPECT_EQ(pruebas::leerArchivo(apartado), bytes);  // kept, byte for byte, for recovery
  EXPECT_EQ(pruebas::leerArchivo(fs::path(apartado) += "-wal"), "journal viejo");
  EXPECT_TRUE(a.store->keys().empty());
  EXPECT_TRUE(a.store->set("condo_a", "1"));
  a.store.reset();

  auto otra = abrir();
  EXPECT_EQ(otra.estado, SqliteStore::Estado::Normal) << otra.error;
  EXPECT_EQ(otra.store->get("condo_a"), "1");
}

INSTANTIATE_TEST_SUITE_P(Tabla, Danado,
                         testing::Values(Dano::Texto, Dano::MitadDelArchivo, Dano::CabeceraSola));

TEST_F(Sqlite, ASecondDamageDoesNotOverwriteTheFirstSetAsideFile) {
  fs::create_directories(archivo().parent_path());
  pruebas::escribirArchivo(archivo(), "primero danado");
  ASSERT_EQ(abrir().estado, SqliteStore::Estado::Recuperado);
  pruebas::escribirArchivo(archivo(), "segundo danado");
  auto a = abrir();
  ASSERT_EQ(a.estado, SqliteStore::Estado::Recuperado);
  const fs::path primero = m_tmp / "app" / "almacen.sqlite3.danado-20250314-093005";
  EXPECT_EQ(pruebas::leerArchivo(primero), "primero danado");
  EXPECT_EQ(pruebas::leerArchivo(a.apartado), "segundo danado");
}

TEST_F(Sqlite, AnEmptyFileIsANewStoreNotADamagedOne) {
  fs::create_directories(archivo().parent_path());
  pruebas::escribirArchivo(archivo(), "");
  EXPECT_EQ(abrir().estado, SqliteStore::Estado::Normal);
}

TEST_F(Sqlite, WhenNoFileCanBeOpenedTheRunUsesMemory) {
  fs::create_directories(archivo());  // a folder where the file should be
  auto a = abrir();
  EXPECT_EQ(a.estado, SqliteStore::Estado::SoloMemoria);
  EXPECT_TRUE(fs::is_directory(archivo()));  // left alone
  EXPECT_TRUE(a.store->set("condo_a", "1"));
  EXPECT_EQ(a.store->get("condo_a"), "1");
}

}  // namespace

namespace {

// A store that can be read but not written shows the real data and refuses every write,
// leaving the file as it was (the program then saves nothing and makes no copies).
TEST_F(Sqlite, AStoreOpenedForReadingShowsItsDataAndRefusesWrites) {
  {
    auto a = SqliteStore::abrir(archivo(), "x");
    ASSERT_EQ(a.estado, SqliteStore::Estado::Normal);
    ASSERT_TRUE(a.store->set("condo_gastos", "[{\"id\":1,\"monto\":999}]"));
  }
  const auto antes = pruebas::leerArchivo(archivo());
  auto s = SqliteStore::abrirLectura(archivo());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->get("condo_gastos"), "[{\"id\":1,\"monto\":999}]");
  EXPECT_EQ(s->entries("condo_").size(), 1u);
  EXPECT_FALSE(s->set("condo_gastos", "[]"));
  EXPECT_FALSE(s->remove("condo_gastos"));
  EXPECT_EQ(s->get("condo_gastos"), "[{\"id\":1,\"monto\":999}]");
  s.reset();
  EXPECT_EQ(pruebas::leerArchivo(archivo()), antes);
  EXPECT_EQ(SqliteStore::abrirLectura(m_tmp / "no-existe.sqlite3"), nullptr);
}

}  // namespace

// ---- lists kept as rows ------------------------------------------------------------------

namespace {

/** Texts that go to rows, hostile ones too: each must read back byte for byte. */
const std::vector<std::string>& textosLista() {
  static const std::vector<std::string> t = {
      "[]",
      "[1]",
      R"([{"id":1,"desc":"luz, agua"},{"id":2,"abonos":[{"m":1},{"m":2}]}])",
      "[ 1 , 2 ,3 ]",
      "[,]",
      "[,,1,]",
      R"(["a\"b,c","d\\",",e"])",
      R"(["sin cerrar, nunca])",
      "[}],{],[[]",
      std::string("[\"\xED\xA0,\",\"\xC3\",\xA1\",\"\xF0\x9F\x8F\xA2\"]"),
      std::string("[\"nul\0,x\"]", 10),
  };
  return t;
}

/** Record texts of a list of `n` records: "{\"id\":i}" with `i` from `desde`. */
store::Filas filas(int n, int desde = 0) {
  store::Filas out;
  for (int i = 0; i < n; ++i) {
    out.push_back(
        std::make_shared<const std::string>("{\"id\":" + std::to_string(desde + i) + "}"));
  }
  return out;
}

}  // namespace

TEST_F(Sqlite, ListTextsReadBackExactlyFromRowsAfterReopening) {
  {
    auto a = abrir();
    int i = 0;
    for (const auto& t : textosLista()) {
      ASSERT_TRUE(a.store->set("condo_l" + std::to_string(i), t)) << t;
      EXPECT_EQ(a.store->get("condo_l" + std::to_string(i++)), t);
    }
    // A text stops being a list and becomes one again.
    ASSERT_TRUE(a.store->set("condo_l0", "\"ya no\""));
    EXPECT_EQ(a.store->get("condo_l0"), "\"ya no\"");
    ASSERT_TRUE(a.store->set("condo_l0", "[]"));
  }
  auto a = abrir();
  ASSERT_EQ(a.estado, SqliteStore::Estado::Normal) << a.error;
  const Entradas e = a.store->entries("condo_l");
  ASSERT_EQ(e.size(), textosLista().size());
  for (std::size_t i = 0; i < e.size(); ++i) {
    const std::string k = "condo_l" + std::to_string(i);
    EXPECT_EQ(a.store->get(k), textosLista()[i]) << k;
  }
  for (const auto& [k, v] : e) EXPECT_EQ(a.store->get(k), v) << k;
  EXPECT_EQ(a.store->keys().size(), textosLista().size());
  EXPECT_TRUE(a.store->remove("condo_l2"));
  EXPECT_EQ(a.store->get("condo_l2"), std::nullopt);
}

TEST_F(Sqlite, AReplacedListWritesOnlyTheRowsThatDiffer) {
  struct Caso {
    const char* nombre;
    store::Filas despues;
    std::size_t escritas;
  };
  const store::Filas base = filas(10);
  auto con = [&](std::initializer_list<std::pair<std::size_t, const char*>> cambios) {
    store::Filas f = base;
    for (auto [i, t] : cambios) f[i] = std::make_shared<const std::string>(t);
    return f;
  };
  auto unir = [](std::initializer_list<store::Filas> partes) {
    store::Filas f;
    for (const auto& p : partes) f.insert(f.end(), p.begin(), p.end());
    return f;
  };
  const std::vector<Caso> casos = {
      {"igual", base, 0},
      {"mismo texto en otra copia", filas(10), 0},
      {"dos cambiadas", con({{2, "{\"id\":2,\"abonos\":[]}"}, {7, "{}"}}), 2},
      {"al final", unir({base, filas(3, 100)}), 3},
      {"al principio", unir({filas(2, 100), base}), 2},
      {"un bloque fuera",
       unir({store::Filas(base.begin(), base.begin() + 3),
             store::Filas(base.begin() + 6, base.end())}),
       0},
      {"bloque cambiado por otro mas largo",
       unir({store::Filas(base.begin(), base.begin() + 4), filas(5, 50),
             store::Filas(base.begin() + 5, base.end())}),
       5},
      {"vacia", {}, 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto a = abrir();
    ASSERT_TRUE(a.store->remove("condo_recibos"));
    ASSERT_TRUE(a.store->setFilas("condo_recibos", base));
    ASSERT_TRUE(a.store->setFilas("condo_recibos", c.despues));
    EXPECT_EQ(a.store->filasEscritas(), c.escritas);
    EXPECT_EQ(a.store->get("condo_recibos"), store::unirFilas(c.despues));
    a.store.reset();
    // Read back from the file alone: positions moved as the rows did.
    auto b = abrir();
    EXPECT_EQ(b.store->get("condo_recibos"), store::unirFilas(c.despues));
    ASSERT_TRUE(b.store->setFilas("condo_recibos", c.despues));
    EXPECT_EQ(b.store->filasEscritas(), 0u) << "the rows read from the file are the same";
  }
}

TEST_F(Sqlite, ARefusedListLeavesTheWholePreviousListAndTheNextWriteStartsFromTheFile) {
  auto a = abrir(256 * 1024);
  auto& s = *a.store;
  ASSERT_TRUE(s.setFilas("condo_recibos", filas(100)));
  const std::string antes = *s.get("condo_recibos");
  store::Filas grande = filas(100);
  grande.push_back(std::make_shared<const std::string>(std::string(400 * 1024, 'x')));
  grande[0] = std::make_shared<const std::string>("{\"id\":0,\"abonos\":[1]}");
  EXPECT_FALSE(s.setFilas("condo_recibos", grande));
  EXPECT_EQ(s.get("condo_recibos"), antes);
  grande.pop_back();
  ASSERT_TRUE(s.setFilas("condo_recibos", grande));
  EXPECT_EQ(s.filasEscritas(), 1u);
  EXPECT_EQ(s.get("condo_recibos"), store::unirFilas(grande));
}

// A change of several values (a payment's receipts and the credit it left) is all on disk or
// none of it: a refusal of the last value leaves the first as it was, rows included.
TEST_F(Sqlite, AChangeOfSeveralValuesIsWrittenWholeOrNotAtAll) {
  auto a = abrir(256 * 1024);
  auto& s = *a.store;
  ASSERT_TRUE(s.setFilas("condo_recibos", filas(100)));
  const std::string antes = *s.get("condo_recibos");
  store::Filas despues = filas(100);
  despues[3] = std::make_shared<const std::string>("{\"id\":3,\"abonos\":[{\"monto\":5}]}");
  const store::Filas favor{std::make_shared<const std::string>("{\"aptoId\":3,\"monto\":2}")};

  EXPECT_FALSE(s.setCambio({{"condo_recibos", &despues, {}},
                            {"condo_theme", nullptr, "\"light\""},
                            {"condo_favor", nullptr, std::string(400 * 1024, 'x')}}));
  EXPECT_EQ(s.get("condo_recibos"), antes);
  EXPECT_EQ(s.get("condo_theme"), std::nullopt);
  EXPECT_EQ(s.get("condo_favor"), std::nullopt);

  ASSERT_TRUE(s.setCambio({{"condo_recibos", &despues, {}}, {"condo_favor", &favor, {}}}));
  EXPECT_EQ(s.get("condo_recibos"), store::unirFilas(despues));
  EXPECT_EQ(s.get("condo_favor"), store::unirFilas(favor));
  auto b = abrir();
  EXPECT_EQ(b.store->get("condo_recibos"), store::unirFilas(despues));
  EXPECT_EQ(b.store->get("condo_favor"), "[{\"aptoId\":3,\"monto\":2}]");
}

TEST_F(Sqlite, AStoreWithWholeListsIsConvertedWhenOpened) {
  const std::string recibos = R"([{"id":1,"mes":"2025-01"},{"id":2,"mes":"2025-02"}])";
  {
    // The older form: one table of whole texts.
    ASSERT_TRUE(SqliteStore::abrir(archivo(), "x").store);
    fs::remove(archivo());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(archivo().string().c_str(), &db), SQLITE_OK);
    const std::string sql =
        "CREATE TABLE kv (k TEXT PRIMARY KEY NOT NULL, v TEXT NOT NULL);"
        "INSERT INTO kv VALUES ('condo_recibos', '" +
        recibos +
        "');"
        "INSERT INTO kv VALUES ('condo_bcv', '36.5');"
        "INSERT INTO kv VALUES ('condo_aptos', '[]');";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  {
    auto a = abrir();
    ASSERT_EQ(a.estado, SqliteStore::Estado::Normal) << a.error;
    EXPECT_EQ(a.store->get("condo_recibos"), recibos);
    EXPECT_EQ(a.store->get("condo_aptos"), "[]");
    EXPECT_EQ(a.store->get("condo_bcv"), "36.5");
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(archivo().string().c_str(), &db), SQLITE_OK);
  auto contar = [db](const char* sql) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    sqlite3_step(st);
    const int n = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    return n;
  };
  EXPECT_EQ(contar("SELECT count(*) FROM kv"), 1);
  EXPECT_EQ(contar("SELECT count(*) FROM filas WHERE k = 'condo_recibos'"), 2);
  EXPECT_EQ(contar("SELECT count(*) FROM listas"), 2);
  // A whole text written later by an older program is the one read.
  ASSERT_EQ(sqlite3_exec(db, "INSERT INTO kv VALUES ('condo_recibos', '[\"viejo\"]')", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  auto a = abrir();
  EXPECT_EQ(a.store->get("condo_recibos"), "[\"viejo\"]");
  EXPECT_EQ(a.store->entries("condo_recibos").at(0).second, "[\"viejo\"]");
}

TEST_F(Sqlite, AConversionThatDoesNotFitLeavesTheOlderFormWorking) {
  const std::string recibos = "[" + std::string(150 * 1024, ' ') + "1," + "2]";
  {
    auto a = abrir(256 * 1024);
    a.store->setListasEnFilas(false);
    ASSERT_TRUE(a.store->set("condo_recibos", recibos));
  }
  auto a = abrir(256 * 1024);
  ASSERT_EQ(a.estado, SqliteStore::Estado::Normal) << a.error;
  EXPECT_EQ(a.store->get("condo_recibos"), recibos);
  EXPECT_TRUE(a.store->set("condo_theme", "\"light\""));
  EXPECT_TRUE(a.store->setFilas("condo_recibos", filas(3)));
  EXPECT_EQ(a.store->get("condo_recibos"), R"([{"id":0},{"id":1},{"id":2}])");
}

TEST_F(Sqlite, ASnapshotHandsOutListsInPiecesThatMakeTheStoredTexts) {
  auto a = abrir();
  int i = 0;
  for (const auto& t : textosLista()) ASSERT_TRUE(a.store->set("condo_l" + std::to_string(i++), t));
  ASSERT_TRUE(a.store->set("condo_theme", "\"dark\""));
  auto foto = a.store->snapshot("condo_");
  ASSERT_TRUE(a.store->setFilas("condo_l1", filas(4)));  // after the instant: not seen
  Entradas vistas;
  std::thread([&] {
    foto->recorrer([&](std::string_view k) { vistas.emplace_back(std::string(k), ""); },
                   [&](std::string_view t) { vistas.back().second.append(t); });
  }).join();
  ASSERT_EQ(vistas.size(), textosLista().size() + 1);
  EXPECT_EQ(vistas[1].first, "condo_l1");
  EXPECT_EQ(vistas[1].second, "[1]");
  EXPECT_EQ(vistas.back(), (std::pair<std::string, std::string>{"condo_theme", "\"dark\""}));
}

/** Lists kept as rows (hostile ones among them), a number, and a text of invalid UTF-8. */
void llenarParaCopia(store::SqliteStore& kv) {
  int i = 0;
  for (const auto& t : textosLista()) ASSERT_TRUE(kv.set("condo_l" + std::to_string(i++), t));
  ASSERT_TRUE(kv.set("condo_bcv", "36.5"));
  ASSERT_TRUE(kv.set("condo_raro", std::string("\"\xC3\x28\xED\xA0\x80,\"")));
}

TEST_F(Sqlite, ACopyComposedFromRowsIsTheCopyOfTheWholeTexts) {
  auto a = abrir();
  ASSERT_NO_FATAL_FAILURE(llenarParaCopia(*a.store));
  const Entradas retenidos = {{"condo_l3", "[\"retenido\"]"}, {"condo_zz", "\"nuevo\""}};
  Entradas data = a.store->entries("condo_");
  for (const auto& [k, v] : retenidos) store::ponerEntrada(data, k, v);
  const std::string esperada = store::contenidoCopia(data, 1.5e12);
  auto foto = a.store->snapshot("condo_");
  EXPECT_EQ(store::contenidoCopia(*foto, retenidos, 1.5e12), esperada);
  EXPECT_EQ(store::contenidoCopia(*a.store->snapshot("nada_"), {}, 2),
            store::contenidoCopia(Entradas{}, 2));
}

// The exported file composed from the rows is, byte for byte, the one composed from the whole
// texts (indented, invalid UTF-8 repaired, an empty store included).
TEST_F(Sqlite, AnExportComposedFromRowsIsTheExportOfTheWholeTexts) {
  auto a = abrir();
  ASSERT_NO_FATAL_FAILURE(llenarParaCopia(*a.store));
  const auto esperada = store::exportacion(a.store->entries("condo_"), 1.5e12);
  const auto hecha = store::exportacion(*a.store->snapshot("condo_"), 1.5e12);
  EXPECT_EQ(hecha.texto, esperada.texto);
  EXPECT_EQ(hecha.nombreArchivo, esperada.nombreArchivo);
  EXPECT_EQ(store::exportacion(*a.store->snapshot("nada_"), 2).texto,
            store::exportacion(Entradas{}, 2).texto);
}

// ---- two writers, damaged rows -----------------------------------------------------------

namespace {

/** Runs `sql` on the file through a connection of its own, as another program would. */
void ejecutarAparte(const fs::path& archivo, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(archivo.string().c_str(), &db), SQLITE_OK);
  sqlite3_busy_timeout(db, 5000);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
      << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

/** The first column of the first row of `sql`, read through a connection of its own. */
std::int64_t consultar(const fs::path& archivo, const std::string& sql) {
  sqlite3* db = nullptr;
  sqlite3_open(archivo.string().c_str(), &db);
  sqlite3_stmt* st = nullptr;
  std::int64_t n = -1;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW) {
    n = sqlite3_column_int64(st, 0);
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return n;
}

/** The list's rows agree with its count: positions 0 … n-1, each once. */
void comprobarForma(const fs::path& archivo, const std::string& k) {
  const std::string donde = " FROM filas WHERE k = '" + k + "'";
  const std::int64_t n = consultar(archivo, "SELECT n FROM listas WHERE k = '" + k + "'");
  EXPECT_EQ(consultar(archivo, "SELECT count(*)" + donde), n) << k;
  EXPECT_EQ(consultar(archivo, "SELECT count(DISTINCT pos)" + donde), n) << k;
  if (n > 0) {
    EXPECT_EQ(consultar(archivo, "SELECT max(pos)" + donde), n - 1) << k;
  }
}

std::string texto(const store::Filas& f) {
  return store::unirFilas(f);
}

}  // namespace

// Two programs on one file, each with the rows it last wrote: one inserts at the front, the
// other then deletes its last record. Writing by the rows kept would delete the wrong record
// and leave the count wrong; the second writer sees that the file changed and starts from it.
TEST_F(Sqlite, ASecondWriterOnTheSameFileNeverLeavesAListInconsistent) {
  auto a = abrir();
  auto b = abrir();
  ASSERT_EQ(b.estado, SqliteStore::Estado::Normal) << b.error;
  const store::Filas seis = filas(6, 1);
  ASSERT_TRUE(a.store->setFilas("condo_gastos", seis));
  ASSERT_EQ(b.store->get("condo_gastos"), texto(seis));

  store::Filas conNuevo = filas(1, 100);
  conNuevo.insert(conNuevo.end(), seis.begin(), seis.end());
  ASSERT_TRUE(b.store->setFilas("condo_gastos", conNuevo));
  const store::Filas cinco(seis.begin(), seis.end() - 1);
  ASSERT_TRUE(a.store->setFilas("condo_gastos", cinco));

  comprobarForma(archivo(), "condo_gastos");
  EXPECT_EQ(a.store->get("condo_gastos"), texto(cinco));
  EXPECT_EQ(b.store->get("condo_gastos"), texto(cinco));
  EXPECT_EQ(SqliteStore::abrirLectura(archivo())->get("condo_gastos"), texto(cinco));

  // And the other way round, several times over, with payments (same length) in between.
  for (int i = 0; i < 20; ++i) {
    auto& quien = i % 2 ? a : b;
    store::Filas f = filas(5 + i % 3, i);
    ASSERT_TRUE(quien.store->setFilas("condo_gastos", f));
    comprobarForma(archivo(), "condo_gastos");
    EXPECT_EQ((i % 2 ? b : a).store->get("condo_gastos"), texto(f)) << i;
  }
}

// A row that does not close (an open brace or quote, a stray bracket) in a list of the older
// form becomes a row of its own when the store is converted, and the rows after it stay rows
// of their own: each reads back alone through `filas`, and the text is still the same.
TEST_F(Sqlite, AnUnbalancedRowOfAnOlderWholeListIsConvertedAsARowOfItsOwn) {
  const std::string r0 = R"({"id":1,"abonos":[{"monto":1},{"monto":2}]})";
  const std::string r2 = R"({"id":3,"desc":"Luz, agua"})";
  const std::string r3 = R"({"id":4,"abonos":[]})";
  for (const std::string malo : {"{", "\"abc", "]"}) {
    SCOPED_TRACE(malo);
    fs::remove_all(archivo().parent_path());
    ASSERT_TRUE(SqliteStore::abrir(archivo(), "x").store);
    fs::remove(archivo());
    const std::string texto = "[" + r0 + "," + malo + "," + r2 + "," + r3 + "]";
    ejecutarAparte(archivo(),
                   "CREATE TABLE kv (k TEXT PRIMARY KEY NOT NULL, v TEXT NOT NULL);"
                   "INSERT INTO kv VALUES ('condo_recibos', '" +
                       texto + "')");
    auto a = abrir();
    ASSERT_EQ(a.estado, SqliteStore::Estado::Normal) << a.error;
    EXPECT_EQ(a.store->get("condo_recibos"), texto);
    const auto filas = a.store->filas("condo_recibos");
    ASSERT_TRUE(filas);
    std::vector<std::string> leidas;
    for (const auto& f : *filas) leidas.push_back(*f);
    EXPECT_EQ(leidas, (std::vector<std::string>{r0, malo, r2, r3}));
  }
}

// The rows of a list are read as stored, a damaged one alone; a whole text has none.
TEST_F(Sqlite, TheRowsOfAListReadBackAsStored) {
  auto a = abrir();
  const store::Filas filas = {std::make_shared<const std::string>("{"),
                              std::make_shared<const std::string>(R"({"id":2})")};
  ASSERT_TRUE(a.store->setFilas("condo_aptos", filas));
  ASSERT_TRUE(a.store->set("condo_cfg", R"({"configurado":true})"));
  a.store.reset();
  a = abrir();
  const auto leidas = a.store->filas("condo_aptos");
  ASSERT_TRUE(leidas);
  ASSERT_EQ(leidas->size(), 2u);
  EXPECT_EQ(*(*leidas)[0], "{");
  EXPECT_EQ(*(*leidas)[1], R"({"id":2})");
  EXPECT_FALSE(a.store->filas("condo_cfg"));
  EXPECT_FALSE(a.store->filas("condo_gastos"));
}

// A row missing, a row more, a count that disagrees: a write never lands on the wrong record
// and never vanishes; the list is written whole and its rows as they were are kept.
TEST_F(Sqlite, AWriteOverDamagedRowsWritesTheListWhole) {
  struct Caso {
    const char* nombre;
    const char* dano;
  };
  const Caso casos[] = {
      {"falta una fila", "DELETE FROM filas WHERE k = 'condo_aptos' AND pos = 4"},
      {"fila de más", "INSERT INTO filas VALUES ('condo_aptos', 10, '{\"id\":99}')"},
      {"cuenta errada", "UPDATE listas SET n = 1000000000000 WHERE k = 'condo_aptos'"},
      {"posición negativa", "UPDATE filas SET pos = -7 WHERE k = 'condo_aptos' AND pos = 0"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    fs::remove_all(archivo().parent_path());
    auto a = abrir();
    const store::Filas diez = filas(10);
    ASSERT_TRUE(a.store->setFilas("condo_aptos", diez));
    ejecutarAparte(archivo(), c.dano);
    // The apartment at position 5 is edited.
    store::Filas editada = diez;
    editada[5] = std::make_shared<const std::string>("{\"id\":5,\"prop\":\"Ana\"}");
    ASSERT_TRUE(a.store->setFilas("condo_aptos", editada));
    comprobarForma(archivo(), "condo_aptos");
    EXPECT_EQ(SqliteStore::abrirLectura(archivo())->get("condo_aptos"), texto(editada));
    EXPECT_EQ(a.store->listasReescritas(), 1u);
    EXPECT_GT(consultar(archivo(), "SELECT count(*) FROM filas_rescatadas WHERE k = 'condo_aptos'"),
              0);
  }
}

// A damaged list in the file is found when the store opens: what its rows hold is read in
// their order and renumbered, the count set to the rows there are, the rows as they were kept,
// and the repair reported. A count that could size no allocation does not stop the start.
TEST_F(Sqlite, ADamagedListIsRepairedWhenTheStoreOpens) {
  struct Caso {
    const char* nombre;
    const char* dano;
    std::vector<int> quedan;  // ids read back, in order
  };
  const Caso casos[] = {
      {"falta una fila", "DELETE FROM filas WHERE k = 'condo_aptos' AND pos = 2", {0, 1, 3, 4}},
      {"cuenta enorme",
       "UPDATE listas SET n = 1000000000000 WHERE k = 'condo_aptos'",
       {0, 1, 2, 3, 4}},
      {"fila suelta",
       "INSERT INTO filas VALUES ('condo_aptos', 40, '{\"id\":40}')",
       {0, 1, 2, 3, 4, 40}},
      {"sin cuenta", "DELETE FROM listas WHERE k = 'condo_aptos'", {0, 1, 2, 3, 4}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    fs::remove_all(archivo().parent_path());
    {
      auto a = abrir();
      ASSERT_TRUE(a.store->setFilas("condo_aptos", filas(5)));
      ASSERT_TRUE(a.store->setFilas("condo_gastos", filas(3)));
    }
    ejecutarAparte(archivo(), c.dano);
    auto a = abrir();
    ASSERT_EQ(a.estado, SqliteStore::Estado::Normal) << a.error;
    EXPECT_EQ(a.listasReparadas, std::vector<std::string>{"condo_aptos"});
    store::Filas esperadas;
    for (int id : c.quedan) esperadas.push_back(filas(1, id)[0]);
    EXPECT_EQ(a.store->get("condo_aptos"), texto(esperadas));
    EXPECT_EQ(a.store->get("condo_gastos"), texto(filas(3)));
    comprobarForma(archivo(), "condo_aptos");
    EXPECT_GT(consultar(archivo(), "SELECT count(*) FROM filas_rescatadas WHERE k = 'condo_aptos'"),
              0);
    // Sound now: the next open repairs nothing.
    a.store.reset();
    EXPECT_TRUE(abrir().listasReparadas.empty());
  }
}

// A file of the version before rows had a key: a repeated position (two programs wrote it)
// keeps both rows, in the order they were written; the table gains its key.
TEST_F(Sqlite, ATableWithoutKeyGainsOneAndRepeatedPositionsAreKept) {
  ASSERT_TRUE(SqliteStore::abrir(archivo(), "x").store);
  fs::remove(archivo());
  ejecutarAparte(archivo(),
                 "CREATE TABLE kv (k TEXT PRIMARY KEY NOT NULL, v TEXT NOT NULL);"
                 "CREATE TABLE listas (k TEXT PRIMARY KEY NOT NULL, n INTEGER NOT NULL);"
                 "CREATE TABLE filas (k TEXT NOT NULL, pos INTEGER NOT NULL, v TEXT NOT NULL);"
                 "CREATE INDEX filas_k_pos ON filas (k, pos);"
                 "INSERT INTO listas VALUES ('condo_recibos', 3), ('condo_gastos', 2);"
                 "INSERT INTO filas VALUES ('condo_recibos', 0, '{\"id\":0}'),"
                 " ('condo_recibos', 1, '{\"id\":1}'), ('condo_recibos', 1, '{\"id\":7}'),"
                 " ('condo_recibos', 2, '{\"id\":2}'),"
                 " ('condo_gastos', 0, '{\"id\":0}'), ('condo_gastos', 1, '{\"id\":1}')");
  auto a = abrir();
  ASSERT_EQ(a.estado, SqliteStore::Estado::Normal) << a.error;
  EXPECT_EQ(a.listasReparadas, std::vector<std::string>{"condo_recibos"});
  EXPECT_EQ(a.store->get("condo_recibos"), R"([{"id":0},{"id":1},{"id":7},{"id":2}])");
  EXPECT_EQ(a.store->get("condo_gastos"), texto(filas(2)));
  EXPECT_EQ(consultar(archivo(), "SELECT count(*) FROM pragma_table_info('filas') WHERE pk > 0"),
            2);
  // A repeated position can no longer be written.
  EXPECT_TRUE(a.store->setFilas("condo_gastos", filas(4)));
  comprobarForma(archivo(), "condo_gastos");
  comprobarForma(archivo(), "condo_recibos");
}

// ---- a disk with no room ------------------------------------------------------------------

namespace {

/**
 * The system's file layer with a disk that has no room: every write, every growth of a file
 * and the shared memory of the journal fail as a full disk fails. Made the default while it
 * lives, so the store opens through it as it opens through the real one.
 */
class DiscoLleno {
 public:
  DiscoLleno() {
    s_real = sqlite3_vfs_find(nullptr);
    m_vfs = *s_real;
    m_vfs.zName = "disco-lleno";
    m_vfs.szOsFile = static_cast<int>(sizeof(Archivo)) + s_real->szOsFile;
    m_vfs.xOpen = abrir;
    sqlite3_vfs_register(&m_vfs, 1);
  }
  ~DiscoLleno() {
    sqlite3_vfs_unregister(&m_vfs);
    sqlite3_vfs_register(s_real, 1);
  }
  DiscoLleno(const DiscoLleno&) = delete;
  DiscoLleno& operator=(const DiscoLleno&) = delete;

 private:
  /** Our file in front of the real one, which follows it in the same memory. */
  struct Archivo {
    sqlite3_file base;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
  };
  static Archivo* de(sqlite3_file* f) { return reinterpret_cast<Archivo*>(f); }

  static int abrir(sqlite3_vfs*, sqlite3_filename nombre, sqlite3_file* f, int flags, int* out) {
    Archivo* a = de(f);
    const int rc = s_real->xOpen(s_real, nombre, a->real(), flags, out);
    if (rc != SQLITE_OK) {
      a->base.pMethods = nullptr;
      return rc;
    }
    static sqlite3_io_methods metodos = [] { return sqlite3_io_methods{}; }();
    metodos = *a->real()->pMethods;
    metodos.xClose = [](sqlite3_file* g) { return de(g)->real()->pMethods->xClose(de(g)->real()); };
    metodos.xRead = [](sqlite3_file* g, void* p, int n, sqlite3_int64 o) {
      return de(g)->real()->pMethods->xRead(de(g)->real(), p, n, o);
    };
    metodos.xWrite = [](sqlite3_file*, const void*, int, sqlite3_int64) { return SQLITE_FULL; };
    metodos.xTruncate = [](sqlite3_file*, sqlite3_int64) { return SQLITE_FULL; };
    metodos.xSync = [](sqlite3_file* g, int fl) {
      return de(g)->real()->pMethods->xSync(de(g)->real(), fl);
    };
    metodos.xFileSize = [](sqlite3_file* g, sqlite3_int64* n) {
      return de(g)->real()->pMethods->xFileSize(de(g)->real(), n);
    };
    metodos.xLock = [](sqlite3_file* g, int l) {
      return de(g)->real()->pMethods->xLock(de(g)->real(), l);
    };
    metodos.xUnlock = [](sqlite3_file* g, int l) {
      return de(g)->real()->pMethods->xUnlock(de(g)->real(), l);
    };
    metodos.xCheckReservedLock = [](sqlite3_file* g, int* r) {
      return de(g)->real()->pMethods->xCheckReservedLock(de(g)->real(), r);
    };
    metodos.xFileControl = [](sqlite3_file* g, int op, void* p) {
      return de(g)->real()->pMethods->xFileControl(de(g)->real(), op, p);
    };
    metodos.xSectorSize = [](sqlite3_file* g) {
      return de(g)->real()->pMethods->xSectorSize(de(g)->real());
    };
    metodos.xDeviceCharacteristics = [](sqlite3_file* g) {
      return de(g)->real()->pMethods->xDeviceCharacteristics(de(g)->real());
    };
    metodos.xShmMap = [](sqlite3_file*, int, int, int, void volatile**) { return SQLITE_FULL; };
    metodos.xShmLock = [](sqlite3_file* g, int o, int n, int fl) {
      return de(g)->real()->pMethods->xShmLock(de(g)->real(), o, n, fl);
    };
    metodos.xShmBarrier = [](sqlite3_file* g) {
      de(g)->real()->pMethods->xShmBarrier(de(g)->real());
    };
    metodos.xShmUnmap = [](sqlite3_file* g, int b) {
      return de(g)->real()->pMethods->xShmUnmap(de(g)->real(), b);
    };
    metodos.xFetch = nullptr;
    metodos.xUnfetch = nullptr;
    if (metodos.iVersion > 2) metodos.iVersion = 2;
    a->base.pMethods = &metodos;
    return SQLITE_OK;
  }

  static inline sqlite3_vfs* s_real = nullptr;
  sqlite3_vfs m_vfs{};
};

}  // namespace

// A disk with no room at start: the data is shown and nothing is written, and the board is
// told the disk is full, not that it lacks permissions.
TEST_F(Sqlite, ADiskWithNoRoomAtStartIsToldAsAFullDisk) {
  {
    auto a = abrir();
    ASSERT_TRUE(a.store->set("condo_gastos", "[{\"id\":1}]"));
  }
  const auto antes = pruebas::leerArchivo(archivo());
  {
    DiscoLleno lleno;
    auto a = abrir();
    EXPECT_NE(a.estado, SqliteStore::Estado::Normal);
    EXPECT_NE(a.estado, SqliteStore::Estado::Recuperado);
    EXPECT_TRUE(a.discoLleno) << a.error;
    if (a.estado == SqliteStore::Estado::SoloLectura) {
      EXPECT_EQ(a.store->get("condo_gastos"), "[{\"id\":1}]");
    }
  }
  EXPECT_EQ(pruebas::leerArchivo(archivo()), antes);
  EXPECT_FALSE(abrir().discoLleno);
}
