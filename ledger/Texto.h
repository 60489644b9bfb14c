#pragma once

#include <string_view>

namespace ledger {

/**
 * The text without JavaScript white space at either end (ASCII blanks and line ends, U+00A0,
 * U+FEFF and the Unicode space separators): "  Torre A\u00A0" → "Torre A".
 */
[[nodiscard]] std::string_view recortar(std::string_view s);

/** The range of a typed count: the value for no number or 0, then the bounds it is held in. */
struct Conteo {
  int defecto;
  int minimo;
  int maximo;
};

/**
 * A typed count: the leading integer after blanks, with its sign ("2.7" → 2, " 9" → 9);
 * no digits or 0 give `defecto`, anything else is held within `minimo`..`maximo`
 * (towers {1, 1, 8}: "9" → 8, "-3" → 1, "" → 1, "abc" → 1).
 */
[[nodiscard]] int leerConteo(std::string_view texto, Conteo c);

/**
 * A typed fund percentage: the leading decimal number up to the first comma, read as an
 * amount; no number, 0 or a value outside 0..100 give FONDO_PCT_DEFECTO ("12,5" → 12,
 * "12.5" → 12.5, "" → 10, "250" → 10, "-5" → 10).
 */
[[nodiscard]] double leerFondoPct(std::string_view texto);

}  // namespace ledger
