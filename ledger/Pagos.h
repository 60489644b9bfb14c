#pragma once

#include <string_view>
#include <vector>

#include "ledger/Registros.h"

namespace ledger {

/** The outcome of a payment. */
struct ResultadoPago {
  Recibos recibos;
  double sobrante = 0;  // the part of the payment that found no balance
  /** Positions of the receipts the payment changed, in order; every other one is as it was. */
  std::vector<std::size_t> cambiados;
};

/**
 * Applies one payment of an apartment to its receipts in stored order. Each receipt reached
 * while money remains first has its late surcharge capitalised (monto grows, a
 * "Recargo por mora" line is added, venceBase = T), then receives an Abono of
 * min(balance, rest) with the method, T and the current rate `bcv`.
 * Example: 5 % a month, receipt of 20 due 15 Feb, 10 paid in April → monto 22, Abono 10,
 * balance 12, sobrante 0.
 * Nothing is applied (the receipts as given, sobrante 0, as for a payment not above 0) when a
 * number to be written would not be finite (an infinite amount, a surcharge that takes a
 * receipt past the largest double), when the rate is not valid (tasaValida: 0, negative, not
 * finite), or when T is not a readable instant.
 */
[[nodiscard]] ResultadoPago aplicarPago(const Recibos& recibos, double aptoId, double montoUSD,
                                        std::string_view metodo, const Cfg* cfg, double T,
                                        double bcv);

/**
 * What a receipt has given the fund so far, unrounded: its fund share in proportion to what
 * was paid, never more than the share (fondoParte × min(1, paid ÷ monto)); 0 without a share or
 * an amount.
 */
[[nodiscard]] double aporteFondo(double fondoParte, double monto, double abonado);
/** The receipts' part of the fund, unrounded: the sum of each one's aporteFondo. */
[[nodiscard]] double aportesSinRedondear(const Recibos& recibos);
/** r2 of the receipts' part of the fund (the contributions collected). */
[[nodiscard]] double aportesCobrados(const Recibos& recibos);
/** The fund balance: receipts' part plus inflows minus outflows, rounded with r2. */
[[nodiscard]] double fondoAcumulado(const Recibos& recibos, const std::vector<FondoMov>& fondoMovs);

}  // namespace ledger
