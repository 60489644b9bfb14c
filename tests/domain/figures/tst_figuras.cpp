/*
 * Follows the report figures from ledger records to the charts, cards and CSV text shown to the
 * user. Some tests fill a Figuras by hand through ventana, so that geometry and text can be
 * checked against round numbers; others build receipts, expenses and credit movements, run them
 * through calcularFiguras and pass the result to presentar or the chart functions. The moment
 * taken as now is an argument, fixed in March 2025 or given by the generator, so the current month
 * never depends on the clock. The last tests settle in which month a payment, a reversal, a refund
 * or an opening balance counts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/Generador.h"
#include "domain/figures/Csv.h"
#include "domain/figures/Figuras.h"
#include "domain/figures/Graficos.h"
#include "ledger/Dinero.h"
#include "ledger/Emision.h"
#include "ledger/Fechas.h"
#include "ledger/Pagos.h"
#include "ledger/Saldos.h"

using namespace tarvo::figuras;

namespace {

// A window built by hand: `entro`, `salio` and `resultado` per month, oldest first.
Figuras ventana(const std::vector<double>& entro, const std::vector<double>& salio = {},
                const std::vector<double>& resultado = {}) {
  // Just the range and the fields set below are filled; day, method, category and fund figures
  // keep their defaults, so this suits functions that read the months alone.
  Figuras f;
  f.range = static_cast<int>(entro.size());
  for (std::size_t i = 0; i < entro.size(); ++i) {
    MesReporte m;
    // Labels begin at January whatever the window, and the modulo starts them again after twelve
    // months.
    m.label = std::string(ledger::MESES3[i % 12]);
    m.entro = entro[i];
    m.salio = i < salio.size() ? salio[i] : 0;
    // A result that is not given follows from the other two amounts; a given one may contradict
    // them, which lets a test place a bar at a chosen height.
    m.resultado = i < resultado.size() ? resultado[i] : m.entro - m.salio;
    f.meses.push_back(m);
  }
  return f;
}

std::vector<std::string> rotulos(const std::vector<LineaGuia>& g) {
  std::vector<std::string> r;
  for (const auto& l : g) r.push_back(l.rotulo.texto);
  return r;
}

// The month key of a local date.
std::string clave(int anio, int mes) {
  // Zero padding matters because the key is compared as text with the month of a receipt: March
  // 2025 must be "2025-03".
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d", anio, mes);
  return buf;
}

ledger::Recibo pagado(const std::string& mes, double monto, double pago, double ts,
                      const char* metodo = "pm") {
  ledger::Recibo r;
  r.tipo = "mensual";
  r.mes = mes;
  r.monto = monto;
  // Zero means no payment at all, while a negative amount is still recorded; the overflow test
  // relies on that.
  if (pago != 0) {
    ledger::Abono a;
    a.monto = pago;
    a.metodo = metodo;
    a.ts = ts;
    r.abonos.push_back(a);
  }
  return r;
}

ledger::Gasto gasto(const std::string& mes, double monto, const char* cat = "otros") {
  // No date is set: these expenses belong to a month through `mes`.
  ledger::Gasto g;
  g.mes = mes;
  g.cat = cat;
  g.desc = "g";
  g.monto = monto;
  return g;
}

// 15 March 2025 at noon, local time: the current month is March, the previous February.
const double kAhora = ledger::desdeLocal(2025, 3, 15, 12);

// Figures of a building that collected and spent these amounts in February and March.
Figuras febreroMarzo(double entroFeb, double entroMar, double salioFeb, double salioMar) {
  // Both receipts are for 100, so the amount collected on one is also its collection rate in
  // percent.
  ledger::Recibos recibos{
      pagado(clave(2025, 2), 100, entroFeb, ledger::desdeLocal(2025, 2, 10, 12)),
      pagado(clave(2025, 3), 100, entroMar, ledger::desdeLocal(2025, 3, 10, 12))};
  std::vector<ledger::Gasto> gastos;
  // A month without spending gets no record, rather than one of zero.
  if (salioFeb != 0) gastos.push_back(gasto(clave(2025, 2), salioFeb));
  if (salioMar != 0) gastos.push_back(gasto(clave(2025, 3), salioMar));
  return calcularFiguras(recibos, gastos, {}, RANGO_CORTO, kAhora);
}

}  // namespace

// The plot runs from x 46 to 988, 942 units: 157 a month for six months and 78.5 for twelve. The
// twelve-month bar is 30 % of its group, 23.55; the same share of 157 would be 47.1, so the
// six-month bar stops at 24.
TEST(GraficoFlujo, GroupsOfSixAndTwelveMonths) {
  struct Caso {
    std::size_t meses;
    double gw, bw;
  };
  for (const Caso c : {Caso{6, 157, 24}, Caso{12, 78.5, 23.55}}) {
    const auto g = graficoFlujo(ventana(std::vector<double>(c.meses, 500)));
    SCOPED_TRACE(c.meses);
    EXPECT_EQ(g.ancho, 1000);
    EXPECT_EQ(g.alto, 280);
    EXPECT_DOUBLE_EQ(g.mx, 560);  // the largest, 500, × 1.12
    ASSERT_EQ(g.barras.size(), 2 * c.meses);
    ASSERT_EQ(g.meses.size(), c.meses);
    for (std::size_t i = 0; i < c.meses; ++i) {
      // The two bars of a month stand on either side of the group's centre, each 3 units away from
      // it, collected on the left and spent on the right.
      const double cx = 46 + c.gw * static_cast<double>(i) + c.gw / 2;
      const Barra& cobrado = g.barras[2 * i];
      const Barra& gastado = g.barras[2 * i + 1];
      EXPECT_NEAR(cobrado.x, cx - c.bw - 3, 1e-9);
      EXPECT_NEAR(gastado.x, cx + 3, 1e-9);
      EXPECT_NEAR(cobrado.w, c.bw, 1e-9);
      EXPECT_NEAR(gastado.w, c.bw, 1e-9);
      // y grows downwards from 14 at the top to 252 at the baseline, 238 units: 500 of 560 gives a
      // height of 212.5 and a top at 39.5.
      EXPECT_NEAR(cobrado.y, 252 - 500 / 560.0 * 238, 1e-9);
      EXPECT_NEAR(cobrado.h, 500 / 560.0 * 238, 1e-9);
      EXPECT_EQ(cobrado.color, "green");
      EXPECT_EQ(gastado.color, "#E5484D");
      EXPECT_NEAR(g.meses[i].x, cx, 1e-9);
      EXPECT_EQ(g.meses[i].y, 271);
    }
    EXPECT_EQ(g.barras[0].tooltip, "Ene · Recaudado $500.00");
    EXPECT_EQ(g.barras[1].tooltip, "Ene · Gastos $0.00");
    EXPECT_EQ(rotulos(g.guias), (std::vector<std::string>{"$0", "$140", "$280", "$420", "$560"}));
    EXPECT_EQ(g.guias[4].y, 14);
    EXPECT_EQ(g.guias[4].x1, 46);
    EXPECT_EQ(g.guias[4].x2, 988);
    EXPECT_EQ(g.guias[4].rotulo.x, 38);
    EXPECT_EQ(g.guias[4].rotulo.y, 17);
  }
}

TEST(GraficoFlujo, EmptyWindowDrawsSliversOnTheBaseline) {
  const auto g = graficoFlujo(ventana(std::vector<double>(6, 0)));
  // With nothing to show the scale still needs a positive maximum to divide by. The labels are
  // quarters of a value near 1 rounded to whole dollars, hence the repeated texts.
  EXPECT_EQ(rotulos(g.guias), (std::vector<std::string>{"$0", "$0", "$1", "$1", "$1"}));
  for (const Barra& b : g.barras) {
    // The minimum changes the height and leaves y where the amount puts it, so an empty bar starts
    // at the baseline and reaches 2 units below it.
    EXPECT_EQ(b.y, 252);
    EXPECT_EQ(b.h, 2);
  }
  // A small amount keeps the 2-unit minimum; a larger one its height.
  const auto p = graficoFlujo(ventana({1000, 1}, {30, 0}));
  // Bars come in pairs by month: index 2 is February's collected 1, which would be about 0.2 units
  // high, and index 1 is January's spent 30, about 6.4 units. The maximum is 1000 × 1.12 = 1120.
  EXPECT_EQ(p.barras[2].h, 2);
  EXPECT_NEAR(p.barras[2].y, 252 - 1 / 1120.0 * 238, 1e-9);
  EXPECT_NEAR(p.barras[1].h, 30 / 1120.0 * 238, 1e-9);
}

TEST(GraficoResultado, NegativeCurrentMonthHangsUnderTheZeroLine) {
  const auto g = graficoResultado(ventana({0, 0}, {}, {100, -50}));
  EXPECT_EQ(g.ancho, 760);
  EXPECT_EQ(g.alto, 250);
  // mx 100, mn −50: the zero line is a third of the plot up.
  EXPECT_DOUBLE_EQ(g.ceroY, 222 - 50 / 150.0 * 204);
  // The guides split the span from −50 to 100 in quarters: −50, −12.5, 25, 62.5 and 100. Halves
  // round upwards, so −12.5 reads $-12 and 62.5 reads $63.
  EXPECT_EQ(rotulos(g.guias), (std::vector<std::string>{"$-50", "$-12", "$25", "$63", "$100"}));
  ASSERT_EQ(g.barras.size(), 2u);
  const Barra& gano = g.barras[0];
  const Barra& perdio = g.barras[1];
  const double gw = 702 / 2.0;
  EXPECT_DOUBLE_EQ(gano.w, 32);
  EXPECT_DOUBLE_EQ(gano.x, 46 + gw / 2 - 16);
  EXPECT_DOUBLE_EQ(gano.y, 18);
  EXPECT_DOUBLE_EQ(gano.y + gano.h, g.ceroY);
  EXPECT_EQ(gano.color, "green");
  // The last month is drawn at full opacity and the earlier one faded, so the current result
  // stands out.
  EXPECT_EQ(gano.opacidad, 0.6);
  EXPECT_DOUBLE_EQ(perdio.y, g.ceroY);
  EXPECT_DOUBLE_EQ(perdio.y + perdio.h, 222);
  EXPECT_EQ(perdio.color, "#E5484D");
  EXPECT_EQ(perdio.opacidad, 1);
  EXPECT_EQ(perdio.tooltip, "Feb · Resultado $-50.00");
  ASSERT_TRUE(g.valorUltimo);
  EXPECT_EQ(g.valorUltimo->texto, "$-50.00");
  // The value is written 7 units above the top of the bar. For a loss that top is the zero line,
  // so the text stays above it and does not follow the bar down.
  EXPECT_DOUBLE_EQ(g.valorUltimo->y, g.ceroY - 7);
  EXPECT_DOUBLE_EQ(g.valorUltimo->x, 46 + gw + gw / 2);
  EXPECT_EQ(g.meses[1].y, 241);
}

TEST(GraficoResultado, WidthsAndMinimumOfSixAndTwelveMonths) {
  // The bar takes half its group up to 32 units: 702 / 12 = 58.5 gives 29.25, while 702 / 6 = 117
  // would give 58.5 and is held at 32.
  for (const auto& [n, w] : {std::pair{6, 32.0}, std::pair{12, 29.25}}) {
    const auto g = graficoResultado(ventana(std::vector<double>(static_cast<std::size_t>(n), 0)));
    const double gw = 702.0 / n;
    EXPECT_EQ(g.barras.size(), static_cast<std::size_t>(n));
    EXPECT_DOUBLE_EQ(g.barras.back().w, w);
    EXPECT_DOUBLE_EQ(g.barras.back().x, 46 + gw * (n - 1) + gw / 2 - w / 2);
    // All zero: 2-unit slivers rising from the zero line at the bottom of the plot.
    EXPECT_EQ(g.barras.front().h, 2);
    EXPECT_EQ(g.barras.front().y, 220);
    EXPECT_EQ(rotulos(g.guias), (std::vector<std::string>{"$0", "$0", "$1", "$1", "$1"}));
    EXPECT_EQ(g.valorUltimo->texto, "$0.00");
    // 7 units above the sliver's top, 220, and not above the zero line at 222.
    EXPECT_EQ(g.valorUltimo->y, 213);
  }
}

TEST(GraficoDiario, TodaysPaymentIsTheLastPoint) {
  const double hoy = ledger::desdeLocal(2025, 3, 5, 10);
  // The receipts sit on the edges of the days: the first instant of 5 March belongs to today, the
  // last millisecond of 4 March to the day before, and 19 February falls just outside the 14 days,
  // which begin on the 20th (9 days of February and 5 of March).
  ledger::Recibos recibos{
      pagado(clave(2025, 3), 100, 57, ledger::desdeLocal(2025, 3, 5)),
      pagado(clave(2025, 3), 100, 10, ledger::desdeLocal(2025, 3, 4, 23, 59, 59, 999)),
      pagado(clave(2025, 2), 100, 99, ledger::desdeLocal(2025, 2, 19, 23))};
  const Figuras f = calcularFiguras(recibos, {}, {}, RANGO_CORTO, hoy);
  EXPECT_EQ(f.dias.front().label, "20/2");
  EXPECT_EQ(f.dias.back().label, "5/3");
  EXPECT_EQ(f.dias.back().suma, 57);
  EXPECT_EQ(f.dias[12].suma, 10);
  const auto g = graficoDiario(f);
  EXPECT_EQ(g.ancho, 560);
  EXPECT_EQ(g.alto, 210);
  EXPECT_DOUBLE_EQ(g.mx, 57 * 1.14);
  // Three steps here instead of four: 57 × 1.14 = 64.98, whose thirds are 21.66 and 43.32.
  EXPECT_EQ(rotulos(g.guias), (std::vector<std::string>{"$0", "$22", "$43", "$65"}));
  EXPECT_EQ(g.guias[1].rotulo.x, 29);
  ASSERT_EQ(g.puntos.size(), 14u);
  EXPECT_EQ(g.puntos.front().x, 36);
  EXPECT_EQ(g.puntos.back().x, 550);
  EXPECT_DOUBLE_EQ(g.puntos.back().y, 188 - 57 / (57 * 1.14) * 176);
  EXPECT_EQ(g.puntos.back().tooltip, "5/3 · $57.00");
  // Fourteen points leave 13 gaps over 514 units, about 39.54 each, so the second point is at
  // 75.5. Coordinates are written with one decimal.
  EXPECT_EQ(g.linea.substr(0, 22), "M36.0,188.0 L75.5,188.");
  // The area follows the line and then drops to the baseline under the last point and returns
  // under the first, so the fill closes along the bottom.
  EXPECT_EQ(g.area.substr(g.area.size() - 27), " L550.0,188.0 L36.0,188.0 Z");
}

TEST(Tarjetas, ArrowsAndColoursTellFavourableChanges) {
  struct Caso {
    double entroFeb, entroMar, salioFeb, salioMar;
    // Index into the cards: 0 result, 1 collected, 2 spent, 3 collection rate.
    std::size_t tarjeta;
    const char* pildora;  // "" when no change is shown
    const char* color;
  };
  // The arrow and colour tell whether the change is good, and the signed number tells its
  // direction; for spending they part, as in "▲ -50%". No change counts as favourable. A previous
  // amount of zero gives no percentage, so the pill stays empty.
  for (const Caso c : {
           Caso{100, 150, 0, 0, 1, "▲ +50%", "green"},
           Caso{100, 50, 0, 0, 1, "▼ -50%", "#E5484D"},
           Caso{100, 100, 0, 0, 1, "▲ +0%", "green"},
           Caso{0, 50, 0, 0, 1, "", ""},
           // spending: a drop is favourable, a rise is not
           Caso{0, 0, 100, 50, 2, "▲ -50%", "green"},
           Caso{0, 0, 50, 100, 2, "▼ +100%", "#E5484D"},
           Caso{0, 0, 0, 100, 2, "", ""},
           // result: 100 − 40 = 60 against 100 − 20 = 80
           Caso{100, 100, 20, 40, 0, "▼ -25%", "#E5484D"},
           Caso{100, 100, 40, 20, 0, "▲ +33%", "green"},
           // collection rate: 50 % against 100 %
           Caso{100, 50, 0, 0, 3, "▼ -50%", "#E5484D"},
       }) {
    const Presentacion p =
        presentar(febreroMarzo(c.entroFeb, c.entroMar, c.salioFeb, c.salioMar), 10);
    const Tarjeta& t = p.tarjetas[c.tarjeta];
    // Names the failing row, since several rows look at the same card.
    SCOPED_TRACE(t.label + " " + c.pildora);
    EXPECT_EQ(t.pildora, c.pildora);
    EXPECT_EQ(t.pildoraColor, c.color);
  }
}

TEST(Tarjetas, NegativeResultAndTexts) {
  const Presentacion p = presentar(febreroMarzo(10, 50, 0, 80), 36.5);
  EXPECT_EQ(p.tarjetas[0].label, "📊 Resultado (Mar)");
  // 50 − 80. The card puts a true minus sign, U+2212, before the dollar sign, unlike the chart
  // labels, which write "$-50.00" with a hyphen.
  EXPECT_EQ(p.tarjetas[0].valor, "\u2212$30.00");
  EXPECT_EQ(p.tarjetas[0].sub, "recaudó $50.00 · gastó $80.00");
  EXPECT_EQ(p.tarjetas[1].valor, "$50.00");
  // The 50 dollars at the rate passed to presentar: 50 × 36.5 = 1825.
  EXPECT_EQ(p.tarjetas[1].sub, "Bs 1.825.00");
  EXPECT_EQ(p.tarjetas[2].label, "🧾 Gastos del mes");
  EXPECT_EQ(p.tarjetas[3].valor, "50%");
  EXPECT_EQ(p.tarjetas[3].sub, "cobró $50.00 de $100.00 emitido");
  // A gain carries its plus sign, so both signs are spelled out on this card.
  EXPECT_EQ(presentar(febreroMarzo(0, 50, 0, 20), 1).tarjetas[0].valor, "+$30.00");
  EXPECT_EQ(p.subtituloGasto, "Mar · composición del gasto por categoría");
}

TEST(Salud, MorosityColoursAndMonthsCovered) {
  // The limits belong to the milder colour: 20 is still green and 40 still warm.
  for (const auto& [m, color] : {std::pair{0.0, "green"},
                                 {20.0, "green"},
                                 {21.0, "warm"},
                                 {40.0, "warm"},
                                 {41.0, "#E5484D"},
                                 {100.0, "#E5484D"}}) {
    EXPECT_EQ(colorMorosidad(m), color) << m;
  }
  // Exact ties round away from zero, so 0.25 gives 0.3 and −0.25 gives -0.3, where printf would
  // commonly round to the even digit and give 0.2. 0.35 is no tie: the nearest double lies
  // slightly below it, so it becomes 0.3. Very large values are written out without an exponent.
  for (const auto& [n, texto] : {std::pair{0.0, "0.0"},
                                 {4.327868852459016, "4.3"},
                                 {0.25, "0.3"},
                                 {0.75, "0.8"},
                                 {2.25, "2.3"},
                                 {0.35, "0.3"},
                                 {12.0, "12.0"},
                                 {9.96, "10.0"},
                                 {-0.25, "-0.3"},
                                 {1e21, "1000000000000000000000.0"}}) {
    EXPECT_EQ(unDecimal(n), texto) << n;
  }
  // No expenses in the window: 0.0 months whatever the fund holds.
  std::vector<ledger::FondoMov> movs(1);
  movs[0].tipo = "ingreso";
  movs[0].monto = 500;
  const Figuras f = calcularFiguras({}, {}, movs, RANGO_CORTO, kAhora);
  const Presentacion p = presentar(f, 1);
  EXPECT_EQ(p.salud[2].valor, "$500.00");
  EXPECT_EQ(p.salud[4].label, "La reserva cubre");
  EXPECT_EQ(p.salud[4].valor, "0.0 meses de gasto");
  // 1500 spent in the window, 250 a month: 500 last 2.0 months.
  const Figuras g = calcularFiguras({}, {gasto(clave(2025, 3), 1500)}, movs, RANGO_CORTO, kAhora);
  EXPECT_EQ(presentar(g, 1).salud[4].valor, "2.0 meses de gasto");
  // With no receipts there is nothing to take a percentage of, and the line must still read 0%
  // rather than show the outcome of dividing zero by zero.
  EXPECT_EQ(presentar(g, 1).salud[0].valor, "0%");
}

TEST(Guardas, AmountsBeyondADoubleYieldNoNanOrInfinity) {
  // Damaged records: amounts whose sums overflow, negative payments, a receipt whose amount is
  // tiny against its payments, fund movements that cancel out at the limit.
  ledger::Recibos recibos;
  // Two amounts of 1e308 already add up to more than a double holds, about 1.8e308, and an
  // infinity minus another gives NaN. The receipt of 1e-300 paid with 1e308 makes a ratio that
  // overflows by itself.
  for (double m : {1e308, 1e308, -1e308, 1e-300}) {
    recibos.push_back(pagado(clave(2025, 3), m, 1e308, ledger::desdeLocal(2025, 3, 10)));
    recibos.push_back(pagado(clave(2025, 2), m, -1e308, ledger::desdeLocal(2025, 2, 10), "pdv"));
  }
  std::vector<ledger::Gasto> gastos{gasto(clave(2025, 3), 1e308), gasto(clave(2025, 3), 1e308),
                                    gasto(clave(2025, 2), -1e308),
                                    gasto(clave(2025, 3), -1e308, "x")};
  std::vector<ledger::FondoMov> movs(2);
  movs[0].tipo = "ingreso";
  movs[0].monto = 1e308;
  movs[1].tipo = "ingreso";
  movs[1].monto = 1e308;
  for (int range : {RANGO_CORTO, RANGO_LARGO}) {
    const Figuras f = calcularFiguras(recibos, gastos, movs, range, kAhora);
    const Presentacion p = presentar(f, 1e10);
    // Numbers and texts are gathered from the figures, the cards and the three charts, then
    // checked together at the end; a new figure is covered only once it is added to these lists.
    std::vector<double> numeros{f.cobradoNow, f.gastoMes, f.totalEmitido, f.totalSaldo,
                                f.morosidad,  f.fondo,    f.gastoProm,    f.mesesCubre};
    std::string textos = exportarCsv(f);
    for (const auto& m : f.meses)
      numeros.insert(numeros.end(), {m.entro, m.salio, m.resultado, m.emitido, m.cobrado, m.pct});
    for (const auto& m : f.metodos) numeros.insert(numeros.end(), {m.suma, m.pct, m.relleno});
    for (const auto& c : f.cats) numeros.insert(numeros.end(), {c.suma, c.parte, c.pct, c.relleno});
    for (const auto& d : f.dias) numeros.push_back(d.suma);
    for (const auto& t : p.tarjetas) textos += t.valor + t.sub + t.pildora;
    for (const auto& l : p.salud) textos += l.valor;
    for (const auto& g : {graficoFlujo(f), graficoResultado(f)}) {
      numeros.insert(numeros.end(), {g.mx, g.mn, g.ceroY});
      for (const auto& b : g.barras) {
        numeros.insert(numeros.end(), {b.x, b.y, b.w, b.h});
        textos += b.tooltip;
      }
      for (const auto& l : g.guias) {
        numeros.push_back(l.y);
        textos += l.rotulo.texto;
      }
    }
    const auto d = graficoDiario(f);
    for (const auto& q : d.puntos) numeros.insert(numeros.end(), {q.x, q.y});
    textos += d.linea + d.area;
    for (double n : numeros) EXPECT_TRUE(std::isfinite(n)) << n;
    // This is a plain substring search, so a word containing these letters would fail as well;
    // card labels are not among the texts gathered.
    for (const char* mal : {"nan", "NaN", "inf", "Inf"})
      EXPECT_EQ(textos.find(mal), std::string::npos) << mal;
    // A category whose sum is negative must not leave the first fill below zero. front() needs at
    // least one category, which the expenses above provide.
    EXPECT_GE(f.cats.front().relleno, 0);
  }
}

TEST(Csv, FileNameAndLines) {
  EXPECT_EQ(nombreCsv(RANGO_CORTO), "TARVO-condominio-reportes-6meses.csv");
  EXPECT_EQ(nombreCsv(RANGO_LARGO), "TARVO-condominio-reportes-12meses.csv");
  // Amounts are written in full with a point and no thousands separator, because a comma would
  // split the field; 2e21 must come out as 22 digits, not in exponent form.
  Figuras f = ventana({1234567.5, 0.1}, {0, 2e21});
  f.meses[1].resultado = -2e21;
  f.meses[0].pct = 83;
  // Line breaks separate the rows and none follows the last one.
  EXPECT_EQ(exportarCsv(f),
            "Mes,Recaudado USD,Gastos USD,Resultado USD,Emitido USD,Cobrado emitido USD,"
            "% recaudacion\n"
            "Ene,1234567.5,0,1234567.5,0,0,83%\n"
            "Feb,0.1,2000000000000000000000,-2000000000000000000000,0,0,0%");
}

TEST(UnaPasada, AgreesWithTheLedgerQueriesOnAGeneratedBuilding) {
  const bench::Edificio e = bench::generarEdificio(12, 30);
  const auto& d = e.datos;
  const Figuras f = calcularFiguras(d.recibos, d.gastos, d.fondo, RANGO_LARGO, e.now);
  // Exact equality of doubles: the order of the additions has to match the ledger's, since adding
  // the same amounts in another order may change the last bits.
  EXPECT_EQ(f.fondo, ledger::fondoAcumulado(d.recibos, d.fondo));
  double saldo = 0;
  for (const auto& r : d.recibos) saldo += ledger::saldoR(r);
  EXPECT_EQ(f.totalSaldo, saldo);
  for (const MesReporte& m : f.meses) {
    double emitido = 0;
    double cobrado = 0;
    double entro = 0;
    for (const auto& r : d.recibos) {
      // Takes receipts of whatever type, while calcularFiguras leaves "inicial" ones out of what
      // was emitted, so the two agree as long as the generated building has no opening balances.
      if (r.mes == m.key) {
        emitido += r.monto;
        cobrado += ledger::abonadoR(r);
      }
      // The month includes t0 and excludes t1, so a payment on the boundary counts once. This sum
      // goes by `ts` and knows nothing of fechaPago, credit or reversals; a generator that
      // produced them would need a fuller sum here.
      for (const auto& a : r.abonos)
        if (a.ts >= m.t0 && a.ts < m.t1) entro += a.monto;
    }
    SCOPED_TRACE(m.key);
    EXPECT_EQ(m.emitido, ledger::r2(emitido));
    EXPECT_EQ(m.cobrado, ledger::r2(cobrado));
    EXPECT_EQ(m.entro, ledger::r2(entro));
    EXPECT_EQ(m.salio, ledger::totalGastosMes(d.gastos, m.key));
  }
  // The generator's `now` is the month after the last emission.
  EXPECT_GT(f.meses[RANGO_LARGO - 2].emitido, 0);
  // The second month from the end is the last one with receipts. Without these two checks the
  // comparisons above could pass on zeros alone.
  EXPECT_GT(f.meses[RANGO_LARGO - 2].entro, 0);
}

// Money received counts each payment once, in the month it came in: a surplus kept as credit
// with its payment, a credit applied later not again, a reversed payment never.
TEST(Cobros, APaymentCountsOnceWhereItCameInAndAReversedOneNever) {
  const double feb = ledger::desdeLocal(2025, 2, 10, 12);
  const double mar = ledger::desdeLocal(2025, 3, 10, 12);
  // February: 50 paid on a receipt of 40 by transfer, 10 left as credit.
  ledger::Recibos recibos{pagado(clave(2025, 2), 40, 40, feb, "transferencia")};
  ledger::MovFavor sobrante;
  sobrante.aptoId = 0;
  sobrante.tipo = "sobrante";
  sobrante.monto = 10;
  sobrante.ts = feb;
  // Ties the surplus to the payment it came from, the one whose `ts` is the same instant.
  sobrante.pagoTs = feb;
  sobrante.metodo = "transferencia";
  // March: the credit applied to March's receipt, and a cash payment of 30 reversed.
  ledger::Recibo marzo = pagado(clave(2025, 3), 40, 10, mar, "favor");
  // `origen` points back to the February payment that left the credit, whose 10 was already
  // counted through the surplus.
  marzo.abonos[0].origen = feb;
  ledger::Abono efectivo;
  efectivo.monto = 30;
  efectivo.metodo = "efectivo";
  efectivo.ts = mar + 1000;
  ledger::Abono reverso = efectivo;
  reverso.monto = -30;
  reverso.ts = mar + 2000;
  // A payment is referred to by its `ts`, which is why the cash payment, its reversal and the
  // credit are given different instants a second apart.
  reverso.anula = efectivo.ts.value();
  reverso.motivo = "Billete falso";
  marzo.abonos.push_back(efectivo);
  marzo.abonos.push_back(reverso);
  recibos.push_back(marzo);

  ledger::MovFavor aplicado;
  aplicado.aptoId = 0;
  aplicado.tipo = "aplicado";
  aplicado.monto = -10;
  aplicado.ts = mar;
  aplicado.pagoTs = feb;
  const Figuras f = calcularFiguras(recibos, {}, {}, RANGO_CORTO, kAhora, {sobrante, aplicado});
  ASSERT_GE(f.meses.size(), 2u);
  // 40 on the receipt and the surplus of 10 make 50. March has 10 of credit that is no new money,
  // and 30 − 30 from the reversed cash, so it stays at 0.
  EXPECT_EQ(f.meses[f.meses.size() - 2].entro, 50);
  EXPECT_EQ(f.meses.back().entro, 0);
  EXPECT_EQ(f.cobradoNow, 0);
  // What the receipts were paid is what is on them: February's 40, March's 10 of credit.
  EXPECT_EQ(f.totalSaldo, 30);
}

// A payment counts on the day the owner paid it, in the daily chart and in its month, when it
// was typed later.
TEST(Cobros, APaymentCountsOnTheDayItWasPaidNotTheDayItWasTyped) {
  // Typed on 3 March and paid on 27 February, so it must move to the earlier month; the second one
  // was typed on the 14th and paid on the 5th, and moves within March.
  ledger::Recibos recibos{pagado(clave(2025, 2), 40, 40, ledger::desdeLocal(2025, 3, 3, 9)),
                          pagado(clave(2025, 3), 40, 25, ledger::desdeLocal(2025, 3, 14, 9))};
  recibos.editar(0).abonos[0].fechaPago = ledger::desdeLocal(2025, 2, 27);
  recibos.editar(1).abonos[0].fechaPago = ledger::desdeLocal(2025, 3, 5);
  const Figuras f = calcularFiguras(recibos, {}, {}, RANGO_CORTO, kAhora);
  EXPECT_EQ(f.meses[f.meses.size() - 2].entro, 40);
  // The 40 typed in March is absent here: 65 would mean that it was counted by `ts`.
  EXPECT_EQ(f.cur().entro, 25);
  // The chart's 14 days end today, 15 March.
  for (const DiaReporte& d : f.dias) EXPECT_EQ(d.suma, d.label == "5/3" ? 25 : 0) << d.label;
}
// Credit given back to an owner is money that left in the month it was given back: the month's
// result falls by it and the result card says so; what came in does not change.
TEST(Cobros, ARefundLowersTheResultOfTheMonthItWasGivenBack) {
  const double feb = ledger::desdeLocal(2025, 2, 10, 12);
  const double mar = ledger::desdeLocal(2025, 3, 12, 12);
  ledger::Recibos recibos{pagado(clave(2025, 2), 40, 40, feb)};
  ledger::MovFavor sobrante;
  sobrante.aptoId = 0;
  sobrante.tipo = "sobrante";
  sobrante.monto = 10;
  sobrante.ts = feb;
  sobrante.pagoTs = feb;
  sobrante.metodo = "pm";
  ledger::MovFavor reembolso;
  reembolso.aptoId = 0;
  reembolso.tipo = "reembolso";
  // Money that leaves the credit is recorded as negative, and the month's figure shows it as a
  // positive 6.
  reembolso.monto = -6;
  reembolso.ts = mar;
  reembolso.pagoTs = feb;
  reembolso.motivo = "Se muda";
  const Figuras f = calcularFiguras(recibos, {gasto(clave(2025, 3), 20)}, {}, RANGO_CORTO, kAhora,
                                    {sobrante, reembolso});
  const MesReporte& febrero = f.meses[f.meses.size() - 2];
  EXPECT_EQ(febrero.entro, 50);
  EXPECT_EQ(febrero.reembolsos, 0);
  EXPECT_EQ(febrero.resultado, 50);
  EXPECT_EQ(f.cur().entro, 0);
  EXPECT_EQ(f.cur().reembolsos, 6);
  // 0 received − 20 spent − 6 given back. The refund does not touch `entro`, so February keeps its
  // 50.
  EXPECT_EQ(f.cur().resultado, -26);
  const Presentacion p = presentar(f, 40);
  EXPECT_EQ(p.tarjetas[0].valor, "−$26.00");
  // The third part of the text appears with a refund; the card of a month without one ends at what
  // was spent.
  EXPECT_EQ(p.tarjetas[0].sub, "recaudó $0.00 · gastó $20.00 · reembolsó $6.00");
}

// An opening balance was owed before the board began: it is not what the month emitted, and
// the month's collection rate is that of its own receipts.
TEST(Cobros, AnOpeningBalanceIsNotTheMonthsEmission) {
  ledger::Recibos recibos{pagado(clave(2025, 3), 100, 50, ledger::desdeLocal(2025, 3, 10, 12)),
                          pagado(clave(2025, 3), 300, 60, ledger::desdeLocal(2025, 3, 11, 12))};
  recibos.editar(1).tipo = "inicial";
  const Figuras f = calcularFiguras(recibos, {}, {}, RANGO_CORTO, kAhora);
  // Counting the opening balance would give 400 emitted and 110 collected, a rate near 28 %
  // instead of 50 %.
  EXPECT_EQ(f.cur().emitido, 100);
  EXPECT_EQ(f.cur().cobrado, 50);
  EXPECT_EQ(f.cur().pct, 50);
  // Paid in the month all the same, and still owed in the building's totals.
  EXPECT_EQ(f.cur().entro, 110);
  // 50 left on the month's receipt and 240 on the opening balance.
  EXPECT_EQ(f.totalSaldo, 290);
}
