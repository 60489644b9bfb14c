/*
 * Turns typed text into bounded numbers, trims it, and works out a logo's stored size. Counts are
 * scanned digit by digit and clamped, while percentages and aliquots go through leerMonto. No
 * state is kept between calls.
 */
#include "ledger/Texto.h"

#include <algorithm>
#include <cmath>

#include "ledger/Dinero.h"
#include "ledger/Registros.h"
#include "ledger/internal/Texto.h"

namespace ledger {

std::string_view recortar(std::string_view s) {
  return internal::recortar(s);
}

int leerConteo(std::string_view texto, Conteo c) {
  std::size_t i = 0;
  while (i < texto.size()) {
    const std::size_t b = internal::blancoEn(texto, i);
    if (b == 0) break;
    i += b;
  }
  bool negativo = false;
  if (i < texto.size() && (texto[i] == '+' || texto[i] == '-')) negativo = texto[i++] == '-';
  long long n = 0;
  bool digitos = false;
  for (; i < texto.size() && texto[i] >= '0' && texto[i] <= '9'; ++i) {
    digitos = true;
    // The cap keeps n * 10 from overflowing however many digits follow, and the negated or clamped
    // result fits an int.
    n = std::min<long long>(n * 10 + (texto[i] - '0'), 1'000'000'000LL);  // saturates
  }
  // Tested before the clamp, so "-0" also gives defecto, not minimo.
  if (!digitos || n == 0) return c.defecto;
  if (negativo) n = -n;
  return static_cast<int>(std::clamp<long long>(n, c.minimo, c.maximo));
}

double leerFondoPct(std::string_view texto) {
  return fondoPctValido(leerPorcentaje(texto), FONDO_PCT_DEFECTO);
}

double fondoPctValido(double pct, double siNoVale) {
  // NaN fails both comparisons and so gives siNoVale.
  return pct > 0 && pct <= 100 ? pct : siNoVale;
}

double leerPorcentaje(std::string_view texto) {
  // Without a comma, find gives npos and substr keeps the whole text.
  return leerMonto(texto.substr(0, texto.find(',')));
}

int leerDiaVence(std::string_view texto) {
  return leerConteo(texto, Conteo{1, 1, 28});
}

double leerAlicuota(std::string_view texto) {
  return leerMonto(texto);
}

TamanoLogo logoTamano(int w, int h) {
  // Sides of 0 or less become 1, so the division below never has a zero divisor.
  w = std::max(w, 1);
  h = std::max(h, 1);
  const double escala = std::min(1.0, static_cast<double>(LOGO_LADO_MAXIMO) / std::max(w, h));
  // Nearest pixel, an exact half upward.
  auto lado = [&](int n) {
    const double x = n * escala;
    const double piso = std::floor(x);
    // 1000 × 333 has scale 0.2: 66.6 becomes 67.
    return std::max(1, static_cast<int>(x - piso >= 0.5 ? piso + 1 : piso));
  };
  return {lado(w), lado(h)};
}

}  // namespace ledger
