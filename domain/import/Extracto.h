#pragma once

#include <optional>
#include <string_view>

namespace tarvo::importacion {

/**
 * A date as a bank statement writes it, as the local midnight of that day: "5/2/2026",
 * "05/02/2026", "05-02-2026", "05.02.2026", "05/02/26" (20yy), "2026-02-05", any of them
 * followed by a time ("05/02/2026 10:15:00", ignored). Nothing for a day that does not exist
 * ("31/02/2026"), a year before 1900 or after 9999, or any other text.
 */
[[nodiscard]] std::optional<double> leerFechaExtracto(std::string_view texto);

/**
 * An amount as a bank statement writes it, in bolívars: the Venezuelan form "1.234,56" or
 * "1,234.56" as the ledger reads amounts, with "Bs", "Bs." or "VES" before or after, a sign
 * before or after ("-1.234,56", "1.234,56-") or parentheses for a debit. Nothing for text
 * with anything else in it ("1e308", "12abc", "--5"), no digit, or a figure of a trillion or
 * more.
 */
[[nodiscard]] std::optional<double> leerMontoExtracto(std::string_view texto);

}  // namespace tarvo::importacion
