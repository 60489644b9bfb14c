/*
 * Turns a Json value into text, compact or indented. Both writers walk the value recursively and
 * append to the caller's string; the indented one lays out arrays and objects itself and hands
 * every other value to the compact one. Object members leave in JavaScript's order, array-index
 * keys first by number and then the rest as stored. String bytes are copied in runs, interrupted
 * only where a lookup table says a byte needs a closer look.
 */
#include "ledger/Json.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>

#include "ledger/internal/JsonInterno.h"

namespace ledger {

namespace {

using internal::kHex;

// Built at compile time and indexed by the unsigned byte. A byte that must be escaped but is not
// marked here would be copied raw, because appendEscapado skips unmarked bytes without looking
// further.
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
  // Looking first spares objects without index keys the vectors and the sort of miembrosIndice.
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

// The caller has already placed the cursor where v begins; nivel is the depth of that line.
// Children go at nivel + 1 and the closing bracket returns to nivel: with paso 2 and nivel 1,
// children are preceded by 4 spaces and the bracket by 2.
void appendIndentado(std::string& out, const Json& v, int paso, int nivel) {
  const auto salto = [&](int n) {
    out.push_back('\n');
    out.append(static_cast<std::size_t>(paso) * n, ' ');
  };
  if (v.isArray()) {
    const Json::Array& a = v.asArray();
    // Returning before any salto keeps an empty array on one line.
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

}  // namespace

namespace internal {

// The pointers lead into o, so they hold only while o lives and is not changed. Sorting is by
// numeric value, which puts "9" before "10"; as text it would be the reverse.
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

}  // namespace internal

void appendQuoted(std::string& out, std::string_view s) {
  out.push_back('"');
  appendEscapado(out, s);
  out.push_back('"');
}

// Everything before tramo has been written, and the bytes from tramo to p are waiting to be copied
// unchanged. For a"b the quote flushes a, the escape is added, and the last volcar writes b.
void appendEscapado(std::string& out, std::string_view s) {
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
        // Puts the code point back together from its three bytes: ED A0 80 gives 0xD000 | (0x20 <<
        // 6) | 0 = 0xD800.
        appendU(out, 0xD000u | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu));
        p += 3;
        tramo = p;
      } else {
        // ED followed by a byte below A0 is an ordinary character, so it stays in the pending run
        // and tramo does not move.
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
        // Only control characters without a short escape get here, since the table lets no other
        // byte reach the switch.
        appendU(out, c);
        break;
    }
    ++p;
    tramo = p;
  }
  volcar(fin);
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
  // An indent of 0 or less gives the compact form, without line breaks or a space after the colon.
  if (indent == 0) return toJson(v);
  std::string out;
  appendIndentado(out, v, indent, 0);
  return out;
}

}  // namespace ledger
