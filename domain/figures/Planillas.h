#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "domain/figures/Figuras.h"
#include "ledger/Favor.h"
#include "ledger/Registros.h"

/**
 * The board's downloads as spreadsheets, described as plain values: which columns, of what
 * kind, and the cells of every row. The file itself is written elsewhere (tarvo::hojas); here
 * only what goes in it, so every figure comes from the same ledger functions the screens use.
 */
namespace tarvo::figuras {

/** How a column's cells are written. */
enum class TipoColumna {
  texto,
  numero,  // an amount: a number shown with two decimals (#,##0.00)
  fecha,   // an instant (epoch ms) written as its local calendar day (d/m/yyyy)
  entero,  // a whole number
};

/** A column: its header text, its width in characters and the kind of its cells. */
struct ColumnaPlanilla {
  std::string titulo;
  double ancho = 12;
  TipoColumna tipo = TipoColumna::texto;
};

/** A cell: empty, a text, or a number (an amount, an instant or a whole number). */
using CeldaPlanilla = std::variant<std::monostate, std::string, double>;
using FilaPlanilla = std::vector<CeldaPlanilla>;

/** One sheet: its name (at most 31 characters), its columns and its rows under the header. */
struct Planilla {
  std::string hoja;
  std::vector<ColumnaPlanilla> columnas;
  std::vector<FilaPlanilla> filas;
};

/** A range of whole local days: the midnights starting the first and the last day. */
struct Periodo {
  double desde = 0;
  double hasta = 0;
};

/** The range read from the two date fields, or why it cannot be read (in Spanish). */
struct LecturaPeriodo {
  std::optional<Periodo> periodo;
  std::string error;
};

/**
 * "Desde" and "Hasta" as the board types them (d/m/yyyy, ledger::leerFechaCorta, spaces around
 * allowed). Refused when either is not a date or "Desde" comes after "Hasta"; one day (both
 * equal) is a range.
 */
[[nodiscard]] LecturaPeriodo leerPeriodo(std::string_view desde, std::string_view hasta);

/** The reports' month figures, one row per window month: the same figures as the CSV. */
[[nodiscard]] Planilla planillaReportes(const Figuras& f);

/**
 * Every apartment as the collections screen orders them (ledger::listaCobranza on "todos",
 * largest debt first): its debt with surcharges at `now`, whether it is overdue, its credit
 * (ledger::saldoFavor) and its latest payment, whole, on the day it was paid
 * (ledger::ultimosPagos).
 */
[[nodiscard]] Planilla planillaCobranza(const std::vector<ledger::Apto>& aptos,
                                        const ledger::Recibos& recibos, const ledger::Cfg* cfg,
                                        const ledger::MovsFavor& favor, double now);

/**
 * Every payment the board registered (ledger::historialPagos; the credits applied at an
 * emission are not payments and are left out) whose day paid (`fechaPago`, or the
 * registration when the owner gave none) falls within the range, oldest first. A reversed
 * payment is listed with its reversal. Payments of apartments no longer in the list are kept,
 * named by their id.
 */
[[nodiscard]] Planilla planillaPagos(const std::vector<ledger::Apto>& aptos,
                                     const ledger::Recibos& recibos, const ledger::MovsFavor& favor,
                                     const Periodo& periodo);

/**
 * Every expense whose month (`mes`) is one of the range's local calendar months, oldest month
 * first, in registered order within a month.
 */
[[nodiscard]] Planilla planillaGastos(const std::vector<ledger::Gasto>& gastos,
                                      const Periodo& periodo);

/** "TARVO-condominio-reportes-6meses.xlsx" */
[[nodiscard]] std::string nombreXlsx(int range);
/** "TARVO-condominio-cobranza-2025-03-15.xlsx", the local day of `now`. */
[[nodiscard]] std::string nombreCobranza(double now);
/** "TARVO-condominio-pagos-2025-01-01-a-2025-03-15.xlsx" for `que` = "pagos". */
[[nodiscard]] std::string nombrePeriodo(std::string_view que, const Periodo& periodo);

}  // namespace tarvo::figuras
