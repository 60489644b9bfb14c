#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/Favor.h"
#include "ledger/Registros.h"

namespace tarvo::importacion {

/** One credit of a bank statement: its day (local midnight), reference, text and bolívars. */
struct Credito {
  double fecha = 0;
  std::string ref;
  std::string desc;
  double monto = 0;
  /** Its 1-based row in the statement's file, as messages name it; 0: its place in the list. */
  std::size_t linea = 0;
  /** The bank it came from, as the statement names it (its bank column, or the file's bank). */
  std::string banco = {};
};

/**
 * A statement line registered as a payment, kept with the building so it is never offered
 * again: the line as the statement gives it (its local day, bolívars, description and
 * reference, which stay the same however often the file is opened or its columns mapped) and
 * the payment it became.
 */
struct LineaRegistrada {
  std::string dia;   // the line's local day, "2026-12-10"
  double monto = 0;  // bolívars, to the cent
  std::string desc;
  std::string ref;  // as the statement writes it
  double aptoId = 0;
  double ts = 0;   // the payment's instant
  double usd = 0;  // the payment's dollars

  bool operator==(const LineaRegistrada&) const = default;
};

/** The line of a credit, before it is registered (no apartment, instant or dollars yet). */
[[nodiscard]] LineaRegistrada lineaDe(const Credito& c);

/** The stored list (key "condo_conciliados"): nullopt when it is not a list of such lines. */
[[nodiscard]] std::optional<std::vector<LineaRegistrada>> leerLineasRegistradas(
    std::string_view json);
/** One line in its stored form, a row of that list. */
[[nodiscard]] std::string textoRegistro(const LineaRegistrada& l);
[[nodiscard]] std::string escribirLineasRegistradas(const std::vector<LineaRegistrada>& v);

/** Why a credit was matched as it was, in the order the rule tries them. */
enum class Razon { registrado, repetido, telefono, apartamento, monto, sinIdentificar };

/** What the rule suggests for one credit, and why, in the board's words. */
struct Sugerencia {
  Razon razon = Razon::sinIdentificar;
  double aptoId = 0;    // the apartment it goes to (or went to); 0 for none
  bool segura = false;  // sure enough to be confirmed with the others at once
  std::string porque;
};

/**
 * Each credit matched, in this order:
 *   0. a line registered before (`registradas`, its payment there and not reversed) with the
 *      same day and bolívars whose description and reference, where both have one, are the
 *      same (letters and digits compared, a reference by ledger::claveReferencia): "ya
 *      registrado", one credit per registered line. Another credit of that day and amount
 *      (an identical one, whose line another credit took, or one with another description)
 *      is never sure unless the two references differ: the board looks at it;
 *   1. a payment still in force registered with the same reference (ledger::claveReferencia:
 *      "000981230" is "981230", "trf-1001" is "TRF1001"): "ya registrado", with the panel's
 *      own warning, never to be registered twice;
 *   2. a reference an earlier credit of the same statement has: repeated, registered at most
 *      once (the message names the earlier credit's row);
 *   3. the one apartment whose phone (its national number, as the reminder reads it with
 *      `codigoPais`) appears among the description's digits: sure;
 *   4. the one apartment whose number appears in the description as a word of its own
 *      ("PAGO COND 3-B"), numbers of two characters or more;
 *   5. the one apartment whose debt without surcharges, in bolívars at the rate in force that
 *      day (`tasa`), is the amount within `tolerancia` bolívars: sure when it is to the cent;
 *   6. none: "sin identificar".
 * A rule that fits several apartments suggests none of them and the next rule is tried. The
 * building's debts, phones and references are indexed once, so a statement of thousands of
 * lines costs one walk over the receipts.
 */
[[nodiscard]] std::vector<Sugerencia> conciliar(
    const std::vector<Credito>& creditos, const std::vector<ledger::Apto>& aptos,
    const ledger::Recibos& recibos, const ledger::MovsFavor& favor,
    const std::function<double(double)>& tasa, double tolerancia, std::string_view codigoPais,
    const std::vector<LineaRegistrada>& registradas = {});

}  // namespace tarvo::importacion
