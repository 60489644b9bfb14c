/*
 * Settles a dialog's starting folder, trying the system's standard location before home.
 */
#include "ui/state/CarpetaSugerida.h"

#include <QDir>
#include <QFileInfo>

namespace tarvo::estado {

QString carpetaSugerida(QStandardPaths::StandardLocation tipo) {
  const QString carpeta = QStandardPaths::writableLocation(tipo);
  // mkpath also succeeds when the folder already exists.
  if (!carpeta.isEmpty() && QDir().mkpath(carpeta) && QFileInfo(carpeta).isDir()) return carpeta;
  return QDir::homePath();
}

}  // namespace tarvo::estado
