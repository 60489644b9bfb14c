#pragma once

#include <cmath>
#include <limits>

/** Arithmetic of the report figures that never yields NaN or an infinity. */
namespace tarvo::figuras::internal {

inline constexpr double kMaximo = std::numeric_limits<double>::max();

/** The number held within the doubles: ±infinity becomes ±the largest double, NaN 0. */
[[nodiscard]] inline double acotar(double x) {
  if (std::isnan(x)) return 0;
  if (std::isinf(x)) return x > 0 ? kMaximo : -kMaximo;
  return x;
}

/** s += x, held at the largest double instead of overflowing (x finite). */
inline void sumar(double& s, double x) {
  s += x;
  if (std::isinf(s)) s = s > 0 ? kMaximo : -kMaximo;
}

}  // namespace tarvo::figuras::internal
