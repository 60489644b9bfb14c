/*
 * Builds the workbook in a temporary folder that is deleted on return, lets the callback fill it,
 * and passes the closed file's bytes to the verified writer, so earlier failures never touch the
 * destination.
 */
#include "store/hojas/internal/Libro.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include "store/EscrituraSegura.h"

namespace tarvo::hojas::internal {

bool guardarLibro(const QString& ruta, const std::function<bool(lxw_workbook*)>& llenar) {
  QTemporaryDir carpeta;
  if (!carpeta.isValid()) return false;
  const QByteArray temporal = carpeta.filePath(QStringLiteral("libro.xlsx")).toLocal8Bit();
  QByteArray tmpdir = carpeta.path().toLocal8Bit();
  lxw_workbook_options opciones{};
  opciones.tmpdir = tmpdir.data();
  lxw_workbook* libro = workbook_new_opt(temporal.constData(), &opciones);
  if (!libro) return false;
  const bool lleno = llenar(libro);
  // The workbook is closed (and freed) whatever happened; only a whole one is kept.
  if (workbook_close(libro) != LXW_NO_ERROR || !lleno) return false;

  QFile hecho(QString::fromLocal8Bit(temporal));
  if (!hecho.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = hecho.readAll();
  // readAll gives an empty array on error too, so empty counts as failure; escribirVerificado's
  // result is negated because it tests true when writing failed.
  return !bytes.isEmpty() && !store::escribirVerificado(ruta, bytes);
}

}  // namespace tarvo::hojas::internal
