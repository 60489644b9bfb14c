#include "ledger/Json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "ledger/internal/JsonInterno.h"
#include "ledger/internal/Texto.h"

namespace ledger {

namespace {

using internal::kHex;
using internal::valorHex;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

bool esDigito(char c) {
  return c >= '0' && c <= '9';
}

/** Index of the first character at or after i that is not a decimal digit. */
std::size_t saltarDigitos(std::string_view s, std::size_t i) {
  while (i < s.size() && esDigito(s[i])) ++i;
  return i;
}

/**
 * Whether an unsigned decimal literal whose value does not fit a double lies above the range
 * (it is then ±Infinity) rather than below it (±0): the power of ten of its first significant
 * digit, plus its exponent, decides.
 */
bool desbordaHaciaArriba(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == '0') ++i;
  const std::size_t enteros = saltarDigitos(s, i) - i;
  std::int64_t potencia = static_cast<std::int64_t>(enteros) - 1;
  if (enteros == 0 && i < s.size() && s[i] == '.') {
    std::size_t j = i + 1;
    while (j < s.size() && s[j] == '0') ++j;
    potencia = -static_cast<std::int64_t>(j - i);  // 0.001 → −3
  }
  const std::size_t e = s.find_first_of("eE");
  if (e != std::string_view::npos) {
    std::size_t k = e + 1;
    const bool neg = k < s.size() && s[k] == '-';
    if (k < s.size() && (s[k] == '+' || s[k] == '-')) ++k;
    std::int64_t exp = 0;
    for (; k < s.size() && esDigito(s[k]); ++k) {
      exp = std::min<std::int64_t>(exp * 10 + (s[k] - '0'), 1'000'000'000);
    }
    potencia += neg ? -exp : exp;
  }
  return potencia > 0;
}

/** An unsigned decimal literal whose grammar was already checked, correctly rounded. */
double decimalADouble(std::string_view s) {
  double d = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), d, std::chars_format::general);
  if (r.ec == std::errc::result_out_of_range) return desbordaHaciaArriba(s) ? kInf : 0.0;
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return kNaN;
  return d;
}

/** JavaScript's StrUnsignedDecimalLiteral without "Infinity": 5, 5., .5, 5.5e-3. */
bool esDecimalJs(std::string_view s) {
  std::size_t i = saltarDigitos(s, 0);
  std::size_t digitos = i;
  if (i < s.size() && s[i] == '.') {
    const std::size_t j = saltarDigitos(s, i + 1);
    digitos += j - i - 1;
    i = j;
  }
  if (digitos == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const std::size_t j = saltarDigitos(s, i);
    if (j == i) return false;
    i = j;
  }
  return i == s.size();
}

/** The digits of a 0x, 0o or 0b literal, correctly rounded; NaN when one is not of the base. */
double enteroEnBase(std::string_view digitos, int bitsPorDigito) {
  if (digitos.empty()) return kNaN;
  // The digits' bits regrouped from the right into hexadecimal digits, which from_chars rounds.
  std::string hex(digitos.size() * bitsPorDigito / 4 + 1, '0');
  std::size_t pos = hex.size();
  unsigned acumulado = 0;
  int bits = 0;
  for (auto it = digitos.rbegin(); it != digitos.rend(); ++it) {
    const int v = valorHex(*it);
    if (v < 0 || v >= (1 << bitsPorDigito)) return kNaN;
    acumulado |= static_cast<unsigned>(v) << bits;
    for (bits += bitsPorDigito; bits >= 4; bits -= 4) {
      hex[--pos] = kHex[acumulado & 15];
      acumulado >>= 4;
    }
  }
  if (bits > 0) hex[--pos] = kHex[acumulado & 15];
  double d = 0;
  const auto r =
      std::from_chars(hex.data() + pos, hex.data() + hex.size(), d, std::chars_format::hex);
  return r.ec == std::errc::result_out_of_range ? kInf : d;
}

bool igualesMiembros(const Json::Object& a, const Json::Object& b) {
  if (a.size() != b.size()) return false;
  for (const JsonMember& m : a) {
    const auto it =
        std::find_if(b.begin(), b.end(), [&](const JsonMember& x) { return x.key == m.key; });
    if (it == b.end() || !(it->value == m.value)) return false;
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Json

const Json* Json::find(std::string_view key) const {
  if (!isObject()) return nullptr;
  for (const JsonMember& m : asObject()) {
    if (m.key == key) return &m.value;
  }
  return nullptr;
}

bool operator==(const Json& a, const Json& b) {
  if (a.m_v.index() != b.m_v.index()) return false;
  switch (a.m_v.index()) {
    case 0:
      return true;
    case 1:
      return a.asBool() == b.asBool();
    case 2:
      return a.asNumber() == b.asNumber();
    case 3:
      return a.asString() == b.asString();
    case 4:
      return a.asArray() == b.asArray();
    default:
      return igualesMiembros(a.asObject(), b.asObject());
  }
}

// ---------------------------------------------------------------------------------------------
// Numbers

void appendNumber(std::string& out, double n) {
  if (std::isnan(n)) {
    out += "NaN";
    return;
  }
  if (std::isinf(n)) {
    out += n > 0 ? "Infinity" : "-Infinity";
    return;
  }
  if (n == 0) {  // also -0
    out.push_back('0');
    return;
  }
  char buf[40];
  // Integers below 2^53 (epoch milliseconds, ids, whole amounts): their own digits are the
  // shortest that round-trip.
  if (std::fabs(n) < 9007199254740992.0) {
    const auto i = static_cast<std::int64_t>(n);
    if (static_cast<double>(i) == n) {
      const auto r = std::to_chars(buf, buf + sizeof buf, i);
      out.append(buf, r.ptr);
      return;
    }
  }
  // Amounts in cents (22.88, 0.5): below 1e13 two doubles a cent apart never meet, so when
  // c ÷ 100 gives back n exactly, "c ÷ 100" without trailing zeros is the shortest form.
  if (std::fabs(n) < 1e13) {
    const double c = std::round(n * 100);
    if (c / 100 == n) {
      const auto ci = static_cast<std::int64_t>(c);
      const std::uint64_t a =
          ci < 0 ? static_cast<std::uint64_t>(-ci) : static_cast<std::uint64_t>(ci);
      if (ci < 0) out.push_back('-');
      const auto r = std::to_chars(buf, buf + sizeof buf, a / 100);
      out.append(buf, r.ptr);
      const auto centimos = static_cast<char>(a % 100);
      out.push_back('.');
      out.push_back(static_cast<char>('0' + centimos / 10));
      if (centimos % 10 != 0) out.push_back(static_cast<char>('0' + centimos % 10));
      return;
    }
  }
  // Shortest round-trip digits d1.d2…dk and exponent, laid out as Number::toString does.
  const auto r = std::to_chars(buf, buf + sizeof buf, n, std::chars_format::scientific);
  const char* p = buf;
  if (*p == '-') {
    out.push_back('-');
    ++p;
  }
  char dig[24];
  int k = 0;
  dig[k++] = *p++;
  if (*p == '.') {
    for (++p; *p != 'e'; ++p) dig[k++] = *p;
  }
  ++p;  // 'e'
  if (*p == '+') ++p;
  int e = 0;
  std::from_chars(p, r.ptr, e);
  const int pos = e + 1;  // the decimal point's position relative to the digits
  if (k <= pos && pos <= 21) {
    out.append(dig, k);
    out.append(pos - k, '0');
  } else if (0 < pos && pos <= 21) {
    out.append(dig, pos);
    out.push_back('.');
    out.append(dig + pos, k - pos);
  } else if (-6 < pos && pos <= 0) {
    out += "0.";
    out.append(-pos, '0');
    out.append(dig, k);
  } else {
    out.push_back(dig[0]);
    if (k > 1) {
      out.push_back('.');
      out.append(dig + 1, k - 1);
    }
    out.push_back('e');
    out.push_back(e < 0 ? '-' : '+');
    const auto re = std::to_chars(buf, buf + sizeof buf, e < 0 ? -e : e);
    out.append(buf, re.ptr);
  }
}

void appendJsonNumber(std::string& out, double n) {
  if (std::isfinite(n)) {
    appendNumber(out, n);
  } else {
    out += "null";
  }
}

std::string numberToString(double n) {
  std::string s;
  appendNumber(s, n);
  return s;
}

double jsToNumber(std::string_view text) {
  const std::string_view s = internal::recortar(text);
  if (s.empty()) return 0;
  if (s.size() > 2 && s[0] == '0') {
    switch (s[1]) {
      case 'x':
      case 'X':
        return enteroEnBase(s.substr(2), 4);
      case 'o':
      case 'O':
        return enteroEnBase(s.substr(2), 3);
      case 'b':
      case 'B':
        return enteroEnBase(s.substr(2), 1);
      default:
        break;
    }
  }
  bool neg = false;
  std::string_view u = s;
  if (u[0] == '+' || u[0] == '-') {
    neg = u[0] == '-';
    u.remove_prefix(1);
  }
  double d = 0;
  if (u == "Infinity") {
    d = kInf;
  } else if (esDecimalJs(u)) {
    d = decimalADouble(u);
  } else {
    return kNaN;
  }
  return neg ? -d : d;
}

bool isArrayIndexKey(std::string_view key) {
  if (key.empty() || key.size() > 10 || !esDigito(key[0])) return false;
  if (key[0] == '0') return key.size() == 1;
  std::uint64_t v = 0;
  for (char c : key) {
    if (!esDigito(c)) return false;
    v = v * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return v < 4294967295ULL;
}

namespace internal {

bool numeroJson(std::string_view t, double& out) {
  while (!t.empty() && esBlancoJson(t.back())) t.remove_suffix(1);
  bool neg = false;
  if (!t.empty() && t[0] == '-') {
    neg = true;
    t.remove_prefix(1);
  }
  // 0 | [1-9][0-9]*, then an optional fraction and exponent
  if (t.empty() || !esDigito(t[0])) return false;
  std::size_t i = t[0] == '0' ? 1 : saltarDigitos(t, 0);
  if (i < t.size() && t[i] == '.') {
    const std::size_t j = saltarDigitos(t, i + 1);
    if (j == i + 1) return false;
    i = j;
  }
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    const std::size_t j = saltarDigitos(t, i);
    if (j == i) return false;
    i = j;
  }
  if (i != t.size()) return false;
  const double d = decimalADouble(t);
  out = neg ? -d : d;
  return true;
}

}  // namespace internal

}  // namespace ledger
