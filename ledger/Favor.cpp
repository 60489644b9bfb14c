/*
 * Keeps each apartment's credit as signed movements: a payment's surplus adds, an application or
 * refund subtracts. Each movement carries the `pagoTs` of the payment it came from, and by that
 * key the surplus and its draws are netted into what is left of each credit. Registering a payment
 * creates credit, an emission spends it on receipts, and a refund gives it back, the latter two
 * drawing on the oldest first. The operations work on copies of the lists they receive, so the
 * caller must keep the returned ones.
 */
#include "ledger/Favor.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "ledger/Dinero.h"
#include "ledger/Fechas.h"
#include "ledger/Saldos.h"
#include "ledger/Texto.h"
#include "ledger/internal/Pago.h"

namespace ledger {

namespace {

/** A movement that takes `monto` from the credit `c` at T. */
MovFavor uso(double aptoId, std::string_view tipo, double monto, double T, const CreditoPago& c) {
  // The amount is stored negative and `pagoTs` is the credit's, not T: without it the draw would
  // be netted against another payment and this credit could be spent again.
  MovFavor m;
  m.aptoId = aptoId;
  m.tipo = tipo;
  m.monto = -monto;
  m.ts = T;
  m.pagoTs = c.pagoTs;
  if (!c.ref.empty()) m.ref = c.ref;
  return m;
}

}  // namespace

double saldoFavor(const MovsFavor& movs, double aptoId) {
  double s = 0;
  for (const auto& m : movs)
    if (m.aptoId == aptoId) s += m.monto;
  return r2(s);
}

std::vector<CreditoPago> creditosDe(const MovsFavor& movs, double aptoId) {
  // What each payment's surplus brought, then what was drawn from it.
  std::map<double, CreditoPago> porPago;
  for (const auto& m : movs) {
    if (m.aptoId != aptoId) continue;
    // Two payments of one apartment with the same instant share an entry and count as one credit.
    // The map's ascending key puts the oldest first.
    CreditoPago& c = porPago[m.pagoTs.value()];
    c.pagoTs = m.pagoTs.value();
    if (m.tipo == FAVOR_SOBRANTE && c.ref.empty()) c.ref = m.ref.value();
    c.resto += m.monto;
  }
  std::vector<CreditoPago> out;
  for (auto& [ts, c] : porPago) {
    // Rounding comes before the test so that floating-point residue is not taken for credit: 0.1 +
    // 0.2 − 0.3 leaves about 5.5e-17, which rounds to 0 and is dropped.
    c.resto = r2(c.resto);
    if (c.resto > 0) out.push_back(std::move(c));
  }
  return out;
}

namespace internal {

std::optional<std::string> errorPago(double montoUSD, std::string_view metodo, double T,
                                     double bcv) {
  // The negated comparison also refuses NaN; the rounded one refuses amounts such as 0.004, which
  // would be recorded as 0.
  if (!(montoUSD > 0) || !std::isfinite(montoUSD) || r2(montoUSD) <= 0)
    return "Escriba un monto mayor que cero.";
  if (!metodoPago(metodo)) return "Elija un método de pago.";
  if (!tasaValida(bcv) || !instanteLegible(T))
    return "No se pudo aplicar el pago: la tasa o la fecha no son válidas.";
  return std::nullopt;
}

MovFavor movSobrante(double aptoId, double sobrante, std::string_view metodo, double T, double bcv,
                     const DetallePago& detalle, bool enRecibos) {
  MovFavor m;
  m.aptoId = aptoId;
  m.tipo = FAVOR_SOBRANTE;
  m.monto = sobrante;
  m.ts = T;
  m.pagoTs = T;
  if (!detalle.ref.empty()) m.ref = detalle.ref;
  m.metodo = metodo;
  if (!enRecibos) {
    // On no receipt: the details live here, or the treasurer could not prove the payment.
    if (!detalle.banco.empty()) m.banco = detalle.banco;
    if (detalle.fechaPago) m.fechaPago = *detalle.fechaPago;
    if (detalle.pagoBs) m.pagoBs = *detalle.pagoBs;
    m.bcv = bcv;
  }
  return m;
}

}  // namespace internal

ResultadoRegistro registrarPago(const Recibos& recibos, const MovsFavor& favor, double aptoId,
                                double montoUSD, std::string_view metodo, const Cfg* cfg, double T,
                                double bcv, const DetallePago& detalle) {
  ResultadoRegistro res{recibos, favor, {}, 0, std::nullopt};
  if ((res.error = internal::errorPago(montoUSD, metodo, T, bcv))) return res;
  auto p = aplicarPago(recibos, aptoId, montoUSD, metodo, cfg, T, bcv, detalle);
  // aplicarPago leaves a payment that reached no receipt whole as its surplus, and hands the
  // list back unchanged (surplus 0) when a figure it would write is not finite.
  if (p.cambiados.empty() && !(p.sobrante > 0)) {
    res.error = "No se pudo aplicar el pago.";
    return res;
  }
  res.recibos = std::move(p.recibos);
  // Must be moved before the surplus is recorded: whether `res.cambiados` is empty decides if the
  // movement carries the payment's details itself.
  res.cambiados = std::move(p.cambiados);
  res.sobrante = p.sobrante;
  if (p.sobrante > 0)
    res.favor.push_back(
        internal::movSobrante(aptoId, p.sobrante, metodo, T, bcv, detalle, !res.cambiados.empty()));
  return res;
}

ResultadoFavor aplicarFavor(const Recibos& recibos, const MovsFavor& favor,
                            const std::vector<Apto>& aptos, const Cfg* cfg, double T, double bcv) {
  ResultadoFavor res{recibos, favor, {}};
  if (favor.empty() || !tasaValida(bcv) || !instanteLegible(T)) return res;
  std::vector<double> hechos;
  for (const Apto& a : aptos) {
    const double id = a.id.value();
    // A repeated apartment is skipped because the credits are read from the original `favor`,
    // without the draws added here; a second pass would spend them twice.
    if (std::find(hechos.begin(), hechos.end(), id) != hechos.end()) continue;
    hechos.push_back(id);
    for (const CreditoPago& c : creditosDe(favor, id)) {
      // The debt is read again for each credit, since the previous one may have settled it.
      if (!(deudaApto(res.recibos, id) > 0)) break;
      DetallePago detalle;
      detalle.ref = c.ref;
      auto p = aplicarPago(res.recibos, id, c.resto, METODO_FAVOR, cfg, T, bcv, detalle);
      const double usado = r2(c.resto - p.sobrante);
      // The first test matters when the list comes back unchanged with surplus 0: `usado` would
      // then equal the whole credit, though nothing was paid.
      if (p.cambiados.empty() || !(usado > 0)) continue;
      for (const std::size_t pos : p.cambiados) {
        Recibo& r = p.recibos.editar(pos);
        // Marks only the part just added: one left by an earlier credit at the same T already has
        // its `origen` and keeps it.
        if (!r.abonos.empty() && r.abonos.back().ts.value() == T &&
            r.abonos.back().metodo == METODO_FAVOR && !r.abonos.back().origen.present())
          r.abonos.back().origen = c.pagoTs;
        res.cambiados.push_back(pos);
      }
      res.recibos = std::move(p.recibos);
      res.favor.push_back(uso(id, FAVOR_APLICADO, usado, T, c));
    }
  }
  // Several credits can reach one receipt, and apartments come in their own order: 4, 4, 7, 2
  // becomes 2, 4, 7. `unique` drops only adjacent repeats, hence the sort.
  std::sort(res.cambiados.begin(), res.cambiados.end());
  res.cambiados.erase(std::unique(res.cambiados.begin(), res.cambiados.end()), res.cambiados.end());
  return res;
}

ResultadoReembolso reembolsarFavor(const MovsFavor& favor, double aptoId, double monto,
                                   std::string_view motivo, double T) {
  ResultadoReembolso res{favor, std::nullopt};
  const double saldo = saldoFavor(favor, aptoId);
  if (!std::isfinite(monto) || !(r2(monto) > 0)) {
    res.error = "Escriba un monto mayor que cero.";
  } else if (recortar(motivo).empty()) {
    res.error = "Escriba el motivo del reembolso.";
  } else if (r2(monto) > saldo) {
    res.error = "El reembolso es mayor que el saldo a favor (" + textoUsd(saldo) + ").";
  } else if (!instanteLegible(T)) {
    res.error = "No se pudo registrar el reembolso.";
  }
  if (res.error) return res;
  double resto = r2(monto);
  // One movement per credit touched: refunding 50 from credits of 30 and 40 writes −30 and −20,
  // leaving 20 in the second.
  for (const CreditoPago& c : creditosDe(favor, aptoId)) {
    if (!(resto > 0)) break;
    const double parte = std::min(resto, c.resto);
    resto = r2(resto - parte);
    MovFavor m = uso(aptoId, FAVOR_REEMBOLSO, parte, T, c);
    m.motivo = std::string(recortar(motivo));
    res.favor.push_back(std::move(m));
  }
  return res;
}

}  // namespace ledger
