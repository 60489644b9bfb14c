#include "ui/reports/ArchivoCsv.h"

#include <QApplication>
#include <QFileDialog>
#include <QSaveFile>

namespace tarvo::reportes {

QString elegirArchivoCsv(const QString& titulo, const QString& sugerido) {
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return {};
  return QFileDialog::getSaveFileName(nullptr, titulo, sugerido,
                                      QStringLiteral("CSV (*.csv);;Todos los archivos (*)"));
}

bool escribirArchivoCompleto(const QString& ruta, const QByteArray& texto) {
  if (ruta.isEmpty()) return false;
  QSaveFile archivo(ruta);
  if (!archivo.open(QIODevice::WriteOnly)) return false;
  if (archivo.write(texto) != texto.size()) {
    archivo.cancelWriting();
    return false;
  }
  return archivo.commit();
}

}  // namespace tarvo::reportes
