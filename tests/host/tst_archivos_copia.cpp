#include <gtest/gtest.h>

#include <filesystem>

#include "host/ArchivosCopia.h"
#include "tests/store/Ayudas.h"

namespace fs = std::filesystem;
using host::NOMBRE_INVALIDO;
using store::esExito;
using store::Fallo;

namespace {

std::string fallo(const auto& r) {
  return esExito(r) ? std::string("(exito)") : std::get<Fallo>(r).texto;
}

/** A name as given and as cleaned. */
struct CasoNombre {
  const char* dado;
  const char* limpio;  // nullptr: refused
};

/** Name cleaning over the table of names. */
class LimpiarNombre : public testing::TestWithParam<CasoNombre> {};

TEST_P(LimpiarNombre, KeepsOnlySafeCharactersAndRefusesLeadingDot) {
  const auto& c = GetParam();
  const auto r = host::limpiarNombre(c.dado);
  if (c.limpio) {
    ASSERT_TRUE(r.has_value()) << c.dado;
    EXPECT_EQ(*r, c.limpio);
  } else {
    EXPECT_FALSE(r.has_value()) << c.dado << " -> " << r.value_or("");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, LimpiarNombre,
    testing::Values(CasoNombre{"tarvo-condominio-20250314-093005.json",
                               "tarvo-condominio-20250314-093005.json"},
                    CasoNombre{"a/b.json", "ab.json"}, CasoNombre{"a\\b.json", "ab.json"},
                    CasoNombre{"copia 1.json", "copia1.json"},
                    CasoNombre{"c\xC3\xB3pia_\xE2\x82\xAC.json", "cpia_.json"},
                    CasoNombre{"/etc/passwd", "etcpasswd"}, CasoNombre{"../x.json", nullptr},
                    CasoNombre{"..\\..\\Windows\\win.ini", nullptr}, CasoNombre{".oculto", nullptr},
                    CasoNombre{"", nullptr}, CasoNombre{"/ \xC3\xA1\\", nullptr}));

/** A backup folder inside a parent that also holds a file the commands must never reach. */
class Comandos : public testing::Test {
 protected:
  void SetUp() override {
    auto c = host::prepararCarpeta(m_tmp / "app" / "copias");
    ASSERT_TRUE(esExito(c)) << fallo(c);
    m_dir = std::get<0>(c);
    pruebas::escribirArchivo(m_tmp / "app" / "x.json", "intocable");
  }
  pruebas::Carpeta m_tmp;
  fs::path m_dir;
};

TEST_F(Comandos, PathEscapeNamesAreRefusedAndTouchNothing) {
  for (const char* nombre : {"../x.json", "..\\x.json", "../../app/x.json", ".x.json"}) {
    SCOPED_TRACE(nombre);
    EXPECT_EQ(fallo(host::backupWrite(m_dir, nombre, "malo")), NOMBRE_INVALIDO);
    EXPECT_EQ(fallo(host::backupRead(m_dir, nombre)), NOMBRE_INVALIDO);
    EXPECT_EQ(fallo(host::backupDelete(m_dir, nombre)), NOMBRE_INVALIDO);
  }
  EXPECT_EQ(pruebas::leerArchivo(m_tmp / "app" / "x.json"), "intocable");
  EXPECT_TRUE(fs::is_empty(m_dir));
}

TEST_F(Comandos, SlashesAreDroppedSoTheFileStaysInTheFolder) {
  ASSERT_TRUE(esExito(host::backupWrite(m_dir, "sub/x.json", "dentro")));
  EXPECT_EQ(pruebas::leerArchivo(m_dir / "subx.json"), "dentro");
  EXPECT_EQ(pruebas::leerArchivo(m_tmp / "app" / "x.json"), "intocable");
}

TEST_F(Comandos, WriteThenReadGivesTheExactBytesAndTheSecondWriteWins) {
  const std::string texto = "{\"a\":\"\xC3\xB1\"}\r\nfin\n";
  ASSERT_TRUE(esExito(host::backupWrite(m_dir, "c.json", "primero, y mas largo que el segundo")));
  ASSERT_TRUE(esExito(host::backupWrite(m_dir, "c.json", texto)));
  EXPECT_EQ(pruebas::leerArchivo(m_dir / "c.json"), texto);  // no BOM, no line-end changes
  auto r = host::backupRead(m_dir, "c.json");
  ASSERT_TRUE(esExito(r)) << fallo(r);
  EXPECT_EQ(std::get<0>(r), texto);
  // No temporary file is left beside it.
  EXPECT_EQ(std::get<0>(host::backupList(m_dir)), std::vector<std::string>{"c.json"});
}

TEST_F(Comandos, AFailedWriteLeavesThePreviousCopyWhole) {
  ASSERT_TRUE(esExito(host::backupWrite(m_dir, "c.json", "copia buena")));
  // The temporary name is taken by a folder, so the new contents cannot be written.
  fs::create_directory(m_dir / ".c.json.parcial");
  EXPECT_FALSE(esExito(host::backupWrite(m_dir, "c.json", "copia nueva")));
  EXPECT_EQ(pruebas::leerArchivo(m_dir / "c.json"), "copia buena");
}

TEST_F(Comandos, ReadFailsOnMissingFilesAndOnBytesThatAreNotUtf8) {
  EXPECT_FALSE(esExito(host::backupRead(m_dir, "no-existe.json")));
  pruebas::escribirArchivo(m_dir / "latin1.json",
                           "\"ma\xF1"
                           "ana\"");
  EXPECT_FALSE(esExito(host::backupRead(m_dir, "latin1.json")));
}

TEST_F(Comandos, DeleteIsIdempotentButRefusesFolders) {
  pruebas::escribirArchivo(m_dir / "c.json", "x");
  EXPECT_TRUE(esExito(host::backupDelete(m_dir, "c.json")));
  EXPECT_FALSE(fs::exists(m_dir / "c.json"));
  EXPECT_TRUE(esExito(host::backupDelete(m_dir, "c.json")));
  EXPECT_TRUE(esExito(host::backupDelete(m_dir, "nunca.json")));
  fs::create_directory(m_dir / "sub");
  EXPECT_FALSE(esExito(host::backupDelete(m_dir, "sub")));
  EXPECT_TRUE(fs::is_directory(m_dir / "sub"));
}

TEST_F(Comandos, ListGivesEveryEntryInByteOrderAndSkipsNamesThatAreNotUtf8) {
  EXPECT_TRUE(std::get<0>(host::backupList(m_dir)).empty());
  for (const char* n : {"b.json", "B.json", "a.txt", "\xC3\xA9t\xC3\xA9.json"}) {
    pruebas::escribirArchivo(m_dir / n, "x");
  }
  fs::create_directory(m_dir / "Sub");
#ifndef _WIN32
  pruebas::escribirArchivo(m_dir / "mal\xFF.json", "x");
#endif
  const auto r = host::backupList(m_dir);
  ASSERT_TRUE(esExito(r)) << fallo(r);
  EXPECT_EQ(std::get<0>(r), (std::vector<std::string>{"B.json", "Sub", "a.txt", "b.json",
                                                      "\xC3\xA9t\xC3\xA9.json"}));
}

TEST_F(Comandos, TheFolderIsCreatedWithItsParentsOrItsFailureReported) {
  const fs::path nueva = m_tmp / "otra" / "mas" / "copias";
  ASSERT_TRUE(esExito(host::prepararCarpeta(nueva)));
  EXPECT_TRUE(fs::is_directory(nueva));
  pruebas::escribirArchivo(m_tmp / "archivo", "x");
  EXPECT_FALSE(esExito(host::prepararCarpeta(m_tmp / "archivo" / "copias")));
  EXPECT_FALSE(esExito(host::prepararCarpeta(std::nullopt)));
}

TEST(Utf8, AcceptsWellFormedTextOnly) {
  EXPECT_TRUE(host::esUtf8(""));
  EXPECT_TRUE(host::esUtf8("a\xC3\xB1\xE2\x82\xAC\xF0\x9F\x98\x80"));
  for (const char* malo : {"\xC3", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                           "\xF8\x88\x80\x80\x80", "\x80", "\xE2\x82"}) {
    EXPECT_FALSE(host::esUtf8(malo)) << testing::PrintToString(std::string(malo));
  }
}

}  // namespace
