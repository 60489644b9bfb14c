#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ledger {

/**
 * One rate the board set, and the instant it was set (`desde`). A `desde` of 0 marks the rate
 * the program had before it kept a history: in force since an unknown day.
 */
struct TasaBcv {
  double tasa = 0;
  double desde = 0;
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
 * The rate in force on each day, for payments dated in the past: the last rate set before the
 * day ended (a rate typed at 10:00 counts for that whole day's payments), the oldest known
 * rate for a day before the history began. From the last change on, and always without a
 * history, it is the current rate: the current rate's behaviour never depends on the history.
 * Built once (sorted by when each rate was set, so a change made with the clock years off
 * still finds its place), asked per day in logarithmic time.
 *
 * Example: 36.5 until 3/12 at 9:00, then 40 (current). A payment of 2/12 converts at 36.5; one
 * of 3/12, of 4/12 or of today at 40.
 */
class TasasPorDia {
 public:
  TasasPorDia(const HistorialTasas& h, double actual);
  /** The rate in force on the local day of `dia`. */
  [[nodiscard]] double en(double dia) const;
  /** Whether that rate is the current one (a screen then says "tasa BCV" as before). */
  [[nodiscard]] bool esActual(double dia) const;
  /** The rates by when they were set, the last one being the current rate. */
  [[nodiscard]] const HistorialTasas& orden() const { return m_orden; }

 private:
  HistorialTasas m_orden;  // by `desde`; the last entry's rate replaced by the current one
  double m_actual = 0;
};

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
