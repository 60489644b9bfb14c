// Bank statements read from their files, as the reconciliation screen reads them: the layouts
// Venezuelan banks' downloads have (kept in extractos/, made-up accounts and amounts, plus an
// .xlsx one written here) and hostile files, each through hojas::leerHoja, the guessed columns
// and leerExtracto.

#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <QFile>
#include <QTemporaryDir>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "domain/import/Conciliacion.h"
#include "domain/import/Extracto.h"
#include "ledger/Fechas.h"
#include "store/hojas/Hojas.h"

using namespace tarvo;
using namespace tarvo::importacion;

namespace {

struct Movimiento {
  int dia, mes, anio;
  std::string ref;
  std::string desc;
  double monto;
};

/** The statement in that file: its columns guessed, its credits read. */
Extracto leerArchivo(const QString& ruta, std::string* error = nullptr) {
  const Lectura l = hojas::leerHoja(ruta);
  if (error) *error = l.error;
  if (!l.error.empty()) return {};
  return leerExtracto(l.tabla, adivinarMapeoExtracto(l.tabla));
}

/** A BBVA Provincial download as .xlsx: dates as date cells, amounts as numbers, debits in
 * "Debe" and credits in "Haber" under the bank's heading, the closing balance last. */
void escribirProvincialXlsx(const QString& ruta) {
  const QByteArray r = ruta.toLocal8Bit();
  lxw_workbook* libro = workbook_new(r.constData());
  lxw_worksheet* hoja = workbook_add_worksheet(libro, "Movimientos");
  lxw_format* fecha = workbook_add_format(libro);
  format_set_num_format(fecha, "dd/mm/yyyy");
  worksheet_write_string(hoja, 0, 0, "BBVA Provincial", nullptr);
  worksheet_write_string(hoja, 1, 0, "Cuenta: 0108-****-**-****3377", nullptr);
  worksheet_write_string(hoja, 2, 0, "Movimientos del 01/12/2026 al 15/12/2026", nullptr);
  const char* titulos[] = {"F. Operación", "F. Valor", "Referencia", "Concepto",
                           "Debe",         "Haber",    "Saldo"};
  for (lxw_col_t c = 0; c < 7; ++c) worksheet_write_string(hoja, 4, c, titulos[c], nullptr);
  struct Fila {
    int dia;
    const char* ref;
    const char* concepto;
    double debe, haber, saldo;
  };
  const Fila filas[] = {
      {2, "88120034", "ABONO TRANSF. APTO 5-D", 0, 1320.8, 6320.8},
      {3, "88120101", "COMISION MANTENIMIENTO", 12.5, 0, 6308.3},
      {9, "88120377", "PAGO MOVIL DE 04261230000", 0, 455, 6763.3},
  };
  lxw_row_t n = 5;
  for (const Fila& f : filas) {
    lxw_datetime dia{2026, 12, f.dia, 14, 30, 0};  // a time after the day, as stored
    worksheet_write_datetime(hoja, n, 0, &dia, fecha);
    worksheet_write_datetime(hoja, n, 1, &dia, fecha);
    worksheet_write_string(hoja, n, 2, f.ref, nullptr);
    worksheet_write_string(hoja, n, 3, f.concepto, nullptr);
    if (f.debe > 0) worksheet_write_number(hoja, n, 4, -f.debe, nullptr);
    if (f.haber > 0) worksheet_write_number(hoja, n, 5, f.haber, nullptr);
    worksheet_write_number(hoja, n, 6, f.saldo, nullptr);
    ++n;
  }
  worksheet_write_string(hoja, n, 3, "Saldo final", nullptr);
  worksheet_write_number(hoja, n, 6, 6763.3, nullptr);
  ASSERT_EQ(workbook_close(libro), LXW_NO_ERROR);
}

QString escribir(const QTemporaryDir& dir, const char* nombre, const std::string& bytes) {
  const QString ruta = dir.filePath(QString::fromUtf8(nombre));
  QFile f(ruta);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes.data(), static_cast<qint64>(bytes.size()));
  return ruta;
}

}  // namespace

// Each bank's download gives exactly its credits: debits, commissions, the heading above the
// titles and the closing balance or totals line are left out, and nothing is named as unreadable.
TEST(ExtractoArchivos, EachBanksDownloadGivesItsCredits) {
  QTemporaryDir dir;
  const QString xlsx = dir.filePath(QStringLiteral("provincial.xlsx"));
  escribirProvincialXlsx(xlsx);
  const QString carpeta = QStringLiteral(TARVO_EXTRACTOS "/");
  struct Archivo {
    QString ruta;
    std::vector<Movimiento> creditos;
  };
  const std::vector<Archivo> archivos = {
      // Latin-1, ";", CRLF, one signed column, five heading lines, the closing balance.
      {carpeta + "banco_de_venezuela.csv",
       {{1, 12, 2026, "004512387761", "PAGO MOVIL DE 04141234567", 1250},
        {3, 12, 2026, "004512399876", "TRANSF. RECIBIDA APTO 3-B", 2480.5},
        {8, 12, 2026, "004512455321", "DEPÓSITO EN EFECTIVO", 640}}},
      // The same, opened in a spreadsheet program and saved as "Unicode text": UTF-16, tabs.
      {carpeta + "banco_de_venezuela_unicode.txt",
       {{1, 12, 2026, "004512387761", "PAGO MOVIL DE 04141234567", 1250},
        {3, 12, 2026, "004512399876", "TRANSF. RECIBIDA APTO 3-B", 2480.5},
        {8, 12, 2026, "004512455321", "DEPÓSITO EN EFECTIVO", 640}}},
      // Tabs under a heading without them, two-digit years, UTF-8, LF.
      {carpeta + "banesco.txt",
       {{1, 12, 2026, "77001234", "PAGO MOVIL DE 04241112233 APTO 7-C", 960},
        {4, 12, 2026, "77001301", "TRANSF. RECIBIDA APTO 3-B", 1240.25}}},
      // Quoted cells, ",", UTF-8 with its mark, CRLF, dashes, Cargo/Abono, a totals line.
      {carpeta + "mercantil.csv",
       {{1, 12, 2026, "000981230", "TRANSF. RECIBIDA APTO 3-B", 1875.4},
        {3, 12, 2026, "000981301", "PAGO MOVIL DE 04121234567", 740},
        {9, 12, 2026, "000981402", "DEPOSITO APTO 11-A", 2000}}},
      // A time after each date, "Nº Documento", "Importe" and a currency column.
      {carpeta + "provincial.csv",
       {{1, 12, 2026, "310045", "ABONO PAGO MOVIL 04161239876", 1510},
        {4, 12, 2026, "310112", "TRANSF RECIBIDA COND APTO PH-B", 3300}}},
      // Date cells, "F. Operación", numbers, Debe/Haber.
      {xlsx,
       {{2, 12, 2026, "88120034", "ABONO TRANSF. APTO 5-D", 1320.8},
        {9, 12, 2026, "88120377", "PAGO MOVIL DE 04261230000", 455}}},
  };
  const auto comprobar = [](const Archivo& a) {
    std::string error;
    const Extracto e = leerArchivo(a.ruta, &error);
    ASSERT_EQ(error, "");
    EXPECT_EQ(e.error, "");
    EXPECT_EQ(e.omitidas, std::vector<std::string>{});
    ASSERT_EQ(e.creditos.size(), a.creditos.size());
    for (std::size_t i = 0; i < a.creditos.size(); ++i) {
      const Movimiento& m = a.creditos[i];
      EXPECT_EQ(e.creditos[i].fecha, ledger::desdeLocal(m.anio, m.mes, m.dia)) << i;
      EXPECT_EQ(e.creditos[i].ref, m.ref) << i;
      EXPECT_EQ(e.creditos[i].desc, m.desc) << i;
      EXPECT_EQ(e.creditos[i].monto, m.monto) << i;
    }
  };
  for (const auto& a : archivos) {
    SCOPED_TRACE(a.ruta.toStdString());
    comprobar(a);
  }
}

// A file that is no statement is refused in words the board understands, and a statement row
// whose date or amount cannot be read is named and never becomes a credit.
TEST(ExtractoArchivos, HostileFilesGiveAMessageAndNoCredit) {
  QTemporaryDir dir;
  std::mt19937 azar(20261218);
  std::string basura(4096, '\0');
  for (char& c : basura) c = static_cast<char>(azar() & 0xFF);
  const std::string titulos = "Fecha;Referencia;Descripción;Monto\n";
  const std::string noHoja = "El archivo no es una hoja de cálculo ni un CSV que se pueda leer.";
  constexpr char png[] = "\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10";

  struct Caso {
    const char* nombre;
    std::string bytes;
    std::string error;                  // from reading the file, or from the columns
    std::vector<std::string> omitidas;  // rows named, when it is read
  };
  const std::vector<Caso> casos = {
      {"vacio.csv", "", "El archivo está vacío.", {}},
      {"imagen.csv", std::string(png, sizeof png - 1), noHoja, {}},
      {"azar.csv", basura, noHoja, {}},
      {"extracto.pdf",
       "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj\n",
       "El archivo es un PDF y no se puede leer como hoja de cálculo. Descárguelo del banco como "
       "Excel o texto (CSV, TXT), o guárdelo así desde su programa.",
       {}},
      {"movimientos.xls",
       std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0", 10),
       "El archivo es de un Excel antiguo (.xls). Ábralo en su programa de hojas de cálculo y "
       "guárdelo como libro de Excel (.xlsx) o CSV.",
       {}},
      {"pagina.xls",
       "\r\n<HTML><body><table><tr><td>Fecha</td><td>Monto</td></tr>"
       "<tr><td>01/12/2026</td><td>100,00</td></tr></table></body></HTML>",
       "El archivo es una página web o un XML con otro nombre, no una hoja de cálculo. Ábralo en "
       "su programa de hojas de cálculo y guárdelo como libro de Excel (.xlsx) o CSV.",
       {}},
      {"comilla.csv",
       titulos + "01/12/2026;1;\"PAGO MOVIL;100,00\n02/12/2026;2;DEPOSITO;50,00\n",
       "La fila 2 abre comillas que no se cierran: el archivo está dañado o incompleto.",
       {}},
      {"sin_titulos.csv",
       "01/12/2026;1;PAGO;100,00\n",
       "Elija las columnas de la fecha y del monto.",
       {}},
      {"montos.csv",
       titulos + "01/12/2026;1;A;1e308\n01/12/2026;2;B;NaN\n01/12/2026;3;C;∞\n"
                 "01/12/2026;4;D;inf\n",
       "",
       {"Fila 2: el monto «1e308» no se puede leer.", "Fila 3: el monto «NaN» no se puede leer.",
        "Fila 4: el monto «∞» no se puede leer.", "Fila 5: el monto «inf» no se puede leer."}},
      {"fechas.csv",
       titulos + "31/02/2026;1;A;100,00\n29/02/2026;2;B;100,00\n12/31/2026;3;C;100,00\n",
       "",
       {"Fila 2: la fecha «31/02/2026» no existe.", "Fila 3: la fecha «29/02/2026» no existe.",
        "Fila 4: la fecha «12/31/2026» no existe."}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    std::string error;
    const Extracto e = leerArchivo(escribir(dir, c.nombre, c.bytes), &error);
    EXPECT_EQ(error.empty() ? e.error : error, c.error);
    EXPECT_EQ(e.omitidas, c.omitidas);
    EXPECT_TRUE(e.creditos.empty());
  }

  // 200 MB are refused by their size before a byte is read (the file is sparse, so quick).
  const QString grande = dir.filePath(QStringLiteral("grande.csv"));
  escribir(dir, "grande.csv", titulos);
  std::filesystem::resize_file(grande.toStdString(), 200u << 20);
  std::string error;
  EXPECT_TRUE(leerArchivo(grande, &error).creditos.empty());
  EXPECT_EQ(error,
            "El archivo es demasiado grande (más de 20 MB): no parece una lista de apartamentos "
            "ni un extracto bancario.");
}

// The same movement twice in one file (two downloads pasted together): the second is repeated,
// points at the row of the first, and is not offered for registration.
TEST(ExtractoArchivos, AReferenceRepeatedInTheFileIsRegisteredOnce) {
  QTemporaryDir dir;
  const Extracto e = leerArchivo(escribir(dir, "repetida.csv",
                                          "BANCO EJEMPLO\n"
                                          "Fecha;Referencia;Descripción;Monto\n"
                                          "01/12/2026;004512387761;PAGO APTO 3-B;1.250,00\n"
                                          "02/12/2026;004512390012;COMISION;-3,75\n"
                                          "01/12/2026;004512387761;PAGO APTO 3-B;1.250,00\n"));
  ASSERT_EQ(e.creditos.size(), 2u);
  ledger::Apto apto;
  apto.id = 7;
  apto.num = std::string("3-B");
  const auto s = conciliar(e.creditos, {apto}, {}, {}, nullptr, 0, "58");
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].razon, Razon::apartamento);
  EXPECT_EQ(s[1].razon, Razon::repetido);
  EXPECT_EQ(s[1].aptoId, 0);
  EXPECT_FALSE(s[1].segura);
  EXPECT_EQ(s[1].porque, "La referencia ya está en la fila 3 del extracto.");
}
