#pragma once

#include "ui/printing/ColaImpresion.h"
#include "ui/printing/EscritorLote.h"

namespace tarvo::estado {
class Datos;
}

namespace tarvo::impresion {

/**
 * How documents leave the program while one state is loaded: the queue of the document
 * waiting for the printer and the writer of PDF batches. Whoever makes the state makes these
 * beside it and destroys them first (a batch still being written stops between two files). A
 * batch whose screen was left ends with a notice to the board through the state's records.
 */
class Salidas {
 public:
  Salidas(estado::Datos& avisos, ColaImpresion::Impresora impresora);
  Salidas(const Salidas&) = delete;
  Salidas& operator=(const Salidas&) = delete;
  ~Salidas();

  /** The ones the screens' view-models made by QML use (set by the start sequence). */
  [[nodiscard]] static Salidas* actual();
  static void setActual(Salidas* s);

  [[nodiscard]] ColaImpresion& cola() { return m_cola; }
  /** The writer of a month's receipts as PDF files: one saving at a time. */
  [[nodiscard]] EscritorLote& lotePdf() { return m_lote; }

 private:
  ColaImpresion m_cola;
  EscritorLote m_lote;
};

}  // namespace tarvo::impresion
