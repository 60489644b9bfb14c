/*
 * Asks the user for a CSV path and writes text to a file through the store.
 */
#include "ui/reports/ArchivoCsv.h"

#include <QApplication>
#include <QFileDialog>

#include "store/EscrituraSegura.h"

namespace tarvo::reportes {

QString elegirArchivoCsv(const QString& titulo, const QString& sugerido) {
  // Widget dialogs need a QApplication; without one the answer is empty, like a cancelled dialog.
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return {};
  return QFileDialog::getSaveFileName(nullptr, titulo, sugerido,
                                      QStringLiteral("CSV (*.csv);;Todos los archivos (*)"));
}

bool escribirArchivoCompleto(const QString& ruta, const QByteArray& texto) {
  return !store::escribirVerificado(ruta, texto);
}

}  // namespace tarvo::reportes
