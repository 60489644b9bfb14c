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

/**
 * A fund percentage the wizard takes: `pct` when it is above 0 and at most 100, `siNoVale`
 * otherwise (the wizard passes FONDO_PCT_DEFECTO, both for what is typed and for the stored
 * value its field starts from).
 */
[[nodiscard]] double fondoPctValido(double pct, double siNoVale);

/**
 * A typed percentage (the fund's and the surcharge's fields): the decimal number at the start
 * of the text, a point as the decimal separator and a comma ending it; 0 when there is none
 * or it is not finite ("12,5" → 12, "12.5" → 12.5, "" → 0, "abc" → 0).
 */
[[nodiscard]] double leerPorcentaje(std::string_view texto);

/** The typed due day: its leading integer held within 1..28 ("0", "", "abc" → 1; "31" → 28). */
[[nodiscard]] int leerDiaVence(std::string_view texto);

/** An apartment's typed aliquot: the first comma read as a point ("12,5" → 12.5; none → 0). */
[[nodiscard]] double leerAlicuota(std::string_view texto);

/** The size a logo is stored at. */
struct TamanoLogo {
  int w = 1;
  int h = 1;
};

/** The largest side a stored logo keeps. */
inline constexpr int LOGO_LADO_MAXIMO = 200;

/**
 * The size a logo of w × h pixels is stored at: scaled by min(1, 200 ÷ its larger side), each
 * side rounded to the nearest pixel (halves up) and at least 1 (1000 × 500 → 200 × 100,
 * 150 × 80 kept, 1 × 1000 → 1 × 200).
 */
[[nodiscard]] TamanoLogo logoTamano(int w, int h);

}  // namespace ledger
