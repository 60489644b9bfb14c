#include <gtest/gtest.h>
#include <zip.h>

#if defined(__unix__)
#include <sys/resource.h>
#endif

#include <QFile>
#include <QTemporaryDir>
#include <map>
#include <string>
#include <vector>

#include "domain/import/Extracto.h"
#include "domain/import/Importacion.h"
#include "ledger/Fechas.h"
#include "store/hojas/Hojas.h"

using namespace tarvo;
using importacion::Lectura;
using Filas = std::vector<std::vector<std::string>>;

namespace {

const char* const kLibro =
    R"(<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
    R"(<sheets><sheet name="Hoja" sheetId="1" r:id="rId7"/></sheets></workbook>)";
const char* const kRels =
    R"(<Relationships><Relationship Id="rId7" Target="worksheets/datos.xml"/></Relationships>)";

/** A workbook made of these parts, as bytes. */
QByteArray libro(const std::map<std::string, std::string>& partes) {
  QTemporaryDir dir;
  const QByteArray ruta = dir.filePath(QStringLiteral("l.xlsx")).toLocal8Bit();
  int err = 0;
  zip_t* z = zip_open(ruta.constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  EXPECT_NE(z, nullptr);
  for (const auto& [nombre, texto] : partes) {
    zip_source_t* s = zip_source_buffer(z, texto.data(), texto.size(), 0);
    EXPECT_GE(zip_file_add(z, nombre.c_str(), s, ZIP_FL_OVERWRITE), 0);
  }
  EXPECT_EQ(zip_close(z), 0);
  QFile f(QString::fromLocal8Bit(ruta));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  return f.readAll();
}

/** A workbook whose first sheet holds `filas` (the XML of <sheetData>'s rows) and `mas`. */
QByteArray hoja(const std::string& filas, const std::string& mas = "") {
  return libro({{"xl/workbook.xml", kLibro},
                {"xl/_rels/workbook.xml.rels", kRels},
                {"xl/sharedStrings.xml",
                 "<sst><si><t>Apto</t></si><si><r><t>Mar</t></r><r><t>ía</t></r>"
                 "<rPh><t>x</t></rPh></si></sst>"},
                {"xl/worksheets/datos.xml",
                 "<worksheet><sheetData>" + filas + "</sheetData>" + mas + "</worksheet>"}});
}

/** A workbook with these shared strings (the XML inside <sst>) and rows. */
QByteArray conCompartidas(const std::string& sst, const std::string& filas) {
  return libro(
      {{"xl/workbook.xml", kLibro},
       {"xl/_rels/workbook.xml.rels", kRels},
       {"xl/sharedStrings.xml", "<sst>" + sst + "</sst>"},
       {"xl/worksheets/datos.xml", "<worksheet><sheetData>" + filas + "</sheetData></worksheet>"}});
}

/** The process's peak memory so far, in megabytes; −1 where the system does not say. */
long memoriaMaximaMb() {
#if defined(__unix__)
  rusage uso{};
  getrusage(RUSAGE_SELF, &uso);
  return uso.ru_maxrss / 1024;
#else
  return -1;
#endif
}

/** `n` elements one inside another around a letter: "<b><b>x</b></b>". */
std::string anidados(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += "<b>";
  s += 'x';
  for (std::size_t i = 0; i < n; ++i) s += "</b>";
  return s;
}

}  // namespace

TEST(Hojas, CellsOfTheFirstSheetAsTheyAreStored) {
  const Lectura l = hojas::leerXlsx(hoja(
      R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="C1" t="inlineStr"><is><t>Deuda</t></is></c></row>)"
      R"(<row r="3"><c r="A3" t="s"><v>1</v></c><c r="B3"><v>12.5</v></c>)"
      R"(<c r="C3"><f>B3*2</f><v>25</v></c><c r="D3" t="str"><f>"x"&amp;"y"</f><v>xy</v></c></row>)"));
  ASSERT_EQ(l.error, "");
  EXPECT_EQ(l.tabla.filas, (Filas{{"Apto", "", "Deuda"}, {}, {"María", "12.5", "25", "xy"}}));
  EXPECT_TRUE(l.tabla.avisos.empty());
}

TEST(Hojas, FormulasWithoutValueAndMergedCellsAreSaid) {
  const Lectura l = hojas::leerXlsx(
      hoja(R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1"><f>SUM(B2:B9)</f></c></row>)"
           R"(<row r="2"><c r="A2"><v>1</v></c></row>)",
           R"(<mergeCells><mergeCell ref="A2:A5"/></mergeCells>)"));
  ASSERT_EQ(l.error, "");
  EXPECT_EQ(l.tabla.filas, (Filas{{"Apto"}, {"1"}}));
  EXPECT_EQ(l.tabla.avisos,
            (std::vector<std::string>{
                "Celdas con fórmula sin valor guardado (se leen vacías): B1. Ábralo en su "
                "programa de hojas de cálculo y guárdelo de nuevo.",
                "Celdas combinadas (A2:A5): solo la primera celda de cada grupo tiene el valor."}));
}

TEST(Hojas, HostileFilesAreRefusedWithAMessage) {
  struct Caso {
    const char* nombre;
    QByteArray bytes;
    const char* error;
  };
  const QByteArray bueno = hoja(R"(<row r="1"><c r="A1"><v>1</v></c></row>)");
  const std::vector<Caso> casos = {
      {"not a zip", QByteArrayLiteral("PK\x03\x04 basura"),
       "El archivo no es una hoja de cálculo ni un CSV que se pueda leer."},
      {"cut short", bueno.left(bueno.size() / 2),
       "El archivo no es una hoja de cálculo ni un CSV que se pueda leer."},
      {"a zip without a sheet", libro({{"hola.txt", "hola"}}),
       "El archivo no es una hoja de cálculo ni un CSV que se pueda leer."},
      {"an empty sheet", hoja(""), "La primera hoja del archivo está vacía."},
      {"a row past the limit", hoja(R"(<row r="20001"><c r="A20001"><v>1</v></c></row>)"),
       "La hoja tiene más de 20.000 filas: no parece una lista de apartamentos ni un extracto "
       "bancario."},
      {"broken XML", hoja(R"(<row r="1"><c r="A1"><v>1</v></row>)"),
       "El archivo de Excel está dañado: no se pudo leer la hoja. Ábralo y guárdelo de nuevo."},
  };
  for (const auto& c : casos) {
    const Lectura l = hojas::leerXlsx(c.bytes);
    EXPECT_EQ(l.error, c.error) << c.nombre;
    EXPECT_TRUE(l.tabla.filas.empty()) << c.nombre;
  }
}

TEST(Hojas, TheTemplateIsWrittenAndReadsBackAsAnImport) {
  QTemporaryDir dir;
  const QString ruta = dir.filePath(QStringLiteral("plantilla.xlsx"));
  ASSERT_EQ(hojas::escribirPlantilla(ruta), QString());
  const Lectura l = hojas::leerHoja(ruta);
  ASSERT_EQ(l.error, "");
  EXPECT_EQ(l.tabla.filas,
            (Filas{{"Apartamento", "Propietario", "Teléfono", "Alícuota (%)", "Deuda anterior ($)"},
                   {"1-A (ejemplo)", "María Pérez", "0414-1234567", "12.5", "35.5"}}));
  const auto m = importacion::adivinarMapeo(l.tabla);
  const auto v = importacion::vistaPrevia(l.tabla, m, {}, {}, {}, "58");
  ASSERT_EQ(v.filas.size(), 1u);
  EXPECT_TRUE(v.importable());
  EXPECT_EQ(*v.filas[0].deuda, 35.5);

  // A folder that cannot be written says so.
  EXPECT_FALSE(
      hojas::escribirPlantilla(dir.filePath(QStringLiteral("no/existe/p.xlsx"))).isEmpty());
}

TEST(Hojas, AFileThatIsNotAWorkbookIsReadAsCsv) {
  QTemporaryDir dir;
  const QString ruta = dir.filePath(QStringLiteral("a.csv"));
  QFile f(ruta);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("Apto;Deuda\n1-A;1.234,56\n");
  f.close();
  EXPECT_EQ(hojas::leerHoja(ruta).tabla.filas, (Filas{{"Apto", "Deuda"}, {"1-A", "1.234,56"}}));
  EXPECT_EQ(hojas::leerHoja(dir.filePath(QStringLiteral("no.csv"))).error,
            "No se pudo abrir el archivo.");
}

// A file of two kilobytes with 60,000 elements one inside another in one cell's text: refused,
// whether the text is the cell's own or a shared string.
TEST(Hojas, ACellNestedWithoutEndIsRefusedNotFollowed) {
  const std::string hondo = anidados(60000);
  const char* const error =
      "El archivo de Excel está dañado: una celda tiene elementos anidados a más de 64 niveles. "
      "Ábralo y guárdelo de nuevo.";
  const std::vector<std::pair<const char*, QByteArray>> casos = {
      {"inline text",
       hoja(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>)" + hondo + "</t></is></c></row>")},
      {"shared string", conCompartidas("<si><t>" + hondo + "</t></si>",
                                       R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row>)")},
      {"around the value", hoja(R"(<row r="1"><c r="A1">)" + hondo + "<v>1</v></c></row>")},
  };
  for (const auto& [nombre, bytes] : casos) {
    ASSERT_LT(bytes.size(), 4096) << nombre;
    const Lectura l = hojas::leerXlsx(bytes);
    EXPECT_EQ(l.error, error) << nombre;
    EXPECT_TRUE(l.tabla.filas.empty()) << nombre;
  }
  // Runs of text a few levels deep, as spreadsheet programs write them, still read.
  const Lectura l =
      hojas::leerXlsx(conCompartidas("<si><r><rPr><b/></rPr><t>Apto </t></r><r><t>1-A</t></r></si>",
                                     R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row>)"));
  ASSERT_EQ(l.error, "");
  EXPECT_EQ(l.tabla.filas, (Filas{{"Apto 1-A"}}));
}

// One shared string of a megabyte in every cell of 20,000 rows: a file of a few kilobytes that
// would be 200 GB of text if each cell held its own copy. Refused with a message, having taken
// no more than the bound. The peak is the process's: this case runs in a process of its own.
TEST(HojasMemoria, SharedStringsRepeatedPastTheBoundAreRefusedInLittleMemory) {
  std::string filas;
  for (int r = 1; r <= 20000; ++r) {
    filas += "<row r=\"" + std::to_string(r) + "\">";
    for (int c = 0; c < 10; ++c) filas += R"(<c t="s"><v>0</v></c>)";
    filas += "</row>";
  }
  const QByteArray bytes =
      conCompartidas("<si><t>" + std::string(1u << 20, 'x') + "</t></si>", filas);
  ASSERT_LT(bytes.size(), 64 * 1024);
  [[maybe_unused]] const long antes = memoriaMaximaMb();
  const Lectura l = hojas::leerXlsx(bytes);
#if !defined(__SANITIZE_ADDRESS__)  // AddressSanitizer keeps freed memory: its peak is not ours
  if (antes >= 0) {
    EXPECT_LT(memoriaMaximaMb() - antes, 150);  // 60 MB of text at most
  }
#endif
  EXPECT_EQ(l.error,
            "La hoja repite tanto texto que ocuparía más de 60 MB al leerla: no parece una lista "
            "de apartamentos ni un extracto bancario.");
  EXPECT_TRUE(l.tabla.filas.empty());

  // The same string in a few cells reads, each cell with the whole text.
  const Lectura pocas = hojas::leerXlsx(
      conCompartidas("<si><t>" + std::string(1000, 'y') + "</t></si>",
                     R"(<row r="1"><c t="s"><v>0</v></c><c t="s"><v>0</v></c></row>)"));
  ASSERT_EQ(pocas.error, "");
  EXPECT_EQ(pocas.tabla.filas, (Filas{{std::string(1000, 'y'), std::string(1000, 'y')}}));
}

// An empty row far down, formatted but without a value (as a sheet keeps after a whole column
// was styled), adds no row: the sheet is as long as its values.
TEST(Hojas, ABlankFormattedRowFarDownIsNoRow) {
  const Lectura l = hojas::leerXlsx(
      hoja(R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row>)"
           R"(<row r="1048576" s="2" customFormat="1"><c r="A1048576" s="2"/>)"
           R"(<c r="B1048576" s="2" t="s"/><c r="C1048576" s="2"><v></v></c></row>)"));
  ASSERT_EQ(l.error, "");
  EXPECT_EQ(l.tabla.filas, (Filas{{"Apto"}}));
}

// Old Mac Excel counts a date cell's days from 1/1/1904 (date1904 in the workbook part), not
// from 30/12/1899: the same day is 1,462 lower there. A bank statement's credit keeps its day.
TEST(Hojas, DatesOfA1904WorkbookCountFromItsOwnOrigin) {
  struct Caso {
    const char* nombre;
    const char* propiedades;  // the workbook's <workbookPr>
    const char* dia;          // the date cell as stored
  };
  const Caso casos[] = {
      {"from 1899", "", "46368.6041"},
      {"from 1899, said", R"(<workbookPr date1904="0" defaultThemeVersion="124226"/>)", "46368"},
      {"from 1904", R"(<workbookPr date1904="1"/>)", "44906.6041"},
      {"from 1904, as a word", R"(<workbookPr defaultThemeVersion="124226" date1904="true"/>)",
       "44906"},
  };
  for (const Caso& c : casos) {
    const std::string libroXml =
        R"(<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)" +
        std::string(c.propiedades) +
        R"(<sheets><sheet name="Hoja" sheetId="1" r:id="rId7"/></sheets></workbook>)";
    const Lectura l = hojas::leerXlsx(libro(
        {{"xl/workbook.xml", libroXml},
         {"xl/_rels/workbook.xml.rels", kRels},
         {"xl/worksheets/datos.xml",
          R"(<worksheet><sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>Fecha</t></is></c>)"
          R"(<c r="B1" t="inlineStr"><is><t>Monto</t></is></c></row><row r="2"><c r="A2" s="1"><v>)" +
              std::string(c.dia) +
              R"(</v></c><c r="B2"><v>1250</v></c></row></sheetData></worksheet>)"}}));
    ASSERT_EQ(l.error, "") << c.nombre;
    const auto e = importacion::leerExtracto(l.tabla, importacion::adivinarMapeoExtracto(l.tabla));
    ASSERT_EQ(e.creditos.size(), 1u) << c.nombre;
    EXPECT_EQ(e.creditos[0].fecha, ledger::desdeLocal(2026, 12, 12)) << c.nombre;
  }
}
