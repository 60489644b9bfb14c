/*
 * Puts each question to the user in a modal box or dialog and returns once it is answered; exec()
 * runs its own event loop, so other events are still handled meanwhile. Methods that open a window
 * ask hayVentanas() first, and both file dialogs end in elegido(). An empty path means that
 * nothing was chosen.
 */
#include "host/InteraccionEscritorio.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace host {

namespace {

const QString kTitulo = QStringLiteral("TARVO Condominio");

// The cast also gives null for a plain QCoreApplication or QGuiApplication, under which creating a
// widget would abort the process.
bool hayVentanas() {
  return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

QString elegido(QFileDialog& d) {
  if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return {};
  return d.selectedFiles().constFirst();
}

}  // namespace

void InteraccionEscritorio::mensaje(const QString& texto) {
  if (!hayVentanas()) return;
  QMessageBox caja(QMessageBox::Warning, kTitulo, texto);
  caja.addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole);
  caja.exec();
}

bool InteraccionEscritorio::confirmar(const QString& pregunta) {
  if (!hayVentanas()) return false;
  QMessageBox caja(QMessageBox::Question, kTitulo, pregunta);
  QPushButton* aceptar = caja.addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole);
  QPushButton* cancelar = caja.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
  caja.setDefaultButton(aceptar);
  // Escape or closing the box counts as Cancelar, so the comparison below gives false.
  caja.setEscapeButton(cancelar);
  caja.exec();
  return caja.clickedButton() == aceptar;
}

QString InteraccionEscritorio::abrirArchivo(const QString& titulo, const QString& desde,
                                            const QString& filtro) {
  if (!hayVentanas()) return {};
  QFileDialog d(nullptr, titulo, desde);
  d.setAcceptMode(QFileDialog::AcceptOpen);
  d.setFileMode(QFileDialog::ExistingFile);
  d.setNameFilter(filtro);
  return elegido(d);
}

QString InteraccionEscritorio::guardarArchivo(const QString& titulo, const QString& sugerido,
                                              const QString& filtro, const QString& sufijo) {
  if (!hayVentanas()) return {};
  QFileDialog d(nullptr, titulo);
  d.setAcceptMode(QFileDialog::AcceptSave);
  d.setFileMode(QFileDialog::AnyFile);
  d.setNameFilter(filtro);
  // Added only to a name without a suffix: with "pdf", "recibo" becomes "recibo.pdf" and
  // "recibo.txt" stays.
  if (!sufijo.isEmpty()) d.setDefaultSuffix(sufijo);
  d.selectFile(sugerido);
  return elegido(d);
}

QString InteraccionEscritorio::elegirCarpeta(const QString& titulo, const QString& desde) {
  if (!hayVentanas()) return {};
  return QFileDialog::getExistingDirectory(nullptr, titulo, desde, QFileDialog::ShowDirsOnly);
}

bool InteraccionEscritorio::abrir(const QUrl& direccion) {
  // An empty QUrl is invalid, so it gives false without reaching the system.
  return direccion.isValid() && QDesktopServices::openUrl(direccion);
}

}  // namespace host
