// Writes the four downloads of the three-apartment building into the folder given, for a real
// spreadsheet reader to check (leer_planillas.py).
#include <QDir>
#include <QString>
#include <cstdio>
#include <utility>

#include "domain/figures/Figuras.h"
#include "domain/figures/Planillas.h"
#include "ledger/Fechas.h"
#include "store/hojas/Hojas.h"
#include "tests/domain/figures/EdificioPequeno.h"

using namespace tarvo;

// Exit codes: 2 for a wrong number of arguments, 1 when the folder cannot be made or a workbook
// cannot be written, 0 once all four are there.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "uso: %s CARPETA\n", argv[0]);
    return 2;
  }
  const QDir carpeta(QString::fromLocal8Bit(argv[1]));
  // mkpath also succeeds when the folder already exists, so a repeated run into the same folder is
  // accepted.
  if (!QDir().mkpath(carpeta.path())) return 1;
  const prueba::EdificioPequeno e;
  const figuras::Periodo marzo{ledger::desdeLocal(2025, 3, 1), ledger::desdeLocal(2025, 3, 31)};
  const figuras::Periodo febreroMarzo{ledger::desdeLocal(2025, 2, 1),
                                      ledger::desdeLocal(2025, 3, 31)};
  // All four sheets are built here, before the first one is written. The names must stay within
  // Latin-1, because the loop turns them into QString with fromLatin1.
  const std::pair<const char*, figuras::Planilla> libros[] = {
      {"reportes.xlsx", figuras::planillaReportes(figuras::calcularFiguras(
                            e.recibos, e.gastos, {}, figuras::RANGO_CORTO, e.ahora, e.favor))},
      {"cobranza.xlsx", figuras::planillaCobranza(e.aptos, e.recibos, &e.cfg, e.favor, e.ahora)},
      {"pagos.xlsx", figuras::planillaPagos(e.aptos, e.recibos, e.favor, marzo)},
      {"gastos.xlsx", figuras::planillaGastos(e.gastos, febreroMarzo)},
  };
  for (const auto& [nombre, planilla] : libros) {
    const QString error =
        hojas::escribirPlanilla(carpeta.filePath(QString::fromLatin1(nombre)), planilla);
    // An empty text means the workbook was written. The first failure ends the run, and the
    // workbooks written before it stay in the folder.
    if (!error.isEmpty()) {
      std::fprintf(stderr, "%s: %s\n", nombre, error.toUtf8().constData());
      return 1;
    }
  }
  return 0;
}
