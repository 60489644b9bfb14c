/*
 * Turns the figures already computed in Figuras into drawable geometry: bars for the monthly cash
 * flow and result, and a line with its filled area for the daily collections. Each builder picks a
 * fixed Marco, finds the largest amount, derives the scale from it, and then places grid lines,
 * shapes and labels on that same scale. The y coordinate grows downward, so amounts are subtracted
 * from the plot's base. Nothing is kept between calls.
 */
#include "domain/figures/Graficos.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "domain/figures/internal/Numeros.h"
#include "ledger/Dinero.h"

namespace tarvo::figuras {

using internal::acotar;

namespace {

/** A chart's coordinate space and the insets of its plot. */
struct Marco {
  // The plot is what the insets leave: for kFlujo, 1000 − 46 − 12 = 942 wide and 280 − 14 − 28 =
  // 238 high, with its base at y = 252.
  double ancho, alto, izq, der, arriba, abajo;
  [[nodiscard]] double pw() const { return ancho - izq - der; }
  [[nodiscard]] double ph() const { return alto - arriba - abajo; }
  [[nodiscard]] double base() const { return alto - abajo; }
};

constexpr Marco kFlujo{1000, 280, 46, 12, 14, 28};
constexpr Marco kResultado{760, 250, 46, 12, 18, 28};
constexpr Marco kDiario{560, 210, 36, 10, 12, 22};

constexpr double kRotuloEjeX = 38;        // value labels of the bar charts end here
constexpr double kRotuloEjeXDiario = 29;  // and of the daily chart
constexpr double kRotuloBajo = 3;         // a value label sits this far under its line
// Month names sit in the band under the plot, 252 to 280 here and 222 to 250 for the result chart;
// they are absolute, so they must move if alto or abajo changes.
constexpr double kMesFlujoY = 271;
constexpr double kMesResultadoY = 241;
constexpr double kSobreUltimo = 7;

/** "$" and a figure, appended in that order (GCC 12 takes "$" + a temporary for an overlap). */
std::string dolares(std::string_view cifra) {
  std::string s;
  s.reserve(1 + cifra.size());
  s += '$';
  s += cifra;
  return s;
}

// n grid lines evenly up the plot, valued by `valor(i)`.
std::vector<LineaGuia> guias(const Marco& m, int lineas, double rotuloX, auto valor) {
  std::vector<LineaGuia> g;
  // Five lines enclose four intervals, so `valor` must divide by lineas − 1 as well, or the labels
  // stop matching their heights. At least two lines are needed to avoid dividing by 0.
  const int partes = lineas - 1;
  for (int i = 0; i < lineas; ++i) {
    const double y = m.base() - m.ph() * i / partes;
    const double v = valor(i);
    g.push_back(
        {m.izq, m.ancho - m.der, y, v, Rotulo{rotuloX, y + kRotuloBajo, km(v), Ancla::fin}});
  }
  return g;
}

}  // namespace

std::string km(double n) {
  // Rounding comes before the choice of form, so 999.6 becomes "$1k" and not "$1000"; 1234 gives
  // "$1.2k".
  double r = ledger::redondearMitadArriba(acotar(n));
  if (r == 0) r = 0;  // no "-0"
  if (r >= 1000) {
    const double miles = r / 1000;
    std::string s = dolares(std::fmod(r, 1000) == 0 ? numeroPlano(miles) : unDecimal(miles));
    s += 'k';
    return s;
  }
  return dolares(numeroPlano(r));
}

GraficoBarras graficoFlujo(const Figuras& f) {
  const Marco& m = kFlujo;
  GraficoBarras g;
  g.ancho = m.ancho;
  g.alto = m.alto;
  g.nombre = "Flujo de caja mensual";
  double mayor = 0;
  for (const auto& mes : f.meses) mayor = std::max({mayor, mes.entro, mes.salio});
  // The floor of 1 keeps the divisor in `alto` above 0 when no money moved. The 12% of headroom
  // keeps the tallest bar below the top line: a largest amount of 1000 gives a scale of 1120.
  g.mx = acotar(std::max(1.0, mayor) * 1.12);
  g.mn = 0;
  g.ceroY = m.base();
  // A negative amount (possible only in damaged records) draws as nothing collected or spent.
  auto alto = [&](double v) { return std::max(0.0, v) / g.mx * m.ph(); };
  g.guias = guias(m, 5, kRotuloEjeX, [&](int i) { return g.mx * i / 4; });
  const double n = static_cast<double>(f.meses.size());
  const double gw = m.pw() / n;
  // Bars narrow as the window grows: 6 months give slots of 157 and bars of 24, 12 months slots of
  // 78.5 and bars of 23.55. The pair stands 3 units either side of the slot's centre.
  const double bw = std::min(24.0, 0.3 * gw);
  for (std::size_t i = 0; i < f.meses.size(); ++i) {
    const MesReporte& mes = f.meses[i];
    const double cx = m.izq + gw * static_cast<double>(i) + gw / 2;
    const double he = alto(mes.entro);
    const double hs = alto(mes.salio);
    g.barras.push_back({cx - bw - 3, m.base() - he, bw, std::max(ALTO_MINIMO, he), 4,
                        std::string(TOKEN_VERDE), 1,
                        mes.label + " · Recaudado $" + ledger::fmt(mes.entro)});
    g.barras.push_back({cx + 3, m.base() - hs, bw, std::max(ALTO_MINIMO, hs), 4, std::string(ROJO),
                        1, mes.label + " · Gastos $" + ledger::fmt(mes.salio)});
    g.meses.push_back({cx, kMesFlujoY, mes.label, Ancla::medio});
  }
  return g;
}

GraficoBarras graficoResultado(const Figuras& f) {
  const Marco& m = kResultado;
  GraficoBarras g;
  g.ancho = m.ancho;
  g.alto = m.alto;
  g.nombre = "Resultado mensual";
  // Starting from 1 and 0 keeps the zero line inside the scale and the span at 1 or more, even
  // when all results are losses or there are none.
  double mayor = 1;
  double menor = 0;
  for (const auto& mes : f.meses) {
    mayor = std::max(mayor, mes.resultado);
    menor = std::min(menor, mes.resultado);
  }
  g.mx = mayor;
  g.mn = menor;
  // (v − mn) ÷ span, in halves so that no difference of two amounts overflows.
  const double mitadSpan = mayor / 2 - menor / 2;
  auto y = [&](double v) { return m.base() - (v / 2 - menor / 2) / mitadSpan * m.ph(); };
  // With results from −100 to 300, zero lies a quarter of the way up: 222 − 50 / 200 × 204 = 171.
  g.ceroY = y(0);
  const double span = acotar(mayor - menor);
  g.guias = guias(m, 5, kRotuloEjeX, [&](int i) { return acotar(menor + span * i / 4); });
  const double n = static_cast<double>(f.meses.size());
  const double gw = m.pw() / n;
  const double bw = std::min(32.0, 0.5 * gw);
  for (std::size_t i = 0; i < f.meses.size(); ++i) {
    const MesReporte& mes = f.meses[i];
    const double v = mes.resultado;
    const double cx = m.izq + gw * static_cast<double>(i) + gw / 2;
    const double h = std::max(ALTO_MINIMO, std::fabs(y(v) - g.ceroY));
    const bool ultimo = i + 1 == f.meses.size();
    // A result of 0 or more rises from the zero line; a loss hangs from it.
    const double top = v >= 0 ? g.ceroY - h : g.ceroY;
    g.barras.push_back({cx - bw / 2, top, bw, h, 4, std::string(v >= 0 ? TOKEN_VERDE : ROJO),
                        ultimo ? 1.0 : 0.6, mes.label + " · Resultado $" + ledger::fmt(v)});
    g.meses.push_back({cx, kMesResultadoY, mes.label, Ancla::medio});
    if (ultimo) {
      // A gain's figure goes above its bar; a loss's goes above the zero line, because the bar
      // hangs below it.
      g.valorUltimo = Rotulo{cx, (v >= 0 ? top : g.ceroY) - kSobreUltimo, dolares(ledger::fmt(v)),
                             Ancla::medio};
    }
  }
  return g;
}

GraficoDiario graficoDiario(const Figuras& f) {
  const Marco& m = kDiario;
  GraficoDiario g;
  g.ancho = m.ancho;
  g.alto = m.alto;
  g.nombre = "Recaudado por día";
  g.color = std::string(TOKEN_VERDE);
  g.base = m.base();
  double mayor = 0;
  for (const auto& d : f.dias) mayor = std::max(mayor, d.suma);
  g.mx = acotar(std::max(1.0, mayor) * 1.14);
  g.guias = guias(m, 4, kRotuloEjeXDiario, [&](int i) { return g.mx * i / 3; });
  const int ultimo = DIAS - 1;
  std::string xy;
  for (int i = 0; i < DIAS; ++i) {
    const DiaReporte& d = f.dias[static_cast<std::size_t>(i)];
    // Days are spread over DIAS − 1 gaps, so the first point falls on the plot's left edge (36)
    // and today's on its right edge (550).
    const double x = m.izq + static_cast<double>(i) / ultimo * m.pw();
    const double y = m.base() - std::max(0.0, d.suma) / g.mx * m.ph();
    g.puntos.push_back({x, y, d.label + " · $" + ledger::fmt(d.suma)});
    // Path coordinates are cut to one decimal, while `puntos` keeps the exact ones; the second
    // day's x is 75.538 there and "75.5" here.
    g.linea += (i == 0 ? "M" : " L") + unDecimal(x) + "," + unDecimal(y);
  }
  const std::string base = unDecimal(m.base());
  // The area reuses the finished line, drops to the base under the last day, runs back under the
  // first and closes, so it must be built after the loop.
  g.area = g.linea + " L" + unDecimal(g.puntos.back().x) + "," + base + " L" +
           unDecimal(g.puntos.front().x) + "," + base + " Z";
  return g;
}

}  // namespace tarvo::figuras
