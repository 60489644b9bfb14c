#include "ledger/Tasas.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "ledger/Dinero.h"
#include "ledger/Fechas.h"
#include "ledger/Json.h"

namespace ledger {

std::optional<HistorialTasas> leerHistorialTasas(std::string_view json) {
  const std::optional<Json> j = parseJson(json);
  if (!j || !j->isArray()) return std::nullopt;
  HistorialTasas out;
  for (const Json& e : j->asArray()) {
    if (!e.isObject()) continue;
    const Json* tasa = e.find("tasa");
    const Json* desde = e.find("desde");
    if (!tasa || !tasa->isNumber() || !desde || !desde->isNumber()) continue;
    if (!tasaValida(tasa->asNumber()) || !instanteLegible(desde->asNumber())) continue;
    TasaBcv t{tasa->asNumber(), desde->asNumber(), std::nullopt};
    if (const Json* dia = e.find("dia")) {
      // A day that cannot be read would turn a past day's rate into a change of the current
      // one: the entry is left out instead.
      if (!dia->isNumber() || !instanteLegible(dia->asNumber()) || dia->asNumber() <= 0) continue;
      t.dia = dia->asNumber();
    }
    out.push_back(t);
  }
  return out;
}

std::string escribirHistorialTasas(const HistorialTasas& h) {
  std::string out = "[";
  for (std::size_t i = 0; i < h.size(); ++i) {
    if (i) out += ',';
    out += R"({"tasa":)";
    appendJsonNumber(out, h[i].tasa);
    out += R"(,"desde":)";
    appendJsonNumber(out, h[i].desde);
    if (h[i].dia) {
      out += R"(,"dia":)";
      appendJsonNumber(out, *h[i].dia);
    }
    out += '}';
  }
  out += ']';
  return out;
}

namespace {

/** The first instant of the local day of `dia`. */
double inicioDelDia(double dia) {
  const FechaLocal f = aLocal(dia);
  return desdeLocal(f.anio, f.mes, f.dia);
}

/** The first instant of the local day after the one of `dia`. */
double finDelDia(double dia) {
  const FechaLocal f = aLocal(dia);
  return desdeLocal(f.anio, f.mes, f.dia + 1);
}

/** The last change of the current rate in the stored order (past days' rates left out). */
TasaBcv* ultimoCambio(HistorialTasas& h) {
  for (auto it = h.rbegin(); it != h.rend(); ++it)
    if (!it->dia) return &*it;
  return nullptr;
}

}  // namespace

HistorialTasas anotarTasa(HistorialTasas h, double actual, double nueva, double T) {
  if (!tasaValida(nueva) || nueva == actual || !instanteLegible(T)) return h;
  if (TasaBcv* ultimo = ultimoCambio(h)) {
    // The screens converted at the current rate since the last change, even when the history
    // came from elsewhere (a copy of another PC) with another last rate: keep what was used.
    if (tasaValida(actual)) ultimo->tasa = actual;
  } else if (tasaValida(actual)) {
    h.push_back({actual, 0, std::nullopt});
  }
  h.push_back({nueva, T, std::nullopt});
  return h;
}

HistorialTasas anotarTasaDelDia(HistorialTasas h, double dia, double tasa, double T) {
  if (!tasaValida(tasa) || !instanteLegible(dia) || !instanteLegible(T) || dia <= 0) return h;
  h.push_back({tasa, T, inicioDelDia(dia)});
  return h;
}

TasasPorDia::TasasPorDia(const HistorialTasas& h, double actual) : m_actual(actual) {
  for (const TasaBcv& t : h) (t.dia ? m_dias : m_orden).push_back(t);
  std::stable_sort(m_orden.begin(), m_orden.end(),
                   [](const TasaBcv& a, const TasaBcv& b) { return a.desde < b.desde; });
  std::stable_sort(m_dias.begin(), m_dias.end(), [](const TasaBcv& a, const TasaBcv& b) {
    return *a.dia != *b.dia ? *a.dia < *b.dia : a.desde < b.desde;
  });
  if (!m_orden.empty()) m_orden.back().tasa = actual;
}

std::optional<double> TasasPorDia::conocida(double dia) const {
  if (!instanteLegible(dia)) return std::nullopt;
  const double inicio = inicioDelDia(dia);
  // The rate typed for that very day: the last one typed.
  const auto d = std::upper_bound(m_dias.begin(), m_dias.end(), inicio,
                                  [](double x, const TasaBcv& t) { return x < *t.dia; });
  if (d != m_dias.begin() && *std::prev(d)->dia == inicio) return std::prev(d)->tasa;
  // The last change made before the day ended, when the board made it (not the kept one).
  const double fin = finDelDia(dia);
  const auto it = std::lower_bound(m_orden.begin(), m_orden.end(), fin,
                                   [](const TasaBcv& t, double x) { return t.desde < x; });
  if (it == m_orden.begin() || std::prev(it)->desde <= 0) return std::nullopt;
  return std::prev(it)->tasa;
}

double TasasPorDia::en(double dia) const {
  if (const auto t = conocida(dia)) return *t;
  if (m_orden.size() < 2) return m_actual;
  return m_orden.front().tasa;
}

bool TasasPorDia::esActual(double dia) const {
  if (!instanteLegible(dia)) return true;
  const double inicio = inicioDelDia(dia);
  for (const TasaBcv& t : m_dias)
    if (*t.dia == inicio) return false;
  if (m_orden.size() < 2) return true;
  return m_orden.back().desde < finDelDia(dia);
}

TasaDeDia TasasPorDia::cercana(double dia) const {
  // Every known rate with the day it speaks for; the current one from its change on.
  std::optional<TasaDeDia> mejor;
  double distancia = 0;
  const auto mirar = [&](double tasa, double desde) {
    const double d = std::fabs(desde - dia);
    if (!mejor || d <= distancia) {  // on a tie, the one set last
      mejor = TasaDeDia{tasa, inicioDelDia(desde)};
      distancia = d;
    }
  };
  for (const TasaBcv& t : m_orden)
    if (t.desde > 0) mirar(t.tasa, t.desde);
  for (const TasaBcv& t : m_dias) mirar(t.tasa, *t.dia);
  return mejor ? *mejor : TasaDeDia{m_actual, 0};
}

std::string textoTasa(double tasa, std::optional<double> dia) {
  if (!dia) return "tasa BCV " + fmt(tasa);
  return "tasa " + fmt(tasa) + " del " + fechaCorta(*dia);
}

std::vector<std::string> lineasHistorialTasas(const HistorialTasas& h, double actual,
                                              std::size_t maximo) {
  if (h.size() < 2 && (h.empty() || !h.front().dia)) return {};
  const TasasPorDia tasas(h, actual);
  const HistorialTasas& orden = tasas.orden();
  const auto cuando = [](double ts) { return fechaCorta(ts) + " " + horaCorta(ts); };
  // Each line with the instant it speaks from, newest first: the changes of the current rate
  // from when they were made, a past day's rate from its day.
  std::vector<std::pair<double, std::string>> lineas;
  for (std::size_t k = 0; k < orden.size(); ++k) {
    const TasaBcv& t = orden[k];
    std::string linea = textoBs(t.tasa) + " · ";
    if (orden.size() == 1 && t.desde <= 0) continue;
    if (k + 1 == orden.size())
      linea += "vigente desde " + cuando(t.desde);
    else if (t.desde <= 0)
      linea += "hasta el " + fechaCorta(orden[k + 1].desde);
    else
      linea += "del " + cuando(t.desde) + " al " + fechaCorta(orden[k + 1].desde);
    lineas.emplace_back(t.desde, std::move(linea));
  }
  // Newest typed first within one day.
  for (const TasaBcv& t : std::vector<TasaBcv>(tasas.dias().rbegin(), tasas.dias().rend()))
    lineas.emplace_back(*t.dia, textoBs(t.tasa) + " · del día " + fechaCorta(*t.dia) +
                                    " (anotada el " + cuando(t.desde) + ")");
  std::stable_sort(lineas.begin(), lineas.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<std::string> out;
  for (std::size_t k = 0; k < lineas.size(); ++k) {
    if (out.size() == maximo) {
      const std::size_t resto = lineas.size() - k;
      out.push_back("y " + std::to_string(resto) +
                    (resto == 1 ? " tasa anterior" : " tasas anteriores"));
      break;
    }
    out.push_back(std::move(lineas[k].second));
  }
  return out;
}

}  // namespace ledger
