#pragma once

#include <optional>
#include <string>
#include <vector>

#include "domain/figures/Figuras.h"

/**
 * The geometry of the reports' three charts, each in a fixed coordinate space of its own (the
 * view scales it to the card's width, the height in proportion, and clips nothing). Texts are
 * placed by their baseline point and anchor, as SVG places them; value-axis and month labels
 * are "DM Sans" 11 units in `text4`, grid lines 1 unit wide in `line`.
 */
namespace tarvo::figuras {

/** How a text sits on its point. */
enum class Ancla { inicio, medio, fin };

/** A text at a baseline point. */
struct Rotulo {
  double x = 0;
  double y = 0;
  std::string texto;
  Ancla ancla = Ancla::medio;
};

/** A horizontal grid line from x1 to x2 and its value label. */
struct LineaGuia {
  double x1 = 0;
  double x2 = 0;
  double y = 0;
  double valor = 0;
  Rotulo rotulo;  // km(valor), right-aligned left of the plot
};

/** A bar: its rectangle, rounded corners, colour, opacity and tooltip. */
struct Barra {
  double x = 0;
  double y = 0;
  double w = 0;
  double h = 0;
  double radio = 4;
  std::string color;
  double opacidad = 1;
  std::string tooltip;
};

/** A bar chart: the grouped cash-flow chart or the monthly result chart. */
struct GraficoBarras {
  double ancho = 0;
  double alto = 0;
  std::string nombre;            // accessible name
  std::vector<LineaGuia> guias;  // from the bottom up
  std::vector<Barra> barras;     // by month; the grouped chart's collected bar before spent
  std::vector<Rotulo> meses;     // month labels centred under each group
  double ceroY = 0;              // the zero line
  double mx = 0;                 // the value at the top of the plot
  double mn = 0;                 // the value at the bottom
  /** The result chart's value over its last bar ("Outfit" 700, 12 units, `text2`). */
  std::optional<Rotulo> valorUltimo;
};

/** A point of the daily line and its hover circle's tooltip. */
struct PuntoDia {
  double x = 0;
  double y = 0;
  std::string tooltip;  // "5/3 · $12.00"
};

/** The daily collections line chart. */
struct GraficoDiario {
  double ancho = 0;
  double alto = 0;
  std::string nombre;
  std::vector<LineaGuia> guias;
  std::vector<PuntoDia> puntos;  // 14, oldest first; hover circles of radio 9
  std::string linea;             // SVG path through the points, coordinates with one decimal
  std::string area;              // the area under the line down to the plot's bottom, closed
  double base = 0;               // the plot's bottom
  double mx = 0;
  std::string color;  // the line, the area's gradient and the last point's dot (radio 3.4)
};

inline constexpr double RADIO_HOVER = 9;
inline constexpr double RADIO_PUNTO = 3.4;
inline constexpr double ALTO_MINIMO = 2;  // a bar is never thinner than this

/** Collected and spent per month (accessible name "Flujo de caja mensual"), 1000 × 280. */
[[nodiscard]] GraficoBarras graficoFlujo(const Figuras& f);
/** The result per month (accessible name "Resultado mensual"), 760 × 250. */
[[nodiscard]] GraficoBarras graficoResultado(const Figuras& f);
/** Collections of the last 14 days (accessible name "Recaudado por día"), 560 × 210. */
[[nodiscard]] GraficoDiario graficoDiario(const Figuras& f);

/**
 * A value-axis label: n rounded to a whole number (halves upward); from 1000 on, thousands
 * with one decimal unless whole, and "k": 999.6 → "$1k", 1001 → "$1.0k", 23456 → "$23.5k",
 * 250 → "$250"; negative values are never abbreviated (−1500 → "$-1500").
 */
[[nodiscard]] std::string km(double n);

}  // namespace tarvo::figuras
