#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ledger/Favor.h"
#include "ledger/Pagos.h"
#include "ledger/Registros.h"

namespace ledger {

/** One payment of a batch: its apartment, dollars, method, details and the rate it converts at. */
struct PagoLote {
  double aptoId = 0;
  double usd = 0;
  std::string metodo;
  DetallePago detalle;
  double bcv = 0;
};

/** A batch registered, or the payment that stopped it. */
struct ResultadoLote {
  Recibos recibos;
  MovsFavor favor;
  std::vector<std::size_t> cambiados;  // receipts changed by any payment, in stored order, once
  double sobrante = 0;                 // r2 of what became credit, all payments together
  /** Why nothing was registered (the first refusal), in the board's words. */
  std::optional<std::string> error;
};

/**
 * registrarPago for each payment in order, the k-th at T + k ms so each stays a payment of its
 * own; the same receipts and credits as registering them one after another, in one pass: the
 * receipts are indexed by apartment once and each payment walks only its apartment's, so
 * 20,000 statement credits on a building of 120,000 receipts cost what they touch. All or
 * none: on a refusal the receipts and credits are as given and `error` says why. `avance`,
 * when given, hears how many payments are done, now and then and at the end.
 */
[[nodiscard]] ResultadoLote registrarPagos(const Recibos& recibos, const MovsFavor& favor,
                                           const std::vector<PagoLote>& pagos, const Cfg* cfg,
                                           double T,
                                           const std::function<void(std::size_t)>& avance = {});

}  // namespace ledger
