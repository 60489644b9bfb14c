/*
 * Shows a modal file dialog for one JSON backup, either to open or to save, and returns the chosen
 * path as text without reading or writing the file. An empty string means no path was chosen,
 * whatever the reason, so callers need a single test.
 */
#include "ui/setup/DialogoArchivo.h"

#include <QApplication>
#include <QFileDialog>

namespace tarvo::ajustes {

namespace {

bool hayVentanas() {
  return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

/** Offers JSON files only, the files of type application/json. */
void prepararFiltros(QFileDialog& d) {
  d.setNameFilter(QStringLiteral("Respaldo de TARVO Condominio (*.json)"));
}

}  // namespace

QString elegirRespaldo(const QString& titulo, const QString& desde) {
  if (!hayVentanas()) return {};
  QFileDialog d(nullptr, titulo, desde);
  d.setAcceptMode(QFileDialog::AcceptOpen);
  d.setFileMode(QFileDialog::ExistingFile);
  prepararFiltros(d);
  if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return {};
  return d.selectedFiles().constFirst();
}

QString guardarRespaldoComo(const QString& titulo, const QString& sugerido) {
  if (!hayVentanas()) return {};
  QFileDialog d(nullptr, titulo);
  d.setAcceptMode(QFileDialog::AcceptSave);
  d.setFileMode(QFileDialog::AnyFile);
  // A name typed without an extension gets this one: "copia" comes back as "copia.json".
  d.setDefaultSuffix(QStringLiteral("json"));
  prepararFiltros(d);
  d.selectFile(sugerido);
  if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return {};
  return d.selectedFiles().constFirst();
}

}  // namespace tarvo::ajustes
