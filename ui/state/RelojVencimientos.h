#pragma once

#include <QObject>
#include <QTimer>
#include <vector>

#include "ledger/Registros.h"

namespace tarvo::estado {

/**
 * What makes a screen recompute when a due date passes or a month of surcharge starts while
 * it is open: a single-shot timer armed at the next such instant (ledger::proximoCambio), at
 * most a day ahead, stopped when nothing can change.
 */
class RelojVencimientos {
 public:
  static constexpr int MAX_ESPERA_MS = 24 * 60 * 60 * 1000;

  /** `alVencer` runs in `contexto`'s thread when the timer fires. */
  template <class F>
  RelojVencimientos(QObject* contexto, F alVencer) {
    m_t.setSingleShot(true);
    // A coarse timer may fire a little early on long waits; this one is armed rarely.
    m_t.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_t, &QTimer::timeout, contexto, std::move(alVencer));
  }

  /** Armed for these receipts at `now` (epoch ms). */
  void armar(const ledger::Recibos& recibos, const ledger::Cfg* cfg, double now);
  /** Milliseconds until it fires, or -1 when stopped. */
  [[nodiscard]] int msHasta() const { return m_t.isActive() ? m_t.interval() : -1; }

 private:
  QTimer m_t;
};

}  // namespace tarvo::estado
