/*
 * Asks or tells the user something through a modal box, or answers from a fixed response without
 * showing one. Both prompts record their text first, then look at the fixed response, and only
 * then need the widgets application. The box runs its own event loop, so the caller waits for the
 * answer.
 */
#include "ui/theme/Dialogos.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace tarvo::tema {
namespace {

const QString kTitulo = QStringLiteral("TARVO Condominio");

// The boxes need the widgets application the program runs under; under a bare
// QGuiApplication (never the case for the program itself) nothing can be shown.
bool hayWidgets() {
  return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

}  // namespace

Dialogos::Dialogos(QObject* parent) : QObject(parent) {}

void Dialogos::setRespuestaFija(Respuesta respuesta) {
  if (respuesta == m_respuestaFija) return;
  m_respuestaFija = respuesta;
  emit respuestaFijaChanged();
}

void Dialogos::reiniciar() {
  m_ultimoTexto.clear();
  m_mostrados = 0;
  // The text and the count share this signal, so it is also sent on a reset, with an empty text.
  emit mostrado(m_ultimoTexto);
}

void Dialogos::anotar(const QString& texto) {
  m_ultimoTexto = texto;
  ++m_mostrados;
  emit mostrado(texto);
}

void Dialogos::mensaje(const QString& texto) {
  // Recorded before the box opens, because exec returns only once it is closed.
  anotar(texto);
  if (m_respuestaFija != Preguntar || !hayWidgets()) return;
  QMessageBox caja(QMessageBox::Warning, kTitulo, texto);
  caja.addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole);
  caja.exec();
}

bool Dialogos::confirmar(const QString& texto) {
  anotar(texto);
  // Tested before the widgets check, so a fixed answer also works under a bare QGuiApplication.
  if (m_respuestaFija != Preguntar) return m_respuestaFija == Aceptar;
  // With no way to ask, the answer is no, so the caller does not go ahead unconfirmed.
  if (!hayWidgets()) return false;
  QMessageBox caja(QMessageBox::Question, kTitulo, texto);
  QPushButton* aceptar = caja.addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole);
  QPushButton* cancelar = caja.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
  caja.setDefaultButton(aceptar);
  // Escape counts as pressing Cancelar, so the comparison below gives false, while Enter takes the
  // default, Aceptar.
  caja.setEscapeButton(cancelar);
  caja.exec();
  return caja.clickedButton() == aceptar;
}

}  // namespace tarvo::tema
