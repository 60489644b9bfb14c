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
