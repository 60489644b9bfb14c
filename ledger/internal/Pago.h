#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ledger/Favor.h"
#include "ledger/Pagos.h"
#include "ledger/Registros.h"

namespace ledger::internal {

/** What one payment writes: each receipt it changes, as it becomes, in stored order. */
struct Aplicacion {
  std::vector<std::pair<std::size_t, Recibo>> cambios;
  double sobrante = 0;
};

/**
 * aplicarPago over the receipts at `posiciones` only (the apartment's, in stored order), with
 * the details stamped on every Abono when `detalle` is given. Nothing changed and no surplus
 * when aplicarPago would apply nothing.
 */
[[nodiscard]] Aplicacion aplicacion(const Recibos& recibos,
                                    const std::vector<std::size_t>& posiciones, double montoUSD,
                                    std::string_view metodo, const Cfg* cfg, double T, double bcv,
                                    const DetallePago* detalle);

/** The positions of the apartment's receipts, in stored order. */
[[nodiscard]] std::vector<std::size_t> posicionesDe(const Recibos& recibos, double aptoId);

/** Why registrarPago refuses a payment before applying it; nullopt when it can be applied. */
[[nodiscard]] std::optional<std::string> errorPago(double montoUSD, std::string_view metodo,
                                                   double T, double bcv);

/**
 * The credit movement of a payment's surplus; a payment on no receipt (`enRecibos` false)
 * keeps its bank, day paid, bolívars and rate on it.
 */
[[nodiscard]] MovFavor movSobrante(double aptoId, double sobrante, std::string_view metodo,
                                   double T, double bcv, const DetallePago& detalle,
                                   bool enRecibos);

}  // namespace ledger::internal
