/*
 * Rebuilds whole payments from records where one payment may be split into parts on several
 * receipts plus a surplus kept as credit. The pieces are joined by apartment and registration
 * instant, so that pair acts as the payment's identity throughout. Each walk first indexes the
 * reversals in an Anulaciones, then reads receipts before credit movements, so a payment's details
 * come from its first receipt part when it has one. Amounts are added up raw and pass through r2
 * once the sums are complete. Nothing is cached between calls: results reflect the records passed
 * in.
 */
#include "ledger/Historial.h"

#include <algorithm>
#include <tuple>

#include "ledger/Aptos.h"
#include "ledger/Dinero.h"
#include "ledger/Fechas.h"
#include "ledger/Pagos.h"

namespace ledger {

bool Anulaciones::Clave::operator<(const Clave& o) const {
  // Lexicographic order over all three fields, so an ordinary payment and a credit applied at the
  // same instant stay distinct keys. Each field must be comparable with itself, which is why a
  // missing origin is a finite sentinel: a NaN would break the map's ordering.
  return std::tie(apto, pago, origen) < std::tie(o.apto, o.pago, o.origen);
}

namespace {

/** The key part of a payment that has no origin: no instant is this one. */
constexpr double SIN_ORIGEN = -1e300;

bool esFavor(const Abono& a) {
  return a.metodo == METODO_FAVOR;
}

/** The details of a payment that found no debt at all, kept on its credit movement. */
Abono abonoDeSobrante(const MovFavor& m) {
  Abono a;
  // The amount stays 0 because no part reached a receipt; callers add the movement's own amount
  // separately, and copying it here would invite counting it twice.
  a.monto = 0;
  a.metodo = m.metodo;
  // Takes the payment's instant, not the movement's own ts, so the details agree with the key the
  // payment is grouped under.
  a.ts = m.pagoTs;
  if (m.ref.present()) a.ref = m.ref;
  if (m.banco.present()) a.banco = m.banco;
  if (m.fechaPago.present()) a.fechaPago = m.fechaPago;
  if (m.pagoBs.present()) a.pagoBs = m.pagoBs;
  if (m.bcv.present()) a.bcv = m.bcv;
  return a;
}

// Compares the day paid first and the registration instant only on a tie, so a payment registered
// late for an earlier day does not win. Full equality gives false, which leaves the one already
// held in place.
bool masReciente(const PagoRegistrado& a, const PagoRegistrado& b) {
  const double da = fechaDePago(a.detalle);
  const double db = fechaDePago(b.detalle);
  return da != db ? da > db : a.ts > b.ts;
}

/**
 * The latest payment of each apartment that `incluye` takes: the payments whole (parts and
 * credit), left out reversal entries, credits applied and the payments reversed since; with
 * `recibo`, only those that reached that receipt.
 */
template <class Incluye>
std::unordered_map<double, PagoRegistrado> ultimosDe(const Recibos& recibos, const MovsFavor& favor,
                                                     Incluye incluye,
                                                     std::optional<std::size_t> recibo) {
  std::vector<PagoRegistrado> pagos;
  std::vector<double> sumas;
  // (apartment, ts) → position in `pagos`: a payment's parts can lie far apart in the list.
  std::map<std::pair<double, double>, std::size_t> visto;
  for (std::size_t i = 0; i < recibos.size(); ++i) {
    const Recibo& r = recibos[i];
    if (!incluye(r.aptoId.value())) continue;
    for (const Abono& a : r.abonos) {
      if (a.anula.present() || esFavor(a)) continue;
      // The size passed is the position the new payment is about to take; when the key exists it
      // is ignored and the stored position is used.
      auto [it, nuevo] = visto.try_emplace({r.aptoId.value(), a.ts.value()}, pagos.size());
      if (nuevo) {
        pagos.push_back({r.aptoId.value(), a.ts.value(), 0, a, {}});
        sumas.push_back(0);
      }
      sumas[it->second] += a.monto.value();
      auto& pos = pagos[it->second].recibos;
      // Receipts are walked in ascending order, so comparing with the last position is enough to
      // list a receipt once even when it holds several parts of the payment.
      if (pos.empty() || pos.back() != i) pos.push_back(i);
    }
  }
  for (const MovFavor& m : favor) {
    if (m.tipo != FAVOR_SOBRANTE || !incluye(m.aptoId.value())) continue;
    auto [it, nuevo] = visto.try_emplace({m.aptoId.value(), m.pagoTs.value()}, pagos.size());
    if (nuevo) {
      pagos.push_back({m.aptoId.value(), m.pagoTs.value(), 0, abonoDeSobrante(m), {}});
      sumas.push_back(0);
    }
    // A payment of 30 that settled 28 and left 2 gets 28 from the receipts and 2 here, so its
    // total is 30.
    sumas[it->second] += m.monto.value();
  }
  const Anulaciones anuladas(recibos, favor);
  std::unordered_map<double, PagoRegistrado> out;
  for (std::size_t k = 0; k < pagos.size(); ++k) {
    PagoRegistrado& p = pagos[k];
    if (!anuladas.vacias() && anuladas.de(p.aptoId, p.ts)) continue;
    // Filtering waits until the sums are complete, so a payment that reached this receipt still
    // counts its parts on others. One that became credit entirely has no receipts and is dropped
    // here.
    if (recibo && std::find(p.recibos.begin(), p.recibos.end(), *recibo) == p.recibos.end())
      continue;
    p.total = r2(sumas[k]);
    // Inserts a copy, since p is still needed for the comparison when the apartment already has an
    // entry.
    auto [it, nuevo] = out.try_emplace(p.aptoId, p);
    if (!nuevo && masReciente(p, it->second)) it->second = std::move(p);
  }
  return out;
}

}  // namespace

Anulaciones::Anulaciones(const Recibos& recibos, const MovsFavor& favor) {
  for (const Recibo& r : recibos) {
    for (const Abono& a : r.abonos) {
      if (!a.anula.present()) continue;
      const double origen = a.origen.present() ? a.origen.value() : SIN_ORIGEN;
      // The first entry for a key wins: a reversal spread over several receipts collapses into
      // one, and its receipt data takes precedence over the credit movements read afterwards.
      m_porPago.try_emplace({r.aptoId.value(), a.anula.value(), origen},
                            Anulacion{a.ts.value(), a.motivo.value()});
    }
  }
  for (const MovFavor& m : favor) {
    if (m.tipo != FAVOR_ANULADO) continue;
    m_porPago.try_emplace({m.aptoId.value(), m.pagoTs.value(), SIN_ORIGEN},
                          Anulacion{m.ts.value(), m.motivo.value()});
  }
}

// Without an origin the lookup uses the same sentinel the constructor stored. The returned pointer
// aims into the map, so it must not outlive this object.
const Anulacion* Anulaciones::de(double aptoId, double pagoTs, std::optional<double> origen) const {
  const auto it = m_porPago.find({aptoId, pagoTs, origen ? *origen : SIN_ORIGEN});
  return it == m_porPago.end() ? nullptr : &it->second;
}

std::vector<PagoHistorial> historialPagos(const Recibos& recibos, const MovsFavor& favor,
                                          double aptoId) {
  const Anulaciones anuladas(recibos, favor);
  std::vector<PagoHistorial> out;
  std::vector<double> sumas;
  // (ts, origin) → position in `out`: a payment's parts can lie far apart in the list.
  std::map<std::pair<double, double>, std::size_t> visto;
  for (std::size_t i = 0; i < recibos.size(); ++i) {
    const Recibo& r = recibos[i];
    if (r.aptoId != aptoId) continue;
    for (const Abono& a : r.abonos) {
      if (a.anula.present()) continue;
      // Only a credit with a recorded origin is treated as an applied credit; one without it is
      // keyed like a registered payment.
      const bool favorAplicado = esFavor(a) && a.origen.present();
      const double origen = favorAplicado ? a.origen.value() : SIN_ORIGEN;
      // Credits applied at instant 500 from payments 100 and 200 have keys (500, 100) and (500,
      // 200), giving two entries.
      auto [it, nuevo] = visto.try_emplace({a.ts.value(), origen}, out.size());
      if (nuevo) {
        PagoHistorial h;
        h.pago = {aptoId, a.ts.value(), 0, a, {}};
        if (favorAplicado) h.origen = origen;
        out.push_back(std::move(h));
        sumas.push_back(0);
      }
      sumas[it->second] += a.monto.value();
      auto& pos = out[it->second].pago.recibos;
      if (pos.empty() || pos.back() != i) pos.push_back(i);
    }
  }
  for (const MovFavor& m : favor) {
    if (m.aptoId != aptoId || m.tipo != FAVOR_SOBRANTE) continue;
    auto [it, nuevo] = visto.try_emplace({m.pagoTs.value(), SIN_ORIGEN}, out.size());
    if (nuevo) {
      // A payment that found no debt at all: it is on no receipt.
      PagoHistorial h;
      h.pago = {aptoId, m.pagoTs.value(), 0, abonoDeSobrante(m), {}};
      out.push_back(std::move(h));
      sumas.push_back(0);
    }
    out[it->second].sobrante += m.monto;
  }
  for (std::size_t k = 0; k < out.size(); ++k) {
    PagoHistorial& h = out[k];
    // Here pago.total covers the receipt parts alone, unlike in ultimoPago. With parts of 28 and a
    // surplus of 2, pago.total is 28 and h.total is 30.
    h.pago.total = r2(sumas[k]);
    h.sobrante = r2(h.sobrante);
    h.total = r2(sumas[k] + h.sobrante);
    // Reversed payments stay in the history, marked. An entry with an origin finds only the
    // reversal of that applied credit.
    if (const Anulacion* a = anuladas.de(aptoId, h.pago.ts, h.origen)) h.anulada = *a;
  }
  // Sorting comes last because sumas and visto refer to positions in out. Being stable, it keeps
  // entries with equal ts in the order they were found.
  std::stable_sort(out.begin(), out.end(), [](const PagoHistorial& a, const PagoHistorial& b) {
    return a.pago.ts > b.pago.ts;
  });
  return out;
}

std::optional<PagoRegistrado> ultimoPago(const Recibos& recibos, const MovsFavor& favor,
                                         double aptoId, std::optional<std::size_t> recibo) {
  // The predicate admits a single apartment, so the map holds one entry at most.
  auto ultimos = ultimosDe(
      recibos, favor, [aptoId](double id) { return id == aptoId; }, recibo);
  const auto it = ultimos.find(aptoId);
  if (it == ultimos.end()) return std::nullopt;
  return std::move(it->second);
}

std::unordered_map<double, PagoRegistrado> ultimosPagos(const Recibos& recibos,
                                                        const MovsFavor& favor) {
  return ultimosDe(
      recibos, favor, [](double) { return true; }, std::nullopt);
}

std::map<std::string, double> recibidoPorMes(const Recibos& recibos, const MovsFavor& favor) {
  const Anulaciones anuladas(recibos, favor);
  std::map<std::string, double> suma;
  for (const Recibo& r : recibos) {
    for (const Abono& a : r.abonos) {
      // Parts need no grouping by payment here, since adding them one by one gives the same
      // monthly sum. Credit parts are left out because that money was counted when its original
      // payment came in.
      if (a.anula.present() || esFavor(a)) continue;
      if (!anuladas.vacias() && anuladas.de(r.aptoId.value(), a.ts.value())) continue;
      const std::string mes = mesKey(fechaDePago(a));
      // A date that yields no month key contributes to no month.
      if (!mes.empty()) suma[mes] += a.monto.value();
    }
  }
  for (const MovFavor& m : favor) {
    if (m.tipo != FAVOR_SOBRANTE || anuladas.de(m.aptoId.value(), m.pagoTs.value())) continue;
    const std::string mes = mesKey(fechaDePago(m));
    if (!mes.empty()) suma[mes] += m.monto.value();
  }
  std::map<std::string, double> out;
  // Months whose rounded sum is zero are left out, so a missing key means nothing received.
  for (const auto& [mes, s] : suma)
    if (const double v = r2(s); v != 0) out.emplace(mes, v);
  return out;
}

// Works in two passes: the first picks the winning payment for each reference, the second totals
// just those payments.
Referencias::Referencias(const Recibos& recibos, const MovsFavor& favor) {
  const Anulaciones anuladas(recibos, favor);
  // The oldest payment carrying each reference: (apartment, ts).
  std::unordered_map<std::string, std::pair<double, double>> primero;
  const auto ver = [&](const std::string& ref, double apto, double ts) {
    std::string clave = claveReferencia(ref);
    // Skipping reversed payments frees their reference: if the payment at 100 was reversed, a
    // later one at 200 carrying the same reference takes it.
    if (clave.empty() || anuladas.de(apto, ts)) return;
    const auto [it, nuevo] = primero.try_emplace(std::move(clave), apto, ts);
    // Receipt order is not time order, so an older payment may turn up later and replace the
    // holder. On equal instants the first one seen stays.
    if (!nuevo && ts < it->second.second) it->second = {apto, ts};
  };
  for (const Recibo& r : recibos)
    for (const Abono& a : r.abonos)
      if (a.ref.present() && !a.anula.present() && !esFavor(a))
        ver(a.ref.value(), r.aptoId.value(), a.ts.value());
  for (const MovFavor& m : favor)
    if (m.tipo == FAVOR_SOBRANTE && m.ref.present())
      ver(m.ref.value(), m.aptoId.value(), m.pagoTs.value());
  if (primero.empty()) return;

  // Then each of those payments whole, as historialPagos takes it: its parts in receipt order
  // (a credit applied at an emission is another payment), and the surplus it left.
  struct Suma {
    PagoRegistrado pago;
    double partes = 0;
    double sobrante = 0;
    bool conPartes = false;
  };
  std::map<std::pair<double, double>, Suma> pagos;  // (apartment, ts)
  // One payment can hold several references, and they then share a single Suma.
  for (const auto& [clave, p] : primero) pagos.try_emplace(p);
  for (std::size_t i = 0; i < recibos.size(); ++i) {
    const Recibo& r = recibos[i];
    for (const Abono& a : r.abonos) {
      if (a.anula.present() || (esFavor(a) && a.origen.present())) continue;
      const auto it = pagos.find({r.aptoId.value(), a.ts.value()});
      if (it == pagos.end()) continue;
      Suma& s = it->second;
      // The flag means the details are already filled in, whether from a receipt part or from a
      // surplus movement below; later pieces only add amounts.
      if (!s.conPartes) {
        s.pago = {r.aptoId.value(), a.ts.value(), 0, a, {}};
        s.conPartes = true;
      }
      s.partes += a.monto.value();
      if (s.pago.recibos.empty() || s.pago.recibos.back() != i) s.pago.recibos.push_back(i);
    }
  }
  for (const MovFavor& m : favor) {
    if (m.tipo != FAVOR_SOBRANTE) continue;
    const auto it = pagos.find({m.aptoId.value(), m.pagoTs.value()});
    if (it == pagos.end()) continue;
    Suma& s = it->second;
    if (!s.conPartes) {
      s.pago = {m.aptoId.value(), m.pagoTs.value(), 0, abonoDeSobrante(m), {}};
      s.conPartes = true;
    }
    s.sobrante += m.monto;
  }
  for (auto& [clave, p] : primero) {
    const Suma& s = pagos.at(p);
    // Copied rather than moved, because another reference may point to the same Suma.
    PagoRegistrado pago = s.pago;
    // Rounds the surplus first and then the sum, in the same order as historialPagos, so both
    // report the same total for a payment.
    pago.total = r2(s.partes + r2(s.sobrante));
    m_porClave.emplace(clave, std::move(pago));
  }
}

// Normalises the text with the same claveReferencia used when building, so spellings that share a
// key match. The pointer is valid while this object lives.
const PagoRegistrado* Referencias::de(std::string_view ref) const {
  const std::string clave = claveReferencia(ref);
  if (clave.empty()) return nullptr;
  const auto it = m_porClave.find(clave);
  return it == m_porClave.end() ? nullptr : &it->second;
}

std::optional<PagoRegistrado> referenciaVigente(const Recibos& recibos, const MovsFavor& favor,
                                                std::string_view ref) {
  // Checked first to avoid walking all the records for a reference that cannot match.
  if (claveReferencia(ref).empty()) return std::nullopt;
  const Referencias refs(recibos, favor);
  // Returns a copy, since refs and the payment it owns end with this call.
  if (const PagoRegistrado* p = refs.de(ref)) return *p;
  return std::nullopt;
}

std::string resumenPago(const std::vector<Apto>& aptos, double aptoId, double dia, double total) {
  return nombreApto(aptos, aptoId) + ", " + fechaCorta(dia) + ", " + textoUsd(total);
}

double diaPagado(const PagoRegistrado& pago) {
  return fechaDePago(pago.detalle);
}

std::string avisoReferencia(const PagoRegistrado& pago, const std::vector<Apto>& aptos) {
  // The date shown is the day paid, taken from the details, not the registration instant in
  // pago.ts.
  return "Esa referencia ya está registrada: " +
         resumenPago(aptos, pago.aptoId, diaPagado(pago), pago.total);
}

}  // namespace ledger
