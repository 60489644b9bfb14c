#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ledger {

/** A JSON value of any shape; objects keep their members in the order they were read. */
class Json {
 public:
  struct Member;
  using Array = std::vector<Json>;
  using Object = std::vector<Member>;

  // Defined after Member, which must be complete before the variant is built.
  Json() = default;  // null
  Json(std::nullptr_t);
  Json(bool b);
  Json(double d);
  Json(int i);
  Json(long long i);
  Json(std::string s);
  Json(std::string_view s);
  Json(const char* s);
  Json(Array a);
  Json(Object o);

  [[nodiscard]] bool isNull() const { return m_v.index() == 0; }
  [[nodiscard]] bool isBool() const { return m_v.index() == 1; }
  [[nodiscard]] bool isNumber() const { return m_v.index() == 2; }
  [[nodiscard]] bool isString() const { return m_v.index() == 3; }
  [[nodiscard]] bool isArray() const { return m_v.index() == 4; }
  [[nodiscard]] bool isObject() const { return m_v.index() == 5; }

  [[nodiscard]] bool asBool() const { return std::get<bool>(m_v); }
  [[nodiscard]] double asNumber() const { return std::get<double>(m_v); }
  [[nodiscard]] const std::string& asString() const { return std::get<std::string>(m_v); }
  [[nodiscard]] const Array& asArray() const { return std::get<Array>(m_v); }
  [[nodiscard]] Array& asArray() { return std::get<Array>(m_v); }
  [[nodiscard]] const Object& asObject() const { return std::get<Object>(m_v); }
  [[nodiscard]] Object& asObject() { return std::get<Object>(m_v); }

  /** The member's value, or nullptr when this is not an object or has no such member. */
  [[nodiscard]] const Json* find(std::string_view key) const;

  /** Structural equality: numbers as doubles, object members compared regardless of order. */
  friend bool operator==(const Json& a, const Json& b);

 private:
  std::variant<std::nullptr_t, bool, double, std::string, Array, Object> m_v;
};

/** One member of a JSON object. */
struct Json::Member {
  std::string key;
  Json value;
};
using JsonMember = Json::Member;

inline Json::Json(std::nullptr_t) {}
inline Json::Json(bool b) : m_v(b) {}
inline Json::Json(double d) : m_v(d) {}
inline Json::Json(int i) : m_v(static_cast<double>(i)) {}
inline Json::Json(long long i) : m_v(static_cast<double>(i)) {}
inline Json::Json(std::string s) : m_v(std::move(s)) {}
inline Json::Json(std::string_view s) : m_v(std::string(s)) {}
inline Json::Json(const char* s) : m_v(std::string(s)) {}
inline Json::Json(Array a) : m_v(std::move(a)) {}
inline Json::Json(Object o) : m_v(std::move(o)) {}

/** Deepest nesting of arrays and objects in a readable text; records nest four levels at most. */
inline constexpr int PROFUNDIDAD_MAXIMA_JSON = 64;

/**
 * Parses a JSON text (strict JSON, UTF-8). Returns nullopt for anything that is not one
 * complete JSON value, or that nests arrays and objects deeper than PROFUNDIDAD_MAXIMA_JSON.
 * A repeated key keeps its first position and its last value, as JavaScript's JSON.parse does.
 */
[[nodiscard]] std::optional<Json> parseJson(std::string_view text);

/**
 * Writes the value compactly, byte for byte as JavaScript's JSON.stringify writes the same
 * value: numbers as Number#toString (shortest round-trip digits, plain notation from 1e-7 to
 * 1e21 exclusive), NaN and infinities as null, non-ASCII as raw UTF-8, only quotes,
 * backslashes and control characters escaped, and in objects the array-index keys ("0",
 * "17", …) first in ascending order, then the others in insertion order.
 */
[[nodiscard]] std::string toJson(const Json& v);
void appendJson(std::string& out, const Json& v);

/** Indented form (JSON.stringify(v, null, indent)). */
[[nodiscard]] std::string toJsonIndented(const Json& v, int indent = 2);

/** Appends a number as JavaScript's Number#toString writes it (used by JSON and in labels). */
void appendNumber(std::string& out, double n);
/** Appends a number as JSON.stringify writes it: as appendNumber, but NaN and ±Infinity as null. */
void appendJsonNumber(std::string& out, double n);
/** JavaScript's String(n): 10, 12.5, 1734355200000, 1e+21, 1e-7, NaN, Infinity, -Infinity. */
[[nodiscard]] std::string numberToString(double n);
/** Appends s as a quoted JSON string, escaping as JSON.stringify does. */
void appendQuoted(std::string& out, std::string_view s);
/**
 * appendQuoted without the quotes: a text escaped in pieces gives what the whole text gives,
 * as long as no piece ends inside a character.
 */
void appendEscapado(std::string& out, std::string_view s);

/**
 * JavaScript's Number(text): surrounding white space ignored, the empty text is 0, decimal
 * literals with optional sign and exponent, "Infinity", 0x/0o/0b integers; anything else NaN.
 */
[[nodiscard]] double jsToNumber(std::string_view text);

/** True for an array-index key: "0" or a decimal integer without leading zero below 2^32-1. */
[[nodiscard]] bool isArrayIndexKey(std::string_view key);

}  // namespace ledger
