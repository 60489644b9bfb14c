#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ledger::internal {

/**
 * Length in bytes of the white-space character that starts at s[i] (JavaScript's set: ASCII
 * blanks and line ends, U+00A0, U+FEFF, U+1680, U+2000–U+200A, U+2028, U+2029, U+202F, U+205F,
 * U+3000, all in UTF-8), or 0 when s[i] starts something else.
 */
inline std::size_t blancoEn(std::string_view s, std::size_t i) {
  auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  if (c == ' ' || (c >= 0x09 && c <= 0x0D)) return 1;
  if (c == 0xC2) return i + 1 < s.size() && b(i + 1) == 0xA0 ? 2 : 0;
  if (i + 2 >= s.size()) return 0;
  const unsigned char c1 = b(i + 1);
  const unsigned char c2 = b(i + 2);
  if (c == 0xEF) return c1 == 0xBB && c2 == 0xBF ? 3 : 0;
  if (c == 0xE1) return c1 == 0x9A && c2 == 0x80 ? 3 : 0;
  if (c == 0xE3) return c1 == 0x80 && c2 == 0x80 ? 3 : 0;
  if (c == 0xE2) {
    if (c1 == 0x80 && ((c2 >= 0x80 && c2 <= 0x8A) || c2 == 0xA8 || c2 == 0xA9 || c2 == 0xAF))
      return 3;
    if (c1 == 0x81 && c2 == 0x9F) return 3;
  }
  return 0;
}

/** Length in bytes of the UTF-8 sequence that starts with this byte (1 for stray bytes). */
inline std::size_t largoUtf8(unsigned char c) {
  if (c >= 0xF0) return 4;
  if (c >= 0xE0) return 3;
  if (c >= 0xC0) return 2;
  return 1;
}

/** The text without JavaScript white space at either end. */
inline std::string_view recortar(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const std::size_t n = blancoEn(s, i);
    if (n == 0) break;
    i += n;
  }
  std::size_t fin = i;
  for (std::size_t k = i; k < s.size();) {
    const std::size_t n = blancoEn(s, k);
    if (n > 0) {
      k += n;
    } else {
      k += largoUtf8(static_cast<unsigned char>(s[k]));
      fin = k < s.size() ? k : s.size();
    }
  }
  return s.substr(i, fin - i);
}

}  // namespace ledger::internal
