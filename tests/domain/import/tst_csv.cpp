/*
 * Feeds raw bytes to leerCsv and checks the rows, error and notices of the Lectura it returns.
 * Samples are held in memory, so no file on disk is involved. Accepted input must give an empty
 * error and the exact cells as UTF-8 text, while refused input must give the exact message shown
 * to the user. The last test calls the encoding helpers directly, since telling UTF-8 from
 * single-byte text decides how accented letters come out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/import/Csv.h"

using namespace tarvo::importacion;

using Filas = std::vector<std::vector<std::string>>;

TEST(Csv, SeparatorsQuotesAndLineEndsAsSpreadsheetsWriteThem) {
  struct Caso {
    const char* nombre;
    // A std::string rather than a char pointer, because the UTF-16 samples contain zero bytes that
    // would end a C string early.
    std::string bytes;
    Filas filas;
  };
  // Several samples pin how the separator is guessed. In "1,00;2,00" two commas face one
  // semicolon, so that line alone would favour the comma. In the quoted sample two semicolons face
  // two commas, and the tie would go to the semicolon if quoted ones counted. Letters such as the
  // a in \xF1\x61 are escaped because a hex escape swallows every hex digit that follows it.
  const std::vector<Caso> casos = {
      {"semicolon, as a Spanish spreadsheet writes",
       "Apto;Deuda\r\n1-A;1.234,56\r\n",
       {{"Apto", "Deuda"}, {"1-A", "1.234,56"}}},
      {"comma", "Apto,Deuda\n1-A,12.5\n", {{"Apto", "Deuda"}, {"1-A", "12.5"}}},
      {"tab", "Apto\tDeuda\n1-A\t3\n", {{"Apto", "Deuda"}, {"1-A", "3"}}},
      {"a tie goes to the semicolon", "a;b,c\n", {{"a", "b,c"}}},
      {"a bank's heading without separators, or a stray comma, does not decide",
       "Banco Ejemplo, C.A.\n\nFecha\tMonto\tSaldo\n01/12/26\t1,00\t2,00\n02/12/26\t-3,00\t-1,00\n",
       {{"Banco Ejemplo, C.A."},
        {},
        {"Fecha", "Monto", "Saldo"},
        {"01/12/26", "1,00", "2,00"},
        {"02/12/26", "-3,00", "-1,00"}}},
      {"decimal commas do not outvote the semicolons",
       "Monto;Saldo\n1,00;2,00\n",
       {{"Monto", "Saldo"}, {"1,00", "2,00"}}},
      {"separators inside quotes do not count for the guess",
       "\"a;b;c\",d,e\n",
       {{"a;b;c", "d", "e"}}},
      {"doubled quotes and a line break in a quoted cell",
       "Apto;Nota\n\"PH-A\";\"dijo \"\"sí\"\"\nayer\"\n",
       {{"Apto", "Nota"}, {"PH-A", "dijo \"sí\"\nayer"}}},
      {"old Mac line ends and no final line end", "a;b\rc;d", {{"a", "b"}, {"c", "d"}}},
      {"blank lines stay as empty rows, the last ones go; empty cells kept",
       "a;;c\n\n;b\n\n\n",
       {{"a", "", "c"}, {}, {"", "b"}}},
      {"the UTF-8 mark is dropped", "\xEF\xBB\xBFÑandú;1\n", {{"Ñandú", "1"}}},
      {"Latin-1 becomes UTF-8", "Ma\xF1\x61na;Jos\xE9\n", {{"Mañana", "José"}}},
      {"Windows-1252, as a Spanish Excel saves a CSV: semicolons, decimal commas, € – “ ”",
       "Fecha;Descripci\xF3n;Monto (\x80)\r\n"
       "05/12/2026;Pago \x93\x63uota\x94 \x96 Apto 3-B;1.234,56\r\n"
       "06/12/2026;Comisi\xF3n \x85 \x91mantenimiento\x92;-12,50\r\n",
       {{"Fecha", "Descripción", "Monto (€)"},
        {"05/12/2026", "Pago “cuota” – Apto 3-B", "1.234,56"},
        {"06/12/2026", "Comisión … ‘mantenimiento’", "-12,50"}}},
      {"Unicode text (UTF-16, little end first, with its mark)",
       std::string("\xFF\xFE"
                   "F\0"
                   "\xE9\0"
                   "\t\0"
                   "\x3D\xD8\x00\xDE"
                   "\r\0\n\0",
                   16),
       {{"Fé", "😀"}}},
      {"Unicode text, big end first", std::string("\xFE\xFF\0a\0;\0b", 8), {{"a", "b"}}},
  };
  for (const auto& c : casos) {
    const Lectura l = leerCsv(c.bytes);
    EXPECT_EQ(l.error, "") << c.nombre;
    EXPECT_EQ(l.tabla.filas, c.filas) << c.nombre;
  }
}

TEST(Csv, FilesThatAreNotAListAreRefusedWithAMessage) {
  EXPECT_EQ(leerCsv("").error, "El archivo está vacío.");
  EXPECT_EQ(leerCsv("\n\r\n").error, "El archivo está vacío.");
  // UTF-16 cut in half or with half a pair is no text either.
  EXPECT_EQ(leerCsv(std::string("\xFF\xFE"
                                "a\0b",
                                5))
                .error,
            "El archivo no es una hoja de cálculo ni un CSV que se pueda leer.");
  // Eight bytes: the mark, an a, the high surrogate D83D and a b where the low surrogate should
  // be.
  EXPECT_EQ(leerCsv(std::string("\xFF\xFE"
                                "a\0\x3D\xD8"
                                "b\0",
                                8))
                .error,
            "El archivo no es una hoja de cálculo ni un CSV que se pueda leer.");
  // An unclosed quote would swallow every row after it.
  EXPECT_EQ(leerCsv("a;b\n1;\"x;2\n3;4\n").error,
            "La fila 2 abre comillas que no se cierran: el archivo está dañado o incompleto.");
  // These first four bytes open a ZIP archive, the container of an .xlsx workbook; the explicit
  // length keeps the zero bytes.
  EXPECT_EQ(leerCsv(std::string("PK\x03\x04\0\0binario", 12)).error,
            "El archivo no es una hoja de cálculo ni un CSV que se pueda leer.");
  std::string muchas;
  // The <= makes one row more than the limit, at four bytes each, so the row count is refused and
  // not the size.
  for (std::size_t i = 0; i <= LIMITE_FILAS; ++i) muchas += "x;1\n";
  const Lectura l = leerCsv(muchas);
  EXPECT_EQ(l.error,
            "El archivo tiene más de 20.000 filas: no parece una lista de apartamentos ni un "
            "extracto bancario.");
  // A refusal leaves no partial table behind.
  EXPECT_TRUE(l.tabla.filas.empty());
  EXPECT_EQ(leerCsv(std::string(LIMITE_BYTES + 1, 'a')).error,
            "El archivo es demasiado grande (más de 20 MB): no parece una lista de apartamentos ni "
            "un extracto bancario.");
}

// One enormous line of separators (a 20 MB one made 21 million columns, each named on the
// window's thread): 256 columns are read, and the board is told the rest were not.
TEST(Csv, ColumnsPastTheLimitAreNotReadAndSaid) {
  struct Caso {
    const char* nombre;
    std::string bytes;
    Filas filas;
  };
  // 2u << 20 is 2,097,152 semicolons, about 2 MB, which stays below the size limit so that the
  // column limit is what gets tested.
  const std::string separadores(2u << 20, ';');
  // The expected long row: two filled cells, then empty ones up to the limit. The x at its far end
  // is dropped, and 2-B must still start a new row.
  std::vector<std::string> primeras(LIMITE_COLUMNAS);
  primeras[0] = "1-A";
  primeras[1] = "5";
  const std::vector<Caso> casos = {
      {"one line of separators", separadores, {std::vector<std::string>(LIMITE_COLUMNAS)}},
      {"titles, then a line that never ends",
       "Apto;Deuda\n1-A;5" + separadores + "x\n2-B;7\n",
       {{"Apto", "Deuda"}, primeras, {"2-B", "7"}}},
  };
  for (const auto& c : casos) {
    const Lectura l = leerCsv(c.bytes);
    EXPECT_EQ(l.error, "") << c.nombre;
    EXPECT_EQ(l.tabla.filas, c.filas) << c.nombre;
    EXPECT_EQ(l.tabla.avisos, std::vector<std::string>{COLUMNAS_DE_MAS}) << c.nombre;
  }
  // Exactly 256 columns are all read, without a word.
  const Lectura justas = leerCsv(std::string(LIMITE_COLUMNAS - 1, ';') + "x\n");
  // One separator fewer than the limit gives exactly that many cells, with x in the last.
  EXPECT_EQ(justas.tabla.columnas(), LIMITE_COLUMNAS);
  EXPECT_EQ(justas.tabla.filas[0].back(), "x");
  EXPECT_TRUE(justas.tabla.avisos.empty());
}

TEST(Csv, Utf8IsTellFromLatin1) {
  EXPECT_TRUE(esUtf8("Alícuota ñ €"));
  EXPECT_FALSE(
      esUtf8("Al\xED"
             "cuota"));                  // Latin-1 í
  EXPECT_FALSE(esUtf8("\xC3"));          // cut short
  EXPECT_FALSE(esUtf8("\xC0\xAF"));      // overlong
  EXPECT_FALSE(esUtf8("\xED\xA0\x80"));  // a surrogate
  // E1 and FF keep their Latin-1 code points, but 80 is the euro sign only in Windows-1252.
  EXPECT_EQ(windows1252AUtf8("\xE1\xFF\x80"), "áÿ€");
}
