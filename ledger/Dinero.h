#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ledger {

/**
 * Cent rounding: n × 100 rounded to the nearest integer, an exact half toward +infinity,
 * then ÷ 100. 0.125 → 0.13, −0.125 → −0.12, 2.345 → 2.35 (2.345 × 100 is
 * 234.50000000000003), 1.005 → 1 (1.005 × 100 is 100.49999999999999). From 2^46 (about
 * 7.0e13) on a double cannot hold cents and n comes back as it is: 1e307 → 1e307, so r2 of a
 * finite number is finite.
 */
[[nodiscard]] double r2(double n);

/**
 * To a whole number, an exact half toward +infinity: 0.5 → 1, −0.5 → 0, −0.6 → −1 (the
 * rounding of r2, and of the reports' percentages).
 */
[[nodiscard]] double redondearMitadArriba(double x);

/**
 * Display form of an amount: two decimals from the exact value of the double (an exact tie
 * goes away from zero), "." before every group of three integer digits: 4567.5 → "4.567.50",
 * 999.999 → "1.000.00", 2.675 → "2.67". NaN counts as 0.
 */
[[nodiscard]] std::string fmt(double n);

/** A dollar amount as shown: "$1.234.50". */
[[nodiscard]] std::string textoUsd(double usd);

/** A bolívar amount as shown: "Bs 1.234.50". */
[[nodiscard]] std::string textoBs(double bs);

/**
 * The bolívars of a dollar amount at the rate: "Bs 114.155.60". Empty when they are not a
 * finite number (a rate that is not valid, an amount too large to multiply): a view or a
 * document shows no bolívar figure rather than "Bs Infinity".
 */
[[nodiscard]] std::string textoEnBs(double usd, double bcv);

/**
 * Display form of a value that may be a typed text: the empty text counts as 0, a text that
 * is a number shows that number, any other text shows "NaN".
 */
[[nodiscard]] std::string fmtTexto(std::string_view n);

/**
 * Reads a typed amount. The grouped form comes first: after blanks and a sign, 1 to 3 digits
 * then groups of exactly three digits after one same separator (point or comma), when there
 * are two groups or more or the groups are followed by the other separator, whose digits are
 * the fraction: "9.247,00" → 9247, "1.234.567" → 1234567, "4,567.5" → 4567.5. Any other text:
 * the first comma becomes a point, then the longest leading decimal number (after blanks) is
 * taken: "12,5" → 12.5, "9.247" → 9.247, "1,234" → 1.234, "7 dólares" → 7. What follows the
 * number is ignored; no number, or one too large to be finite, reads as 0 ("abc" → 0).
 */
[[nodiscard]] double leerMonto(std::string_view texto);

/**
 * The number leerMonto reads, or nothing when the text holds no leading number or one too
 * large to be finite: "36,5" → 36.5, "abc" → nothing, "1e999" → nothing, "1e-999" → 0.
 */
[[nodiscard]] std::optional<double> leerNumero(std::string_view texto);

/**
 * An amount as a form field is pre-filled with it: two decimals like `fmt`, without the
 * thousands points, so that leerMonto reads it back as exactly that amount (`fmt` gives
 * "1.200.00", which leerMonto would read as 1.2): 1200 → "1200.00", -20 → "-20.00",
 * 1234567.891 → "1234567.89". NaN counts as 0; an infinity gives "".
 */
[[nodiscard]] std::string montoParaCampo(double n);

/** The amount as `fmt` shows it, read back as a number: 36.555 → 36.55, 36.125 → 36.13. */
[[nodiscard]] double aCentimos(double n);

/** The application's rate when none is stored. */
inline constexpr double BCV_DEFECTO = 92.47;
/** The smallest rate taken: a cent of a bolívar per dollar. */
inline constexpr double BCV_MINIMO = 0.01;

/**
 * A rate the conversions can use: a finite number of at least BCV_MINIMO. A rate of 0, a
 * negative one, NaN or an infinity (an edited store or backup) is not one: it would divide
 * by zero or make every bolívar figure infinite, zero or meaningless.
 */
[[nodiscard]] bool tasaValida(double bcv);

/**
 * Bolívars typed by the user, converted at once to dollars at the rate: r2(bs ÷ bcv). 0, an
 * amount every screen refuses, when the rate is not valid or the dollars would not be finite
 * (1e307 Bs at 0.01).
 */
[[nodiscard]] double bsAUsd(double bs, double bcv);

/**
 * A typed amount without the currency written before it, as people type it: "$35,88" →
 * "35,88", "US$ 12" → "12" in dollars; "Bs 100", "Bs. 100", "VES 100" → "100" in bolívars.
 * Blanks before and after the sign go too; any other text is left as it is.
 */
[[nodiscard]] std::string_view sinMoneda(std::string_view texto, bool enBs);

/**
 * The dollars an amount typed on a screen stands for: leerMonto of the text (its currency
 * sign left out, sinMoneda), converted with
 * bsAUsd when it is in bolívars. Nothing when that is not a positive finite number: an
 * unreadable text, 0 or less, bolívars at a rate that is not valid, or bolívars worth less
 * than half a cent ("0,1" at 36.5). Every screen that takes an amount refuses those.
 */
[[nodiscard]] std::optional<double> montoEnUsd(std::string_view texto, bool enBs, double bcv);

/**
 * The bolívars shown beside a dollar amount: usd × bcv, unrounded (`fmt` rounds it when it is
 * shown). Only for display: nothing stores bolívars. NaN when the rate is not valid; a huge
 * amount may give an infinity. Views show no bolívar figure for a result that is not finite.
 */
[[nodiscard]] double equivalenteBs(double usd, double bcv);

/**
 * The dollars shown while bolívars are typed: bs ÷ bcv, unrounded (what is stored is bsAUsd).
 * NaN when the rate is not valid: the hint is then not shown.
 */
[[nodiscard]] double equivalenteUsd(double bs, double bcv);

/**
 * The hint under an amount being typed in bolívars: "Bs 1.000.00 ≈ $10.81 a tasa BCV". Empty
 * while the text holds no amount above 0 or the dollars are not a finite number.
 */
[[nodiscard]] std::string pistaBs(std::string_view texto, double bcv);
/**
 * The same hint for a payment dated `dia` that converts at that day's rate, not the current
 * one: "Bs 1.000.00 ≈ $27.40 a tasa 36.50 del 2/12/2026".
 */
[[nodiscard]] std::string pistaBs(std::string_view texto, double bcv, double dia);

/** A payment method. */
struct MetodoPago {
  std::string_view key;
  std::string_view name;
  std::string_view icon;
  std::uint32_t color;  // 0xRRGGBB
};

inline constexpr std::array<MetodoPago, 6> PAY{{
    {"pm", "Pago Móvil", "phone", 0x2ED8A3},
    {"transferencia", "Transferencia", "bank", 0x74B9FF},
    {"pdv", "Punto de venta", "card", 0x0984E3},
    {"zelle", "Zelle", "banknote", 0x6C5CE7},
    {"binance", "Binance", "coin", 0xF0B90B},
    {"efectivo", "Efectivo $", "dollar", 0x00B894},
}};

/** The method with this key, or nullptr. */
[[nodiscard]] const MetodoPago* metodoPago(std::string_view key);
/** The method's name, or the key itself when the table does not have it. */
[[nodiscard]] std::string nombreMetodo(std::string_view key);

/** An expense category. */
struct CategoriaGasto {
  std::string_view key;
  std::string_view label;
  std::string_view icon;
};

inline constexpr std::array<CategoriaGasto, 10> CATS_GASTO{{
    {"personal", "Personal / conserjería", "👷"},
    {"luz", "Electricidad áreas comunes", "💡"},
    {"agua", "Agua", "💧"},
    {"aseo", "Aseo urbano", "🧹"},
    {"ascensor", "Ascensor / bombas", "🛗"},
    {"vigilancia", "Vigilancia", "🛡️"},
    {"reparacion", "Reparaciones", "🔧"},
    {"compras", "Compras e insumos", "🛒"},
    {"admin", "Administración / papelería", "📋"},
    {"otros", "Otros", "📌"},
}};

/** The category with this key, or nullptr (shown then with "📌" and the key as label). */
[[nodiscard]] const CategoriaGasto* categoriaGasto(std::string_view key);

}  // namespace ledger
