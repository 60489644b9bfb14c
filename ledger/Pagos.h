#pragma once

#include <optional>
#include <string>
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

/** What the treasurer records of a payment besides its amount and method; each optional. */
struct DetallePago {
  std::string ref;    // the bank reference as leerReferencia gives it; empty: none
  std::string banco;  // empty: not said
  std::optional<double> fechaPago;
  std::optional<double> pagoBs;  // the whole payment as typed in bolívars
};

/**
 * aplicarPago with the payment's details written on every Abono it makes (the same on each);
 * an empty reference or bank, or an absent date or bolívar amount, is left out of the record.
 */
[[nodiscard]] ResultadoPago aplicarPago(const Recibos& recibos, double aptoId, double montoUSD,
                                        std::string_view metodo, const Cfg* cfg, double T,
                                        double bcv, const DetallePago& detalle);

/**
 * A bank reference as typed, in the form it is kept: letters and digits, the letters in
 * capitals, with the spaces, dots, dashes and slashes that banks write between groups taken
 * out ("0123 4567" → "01234567", "trf-1001" → "TRF1001", "ZL/88.231" → "ZL88231"); nullopt
 * when anything else is in it ("12#4", "−12", "Ñ1"). An empty text gives "" (no reference, as
 * for cash).
 */
[[nodiscard]] std::optional<std::string> leerReferencia(std::string_view texto);

/** What the payment panel says when leerReferencia refuses a reference. */
inline constexpr std::string_view MSG_REFERENCIA_INVALIDA =
    "La referencia solo puede tener letras y números (los espacios, puntos, guiones y barras "
    "se quitan solos).";

/**
 * What two references are compared by: its letters in capitals and its digits, nothing else,
 * without the zeros a bank pads it with on the left ("000012345678" and "12345678" are one
 * payment; "trf-1001" and "TRF 1001" too; "0" stays "0"). A reference stored by an older
 * version, whatever it holds, compares the same way. Empty when the text has no letter or digit
 * (no reference).
 */
[[nodiscard]] std::string claveReferencia(std::string_view ref);

/** Both texts name the same bank payment: their claveReferencia agree and are not empty. */
[[nodiscard]] bool mismaReferencia(std::string_view a, std::string_view b);

/**
 * What is wrong with the day a payment was made, in the words the board reads; nullopt when it
 * can be used. It may not be after `ahora`, nor before `desde` (when the building's records
 * begin; 0 for no bound), and must be a readable instant.
 */
[[nodiscard]] std::optional<std::string> errorFechaPago(double fechaPago, double ahora,
                                                        double desde);

/**
 * When the building's records begin, for errorFechaPago: the first local day of the oldest
 * month any receipt carries; 0 when there is none.
 */
[[nodiscard]] double inicioRegistros(const Recibos& recibos);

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
