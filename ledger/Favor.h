#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/Pagos.h"
#include "ledger/Registros.h"

namespace ledger {

// An apartment's credit balance ("saldo a favor"): what its payments brought beyond its debt.
// It is kept as movements (MovFavor) apart from the receipts, whose fields keep their meaning:
// the receipts show only what was applied to them.

using MovsFavor = std::vector<MovFavor>;

/** The method of a receipt's part paid from a credit balance. */
inline constexpr std::string_view METODO_FAVOR = "favor";
/** The kinds of credit movement. */
inline constexpr std::string_view FAVOR_SOBRANTE = "sobrante";
inline constexpr std::string_view FAVOR_APLICADO = "aplicado";
inline constexpr std::string_view FAVOR_REEMBOLSO = "reembolso";
inline constexpr std::string_view FAVOR_ANULADO = "anulado";

/** r2 of the apartment's credit movements. */
[[nodiscard]] double saldoFavor(const MovsFavor& movs, double aptoId);

/** What is left of one payment's surplus. */
struct CreditoPago {
  double pagoTs = 0;
  std::string ref;
  double resto = 0;  // r2, above 0
};

/** The apartment's payments whose surplus is not used up, the oldest payment first. */
[[nodiscard]] std::vector<CreditoPago> creditosDe(const MovsFavor& movs, double aptoId);

/** A payment registered: the receipts and the credit as they are after it. */
struct ResultadoRegistro {
  Recibos recibos;
  MovsFavor favor;
  std::vector<std::size_t> cambiados;  // receipts the payment changed
  double sobrante = 0;                 // what became credit
  /** Why nothing was done, in the words the board reads; nullopt when it was registered. */
  std::optional<std::string> error;
};

/**
 * aplicarPago with its details, and the part that finds no balance kept as the apartment's
 * credit (a "sobrante" movement carrying the payment's `ts`, reference and method) instead of
 * being lost. A payment to an apartment that owes nothing becomes credit whole. Refused (error,
 * nothing changed) when the amount is not a finite number above 0, the method is not one of
 * the table, or the payment cannot be applied (a rate or instant that is not valid).
 */
[[nodiscard]] ResultadoRegistro registrarPago(const Recibos& recibos, const MovsFavor& favor,
                                              double aptoId, double montoUSD,
                                              std::string_view metodo, const Cfg* cfg, double T,
                                              double bcv, const DetallePago& detalle);

/** Credits applied at an emission. */
struct ResultadoFavor {
  Recibos recibos;
  MovsFavor favor;
  std::vector<std::size_t> cambiados;  // receipts changed, in stored order
};

/**
 * Applies every apartment's credit to its receipts with a balance, in the order of `aptos`,
 * each apartment's oldest credit first: a payment of method "favor" at T, carrying the
 * original payment's reference and its `ts` (`origen`), and an "aplicado" movement per
 * credit used. Called right after a month or an extraordinary charge is emitted.
 */
[[nodiscard]] ResultadoFavor aplicarFavor(const Recibos& recibos, const MovsFavor& favor,
                                          const std::vector<Apto>& aptos, const Cfg* cfg, double T,
                                          double bcv);

/** A refund of credit made by hand. */
struct ResultadoReembolso {
  MovsFavor favor;
  std::optional<std::string> error;
};

/**
 * Gives back `monto` of the apartment's credit: "reembolso" movements drawing on the oldest
 * credit first, each with the reason. Refused when the amount is not above 0, is larger than
 * the credit, or the reason is blank.
 */
[[nodiscard]] ResultadoReembolso reembolsarFavor(const MovsFavor& favor, double aptoId,
                                                 double monto, std::string_view motivo, double T);

}  // namespace ledger
