/*
 * Undoes or amends entries already registered: a payment, an expense or an extraordinary charge.
 * Each function starts from a copy of its input inside the result, runs its checks, and touches
 * the copy only once they have all passed, so a result with an error still holds the original
 * data. anularPago deletes nothing: it adds negative parts to the receipts and a closing movement
 * to the credit list. editarGasto overwrites one element in place, and cancelarExtra removes
 * receipts.
 */
#include "ledger/Correcciones.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "ledger/Dinero.h"
#include "ledger/Emision.h"
#include "ledger/Fechas.h"
#include "ledger/Historial.h"
#include "ledger/Saldos.h"
#include "ledger/Texto.h"

namespace ledger {

namespace {

/** The part that reverses `a` on its receipt, for `monto` (the receipt's share of it). */
Abono reverso(const Abono& a, double monto, double T, double anula, std::string_view motivo) {
  // The amount comes from the caller, not from `a`, because one reversal may stand for several
  // parts. The new part is dated T, while anula holds the instant of what it reverses.
  Abono r;
  r.monto = -monto;
  r.metodo = a.metodo;
  r.ts = T;
  r.bcv = a.bcv;
  // Optional fields are set only when the original has them, so an absent one stays absent.
  if (a.ref.present()) r.ref = a.ref;
  if (a.banco.present()) r.banco = a.banco;
  r.anula = anula;
  r.motivo = std::string(motivo);
  if (a.origen.present()) r.origen = a.origen;
  return r;
}

}  // namespace

ResultadoAnulacion anularPago(const Recibos& recibos, const MovsFavor& favor, double aptoId,
                              double pagoTs, std::string_view motivo, double T) {
  ResultadoAnulacion res{recibos, favor, {}, std::nullopt};
  const std::string_view razon = recortar(motivo);
  // Returns a copy of res with the error set. It is used only before res.recibos and res.favor are
  // changed.
  const auto fallar = [&res](std::string e) {
    res.error = std::move(e);
    return res;
  };
  if (razon.empty()) return fallar("Escriba el motivo de la anulación.");
  if (!instanteLegible(T)) return fallar("No se pudo anular el pago: la fecha no es válida.");
  // Knows the reversals already made; it is asked about the payment here and about each applied
  // credit further down.
  const Anulaciones anuladas(recibos, favor);
  if (anuladas.de(aptoId, pagoTs)) return fallar("Ese pago ya fue anulado.");

  // What the payment put on each receipt, and the credits applied from its surplus.
  bool conPartes = false, soloFavor = false;
  double sobrante = 0, reembolsado = 0, aplicado = 0;
  for (const MovFavor& m : favor) {
    if (m.aptoId != aptoId || m.pagoTs.value() != pagoTs) continue;
    // Refunds and applications are subtracted, so their negative amounts become positive totals:
    // 30 left over and a movement of -10 applied give 30 and 10.
    if (m.tipo == FAVOR_SOBRANTE) sobrante += m.monto;
    if (m.tipo == FAVOR_REEMBOLSO) reembolsado -= m.monto;
    if (m.tipo == FAVOR_APLICADO) aplicado -= m.monto;
  }
  for (std::size_t i = 0; i < recibos.size(); ++i) {
    const Recibo& r = recibos[i];
    if (r.aptoId != aptoId) continue;
    for (const Abono& a : r.abonos) {
      // Earlier reversals are not payments and must not count as parts of this one.
      if (a.anula.present() || a.ts.value() != pagoTs) continue;
      if (a.metodo == METODO_FAVOR && a.origen.present()) {
        soloFavor = true;
      } else {
        conPartes = true;
      }
    }
  }
  sobrante = r2(sobrante);
  // A payment that went wholly to credit has no part on any receipt, yet can be reversed because
  // its surplus is above 0.
  if (!conPartes && !(sobrante > 0)) {
    return fallar(soloFavor ? "Un pago con saldo a favor se anula junto con el pago que dejó "
                              "ese saldo."
                            : "Ese pago ya no está en los recibos del apartamento; no se puede "
                              "anular.");
  }
  if (r2(reembolsado) > 0) {
    return fallar("Parte del saldo a favor de este pago ya fue reembolsada; no se puede anular.");
  }

  // One reversing part per receipt and per payment reached (the payment itself, and each
  // emission at which its credit was applied).
  for (std::size_t i = 0; i < recibos.size(); ++i) {
    const Recibo& r = recibos[i];
    if (r.aptoId != aptoId) continue;
    std::vector<Abono> nuevos;
    // (ts of the part reversed, origin) → position in `nuevos`
    std::map<std::pair<double, double>, std::size_t> donde;
    for (const Abono& a : r.abonos) {
      if (a.anula.present()) continue;
      // The method keeps the two cases apart: a part paid from credit is reached only through its
      // origin, never through its own instant.
      const bool directo = a.ts.value() == pagoTs && !(a.metodo == METODO_FAVOR);
      // An application already reversed is passed over; otherwise its amount would be taken back
      // twice.
      const bool deSuCredito = a.metodo == METODO_FAVOR && a.origen.present() &&
                               a.origen.value() == pagoTs &&
                               !anuladas.de(aptoId, a.ts.value(), pagoTs);
      if (!directo && !deSuCredito) continue;
      // -1e300 stands in the key for "no origin", so parts of the payment itself never merge with
      // credit parts of the same instant.
      const auto clave = std::make_pair(a.ts.value(), deSuCredito ? pagoTs : -1e300);
      // The map holds positions rather than pointers, which stay good when `nuevos` grows. An
      // existing key keeps its position and `nuevo` is false.
      auto [it, nuevo] = donde.try_emplace(clave, nuevos.size());
      if (nuevo) {
        nuevos.push_back(reverso(a, 0, T, a.ts.value(), razon));
      }
      // Parts with the same key add up in one reversal: 10.00 and 5.50 go from 0 to -10.00 and
      // then -15.50.
      nuevos[it->second].monto = r2(nuevos[it->second].monto - a.monto);
    }
    // Receipts the payment did not reach are not opened for editing nor listed as changed.
    if (nuevos.empty()) continue;
    // Nothing has been inserted or removed, so position i is the same receipt in the copy.
    Recibo& e = res.recibos.editar(i);
    for (auto& n : nuevos) {
      // A part of 0 reverses nothing, but leaves the mark; it is written as 0, never as -0.
      if (n.monto.value() == 0) n.monto = 0.0;
      e.abonos.push_back(std::move(n));
    }
    e.conAbonos = true;
    res.cambiados.push_back(i);
  }
  if (sobrante > 0) {
    // The credit it left goes: what is still unused now, what was applied through the
    // reversals above.
    const double resto = r2(sobrante - aplicado);
    MovFavor m;
    m.aptoId = aptoId;
    m.tipo = FAVOR_ANULADO;
    // With 30 left over and 10 applied this is -20. A credit applied in full still gets its
    // movement, with 0.
    m.monto = resto > 0 ? -resto : 0.0;
    m.ts = T;
    m.pagoTs = pagoTs;
    for (const MovFavor& s : favor)
      if (s.aptoId == aptoId && s.pagoTs.value() == pagoTs && s.tipo == FAVOR_SOBRANTE &&
          s.ref.present()) {
        m.ref = s.ref;
        break;
      }
    m.motivo = std::string(razon);
    res.favor.push_back(std::move(m));
  }
  return res;
}

ResultadoGasto editarGasto(const std::vector<Gasto>& gastos, const Recibos& recibos, double id,
                           std::string_view desc, std::string_view cat, double monto) {
  ResultadoGasto res{gastos, std::nullopt};
  const auto it = std::find_if(gastos.begin(), gastos.end(),
                               [id](const Gasto& g) { return g.id.value() == id; });
  const std::string_view texto = recortar(desc);
  // This test has to come first: the next one reads the month through `it`.
  if (it == gastos.end()) {
    res.error = "Ese gasto ya no existe.";
  } else if (mesEmitido(recibos, it->mes.value())) {
    res.error = "Los recibos de " + mesLabel(it->mes.value()) +
                " ya fueron emitidos: ese gasto ya no se puede cambiar.";
  } else if (texto.empty()) {
    res.error = "Escriba la descripción del gasto.";
  } else if (!categoriaGasto(cat)) {
    res.error = "Elija una categoría.";
  } else if (!std::isfinite(monto) || !(r2(monto) > 0)) {
    // The amount is rounded before the comparison, so 0.004 is refused as 0.
    res.error = "Escriba un monto mayor que cero.";
  }
  if (res.error) return res;
  // The iterator belongs to the input list; only its offset is valid in the copy.
  Gasto& g = res.gastos[static_cast<std::size_t>(it - gastos.begin())];
  g.desc = std::string(texto);
  g.cat = std::string(cat);
  g.monto = r2(monto);
  return res;
}

ResultadoCancelacion cancelarExtra(const Recibos& recibos, std::string_view desc, double ts) {
  ResultadoCancelacion res{recibos, std::nullopt};
  // The same condition serves the check and the removal, so exactly the receipts checked are taken
  // out. The instant must match exactly.
  const auto delCargo = [&](const Recibo& r) {
    return r.tipo == "extra" && r.extraDesc.value() == desc && r.ts.value() == ts;
  };
  bool hay = false;
  for (const Recibo& r : recibos) {
    if (!delCargo(r)) continue;
    hay = true;
    // A payment of 20 and its reversal of -20 add up to 0 and do not block the cancellation.
    if (r2(abonadoR(r)) != 0) {
      res.error = "Ese cargo ya tiene pagos registrados; no se puede cancelar.";
      return res;
    }
  }
  if (!hay) {
    res.error = "Ese cargo ya no existe.";
    return res;
  }
  // Runs only after every receipt of the charge has been checked, so a charge is never removed in
  // part.
  res.recibos.erase_if(delCargo);
  return res;
}

}  // namespace ledger
