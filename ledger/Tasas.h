#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ledger {

/**
 * One rate the board set, and the instant it was set (`desde`). A `desde` of 0 marks the rate
 * the program had before it kept a history: in force since an unknown day, and never used for
 * a payment of a past day (it may be the program's default, which nobody typed).
 *
 * A rate typed for a past day carries that day (`dia`, 00:00 local): it is the rate of that
 * day alone, and the current rate is left as it was. Stored as the optional member "dia".
 */
struct TasaBcv {
  double tasa = 0;
  double desde = 0;
  std::optional<double> dia;
};

/** A rate and the day it belongs to (00:00 local; 0 for the current rate without a day). */
struct TasaDeDia {
  double tasa = 0;
  double dia = 0;
};

/** The rates set, in the order the board set them (stored under "condo_bcv_hist"). */
using HistorialTasas = std::vector<TasaBcv>;

/**
 * The stored history; entries that are not an object with a valid rate and a readable instant
 * are left out. Nothing when the text is not a JSON array.
 */
[[nodiscard]] std::optional<HistorialTasas> leerHistorialTasas(std::string_view json);
[[nodiscard]] std::string escribirHistorialTasas(const HistorialTasas& h);

/**
 * The history after the board replaced the rate `actual` with `nueva` at T. The first change
 * also keeps the rate that was in force before it (since an unknown day, `desde` 0). The same
 * rate saved again changes nothing. Example: empty history, 36.5 → 40 at T gives
 * [{36.5, 0}, {40, T}].
 */
[[nodiscard]] HistorialTasas anotarTasa(HistorialTasas h, double actual, double nueva, double T);

/**
 * The history after the board typed `tasa` as the rate of the past day `dia` (any instant of
 * it) at T; the current rate is not touched. Typing another rate for the same day later
 * replaces it for payments (both stay listed). Unchanged when the rate is not valid or an
 * instant is not readable.
 */
[[nodiscard]] HistorialTasas anotarTasaDelDia(HistorialTasas h, double dia, double tasa, double T);

/**
 * The rate in force on each day, for payments dated in the past. A rate typed for that very
 * day decides it (the last one typed). Otherwise the last change of the current rate made
 * before the day ended (a rate typed at 10:00 counts for that whole day's payments); from the
 * last change on, the current rate. A day before the first change the board made has no known
 * rate: the rate kept from before the history (`desde` 0, perhaps the program's default) is
 * not one. Built once (sorted by when each rate was set, so a change made with the clock
 * years off still finds its place), asked per day in logarithmic time.
 *
 * Example: default 92.47, then 52.37 typed on 18/12 at 9:00 (current). A payment of 18/12 or
 * later converts at 52.37; one of 16/12 has no known rate (`conocida` gives nothing) until
 * the board types the rate of 16/12, say 51.90: then 51.90, and 17/12 is still unknown.
 */
class TasasPorDia {
 public:
  TasasPorDia(const HistorialTasas& h, double actual);
  /** The known rate on the local day of `dia`, as `conocida`, else the oldest one kept. */
  [[nodiscard]] double en(double dia) const;
  /** Whether that rate is the current one (a screen then says "tasa BCV" as before). */
  [[nodiscard]] bool esActual(double dia) const;
  /** The rate the board typed that was in force on the local day of `dia`; nothing if none. */
  [[nodiscard]] std::optional<double> conocida(double dia) const;
  /**
   * The known rate nearest in time to a day without one, to propose to the board: the rate
   * and its day (0 for the current rate when the board never typed one).
   */
  [[nodiscard]] TasaDeDia cercana(double dia) const;
  /** The changes of the current rate by when they were set, the last being the current. */
  [[nodiscard]] const HistorialTasas& orden() const { return m_orden; }
  /** The rates typed for past days, by day and then by when they were typed. */
  [[nodiscard]] const HistorialTasas& dias() const { return m_dias; }

 private:
  HistorialTasas m_orden;  // by `desde`; the last entry's rate replaced by the current one
  HistorialTasas m_dias;   // by `dia`, then `desde`
  double m_actual = 0;
};

/**
 * A rate as the screens name it, with its day when it is not the current one:
 * "tasa 36.50 del 2/12/2026", or "tasa BCV 36.50" for the current rate (`dia` absent).
 */
[[nodiscard]] std::string textoTasa(double tasa, std::optional<double> dia);

/**
 * The history as the rate editor lists it, newest first, at most `maximo` rates and then how
 * many older ones there are:
 *   "Bs 41.25 · vigente desde 10/12/2026 15:00"
 *   "Bs 40.00 · del 3/12/2026 9:00 al 10/12/2026"
 *   "Bs 36.50 · hasta el 3/12/2026"
 *   "y 12 tasas anteriores"
 * Empty while the rate has never changed.
 */
[[nodiscard]] std::vector<std::string> lineasHistorialTasas(const HistorialTasas& h, double actual,
                                                            std::size_t maximo);

}  // namespace ledger
