/*
 * Supplies the stored defaults of the configuration and reads its fields so that an absent or
 * unusable value comes out as one a caller can compute with.
 */
#include "ledger/Registros.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ledger {

Cfg Cfg::porDefecto() {
  Cfg c;
  c.configurado = false;
  c.fondoPct = FONDO_PCT_DEFECTO;
  c.reparto = "alicuota";
  return c;
}

std::string Cfg::repartoValor() const {
  return reparto.value().empty() ? std::string("alicuota") : reparto.value();
}

double Cfg::moraPctValor() const {
  return moraPct.present() && std::isfinite(moraPct.value()) ? moraPct.value() : 0;
}

int Cfg::diaVenceValor() const {
  const double d = diaVence.value();
  if (!diaVence.present() || !std::isfinite(d) || d == 0) return 15;
  const double t = std::trunc(d);
  constexpr double kMax = std::numeric_limits<int>::max();
  constexpr double kMin = std::numeric_limits<int>::min();
  // The clamp comes before the cast because converting a double outside int's range is undefined:
  // 31.9 gives 31, 1e12 the largest int.
  return static_cast<int>(std::clamp(t, kMin, kMax));
}

}  // namespace ledger
