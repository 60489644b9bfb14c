/*
 * Asks for a destination through the interaction service, then hands the workbook to the writer,
 * whose answer goes back to the caller unchanged.
 */
#include "ui/state/DescargaPlanilla.h"

#include <QDir>

#include "store/hojas/Hojas.h"
#include "ui/state/CarpetaSugerida.h"

namespace tarvo::estado {

std::optional<QString> descargarPlanilla(Interaccion& interaccion,
                                         const figuras::Planilla& planilla,
                                         const std::string& nombre) {
  const QString sugerido = QDir(carpetaSugerida(QStandardPaths::DownloadLocation))
                               .filePath(QString::fromStdString(nombre));
  const QString ruta = interaccion.guardarArchivo(
      QStringLiteral("Descargar en Excel"), sugerido,
      QStringLiteral("Libro de Excel (*.xlsx);;Todos los archivos (*)"), QStringLiteral(".xlsx"));
  // A cancelled dialog gives an empty path; nullopt keeps that apart from the empty text of a
  // successful save.
  if (ruta.isEmpty()) return std::nullopt;
  return hojas::escribirPlanilla(ruta, planilla);
}

}  // namespace tarvo::estado
