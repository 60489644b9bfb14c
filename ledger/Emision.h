#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/Registros.h"

namespace ledger {

/** The expenses of a month, in list order. */
[[nodiscard]] std::vector<Gasto> gastosDeMes(const std::vector<Gasto>& gastos,
                                             std::string_view mes);
/** r2 of the month's expense amounts. */
[[nodiscard]] double totalGastosMes(const std::vector<Gasto>& gastos, std::string_view mes);
/** Some monthly receipt carries the month. */
[[nodiscard]] bool mesEmitido(const Recibos& recibos, std::string_view mes);

/**
 * The month after the newest emitted month: where an expense that came too late for the
 * receipts already issued is billed. Empty when no month was emitted.
 */
[[nodiscard]] std::string mesPorEmitir(const Recibos& recibos);

/**
 * The months the expenses screen offers, newest first: the current month, every month with
 * expenses, and porEmitir (mesPorEmitir of the receipts; empty: none).
 */
[[nodiscard]] std::vector<std::string> mesesParaGastos(const std::vector<Gasto>& gastos,
                                                       std::string_view porEmitir, double now);

/** One apartment's share of an emission. */
struct Cuota {
  Apto apto;
  double monto = 0;
  double fondoParte = 0;
};

/** A month's emission as computed (the preview and the receipts it makes). */
struct Emision {
  double totalGastos = 0;
  double fondoMonto = 0;
  double totalRepartir = 0;
  Lineas detalle;
  std::vector<Cuota> porApto;
  std::vector<Gasto> items;
  std::string modo;
};

/** The fund a month's expenses carry at `fondoPct`: r2(totalGastos × fondoPct ÷ 100). */
[[nodiscard]] double montoFondo(double totalGastos, double fondoPct);

/** The label of the fund line: "Fondo de reserva (10%)", "Fondo de reserva (12.5%)". */
[[nodiscard]] std::string etiquetaFondo(double fondoPct);

/** Whether a relation line is the fund line etiquetaFondo wrote (it closes the relation). */
[[nodiscard]] bool esLineaFondo(std::string_view label);

/**
 * Divides the month's expenses plus the fund percentage among the apartments, by aliquot or
 * in equal parts ("iguales"); every share but the last is rounded, the last apartment takes
 * the remainder, so the shares add up exactly to the total and the fund shares to the fund.
 */
[[nodiscard]] Emision calcularEmision(const std::vector<Gasto>& gastos,
                                      const std::vector<Apto>& aptos, std::string_view mes,
                                      double fondoPct, std::string_view modo = "alicuota");

/** One apartment's share of an extraordinary charge. */
struct CuotaExtra {
  Apto apto;
  double monto = 0;
};

/** Divides an extraordinary charge of `total` dollars the same way, without a fund. */
[[nodiscard]] std::vector<CuotaExtra> calcularExtra(const std::vector<Apto>& aptos, double total,
                                                    std::string_view modo = "alicuota");

/**
 * What the month's receipts billed, read back from them: the expense lines and the fund line
 * of their relation (`detalle`), each apartment of `aptos` that has a receipt of the month
 * with that receipt's amount and fund share, and the way it was divided. Nothing when the
 * month has no monthly receipt carrying a relation. An expense added or changed after the
 * emission is not in it: it is what the issued receipts charge. Lines carry their text as the
 * receipt printed it (`desc`), without category.
 */
[[nodiscard]] std::optional<Emision> emisionFacturada(const Recibos& recibos,
                                                      const std::vector<Apto>& aptos,
                                                      std::string_view mes);

/**
 * The receipts list with the month's receipts appended (ids T + i, `ts` T). Unchanged when the
 * month is already emitted, T is not a readable instant, its expenses add up to 0 or less, or a
 * receipt would hold an amount
 * or fund share that is not a finite number of 0 or more (a fund percentage of 1e308 or −200,
 * aliquots of 1e308 or of −50 and 150): such a month is not written at all.
 */
[[nodiscard]] Recibos emitirMes(const Recibos& recibos, const std::vector<Gasto>& gastos,
                                const std::vector<Apto>& aptos, std::string_view mes,
                                double fondoPct, std::string_view modo, double T);

/**
 * The receipts list with an extraordinary charge appended (month = mesKey(T)). Unchanged when
 * the total is not above 0, the description is blank, T is not a readable instant, or a share
 * would not be a finite number of 0 or more.
 */
[[nodiscard]] Recibos emitirExtra(const Recibos& recibos, const std::vector<Apto>& aptos,
                                  double total, std::string_view desc, std::string_view modo,
                                  double T);

}  // namespace ledger
