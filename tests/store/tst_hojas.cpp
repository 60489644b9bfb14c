#include <gtest/gtest.h>
#include <zip.h>

#include <QFile>
#include <QTemporaryDir>
#include <map>
#include <string>
#include <vector>

#include "domain/import/Importacion.h"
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
