#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/import/Tabla.h"
#include "ledger/Favor.h"
#include "ledger/Registros.h"

namespace tarvo::importacion {

/** What a column of the sheet can hold. The apartment is the only one required. */
enum class Campo { num, prop, tel, ali, deuda };
inline constexpr std::size_t N_CAMPOS = 5;

/** "Apartamento", "Propietario", "Teléfono", "Alícuota (%)", "Deuda anterior ($)". */
[[nodiscard]] std::string_view nombreCampo(Campo c);

/**
 * Which column (0-based) holds each field, −1 for none, and whether the first row holds the
 * column names (then it is not an apartment).
 */
struct Mapeo {
  std::array<int, N_CAMPOS> columna{-1, -1, -1, -1, -1};
  bool encabezado = false;

  [[nodiscard]] int de(Campo c) const { return columna[static_cast<std::size_t>(c)]; }
  void poner(Campo c, int col) { columna[static_cast<std::size_t>(c)] = col; }
};

/**
 * The mapping read from the first row's names ("Apto", "Apartamento", "Propietario",
 * "Teléfono", "Alícuota", "Deuda", "Saldo anterior", … in any case, with or without accents);
 * the first row is a heading when it names the apartment column. Without names, the columns
 * are taken in the template's order: apartment, owner, phone, aliquot, previous debt.
 */
[[nodiscard]] Mapeo adivinarMapeo(const Tabla& t);

/**
 * The columns as the mapping offers them: "A · Apartamento" with a heading (row `filaTitulos`),
 * else "Columna A"; never more than LIMITE_COLUMNAS.
 */
[[nodiscard]] std::vector<std::string> nombresColumnas(const Tabla& t, bool encabezado,
                                                       std::size_t filaTitulos = 0);

/**
 * An apartment's number as rows are matched by: trimmed, full-width forms read as the ASCII
 * they stand for ("１-A" → "1-a"), Latin letters without their accents, precomposed or
 * combining ("PB-Á", "PB-A\u0301" → "pb-a"), and in lower case. "Ñ" stays a letter of its own
 * ("ñ"): "Torre Ñ" and "Torre N" are different apartments. Anything else is kept as it is.
 */
[[nodiscard]] std::string claveApto(std::string_view num);

/**
 * An opening balance as a cell holds it, in dollars: the statement's strict reading
 * (leerMontoExtracto: "1.234,56", "50-", "(20)"), with a "$" allowed before the figure or
 * after its sign ("$50", "-$20"). Nothing for anything else ("12abc", "1 250,00") and for an
 * amount in bolívars ("Bs 500"), which is not a debt in dollars.
 */
[[nodiscard]] std::optional<double> leerDeuda(std::string_view texto);

/** What importing a row does. */
enum class Accion { nuevo, actualiza, igual, nada };

/** One row of the sheet as it will be imported, with what is wrong with it. */
struct FilaVista {
  std::size_t fila = 0;  // 1-based, as the spreadsheet numbers it
  std::string num;
  std::string prop;
  std::string tel;
  std::optional<double> ali;    // nothing: not given (kept, or 0 for a new apartment)
  std::optional<double> deuda;  // nothing: not given (kept); below 0 a credit
  Accion accion = Accion::nada;
  double aptoId = 0;  // the apartment it updates; 0 for a new one
  /** The apartment's number as the building has it, when the row writes it otherwise
   * ("PB-A" for a row that says "pb-á"); empty for a new one or the same text. */
  std::string aptoNum;
  /** What is wrong, each in the board's words; `bloquea` when the row cannot be imported. */
  std::vector<std::string> problemas;
  bool bloquea = false;
};

/** The whole sheet as it will be imported. */
struct Vista {
  std::vector<FilaVista> filas;
  std::size_t nuevos = 0;
  std::size_t actualizados = 0;
  std::size_t bloqueadas = 0;
  /** The aliquots of the building after the import: the sheet's and the ones kept. */
  double sumaAli = 0;
  bool cuadra = false;
  /** Why nothing can be imported at all (no apartment column); empty otherwise. */
  std::string error;

  [[nodiscard]] bool importable() const {
    return error.empty() && bloqueadas == 0 && nuevos + actualizados > 0;
  }
};

/**
 * The preview: each row of the sheet (a row with every mapped cell blank is left out) against
 * the building's apartments, matched by `num` as written (trimmed), else by claveApto. Problems
 * marked: the apartment left empty, an apartment twice in the sheet (the same one of the
 * building, or a new number with the same claveApto as another), a number that could be two
 * of the building's apartments, an aliquot that is not a number from 0 to 100, a debt
 * leerDeuda cannot read, a debt that cannot change (the opening balance already has
 * payments), and — not blocking — a phone the reminder cannot use (`codigoPais` as the
 * reminder uses it). Cells left empty keep what the apartment has. Aliquots are kept as typed
 * (4,1667 stays 4.1667); `sumaAli` is their total to the cent.
 */
[[nodiscard]] Vista vistaPrevia(const Tabla& t, const Mapeo& m,
                                const std::vector<ledger::Apto>& aptos,
                                const ledger::Recibos& recibos, const ledger::MovsFavor& favor,
                                std::string_view codigoPais);

/** The building after an import. */
struct ResultadoImportacion {
  std::vector<ledger::Apto> aptos;
  ledger::Recibos recibos;
  ledger::MovsFavor favor;
  bool recibosCambiados = false;
  bool favorCambiado = false;
  std::optional<std::string> error;
};

/**
 * Applies an importable preview: apartments updated in place, new ones added at the end (ids
 * from `T` up, none taken twice), none removed; the previous debts set as opening balances
 * dated `fechaSaldo`. Refused, nothing changed, when the preview is not importable or the
 * opening balances are refused.
 */
[[nodiscard]] ResultadoImportacion aplicarImportacion(const Vista& v,
                                                      const std::vector<ledger::Apto>& aptos,
                                                      const ledger::Recibos& recibos,
                                                      const ledger::MovsFavor& favor,
                                                      double fechaSaldo, double T);

}  // namespace tarvo::importacion
