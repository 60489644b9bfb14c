/*
 * Wraps the desktop's folder chooser and file manager.
 */
#include "ui/printing/DialogoCarpeta.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QUrl>

namespace tarvo::impresion {

QString elegirCarpeta(const QString& titulo, const QString& desde) {
  // QFileDialog is a widget and needs a QApplication; under a plain QCoreApplication the cast
  // gives null.
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return {};
  return QFileDialog::getExistingDirectory(nullptr, titulo, desde, QFileDialog::ShowDirsOnly);
}

void abrirCarpeta(const QString& carpeta) {
  QDesktopServices::openUrl(QUrl::fromLocalFile(carpeta));
}

}  // namespace tarvo::impresion
