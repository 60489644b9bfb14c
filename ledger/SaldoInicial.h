#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ledger/Favor.h"
#include "ledger/Registros.h"

namespace ledger {

/** A credit carried over from before (an owner who had paid ahead), as a credit movement. */
inline constexpr std::string_view FAVOR_INICIAL = "inicial";

[[nodiscard]] bool esSaldoInicial(const Recibo& r);

/** "Saldo anterior al 30/11/2026", the receipt's day in local time. */
[[nodiscard]] std::string etiquetaSaldoInicial(double ts);

/**
 * The day an opening balance is dated when the board sets none: the day before the first
 * monthly emission, or the day before `now` when there is none yet. Local noon of that day.
 */
[[nodiscard]] double fechaSaldoInicialDefecto(const Recibos& recibos, double now);

/**
 * No opening balance reaches a trillion dollars: a figure that large is a damaged cell, and
 * sums of it would lose the cents or stop being finite.
 */
inline constexpr double SALDO_INICIAL_MAXIMO = 1e12;

/** One apartment's opening balance: above 0 a debt, below 0 a credit, 0 none. */
struct SaldoInicial {
  double aptoId = 0;
  double monto = 0;
};

/** Opening balances set: the receipts and the credit as they are after it. */
struct ResultadoSaldoInicial {
  Recibos recibos;
  MovsFavor favor;
  bool recibosCambiados = false;
  bool favorCambiado = false;
  /** Why nothing was done, in the words the board reads; nullopt when it was done. */
  std::optional<std::string> error;
};

/**
 * Sets the opening balance of each apartment in `saldos`, dated the local day of `fecha`
 * (local noon). A debt becomes the apartment's one receipt of kind TIPO_INICIAL, placed before
 * every other receipt so that payments reach it first; a credit becomes its one FAVOR_INICIAL
 * movement; 0 removes either. An apartment's earlier opening balance is replaced, which is
 * refused while its receipt has a payment or its credit has been used. Refused as a whole,
 * nothing changed, when an amount is not a finite number below SALDO_INICIAL_MAXIMO, the day is not
 * readable or is after `T`, an apartment is listed twice, or one balance cannot be changed. Amounts
 * are taken to the cent (r2).
 */
[[nodiscard]] ResultadoSaldoInicial fijarSaldosIniciales(const Recibos& recibos,
                                                         const MovsFavor& favor,
                                                         const std::vector<SaldoInicial>& saldos,
                                                         double fecha, double T);

/** One apartment's opening balance as kept: the debt (or minus the credit), and whether it can
 * change. */
struct EstadoSaldoInicial {
  double monto = 0;
  bool editable = true;
};

/** Every apartment that has an opening balance, by id, from one walk over each list. */
[[nodiscard]] std::unordered_map<double, EstadoSaldoInicial> saldosIniciales(
    const Recibos& recibos, const MovsFavor& favor);

/** The apartment's opening balance: its receipt's amount, minus its carried credit. */
[[nodiscard]] double saldoInicialDe(const Recibos& recibos, const MovsFavor& favor, double aptoId);

/** The opening balance can be changed: its receipt has no payment and its credit is unused. */
[[nodiscard]] bool saldoInicialEditable(const Recibos& recibos, const MovsFavor& favor,
                                        double aptoId);

}  // namespace ledger
