#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/Registros.h"

/**
 * The figures of the reports screen, computed from the records and the present instant in
 * local time, as plain values: the month window, the month figures and their changes, the
 * current month's payments by method and expenses by category, collections day by day, the
 * health figures, and the display texts of the tiles and lines (`presentar`).
 *
 * A colour is written as text: the name of a theme token ("green", "warm", "text") or a fixed
 * colour "#RRGGBB". Every number here is finite: amounts too large for a double are held at
 * the largest one, and every ratio whose base is 0 is 0.
 */
namespace tarvo::figuras {

/** The window lengths the screen offers (months). */
inline constexpr int RANGO_CORTO = 6;
inline constexpr int RANGO_LARGO = 12;
/** The longest window the figures accept; a longer one is cut to it, a shorter one to 1. */
inline constexpr int RANGO_MAXIMO = 1200;

/** Days of the daily collections chart. */
inline constexpr int DIAS = 14;

/** Category colours by rank (the eleventh category takes the first again). */
inline constexpr std::array<std::string_view, 10> CAT_COLORS{
    "#1FB6AC", "#F5A623", "#6C5CE7", "#0984E3", "#2ED8A3",
    "#E5484D", "#6B8CAF", "#F0B90B", "#00B894", "#8FAAC6"};

/** The red of unfavourable changes, spending and high morosity. */
inline constexpr std::string_view ROJO = "#E5484D";
/** Theme tokens the figures name. */
inline constexpr std::string_view TOKEN_VERDE = "green";
inline constexpr std::string_view TOKEN_AMBAR = "warm";
inline constexpr std::string_view TOKEN_TEXTO = "text";

/** One month of the window and its figures. Amounts are rounded to the cent. */
struct MesReporte {
  std::string label;      // "Ene" … "Dic"
  std::string key;        // "YYYY-MM" of the local calendar month
  double t0 = 0;          // local midnight starting its first day (epoch ms)
  double t1 = 0;          // local midnight starting the next month
  double entro = 0;       // payments made in [t0, t1)
  double salio = 0;       // expenses of the month
  double reembolsos = 0;  // credit given back to owners in [t0, t1): money that left
  double resultado = 0;   // entro − salio − reembolsos
  double emitido = 0;     // receipts of the month, monthly and extraordinary (not an opening
                          // balance: it was owed before the board began)
  double cobrado = 0;     // what those receipts have been paid, whatever the dates
  double pct = 0;         // cobrado ÷ emitido × 100, whole; 0 when nothing was emitted
};

/** One payment method of the current month. */
struct MetodoReporte {
  std::string key;
  std::string name;
  std::string color;  // "#RRGGBB" of the method table
  double suma = 0;
  double pct = 0;      // whole share of the month's collections; 0 when they are 0
  double relleno = 0;  // bar fill: suma ÷ the largest method's suma, within 0..1
};

/** One expense category of the current month. */
struct CategoriaReporte {
  std::string cat;
  std::string label;  // the table's label, or the key itself
  std::string icon;   // the table's icon, or "📌"
  double suma = 0;
  std::string color;   // CAT_COLORS by rank
  double parte = 0;    // share of the month's spending (segment width), within 0..1
  double pct = 0;      // that share as a whole percentage
  double relleno = 0;  // bar fill: suma ÷ the largest category's suma, within 0..1
};

/** The change of a figure from the previous month to the current one. */
struct Cambio {
  double valor = 0;  // whole percentage
  bool favorable = false;
  std::string texto;  // "+50%", "-50%"
};

/** A day of the daily collections chart. */
struct DiaReporte {
  double t0 = 0;  // the local midnight it starts at
  double suma = 0;
  std::string label;  // "5/3": day and month, no leading zeros
};

/** Every figure of the screen for one window. */
struct Figuras {
  int range = RANGO_CORTO;
  std::vector<MesReporte> meses;  // oldest first; the last is the current month
  // Changes of the current month against the previous one; none when the previous figure is 0.
  std::optional<Cambio> cambioResultado;
  std::optional<Cambio> cambioEntro;
  std::optional<Cambio> cambioSalio;  // favourable when spending does not grow
  std::optional<Cambio> cambioPct;
  std::vector<MetodoReporte> metodos;  // largest first
  double cobradoNow = 0;               // every payment of the month, known method or not
  std::vector<CategoriaReporte> cats;  // largest first
  double gastoMes = 0;
  std::array<DiaReporte, DIAS> dias;  // oldest first; the last is today
  double totalEmitido = 0;
  double totalSaldo = 0;
  double morosidad = 0;  // whole percentage
  double fondo = 0;
  int mesesPos = 0;
  double gastoProm = 0;
  double mesesCubre = 0;

  [[nodiscard]] const MesReporte& cur() const { return meses.back(); }
};

/**
 * The figures over the last `range` local calendar months up to the one holding `now`, with
 * one walk over the receipts and one over the expenses and the fund movements. Payments count
 * in the month and day they were paid (ledger::fechaDePago), receipts and expenses in the month
 * of their key, refunds in the month of their instant.
 * A month or day whose local midnight does not exist starts when the clock jumps forward.
 * Money received counts each payment once, with what it left as credit (`favor`); a reversed
 * payment and a credit applied at an emission are not received.
 */
[[nodiscard]] Figuras calcularFiguras(const ledger::Recibos& recibos,
                                      const std::vector<ledger::Gasto>& gastos,
                                      const std::vector<ledger::FondoMov>& fondoMovs, int range,
                                      double now, const std::vector<ledger::MovFavor>& favor = {});

/**
 * delta(a, b): (a − b) ÷ |b| × 100 rounded to a whole number (halves upward); nothing when b is
 * 0. 150 against 100 → 50; 50 against 100 → −50.
 */
[[nodiscard]] std::optional<double> delta(double a, double b);
/** A change as shown: "+50%", "+0%", "-50%". */
[[nodiscard]] std::string dStr(double d);

/** The colour of a morosity: green up to 20 %, amber from 21 % to 40 %, red above. */
[[nodiscard]] std::string_view colorMorosidad(double morosidad);

/** One figure tile. */
struct Tarjeta {
  std::string label;
  std::string valor;
  std::string sub;
  std::optional<Cambio> cambio;
  /** The pill: "▲ +50%" or "▼ -50%" (empty without a change). */
  std::string pildora;
  std::string pildoraColor;  // "green" or ROJO
};

/** A line of the health summary. */
struct LineaSalud {
  std::string label;
  std::string valor;
  std::string color;
};

/** The texts of the screen that are not charts, at the rate `bcv`. */
struct Presentacion {
  std::array<Tarjeta, 4> tarjetas;  // result, collected, spent, collection rate
  std::array<LineaSalud, 5> salud;
  std::string subtituloGasto;  // cur.label + " · composición del gasto por categoría"
};

[[nodiscard]] Presentacion presentar(const Figuras& f, double bcv);

/** "La reserva cubre": the months with exactly one decimal ("0.0", "12.3"). */
[[nodiscard]] std::string unDecimal(double n);

/** A number in its shortest plain decimal form: 12.5, 1500, -3, never an exponent. */
[[nodiscard]] std::string numeroPlano(double n);

}  // namespace tarvo::figuras
