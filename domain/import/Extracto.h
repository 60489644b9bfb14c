#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/import/Conciliacion.h"
#include "domain/import/Tabla.h"

namespace tarvo::importacion {

/**
 * A date as a bank statement writes it, as the local midnight of that day: "5/2/2026",
 * "05/02/2026", "05-02-2026", "05.02.2026", "05/02/26" (20yy), "2026-02-05", any of them
 * followed by a time ("05/02/2026 10:15:00", ignored); or a date cell of an .xlsx download as
 * the workbook stores it, the day number since 30/12/1899 with the time as a fraction
 * ("46368.6041…" is 12/12/2026), taken only for days from 1/1/2000 to 31/12/2099. A workbook
 * that counts from 1/1/1904 (`fecha1904`, old Mac Excel) stores the same day 1,462 lower
 * ("44906" is 12/12/2026 there). Nothing for a day that does not exist ("31/02/2026"), a year
 * before 1900 or after 9999, or any other text.
 */
[[nodiscard]] std::optional<double> leerFechaExtracto(std::string_view texto,
                                                      bool fecha1904 = false);

/**
 * An amount as a bank statement writes it, in bolívars: the Venezuelan form "1.234,56" or
 * "1,234.56" as the ledger reads amounts, with "Bs", "Bs." or "VES" before or after, a sign
 * before or after ("-1.234,56", "1.234,56-") or parentheses for a debit. Nothing for text
 * with anything else in it ("1e308", "12abc", "--5"), no digit, or a figure of a trillion or
 * more.
 */
[[nodiscard]] std::optional<double> leerMontoExtracto(std::string_view texto);

/**
 * The bank a text names, by the name the payment panel offers for it, as a statement's heading or
 * bank column writes it
 * ("BANCO DE VENEZUELA", "Mercantil Banco Universal", "BBVA Provincial", "0134 BANESCO"),
 * whatever its case, accents or spacing. Nothing when it names none of them.
 */
[[nodiscard]] std::optional<std::string> bancoNombrado(std::string_view texto);

/** What a column of a statement can hold. */
enum class CampoExtracto { fecha, ref, desc, monto, credito, debito };
inline constexpr std::size_t N_CAMPOS_EXTRACTO = 6;

/**
 * Which column (0-based, −1 none) holds each field, and the first row of movements (the rows
 * above it are the bank's heading). The amount is either one signed column (`monto`) or a
 * credits column and a debits column.
 */
struct MapeoExtracto {
  std::array<int, N_CAMPOS_EXTRACTO> columna{-1, -1, -1, -1, -1, -1};
  std::size_t primeraFila = 0;
  /** With one amount column written without sign: the column that says whether the row is a
   * credit or a debit ("Tipo": C/D, CR/DB, NC/ND, Crédito/Débito, Abono/Cargo, +/−); −1 none. */
  int tipo = -1;
  /** The column that names the bank each payment came from ("Banco", "Banco emisor"); −1 none. */
  int banco = -1;

  [[nodiscard]] int de(CampoExtracto c) const { return columna[static_cast<std::size_t>(c)]; }
  void poner(CampoExtracto c, int col) { columna[static_cast<std::size_t>(c)] = col; }
};

/**
 * The mapping read from the statement's column titles ("Fecha", "Referencia", "Descripción" or
 * "Concepto", "Monto" or "Importe", "Crédito"/"Abono", "Débito"/"Cargo", "Tipo" beside
 * one amount column, and "Banco"), on the first row of the first thirty that names a date and an
 * amount (a bank's heading can run to a dozen lines: name, address, holder, account, period,
 * balances); movements start under it. Nothing found: no column, movements from the first row.
 */
[[nodiscard]] MapeoExtracto adivinarMapeoExtracto(const Tabla& t);

/** The statement's credits, and the rows left out that looked like movements. */
struct Extracto {
  std::vector<Credito> creditos;
  std::vector<std::size_t> lineaCredito;  // the 1-based row of each credit
  /** "Fila 14: la fecha «31/02/2026» no existe.", "Fila 15: el monto «1e308» no se puede
   * leer.": the rows with an amount whose date or amount could not be read, the first ten of
   * them, then how many more ("Y 12 filas más que no se pudieron leer."). */
  std::vector<std::string> omitidas;
  std::string error;  // why nothing can be read (no date or amount column)
  /** The bank whose statement it is, as its heading names it (bancoNombrado); "". */
  std::string banco;
};

/**
 * Rows named in a sentence: "Fila 4", "Filas 4 y 7", "Filas 4, 7 y 9"; past five, the first
 * five and how many more ("Filas 4, 7, 9, 12, 15 y 3 filas más").
 */
[[nodiscard]] std::string nombrarFilas(const std::vector<std::size_t>& filas);

/**
 * The credits of a statement, each with the bank its bank column names (a bank
 * bancoNombrado knows by that name, another as written) or else the bank the heading
 * names (amounts above 0, or, with a type column, the rows it calls
 * credits; debits, blank rows, the bank's summary lines without a date — no digit where the
 * date goes: "Saldo final", "Totales" — are left out quietly). A row with a date, amount or
 * type that cannot be read is named in `omitidas`, never guessed. Each credit keeps its row in
 * `linea`.
 */
[[nodiscard]] Extracto leerExtracto(const Tabla& t, const MapeoExtracto& m);

}  // namespace tarvo::importacion
