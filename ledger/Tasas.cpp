#include "ledger/Tasas.h"

#include <algorithm>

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
    out.push_back({tasa->asNumber(), desde->asNumber()});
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
    out += '}';
  }
  out += ']';
  return out;
}

HistorialTasas anotarTasa(HistorialTasas h, double actual, double nueva, double T) {
  if (!tasaValida(nueva) || nueva == actual || !instanteLegible(T)) return h;
  if (h.empty()) {
    if (tasaValida(actual)) h.push_back({actual, 0});
  } else if (tasaValida(actual)) {
    // The screens converted at the current rate since the last change, even when the history
    // came from elsewhere (a copy of another PC) with another last rate: keep what was used.
    h.back().tasa = actual;
  }
  h.push_back({nueva, T});
  return h;
}

TasasPorDia::TasasPorDia(const HistorialTasas& h, double actual) : m_orden(h), m_actual(actual) {
  std::stable_sort(m_orden.begin(), m_orden.end(),
                   [](const TasaBcv& a, const TasaBcv& b) { return a.desde < b.desde; });
  if (!m_orden.empty()) m_orden.back().tasa = actual;
}

namespace {

/** The first instant of the local day after the one of `dia`. */
double finDelDia(double dia) {
  const FechaLocal f = aLocal(dia);
  return desdeLocal(f.anio, f.mes, f.dia + 1);
}

/** "9:05": the local hour without a leading zero, and the minutes. */
std::string horaSinCero(double ts) {
  const std::string h = horaCorta(ts);
  return h.size() == 5 && h[0] == '0' ? h.substr(1) : h;
}

}  // namespace

double TasasPorDia::en(double dia) const {
  if (m_orden.size() < 2 || !instanteLegible(dia)) return m_actual;
  const double fin = finDelDia(dia);
  // The last rate set before the day ended; before the first one, the oldest known.
  const auto it = std::lower_bound(m_orden.begin(), m_orden.end(), fin,
                                   [](const TasaBcv& t, double x) { return t.desde < x; });
  return it == m_orden.begin() ? m_orden.front().tasa : std::prev(it)->tasa;
}

bool TasasPorDia::esActual(double dia) const {
  if (m_orden.size() < 2 || !instanteLegible(dia)) return true;
  const double fin = finDelDia(dia);
  return m_orden.back().desde < fin;
}

std::vector<std::string> lineasHistorialTasas(const HistorialTasas& h, double actual,
                                              std::size_t maximo) {
  if (h.size() < 2) return {};
  const TasasPorDia tasas(h, actual);
  const HistorialTasas& orden = tasas.orden();
  const auto cuando = [](double ts) { return fechaCorta(ts) + " " + horaSinCero(ts); };
  std::vector<std::string> out;
  for (std::size_t k = orden.size(); k-- > 0;) {
    if (out.size() == maximo) {
      out.push_back("y " + std::to_string(k + 1) +
                    (k == 0 ? " tasa anterior" : " tasas anteriores"));
      break;
    }
    const TasaBcv& t = orden[k];
    std::string linea = textoBs(t.tasa) + " · ";
    if (k + 1 == orden.size())
      linea += "vigente desde " + cuando(t.desde);
    else if (t.desde == 0)
      linea += "hasta el " + fechaCorta(orden[k + 1].desde);
    else
      linea += "del " + cuando(t.desde) + " al " + fechaCorta(orden[k + 1].desde);
    out.push_back(std::move(linea));
  }
  return out;
}

}  // namespace ledger
