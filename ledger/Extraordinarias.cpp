/*
 * Rebuilds the extraordinary charges, with what has been collected of each, from their receipts,
 * and checks a rate typed in an editor.
 */
#include "ledger/Extraordinarias.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "ledger/Dinero.h"
#include "ledger/Saldos.h"

namespace ledger {

namespace {

/** The nearest whole number, an exact half upward (2.5 → 3, −2.5 → −2). */
double redondoEntero(double x) {
  const double piso = std::floor(x);
  return x - piso >= 0.5 ? piso + 1 : piso;
}

}  // namespace

// Stops at 1 when more than the total was collected, while pct can pass 100.
double CargoExtra::barra() const {
  if (!(total > 0)) return 0;
  return std::clamp(cobrado / total, 0.0, 1.0);
}

std::vector<CargoExtra> extrasEmitidas(const Recibos& recibos) {
  std::vector<CargoExtra> cargos;
  std::map<std::pair<std::string, double>, std::size_t> indice;
  for (const auto& r : recibos) {
    if (r.tipo != "extra") continue;
    const auto clave = std::make_pair(r.extraDesc.value(), r.ts.value());
    // Holds a position, not a pointer, because cargos may move its elements as it grows.
    auto [it, nuevo] = indice.emplace(clave, cargos.size());
    if (nuevo) cargos.push_back({clave.first, clave.second});
    CargoExtra& c = cargos[it->second];
    c.total = r2(c.total + r.monto.value());
    c.cobrado = r2(c.cobrado + abonadoR(r));
  }
  for (auto& c : cargos) {
    const double p = c.total > 0 ? redondoEntero(c.cobrado / c.total * 100) : 0;
    // The clamp keeps the value within int before the cast.
    c.pct = std::isfinite(p) ? static_cast<int>(std::clamp(p, -1e9, 1e9)) : 0;
  }
  std::stable_sort(cargos.begin(), cargos.end(),
                   [](const CargoExtra& a, const CargoExtra& b) { return a.ts > b.ts; });
  return cargos;
}

EstadoTasa tasaEditor(std::string_view texto, double actual) {
  EstadoTasa e;
  const auto leido = leerNumero(texto);
  if (!leido || !(*leido > 0)) return e;
  // Rounded before the checks: "0,004" becomes 0 and is refused, and "36,555" becomes 36.55,
  // unchanged if that is the current rate.
  const double v = aCentimos(*leido);
  if (!(v > 0) || !std::isfinite(v)) return e;
  e.valido = true;
  e.v = v;
  e.cambiado = v != actual;
  return e;
}

}  // namespace ledger
