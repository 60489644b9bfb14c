#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/Favor.h"
#include "ledger/Registros.h"

namespace ledger {

// Corrections of what was registered by mistake. Each either applies whole or, with the reason
// in the board's words, changes nothing.

/** A payment reversed. */
struct ResultadoAnulacion {
  Recibos recibos;
  MovsFavor favor;
  std::vector<std::size_t> cambiados;  // receipts changed, in stored order
  std::optional<std::string> error;
};

/**
 * Reverses the apartment's payment registered at `pagoTs`, at T with the reason. Each receipt
 * the payment reached gets one more part: its amount negated, the same method, rate and
 * reference, `anula` = pagoTs and the reason, so the receipt's paid sum, balance and fund
 * share are as if the payment had not been made (a surcharge it capitalised stays). What the
 * payment left as credit goes too: the unused rest by an "anulado" movement, and what was
 * already applied at an emission is reversed on those receipts the same way (`anula` = the
 * application's `ts`, `origen` = pagoTs).
 * Refused when the reason is blank, the payment is already reversed, it is not on the
 * apartment's receipts (they were deleted), it is a credit applied (it goes with the payment
 * whose credit it was), or part of its credit was refunded.
 */
[[nodiscard]] ResultadoAnulacion anularPago(const Recibos& recibos, const MovsFavor& favor,
                                            double aptoId, double pagoTs, std::string_view motivo,
                                            double T);

/** An expense changed. */
struct ResultadoGasto {
  std::vector<Gasto> gastos;
  std::optional<std::string> error;
};

/**
 * The expense `id` with a new description, category and amount (dollars), in place; its id,
 * month and instant stay. Refused when its month is emitted (the receipts already charge it),
 * the description is blank, the category is not one of the table, the amount is not a finite
 * number above 0, or there is no such expense.
 */
[[nodiscard]] ResultadoGasto editarGasto(const std::vector<Gasto>& gastos, const Recibos& recibos,
                                         double id, std::string_view desc, std::string_view cat,
                                         double monto);

/** An extraordinary charge cancelled. */
struct ResultadoCancelacion {
  Recibos recibos;
  std::optional<std::string> error;
};

/**
 * The receipts of the extraordinary charge (its description and instant) taken out, as an
 * emission is annulled. Refused when one of them has been paid (a reversed payment counts as
 * not paid) or there is no such charge.
 */
[[nodiscard]] ResultadoCancelacion cancelarExtra(const Recibos& recibos, std::string_view desc,
                                                 double ts);

}  // namespace ledger
