#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "ledger/Registros.h"

namespace ledger {

// What an apartment owes. `cfg` may be null (no surcharges, due day 15). Every rule that
// depends on the clock takes `now` (epoch ms).

/** Sum of the receipt's payments, not rounded; a missing amount counts 0. */
[[nodiscard]] double abonadoR(const Recibo& r);
/** max(0, r2(monto − paid)). */
[[nodiscard]] double saldoR(const Recibo& r);
/** r2 of the balances of the apartment's receipts, without surcharges. */
[[nodiscard]] double deudaApto(const Recibos& recibos, double aptoId);
/** Indexes of the apartment's receipts with a balance, oldest `ts` first (stable). */
[[nodiscard]] std::vector<std::size_t> recibosPendIdx(const Recibos& recibos, double aptoId);
/** The apartment's receipts with a balance, oldest `ts` first (stable). */
[[nodiscard]] Recibos recibosPend(const Recibos& recibos, double aptoId);

/**
 * Due instant: `venceBase` when set; otherwise 23:59:59.999 local time of the due day (15 by
 * default) of the month after the receipt's month (2025-01 → 15 Feb 2025 23:59:59.999;
 * 2025-12 with day 28 → 28 Jan 2026). +infinity (never due) when `mes` cannot be read or the
 * due instant, or `venceBase`, is not a readable instant ("2147483647-12").
 */
[[nodiscard]] double venceTs(const Recibo& r, const Cfg* cfg);
/**
 * Months of delay: 0 until the due instant; afterwards the local calendar month difference
 * between now and the due instant, at least 1. Due 15 Feb: 16 Feb → 1, 31 Mar → 1, 1 Apr → 2.
 * Always 0 without a due instant or when `now` is not a readable instant.
 */
[[nodiscard]] int mesesVencido(const Recibo& r, const Cfg* cfg, double now);
/**
 * Unpaid late surcharge at now: r2(balance × moraPct ÷ 100 × months); 0 for "extra" and for
 * an opening balance.
 */
[[nodiscard]] double recargo(const Recibo& r, const Cfg* cfg, double now);
/**
 * A monthly receipt with a balance past its due instant (a readable `now` after a finite one);
 * never an extraordinary charge or an opening balance.
 */
[[nodiscard]] bool vencidoR(const Recibo& r, const Cfg* cfg, double now);
/** r2(balance + surcharge). */
[[nodiscard]] double saldoTot(const Recibo& r, const Cfg* cfg, double now);
/** r2 of the sum of balance + surcharge over the apartment's receipts. */
[[nodiscard]] double deudaAptoTot(const Recibos& recibos, double aptoId, const Cfg* cfg,
                                  double now);

/** One payment part of an apartment, with the receipt (index in the list) it went to. */
struct PagoApto {
  Abono abono;
  std::size_t recibo = 0;
};

/** Every payment part of the apartment's receipts, newest `ts` first (stable). */
[[nodiscard]] std::vector<PagoApto> pagosDeApto(const Recibos& recibos, double aptoId);
/**
 * The day a payment was made: the day the owner says they paid (`fechaPago`) when it was
 * given, otherwise the instant it was registered (`ts`). Registered on 21 Mar for a transfer
 * of 6 Mar → 6 Mar.
 */
[[nodiscard]] double fechaDePago(const Abono& a);
/** The same for a payment that found no debt at all (its surplus): its day, else `pagoTs`. */
[[nodiscard]] double fechaDePago(const MovFavor& m);
/**
 * One payment as it was registered: the Abonos of one apartment that share one `ts`, taken
 * together. Its details are those of its first part.
 */
struct PagoRegistrado {
  double aptoId = 0;
  double ts = 0;
  double total = 0;  // r2 of the parts' sum
  Abono detalle;     // the first part: method, rate, reference, bank, day paid, bolívars
  std::vector<std::size_t> recibos;  // positions of the receipts it reached, in stored order
};

/** The apartment's payments, one entry per payment, newest `ts` first. */
[[nodiscard]] std::vector<PagoRegistrado> pagosRegistrados(const Recibos& recibos, double aptoId);
/**
 * The first registered payment (oldest `ts`; the first apartment in stored order among equal
 * ones) of any apartment that carries the reference `ref`; nullopt for an empty reference or
 * one nobody has.
 */
[[nodiscard]] std::optional<PagoRegistrado> referenciaRegistrada(const Recibos& recibos,
                                                                 std::string_view ref);

/** Some receipt of the apartment is paid in part. */
[[nodiscard]] bool tieneParcial(const Recibos& recibos, double aptoId);

/** The per-apartment figures of the whole building, from one walk over the receipts. */
struct EstadoApto {
  double deuda = 0;      // deudaApto
  double deudaTot = 0;   // deudaAptoTot
  bool vencido = false;  // some receipt is vencidoR
  bool parcial = false;  // tieneParcial
  int pendientes = 0;    // number of recibosPend
};

/**
 * Every apartment's figures, in the order of `aptos`, equal to the per-apartment queries
 * but computed in one pass over the receipts (an index by apartment id).
 */
[[nodiscard]] std::vector<EstadoApto> estadoEdificio(const Recibos& recibos,
                                                     const std::vector<Apto>& aptos, const Cfg* cfg,
                                                     double now);

/** What the building is owed and by how many apartments. */
struct TotalAdeudado {
  double total = 0;  // r2 of the sum
  int aptos = 0;     // apartments that owe something
};

/**
 * The sum of every apartment's debt: `deuda`, or `deudaTot` (surcharges included) when
 * `conRecargos`.
 */
[[nodiscard]] TotalAdeudado totalAdeudado(std::span<const EstadoApto> estado, bool conRecargos);

/**
 * The positions in `estado` ordered by `deuda`, the largest first; equal debts keep the order
 * of the apartment list. With `soloDeudores`, only the apartments that owe something.
 */
[[nodiscard]] std::vector<std::size_t> porDeudaMayor(std::span<const EstadoApto> estado,
                                                     bool soloDeudores);

}  // namespace ledger
