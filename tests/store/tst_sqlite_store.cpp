#include <gtest/gtest.h>

#include <thread>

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
