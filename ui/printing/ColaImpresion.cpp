/*
 * Keeps one document waiting behind a single-shot timer that each request restarts, then passes it
 * to the printer callback.
 */
#include "ui/printing/ColaImpresion.h"

namespace tarvo::impresion {

ColaImpresion::ColaImpresion(QObject* parent) : QObject(parent) {
  m_retardo.setSingleShot(true);
  m_retardo.setInterval(RETARDO_MS);
  connect(&m_retardo, &QTimer::timeout, this, &ColaImpresion::enviar);
}

void ColaImpresion::imprimir(documentos::Documento doc) {
  // Read before the assignment, so replacing a waiting document emits no change.
  const bool antes = pendiente();
  m_pendiente = std::move(doc);
  m_retardo.start();
  if (!antes) emit pendienteChanged();
}

void ColaImpresion::enviar() {
  if (!m_pendiente) return;
  if (m_impresora) m_impresora(*m_pendiente);
  m_pendiente.reset();
  emit pendienteChanged();
}

}  // namespace tarvo::impresion
