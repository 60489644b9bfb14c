#include "ledger/Saldos.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "ledger/Dinero.h"
#include "ledger/Fechas.h"
#include "ledger/Historial.h"
#include "ledger/Json.h"
#include "ledger/Pagos.h"

namespace ledger {

namespace {

constexpr double kInfinito = std::numeric_limits<double>::infinity();

/** Extraordinary charges and opening balances have no due date: never overdue nor surcharged. */
bool sinVencimiento(const Recibo& r) {
  return r.tipo == "extra" || r.tipo == TIPO_INICIAL;
}

// Year and month of a month key as numbers; false when either is missing, 0 or not a number.
bool anioMes(std::string_view mes, double& y, double& m) {
  const auto guion = mes.find('-');
  if (guion == std::string_view::npos) return false;
  std::string_view resto = mes.substr(guion + 1);
  if (auto otro = resto.find('-'); otro != std::string_view::npos) resto = resto.substr(0, otro);
  y = jsToNumber(mes.substr(0, guion));
  m = jsToNumber(resto);
  return std::isfinite(y) && std::isfinite(m) && y != 0 && m != 0;
}

// 23:59:59.999 local time of the due day in the month after the receipt's month; +infinity
// when that is not a readable instant ("2147483647-12", "275760-08").
double venceDeMes(std::string_view mes, int dia) {
  double y = 0;
  double m = 0;
  if (!anioMes(mes, y, m)) return kInfinito;
  double anio = std::trunc(y);
  if (anio >= 0 && anio <= 99) anio += 1900;  // two-digit years are of the 1900s, as in dates
  // The stored month is 1-based; the month after it is the next calendar month.
  const double siguiente = std::trunc(m) + 1;
  // A year or month this far is no date at all (and kept within an int).
  constexpr double kLejos = 1e9;
  if (!(std::fabs(anio) < kLejos && std::fabs(siguiente) < kLejos)) return kInfinito;
  const double v =
      desdeLocal(static_cast<int>(anio), static_cast<int>(siguiente), dia, 23, 59, 59, 999);
  return instanteLegible(v) ? v : kInfinito;
}

int diaDe(const Cfg* cfg) {
  return cfg ? cfg->diaVenceValor() : 15;
}

// Months between the local calendar months of two instants, at least 1.
int mesesEntre(const FechaLocal& ahora, const FechaLocal& vence) {
  const int d = (ahora.anio - vence.anio) * 12 + (ahora.mes - vence.mes);
  return std::max(d, 1);
}

// Past a due instant: now and the due instant are both readable and now is later. A due
// instant of +infinity (none) and a clock that is not readable make nothing late.
bool pasado(double now, double vence) {
  return std::isfinite(vence) && instanteLegible(now) && now > vence;
}

double recargoCon(double saldo, const Cfg* cfg, int meses) {
  if (saldo <= 0 || meses <= 0) return 0;
  return r2(saldo * cfg->moraPctValor() / 100 * meses);
}

bool moraActiva(const Cfg* cfg) {
  return cfg && static_cast<bool>(cfg->moraActiva);
}

}  // namespace

double abonadoR(const Recibo& r) {
  double s = 0;
  for (const auto& a : r.abonos) s += a.monto;
  return s;
}

double saldoR(const Recibo& r) {
  return std::max(0.0, r2(r.monto - abonadoR(r)));
}

double deudaApto(const Recibos& recibos, double aptoId) {
  double s = 0;
  for (const auto& r : recibos)
    if (r.aptoId == aptoId) s += saldoR(r);
  return r2(s);
}

std::vector<std::size_t> recibosPendIdx(const Recibos& recibos, double aptoId) {
  std::vector<std::size_t> idx;
  for (std::size_t i = 0; i < recibos.size(); ++i)
    if (recibos[i].aptoId == aptoId && saldoR(recibos[i]) > 0) idx.push_back(i);
  std::stable_sort(idx.begin(), idx.end(), [&](std::size_t a, std::size_t b) {
    return recibos[a].ts.value() < recibos[b].ts.value();
  });
  return idx;
}

Recibos recibosPend(const Recibos& recibos, double aptoId) {
  Recibos out;
  for (std::size_t i : recibosPendIdx(recibos, aptoId)) out.push_back(recibos[i]);
  return out;
}

double venceTs(const Recibo& r, const Cfg* cfg) {
  if (r.venceBase.present() && r.venceBase.value() != 0) {
    const double v = r.venceBase;
    return instanteLegible(v) ? v : kInfinito;
  }
  return venceDeMes(r.mes.value(), diaDe(cfg));
}

int mesesVencido(const Recibo& r, const Cfg* cfg, double now) {
  const double v = venceTs(r, cfg);
  if (!pasado(now, v)) return 0;
  return mesesEntre(aLocal(now), aLocal(v));
}

double recargo(const Recibo& r, const Cfg* cfg, double now) {
  if (!moraActiva(cfg) || sinVencimiento(r)) return 0;
  const double s = saldoR(r);
  if (s <= 0) return 0;
  return recargoCon(s, cfg, mesesVencido(r, cfg, now));
}

bool vencidoR(const Recibo& r, const Cfg* cfg, double now) {
  if (sinVencimiento(r)) return false;
  if (saldoR(r) <= 0) return false;
  return pasado(now, venceTs(r, cfg));
}

double saldoTot(const Recibo& r, const Cfg* cfg, double now) {
  return r2(saldoR(r) + recargo(r, cfg, now));
}

double deudaAptoTot(const Recibos& recibos, double aptoId, const Cfg* cfg, double now) {
  double s = 0;
  for (const auto& r : recibos)
    if (r.aptoId == aptoId) s += saldoR(r) + recargo(r, cfg, now);
  return r2(s);
}

std::vector<PagoApto> pagosDeApto(const Recibos& recibos, double aptoId) {
  std::vector<PagoApto> out;
  for (std::size_t i = 0; i < recibos.size(); ++i) {
    if (recibos[i].aptoId != aptoId) continue;
    for (const auto& a : recibos[i].abonos) out.push_back({a, i});
  }
  std::stable_sort(out.begin(), out.end(), [](const PagoApto& a, const PagoApto& b) {
    return a.abono.ts.value() > b.abono.ts.value();
  });
  return out;
}

double fechaDePago(const Abono& a) {
  return a.fechaPago.present() ? a.fechaPago.value() : a.ts.value();
}

double fechaDePago(const MovFavor& m) {
  return m.fechaPago.present() ? m.fechaPago.value() : m.pagoTs.value();
}

namespace {

/** Every payment of the receipts that `incluir` takes, in order of first appearance. */
template <class Incluir>
std::vector<PagoRegistrado> agrupar(const Recibos& recibos, Incluir incluir) {
  std::vector<PagoRegistrado> out;
  // (apartment, ts) → position in `out`; a payment's parts can lie far apart in the list.
  std::map<std::pair<double, double>, std::size_t> visto;
  std::vector<double> sumas;
  for (std::size_t i = 0; i < recibos.size(); ++i) {
    const Recibo& r = recibos[i];
    for (const Abono& a : r.abonos) {
      if (!incluir(r, a)) continue;
      const auto clave = std::make_pair(r.aptoId.value(), a.ts.value());
      auto [it, nuevo] = visto.try_emplace(clave, out.size());
      if (nuevo) {
        out.push_back({r.aptoId.value(), a.ts.value(), 0, a, {}});
        sumas.push_back(0);
      }
      sumas[it->second] += a.monto.value();
      auto& pos = out[it->second].recibos;
      if (pos.empty() || pos.back() != i) pos.push_back(i);
    }
  }
  for (std::size_t k = 0; k < out.size(); ++k) out[k].total = r2(sumas[k]);
  return out;
}

}  // namespace

std::vector<PagoRegistrado> pagosRegistrados(const Recibos& recibos, double aptoId) {
  auto out = agrupar(recibos, [aptoId](const Recibo& r, const Abono& a) {
    return r.aptoId == aptoId && !a.anula.present();
  });
  std::stable_sort(out.begin(), out.end(),
                   [](const PagoRegistrado& a, const PagoRegistrado& b) { return a.ts > b.ts; });
  return out;
}

std::optional<PagoRegistrado> referenciaRegistrada(const Recibos& recibos, std::string_view ref) {
  if (claveReferencia(ref).empty()) return std::nullopt;
  auto pagos = agrupar(recibos, [ref](const Recibo&, const Abono& a) {
    return a.ref.present() && mismaReferencia(a.ref.value(), ref) && !a.anula.present();
  });
  if (pagos.empty()) return std::nullopt;
  return *std::min_element(
      pagos.begin(), pagos.end(),
      [](const PagoRegistrado& a, const PagoRegistrado& b) { return a.ts < b.ts; });
}

bool tieneParcial(const Recibos& recibos, double aptoId) {
  for (const auto& r : recibos)
    if (r.aptoId == aptoId && abonadoR(r) > 0 && saldoR(r) > 0) return true;
  return false;
}

std::vector<EstadoApto> estadoEdificio(const Recibos& recibos, const std::vector<Apto>& aptos,
                                       const Cfg* cfg, double now) {
  // Figures are gathered at the first apartment with each id; apartments sharing an id share
  // them.
  std::unordered_map<double, std::size_t> primeroDe;  // id → first apartment with it
  primeroDe.reserve(aptos.size() * 2);
  std::vector<std::size_t> slotApto(aptos.size());
  for (std::size_t i = 0; i < aptos.size(); ++i)
    slotApto[i] = primeroDe.emplace(aptos[i].id.value(), i).first->second;

  struct Acum {
    double deuda = 0;
    double deudaTot = 0;
    EstadoApto e;
  };
  std::vector<Acum> acum(aptos.size());

  // Due dates depend only on the month (and the configured day) unless a surcharge was
  // capitalised, so each month's due instant and its local calendar month are worked out once.
  struct Vence {
    double ts;
    FechaLocal local;
  };
  std::unordered_map<std::string_view, Vence> vencePorMes;
  const int dia = diaDe(cfg);
  const bool mora = moraActiva(cfg);
  const FechaLocal ahora = aLocal(now);
  // The receipts of one emission sit together, so the last month looked up is usually the one.
  std::string_view ultimoMes;
  const Vence* ultimoVence = nullptr;
  auto venceDe = [&](const Recibo& r) -> Vence {
    if (r.venceBase.present() && r.venceBase.value() != 0) {
      const double v = venceTs(r, cfg);
      return {v, std::isinf(v) ? FechaLocal{} : aLocal(v)};
    }
    const std::string& mes = r.mes;
    if (ultimoVence && mes == ultimoMes) return *ultimoVence;
    auto it = vencePorMes.find(mes);
    if (it == vencePorMes.end()) {
      const double v = venceDeMes(mes, dia);
      it = vencePorMes.emplace(mes, Vence{v, std::isinf(v) ? FechaLocal{} : aLocal(v)}).first;
    }
    ultimoMes = it->first;
    ultimoVence = &it->second;
    return it->second;
  };

  if (aptos.empty()) return {};
  // An emission's receipts follow the apartment list, so the next receipt is usually the
  // next apartment's: that guess is checked before the index is asked.
  std::size_t siguiente = 0;
  for (auto ir = recibos.begin(); ir != recibos.end(); ++ir) {
    const Recibo& r = *ir;
    const double id = r.aptoId.value();
    std::size_t iApto;
    if (siguiente < aptos.size() && aptos[siguiente].id.value() == id) {
      iApto = siguiente;
    } else {
      auto it = primeroDe.find(id);
      if (it == primeroDe.end()) continue;
      iApto = it->second;
    }
    siguiente = iApto + 1;
    Acum& a = acum[slotApto[iApto]];
    const double pagado = abonadoR(r);
    const double s = std::max(0.0, r2(r.monto - pagado));
    double rec = 0;
    bool vencido = false;
    if (s > 0 && !sinVencimiento(r)) {
      const Vence v = venceDe(r);
      vencido = pasado(now, v.ts);
      if (mora && vencido) rec = recargoCon(s, cfg, mesesEntre(ahora, v.local));
    }
    a.deuda += s;
    a.deudaTot += s + rec;
    if (vencido) a.e.vencido = true;
    if (s > 0) {
      ++a.e.pendientes;
      if (pagado > 0) a.e.parcial = true;
    }
  }

  std::vector<EstadoApto> out;
  out.reserve(aptos.size());
  for (std::size_t i = 0; i < aptos.size(); ++i) {
    Acum& a = acum[slotApto[i]];
    EstadoApto e = a.e;
    e.deuda = r2(a.deuda);
    e.deudaTot = r2(a.deudaTot);
    out.push_back(std::move(e));
  }
  return out;
}

TotalAdeudado totalAdeudado(std::span<const EstadoApto> estado, bool conRecargos) {
  TotalAdeudado t;
  double suma = 0;
  for (const auto& e : estado) {
    const double d = conRecargos ? e.deudaTot : e.deuda;
    suma += d;
    if (d > 0) ++t.aptos;
  }
  t.total = r2(suma);
  return t;
}

std::vector<std::size_t> porDeudaMayor(std::span<const EstadoApto> estado, bool soloDeudores) {
  std::vector<std::size_t> orden;
  orden.reserve(estado.size());
  for (std::size_t i = 0; i < estado.size(); ++i)
    if (!soloDeudores || estado[i].deuda > 0) orden.push_back(i);
  std::stable_sort(orden.begin(), orden.end(),
                   [&](std::size_t a, std::size_t b) { return estado[a].deuda > estado[b].deuda; });
  return orden;
}

}  // namespace ledger
