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

/**
 * A name given to the commands: the file a write of it makes, and whether read and delete act
 * on the file of exactly that name.
 */
struct CasoComando {
  std::string nombre;
  std::string escrito;  // empty: the write is refused
  bool exacto;          // false: read and delete are refused
};

void PrintTo(const CasoComando& c, std::ostream* os) {
  *os << c.nombre;
}

/** The commands over the table of names, in a folder holding the file of each name. */
class NombreDeComando : public Comandos, public testing::WithParamInterface<CasoComando> {};

TEST_P(NombreDeComando, ReadAndDeleteActOnlyOnTheFileNamedAndWriteCleans) {
  const auto& c = GetParam();
  SCOPED_TRACE(c.nombre);
  // The file of that very name (where the system allows one) and the file cleaning reaches.
#ifdef _WIN32
  const bool conNombrado = !c.escrito.empty();
#else
  const bool conNombrado = true;
#endif
  const bool conOtro = !c.escrito.empty() && c.escrito != c.nombre;
  if (conNombrado) pruebas::escribirArchivo(m_dir / c.nombre, "nombrado");
  if (conOtro) pruebas::escribirArchivo(m_dir / c.escrito, "otro");

  const auto leido = host::backupRead(m_dir, c.nombre);
  const auto borrado = host::backupDelete(m_dir, c.nombre);
  if (c.exacto) {
    EXPECT_EQ(esExito(leido) ? std::get<0>(leido) : fallo(leido), "nombrado");
    EXPECT_TRUE(esExito(borrado)) << fallo(borrado);
    EXPECT_FALSE(fs::exists(m_dir / c.nombre));
  } else {
    EXPECT_EQ(fallo(leido), NOMBRE_INVALIDO);
    EXPECT_EQ(fallo(borrado), NOMBRE_INVALIDO);
    if (conNombrado) {
      EXPECT_EQ(pruebas::leerArchivo(m_dir / c.nombre), "nombrado");
    }
  }
  if (conOtro) {
    EXPECT_EQ(pruebas::leerArchivo(m_dir / c.escrito), "otro");
  }

  const auto escrito = host::backupWrite(m_dir, c.nombre, "nuevo");
  if (c.escrito.empty()) {
    EXPECT_EQ(fallo(escrito), NOMBRE_INVALIDO);
  } else {
    EXPECT_TRUE(esExito(escrito)) << fallo(escrito);
    EXPECT_EQ(pruebas::leerArchivo(m_dir / c.escrito), "nuevo");
  }
  const auto lista = host::backupList(m_dir);
  ASSERT_TRUE(esExito(lista));
  for (const auto& n : std::get<0>(lista)) {
    EXPECT_EQ(n.find(".parcial"), std::string::npos) << n;  // no temporary file stays behind
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, NombreDeComando,
    testing::Values(
        CasoComando{"tarvo-condominio-20250101-093005.json",
                    "tarvo-condominio-20250101-093005.json", true},
        // A file manager's duplicate, and accents: cleaning would reach another file.
        CasoComando{"tarvo-condominio-20250101-093005 - copia.json",
                    "tarvo-condominio-20250101-093005-copia.json", false},
        CasoComando{"c\xC3\xB3pia.json", "cpia.json", false},
        // Windows device names, with or without extension, in any case, also once cleaned.
        CasoComando{"CON", "", false}, CasoComando{"con.json", "", false},
        CasoComando{"Nul.tar.gz", "", false}, CasoComando{"aux", "", false},
        CasoComando{"PRN.txt", "", false}, CasoComando{"com1.json", "", false},
        CasoComando{"LPT9", "", false}, CasoComando{"c o m 3.json", "", false},
        // Windows drops a final dot, so this would be "a.json" there.
        CasoComando{"a.json.", "", false},
        // Names that only begin like a device are ordinary names.
        CasoComando{"CONSOLA.json", "CONSOLA.json", true},
        CasoComando{"com10.json", "com10.json", true}, CasoComando{"lpt.json", "lpt.json", true},
        // As long as a name may be: the temporary file must fit the same limit.
        CasoComando{std::string(250, 'a') + ".json", std::string(250, 'a') + ".json", true}));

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
