#include "ledger/Json.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <unordered_map>

#include "ledger/internal/JsonInterno.h"
#include "ledger/internal/Texto.h"

namespace ledger {

namespace {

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

constexpr char kHex[] = "0123456789abcdef";

/** The value of a hexadecimal digit, or -1. */
int valorHex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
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

constexpr std::array<bool, 256> kAtencion = [] {
  std::array<bool, 256> t{};
  for (int c = 0; c < 0x20; ++c) t[c] = true;
  t['"'] = true;
  t['\\'] = true;
  t[0xED] = true;  // may start a lone surrogate (generalized UTF-8), written as \uXXXX
  return t;
}();

void appendU(std::string& out, unsigned v) {
  const char buf[6] = {
      '\\', 'u', kHex[(v >> 12) & 15], kHex[(v >> 8) & 15], kHex[(v >> 4) & 15], kHex[v & 15]};
  out.append(buf, 6);
}

/** Calls f for each member in the order a JavaScript object enumerates them. */
template <class F>
void enOrdenJs(const Json::Object& o, F&& f) {
  const bool hayIndices =
      std::any_of(o.begin(), o.end(), [](const JsonMember& m) { return isArrayIndexKey(m.key); });
  if (!hayIndices) {
    for (const JsonMember& m : o) f(m);
    return;
  }
  for (const JsonMember* m : internal::miembrosIndice(o)) f(*m);
  for (const JsonMember& m : o) {
    if (!isArrayIndexKey(m.key)) f(m);
  }
}

void appendIndentado(std::string& out, const Json& v, int paso, int nivel) {
  const auto salto = [&](int n) {
    out.push_back('\n');
    out.append(static_cast<std::size_t>(paso) * n, ' ');
  };
  if (v.isArray()) {
    const Json::Array& a = v.asArray();
    if (a.empty()) {
      out += "[]";
      return;
    }
    out.push_back('[');
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (i > 0) out.push_back(',');
      salto(nivel + 1);
      appendIndentado(out, a[i], paso, nivel + 1);
    }
    salto(nivel);
    out.push_back(']');
  } else if (v.isObject()) {
    const Json::Object& o = v.asObject();
    if (o.empty()) {
      out += "{}";
      return;
    }
    out.push_back('{');
    bool primero = true;
    enOrdenJs(o, [&](const JsonMember& m) {
      if (!primero) out.push_back(',');
      primero = false;
      salto(nivel + 1);
      appendQuoted(out, m.key);
      out += ": ";
      appendIndentado(out, m.value, paso, nivel + 1);
    });
    salto(nivel);
    out.push_back('}');
  } else {
    appendJson(out, v);
  }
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

// ---------------------------------------------------------------------------------------------
// Writing

void appendQuoted(std::string& out, std::string_view s) {
  out.push_back('"');
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const auto* const fin = p + s.size();
  const auto* tramo = p;
  const auto volcar = [&](const unsigned char* hasta) {
    out.append(reinterpret_cast<const char*>(tramo), static_cast<std::size_t>(hasta - tramo));
  };
  while (p < fin) {
    const unsigned char c = *p;
    if (!kAtencion[c]) {
      ++p;
      continue;
    }
    if (c == 0xED) {
      // ED A0..BF xx is a surrogate code point (only a lone one can be stored this way).
      if (fin - p >= 3 && p[1] >= 0xA0) {
        volcar(p);
        appendU(out, 0xD000u | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu));
        p += 3;
        tramo = p;
      } else {
        ++p;
      }
      continue;
    }
    volcar(p);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        appendU(out, c);
        break;
    }
    ++p;
    tramo = p;
  }
  volcar(fin);
  out.push_back('"');
}

void appendJson(std::string& out, const Json& v) {
  if (v.isNull()) {
    out += "null";
  } else if (v.isBool()) {
    out += v.asBool() ? "true" : "false";
  } else if (v.isNumber()) {
    appendJsonNumber(out, v.asNumber());
  } else if (v.isString()) {
    appendQuoted(out, v.asString());
  } else if (v.isArray()) {
    out.push_back('[');
    bool primero = true;
    for (const Json& e : v.asArray()) {
      if (!primero) out.push_back(',');
      primero = false;
      appendJson(out, e);
    }
    out.push_back(']');
  } else {
    out.push_back('{');
    bool primero = true;
    enOrdenJs(v.asObject(), [&](const JsonMember& m) {
      if (!primero) out.push_back(',');
      primero = false;
      appendQuoted(out, m.key);
      out.push_back(':');
      appendJson(out, m.value);
    });
    out.push_back('}');
  }
}

std::string toJson(const Json& v) {
  std::string out;
  appendJson(out, v);
  return out;
}

std::string toJsonIndented(const Json& v, int indent) {
  indent = std::clamp(indent, 0, 10);  // as JSON.stringify clamps its space argument
  if (indent == 0) return toJson(v);
  std::string out;
  appendIndentado(out, v, indent, 0);
  return out;
}

// ---------------------------------------------------------------------------------------------
// Reading

namespace internal {

using simdjson::SUCCESS;

namespace {

bool hex4(const char* p, const char* fin, std::uint32_t& v) {
  if (fin - p < 4) return false;
  v = 0;
  for (int i = 0; i < 4; ++i) {
    const int d = valorHex(p[i]);
    if (d < 0) return false;
    v = v * 16 + static_cast<std::uint32_t>(d);
  }
  return true;
}

/** UTF-8 of a code point; a surrogate gets the same three-byte form as any other BMP point. */
void appendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

bool esBlancoJson(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

std::vector<const JsonMember*> miembrosIndice(const Json::Object& o) {
  std::vector<std::pair<std::uint32_t, const JsonMember*>> indices;
  for (const JsonMember& m : o) {
    if (isArrayIndexKey(m.key)) {
      std::uint32_t v = 0;
      std::from_chars(m.key.data(), m.key.data() + m.key.size(), v);
      indices.emplace_back(v, &m);
    }
  }
  std::stable_sort(indices.begin(), indices.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<const JsonMember*> out;
  out.reserve(indices.size());
  for (const auto& par : indices) out.push_back(par.second);
  return out;
}

namespace {
thread_local RecursosJson t_recursos;
}  // namespace

ParserPrestado::ParserPrestado() {
  if (t_recursos.prestados) {
    m_propios = std::make_unique<RecursosJson>();
    m_r = m_propios.get();
  } else {
    t_recursos.prestados = true;
    m_r = &t_recursos;
  }
}

ParserPrestado::~ParserPrestado() {
  if (!m_propios) t_recursos.prestados = false;
}

error_code ParserPrestado::iterar(std::string_view texto, od::document& doc) {
  const std::size_t necesaria = texto.size() + simdjson::SIMDJSON_PADDING;
  if (m_r->capacidad < necesaria) {
    m_r->buffer = std::make_unique_for_overwrite<char[]>(necesaria);
    m_r->capacidad = necesaria;
  }
  char* b = m_r->buffer.get();
  if (!texto.empty()) std::memcpy(b, texto.data(), texto.size());
  std::memset(b + texto.size(), 0, simdjson::SIMDJSON_PADDING);
  m_fin = b + texto.size();
  return m_r->parser.iterate(b, texto.size(), m_r->capacidad).get(doc);
}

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

error_code LectorJson::decodificar(const char* p, std::string_view& out, std::string& tmp) {
  const auto* q =
      static_cast<const char*>(std::memchr(p, '"', static_cast<std::size_t>(m_fin - p)));
  if (q == nullptr) return simdjson::STRING_ERROR;
  const auto* bs = static_cast<const char*>(std::memchr(p, '\\', static_cast<std::size_t>(q - p)));
  if (bs == nullptr) {
    out = std::string_view(p, static_cast<std::size_t>(q - p));
    return SUCCESS;
  }
  tmp.assign(p, bs);
  const char* s = bs;
  while (true) {
    if (s >= m_fin) return simdjson::STRING_ERROR;
    if (*s == '"') break;
    if (*s != '\\') {
      const char* t = s;
      while (t < m_fin && *t != '"' && *t != '\\') ++t;
      tmp.append(s, t);
      s = t;
      continue;
    }
    if (m_fin - s < 2) return simdjson::STRING_ERROR;
    const char e = s[1];
    s += 2;
    switch (e) {
      case '"':
      case '\\':
      case '/':
        tmp.push_back(e);
        break;
      case 'b':
        tmp.push_back('\b');
        break;
      case 'f':
        tmp.push_back('\f');
        break;
      case 'n':
        tmp.push_back('\n');
        break;
      case 'r':
        tmp.push_back('\r');
        break;
      case 't':
        tmp.push_back('\t');
        break;
      case 'u': {
        std::uint32_t cp = 0;
        if (!hex4(s, m_fin, cp)) return simdjson::STRING_ERROR;
        s += 4;
        std::uint32_t bajo = 0;
        if (cp >= 0xD800 && cp <= 0xDBFF && m_fin - s >= 6 && s[0] == '\\' && s[1] == 'u' &&
            hex4(s + 2, m_fin, bajo) && bajo >= 0xDC00 && bajo <= 0xDFFF) {
          cp = 0x10000 + ((cp - 0xD800) << 10) + (bajo - 0xDC00);
          s += 6;
        }
        appendUtf8(tmp, cp);
        break;
      }
      default:
        return simdjson::STRING_ERROR;
    }
  }
  out = tmp;
  return SUCCESS;
}

error_code LectorJson::texto(od::value& v, std::string_view& out) {
  od::raw_json_string raw;
  SIMDJSON_TRY(v.get_raw_json_string().get(raw));
  return decodificar(raw.raw(), out, m_tmp);
}

error_code LectorJson::texto(od::value& v, std::string& out) {
  std::string_view s;
  SIMDJSON_TRY(texto(v, s));
  out.assign(s);
  return SUCCESS;
}

error_code LectorJson::clave(od::field& f, std::string_view& out) {
  return decodificar(f.key().raw(), out, m_tmpClave);
}

error_code LectorJson::numero(od::value& v, double& out) {
  const error_code err = v.get_double().get(out);
  if (err != simdjson::NUMBER_ERROR) return err;
  // Out of range for simdjson (1e400): JSON.parse gives ±Infinity.
  return numeroJson(v.raw_json_token(), out) ? SUCCESS : err;
}

error_code LectorJson::escalar(od::value& v, od::json_type t, Json& out) {
  switch (t) {
    case od::json_type::string: {
      std::string_view s;
      SIMDJSON_TRY(texto(v, s));
      out = Json(s);
      return SUCCESS;
    }
    case od::json_type::boolean: {
      bool b = false;
      SIMDJSON_TRY(v.get_bool().get(b));
      out = Json(b);
      return SUCCESS;
    }
    case od::json_type::null: {
      bool nulo = false;
      SIMDJSON_TRY(v.is_null().get(nulo));
      if (!nulo) return simdjson::INCORRECT_TYPE;
      out = Json();
      return SUCCESS;
    }
    default:
      return simdjson::INCORRECT_TYPE;
  }
}

error_code LectorJson::valor(od::value& v, Json& out) {
  od::json_type t;
  SIMDJSON_TRY(v.type().get(t));
  switch (t) {
    case od::json_type::array: {
      od::array arr;
      SIMDJSON_TRY(v.get_array().get(arr));
      Json::Array a;
      for (auto el : arr) {
        od::value ev;
        SIMDJSON_TRY(el.get(ev));
        SIMDJSON_TRY(valor(ev, a.emplace_back()));
      }
      out = Json(std::move(a));
      return SUCCESS;
    }
    case od::json_type::object: {
      od::object obj;
      SIMDJSON_TRY(v.get_object().get(obj));
      Json::Object o;
      std::unordered_map<std::string, std::size_t> indice;  // only for large objects
      for (auto campo : obj) {
        od::field f;
        SIMDJSON_TRY(std::move(campo).get(f));
        std::string_view k;
        SIMDJSON_TRY(decodificar(f.key().raw(), k, m_tmpClave));
        // A repeated key keeps its first position and takes the last value.
        JsonMember* previo = nullptr;
        if (o.size() < 16) {
          for (JsonMember& m : o) {
            if (m.key == k) {
              previo = &m;
              break;
            }
          }
        } else {
          if (indice.empty()) {
            for (std::size_t i = 0; i < o.size(); ++i) indice.emplace(o[i].key, i);
          }
          const auto it = indice.find(std::string(k));
          if (it != indice.end()) previo = &o[it->second];
        }
        od::value fv = f.value();
        if (previo != nullptr) {
          SIMDJSON_TRY(valor(fv, previo->value));
        } else {
          JsonMember& m = o.emplace_back();
          m.key.assign(k);
          if (!indice.empty()) indice.emplace(m.key, o.size() - 1);
          SIMDJSON_TRY(valor(fv, m.value));
        }
      }
      out = Json(std::move(o));
      return SUCCESS;
    }
    case od::json_type::number: {
      double d = 0;
      SIMDJSON_TRY(numero(v, d));
      out = Json(d);
      return SUCCESS;
    }
    default:
      return escalar(v, t, out);
  }
}

error_code LectorJson::documento(od::document& doc, Json& out) {
  od::json_type t;
  SIMDJSON_TRY(doc.type().get(t));
  if (t == od::json_type::array || t == od::json_type::object) {
    od::value v;
    SIMDJSON_TRY(doc.get_value().get(v));
    SIMDJSON_TRY(valor(v, out));
    return alFinal(doc) ? SUCCESS : simdjson::TRAILING_CONTENT;
  }
  if (t == od::json_type::string) {
    od::raw_json_string raw;
    SIMDJSON_TRY(doc.get_raw_json_string().get(raw));
    std::string_view s;
    SIMDJSON_TRY(decodificar(raw.raw(), s, m_tmp));
    out = Json(s);
    return alFinal(doc) ? SUCCESS : simdjson::TRAILING_CONTENT;
  }
  // A document that is one number or literal is read here from its token: simdjson's own
  // reading of such documents refuses some valid ones ("true\n", 1e400).
  std::string_view token;
  SIMDJSON_TRY(doc.raw_json_token().get(token));
  if (token.data() + token.size() != m_fin) return simdjson::TRAILING_CONTENT;
  while (!token.empty() && esBlancoJson(token.back())) token.remove_suffix(1);
  double d = 0;
  if (token == "true") {
    out = Json(true);
  } else if (token == "false") {
    out = Json(false);
  } else if (token == "null") {
    out = Json();
  } else if (numeroJson(token, d)) {
    out = Json(d);
  } else {
    return simdjson::INCORRECT_TYPE;
  }
  return SUCCESS;
}

}  // namespace internal

std::optional<Json> parseJson(std::string_view text) {
  internal::ParserPrestado parser;
  simdjson::ondemand::document doc;
  if (parser.iterar(text, doc) != simdjson::SUCCESS) return std::nullopt;
  internal::LectorJson lector(parser.fin());
  Json out;
  if (lector.documento(doc, out) != simdjson::SUCCESS) return std::nullopt;
  return out;
}

}  // namespace ledger
