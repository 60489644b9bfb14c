#include "ledger/SaldoInicial.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "ledger/Dinero.h"
#include "ledger/Fechas.h"

namespace ledger {

namespace {

/** Local noon of the day `ms` falls on, `dias` days later; NaN for an unreadable instant. */
double mediodia(double ms, int dias = 0) {
  if (!instanteLegible(ms)) return std::nan("");
  const FechaLocal f = aLocal(ms);
  return desdeLocal(f.anio, f.mes, f.dia + dias, 12);
}

/** Where one apartment's opening balance is kept now. */
struct Actual {
  std::optional<std::size_t> recibo;   // position of its TIPO_INICIAL receipt
  std::optional<std::size_t> credito;  // position of its FAVOR_INICIAL movement
  double monto = 0;                    // the debt, or minus the credit
  bool usado = false;                  // a payment reached the receipt, or the credit was drawn on
};

/** Every apartment's opening balance as kept now, from one walk over each list. */
std::unordered_map<double, Actual> actuales(const Recibos& recibos, const MovsFavor& favor) {
  std::unordered_map<double, Actual> out;
  for (std::size_t i = 0; i < recibos.size(); ++i) {
    const Recibo& r = recibos[i];
    if (!esSaldoInicial(r)) continue;
    Actual& a = out[r.aptoId.value()];
    if (a.recibo) continue;  // the first one is the apartment's
    a.recibo = i;
    a.monto = r2(a.monto + r.monto.value());
    a.usado = a.usado || !r.abonos.empty();
  }
  // The carried credit, then whether anything drew on it (a movement naming it).
  std::unordered_map<double, double> pagoDe;  // aptoId → its carried credit's pagoTs
  for (std::size_t i = 0; i < favor.size(); ++i) {
    const MovFavor& m = favor[i];
    if (m.tipo != FAVOR_INICIAL) continue;
    Actual& a = out[m.aptoId.value()];
    if (a.credito) continue;
    a.credito = i;
    a.monto = r2(a.monto - m.monto.value());
    pagoDe[m.aptoId.value()] = m.pagoTs.value();
  }
  for (const MovFavor& m : favor) {
    if (m.tipo == FAVOR_INICIAL) continue;
    const auto p = pagoDe.find(m.aptoId.value());
    if (p != pagoDe.end() && p->second == m.pagoTs.value()) out[m.aptoId.value()].usado = true;
  }
  return out;
}

Actual actualDe(const Recibos& recibos, const MovsFavor& favor, double aptoId) {
  const auto todos = actuales(recibos, favor);
  const auto a = todos.find(aptoId);
  return a == todos.end() ? Actual{} : a->second;
}

}  // namespace

bool esSaldoInicial(const Recibo& r) {
  return r.tipo == TIPO_INICIAL;
}

std::string etiquetaSaldoInicial(double ts) {
  return "Saldo anterior al " + fechaCorta(ts);
}

double fechaSaldoInicialDefecto(const Recibos& recibos, double now) {
  std::optional<double> primera;
  for (const Recibo& r : recibos)
    if (r.tipo == "mensual" && instanteLegible(r.ts.value()) &&
        (!primera || r.ts.value() < *primera))
      primera = r.ts.value();
  return mediodia(primera.value_or(now), -1);
}

ResultadoSaldoInicial fijarSaldosIniciales(const Recibos& recibos, const MovsFavor& favor,
                                           const std::vector<SaldoInicial>& saldos, double fecha,
                                           double T) {
  ResultadoSaldoInicial res{recibos, favor, false, false, std::nullopt};
  const double dia = mediodia(fecha);
  if (!instanteLegible(T) || !instanteLegible(dia) || fecha > T) {
    res.error = "La fecha del saldo anterior no es válida: no puede ser posterior a hoy.";
    return res;
  }
  // Dated that day, never later than now (noon of today may still be ahead).
  const double ts = std::min(dia, T);
  const FechaLocal local = aLocal(ts);
  const std::string mes = claveMes(numeroMes(local.anio, local.mes));

  const auto ahora = actuales(recibos, favor);
  std::unordered_set<double> vistos;
  std::unordered_set<double> ids;
  for (const Recibo& r : recibos) ids.insert(r.id.value());
  std::vector<Recibo> nuevos;
  std::unordered_map<std::size_t, double> editados;  // receipt position → new amount
  std::unordered_set<std::size_t> sinRecibo;         // receipt positions taken out
  std::unordered_map<std::size_t, double> creditos;  // movement position → new credit
  std::unordered_set<std::size_t> sinCredito;        // movement positions taken out
  std::vector<MovFavor> creditosNuevos;
  double id = std::floor(T);
  for (const SaldoInicial& s : saldos) {
    if (!std::isfinite(s.monto) || !(std::fabs(s.monto) < SALDO_INICIAL_MAXIMO)) {
      res.error = "Un saldo anterior no es un número válido.";
      return res;
    }
    if (!vistos.insert(s.aptoId).second) {
      res.error = "Un apartamento aparece dos veces en los saldos anteriores.";
      return res;
    }
    const double monto = r2(s.monto);
    const auto hallado = ahora.find(s.aptoId);
    const Actual a = hallado == ahora.end() ? Actual{} : hallado->second;
    if (a.monto == monto && (a.recibo || a.credito || monto == 0)) continue;  // as it is
    if (a.usado) {
      res.error =
          "El saldo anterior de un apartamento ya tiene pagos o su saldo a favor ya se usó: no "
          "se puede cambiar.";
      return res;
    }
    if (monto > 0) {
      if (a.recibo) {
        editados[*a.recibo] = monto;
      } else {
        while (ids.count(id)) ++id;
        ids.insert(id);
        Recibo r;
        r.id = id;
        r.tipo = std::string(TIPO_INICIAL);
        r.mes = mes;
        r.aptoId = s.aptoId;
        r.monto = monto;
        r.conAbonos = true;
        r.ts = ts;
        nuevos.push_back(std::move(r));
      }
    } else if (a.recibo) {
      sinRecibo.insert(*a.recibo);
    }
    if (monto < 0) {
      if (a.credito) {
        creditos[*a.credito] = -monto;
      } else {
        MovFavor m;
        m.aptoId = s.aptoId;
        m.tipo = std::string(FAVOR_INICIAL);
        m.monto = -monto;
        m.ts = T;
        m.pagoTs = T;
        creditosNuevos.push_back(std::move(m));
      }
    } else if (a.credito) {
      sinCredito.insert(*a.credito);
    }
  }

  if (!nuevos.empty() || !editados.empty() || !sinRecibo.empty()) {
    // The new receipts go first: they are older than anything emitted, and payments walk the
    // list in its order.
    Recibos out;
    out.reserve(recibos.size() + nuevos.size());
    for (Recibo& r : nuevos) out.push_back(std::move(r));
    for (std::size_t i = 0; i < recibos.size(); ++i) {
      if (sinRecibo.count(i)) continue;
      if (const auto e = editados.find(i); e != editados.end()) {
        Recibo r = recibos[i];
        r.monto = e->second;
        r.ts = ts;
        r.mes = mes;
        out.push_back(std::move(r));
      } else {
        out.push_back(recibos[i]);
      }
    }
    res.recibos = std::move(out);
    res.recibosCambiados = true;
  }
  if (!creditos.empty() || !sinCredito.empty() || !creditosNuevos.empty()) {
    MovsFavor out;
    for (std::size_t i = 0; i < favor.size(); ++i) {
      if (sinCredito.count(i)) continue;
      MovFavor m = favor[i];
      if (const auto c = creditos.find(i); c != creditos.end()) m.monto = c->second;
      out.push_back(std::move(m));
    }
    for (MovFavor& m : creditosNuevos) out.push_back(std::move(m));
    res.favor = std::move(out);
    res.favorCambiado = true;
  }
  return res;
}

std::unordered_map<double, EstadoSaldoInicial> saldosIniciales(const Recibos& recibos,
                                                               const MovsFavor& favor) {
  std::unordered_map<double, EstadoSaldoInicial> out;
  for (const auto& [id, a] : actuales(recibos, favor)) out[id] = {a.monto, !a.usado};
  return out;
}

double saldoInicialDe(const Recibos& recibos, const MovsFavor& favor, double aptoId) {
  return actualDe(recibos, favor, aptoId).monto;
}

bool saldoInicialEditable(const Recibos& recibos, const MovsFavor& favor, double aptoId) {
  return !actualDe(recibos, favor, aptoId).usado;
}

}  // namespace ledger
