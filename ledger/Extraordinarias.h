#pragma once

#include <string>
#include <vector>

#include "ledger/Registros.h"

namespace ledger {

/** One extraordinary charge: the receipts raised together (same description, same instant). */
struct CargoExtra {
  std::string desc;
  double ts = 0;
  double total = 0;    // running r2 sum of the receipts' amounts
  double cobrado = 0;  // running r2 sum of what they have been paid
  int pct = 0;  // cobrado ÷ total × 100 to the nearest whole (halves up); 0 when total ≤ 0
  /** The share of the progress bar: cobrado ÷ total, at most 1; 0 when total ≤ 0. */
  [[nodiscard]] double barra() const;
};

/**
 * Every extraordinary charge raised: the "extra" receipts grouped by (extraDesc, ts), newest
 * first; charges of the same instant keep the order of their first receipt.
 */
[[nodiscard]] std::vector<CargoExtra> extrasEmitidas(const Recibos& recibos);

/** What the exchange-rate editor makes of its text against the current rate. */
struct EstadoTasa {
  bool valido = false;    // a finite number whose two-decimal value is above 0
  bool cambiado = false;  // valid, and its two-decimal value differs from the current rate
  double v = 0;           // the rate saving would store (two decimals); 0 when not valid
};

/**
 * The rate typed in the editor: the leading decimal number, the first comma read as a point
 * ("36,5" → 36.5), rounded to the cent as amounts are shown ("36.555" → 36.55, "36.125" →
 * 36.13). Not valid when it does not read, is not finite, or rounds to 0 ("0,001"): a rate
 * of 0 would zero every bolívar figure and divide payments in bolívars by zero.
 */
[[nodiscard]] EstadoTasa tasaEditor(std::string_view texto, double actual);

}  // namespace ledger
