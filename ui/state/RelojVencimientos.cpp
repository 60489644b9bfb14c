/*
 * Turns the next instant at which the receipts change into a timer delay.
 */
#include "ui/state/RelojVencimientos.h"

#include <algorithm>
#include <cmath>

#include "ledger/Cobranza.h"

namespace tarvo::estado {

void RelojVencimientos::armar(const ledger::Recibos& recibos, const ledger::Cfg* cfg, double now) {
  const double proximo = ledger::proximoCambio(recibos, cfg, now);
  if (!std::isfinite(proximo)) {
    m_t.stop();
    return;
  }
  // Rounding up avoids firing a fraction of a millisecond early. Clamping before the cast keeps
  // distant dates within an int, and an instant already past gives 0.
  const double espera = std::clamp(std::ceil(proximo - now), 0.0, double(MAX_ESPERA_MS));
  m_t.start(static_cast<int>(espera));
}

}  // namespace tarvo::estado
