#include "ui/printing/Salidas.h"

#include "ui/state/Datos.h"

namespace tarvo::impresion {

namespace {

Salidas* g_actual = nullptr;

}  // namespace

Salidas::Salidas(estado::Datos& avisos, ColaImpresion::Impresora impresora) {
  m_cola.setImpresora(std::move(impresora));
  // A saving of receipts whose screen was left ends with a message to the board.
  QObject::connect(&m_lote, &EscritorLote::terminado, &avisos, [this, &avisos] {
    if (!m_lote.sinTestigo()) return;
    m_lote.setSinTestigo(false);
    emit avisos.aviso(m_lote.mensaje());
  });
}

Salidas::~Salidas() {
  if (g_actual == this) g_actual = nullptr;
}

Salidas* Salidas::actual() {
  return g_actual;
}

void Salidas::setActual(Salidas* s) {
  g_actual = s;
}

}  // namespace tarvo::impresion
