#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ledger/Favor.h"
#include "ledger/Registros.h"
#include "ledger/Saldos.h"

namespace ledger {

/** A reversal as it was written: when and why. */
struct Anulacion {
  double ts = 0;
  std::string motivo;
};

/** The reversals of a building's payments, looked up by apartment and payment. */
class Anulaciones {
 public:
  Anulaciones(const Recibos& recibos, const MovsFavor& favor);
  /**
   * The reversal of the apartment's payment registered at `pagoTs`; with `origen`, of the
   * credit applied at `pagoTs` from the payment registered at `origen`.
   */
  [[nodiscard]] const Anulacion* de(double aptoId, double pagoTs,
                                    std::optional<double> origen = std::nullopt) const;
  [[nodiscard]] bool vacias() const { return m_porPago.empty(); }

 private:
  struct Clave {
    double apto;
    double pago;
    double origen;  // NaN for a payment
    bool operator<(const Clave& o) const;
  };
  std::map<Clave, Anulacion> m_porPago;
};

/** One payment of an apartment's history, as the board registered it. */
struct PagoHistorial {
  PagoRegistrado pago;  // its parts on the receipts (none for a payment that became credit)
  double sobrante = 0;  // what it left as credit
  double total = 0;     // r2(parts + surplus): what the owner paid
  /** A credit applied at an emission: `origen` is the payment whose surplus it was. */
  std::optional<double> origen;
  std::optional<Anulacion> anulada;
};

/**
 * The apartment's payments, one entry per payment (not per receipt it reached), newest first:
 * those registered, each with what it left as credit, and the credits applied at emissions.
 * The parts that write a reversal are not entries: they mark the payment they reverse.
 */
[[nodiscard]] std::vector<PagoHistorial> historialPagos(const Recibos& recibos,
                                                        const MovsFavor& favor, double aptoId);

/**
 * The apartment's latest payment, whole: every part it left on the receipts and what it left
 * as credit (`total`), the receipts it reached, the details of its first part (or of its
 * credit, for a payment that found no debt). The latest is the one with the latest
 * fechaDePago, then the latest `ts`, then the first stored. A reversal's entries, a payment
 * reversed since and a credit applied at an emission are not payments. With `recibo`, only the
 * payments that reached the receipt at that position count.
 */
[[nodiscard]] std::optional<PagoRegistrado> ultimoPago(
    const Recibos& recibos, const MovsFavor& favor, double aptoId,
    std::optional<std::size_t> recibo = std::nullopt);

/** Every apartment's ultimoPago, by apartment id, from one walk over the records. */
[[nodiscard]] std::unordered_map<double, PagoRegistrado> ultimosPagos(const Recibos& recibos,
                                                                      const MovsFavor& favor);

/**
 * Dollars received by the board, by month key of the day it was paid (fechaDePago): each registered
 * payment whole (its surplus kept as credit included), once. A reversed payment was never received;
 * a credit applied at an emission is not received again; a refund does not change it.
 */
[[nodiscard]] std::map<std::string, double> recibidoPorMes(const Recibos& recibos,
                                                           const MovsFavor& favor);

/**
 * The payments in force that carry a bank reference, each reference (compared by
 * claveReferencia) with the first payment that carried it: the oldest `ts` of any apartment,
 * left out the reversed ones and the credits applied (which carry their payment's reference).
 * Built in one walk over the receipts and credits, so a statement of thousands of lines looks
 * each one up.
 */
class Referencias {
 public:
  Referencias(const Recibos& recibos, const MovsFavor& favor);
  /**
   * The payment carrying `ref`, whole: its parts on the receipts and the surplus it left as
   * credit in `total`, its details those of its first part; nullptr for none or an empty one.
   */
  [[nodiscard]] const PagoRegistrado* de(std::string_view ref) const;

 private:
  std::unordered_map<std::string, PagoRegistrado> m_porClave;
};

/** Referencias(recibos, favor).de(ref), for one reference. */
[[nodiscard]] std::optional<PagoRegistrado> referenciaVigente(const Recibos& recibos,
                                                              const MovsFavor& favor,
                                                              std::string_view ref);

/**
 * A registered payment as the board reads it: the apartment (nombreApto), the day the owner
 * paid and the dollars, "Apto 3-B, 15/11/2026, $28.00".
 */
[[nodiscard]] std::string resumenPago(const std::vector<Apto>& aptos, double aptoId, double dia,
                                      double total);

/** The day the owner paid the whole payment: fechaDePago of its details. */
[[nodiscard]] double diaPagado(const PagoRegistrado& pago);

/**
 * The warning shown before registering a reference that is there already, in the payment
 * panel and on the bank statement: "Esa referencia ya está registrada: " + resumenPago.
 */
[[nodiscard]] std::string avisoReferencia(const PagoRegistrado& pago,
                                          const std::vector<Apto>& aptos);

}  // namespace ledger
