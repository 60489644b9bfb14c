#pragma once

#include <simdjson.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/Json.h"

namespace ledger::internal {

namespace od = simdjson::ondemand;
using simdjson::error_code;

inline constexpr char kHex[] = "0123456789abcdef";

/** The value of a hexadecimal digit, or -1. */
inline int valorHex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

/** JSON's white space: blank, tab, line feed, carriage return. */
inline bool esBlancoJson(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

/**
 * Reads the values of one simdjson on-demand document. Strings are decoded here rather than by
 * simdjson: a string without escapes is returned as a view into the document (no copy), and an
 * escaped lone surrogate (valid in JSON, kept by JavaScript) is kept as its three-byte
 * generalized UTF-8 form, which appendQuoted writes back as the same \uXXXX escape. Numbers
 * that simdjson refuses because they overflow (1e400) read as ±Infinity, as JSON.parse does.
 */
class LectorJson {
 public:
  /**
   * fin: the end of the document's text, which simdjson's padding follows. niveles: the arrays
   * and objects around the document when it is a part of a larger text, which count towards its
   * depth.
   */
  explicit LectorJson(const char* fin, int niveles = 0) : m_fin(fin), m_niveles(niveles) {}

  /** The text of a string value; the view lives until the next call (or the document's end). */
  error_code texto(od::value& v, std::string_view& out);
  error_code texto(od::value& v, std::string& out);
  /** The key of a member; the view lives until the next call of clave. */
  error_code clave(od::field& f, std::string_view& out);
  error_code numero(od::value& v, double& out);
  /**
   * Any value, converted to Json (repeated keys: first position, last value). DEPTH_ERROR when
   * it nests deeper than PROFUNDIDAD_MAXIMA_JSON, counted from the document's top.
   */
  error_code valor(od::value& v, Json& out);
  /** The whole document; fails unless it is exactly one JSON value. */
  error_code documento(od::document& doc, Json& out);

 private:
  error_code decodificar(const char* p, std::string_view& out, std::string& tmp);
  error_code escalar(od::value& v, od::json_type t, Json& out);

  const char* m_fin;
  int m_niveles;
  std::string m_tmp;
  std::string m_tmpClave;
};

/** A simdjson parser with a padded input buffer. */
struct RecursosJson {
  od::parser parser;
  std::unique_ptr<char[]> buffer;
  std::size_t capacidad = 0;
  bool prestados = false;
};

/**
 * The calling thread's parser and input buffer, lent for one document. Both grow to the largest
 * document read and are kept up to a few megabytes: allocating them (and faulting their pages
 * in) again for every document costs more than reading a list. Beyond that they are given back
 * when the loan ends, so a list of tens of megabytes read at start does not hold that much
 * memory for the rest of the run. A nested use while they are lent gets resources of its own.
 */
class ParserPrestado {
 public:
  ParserPrestado();
  ~ParserPrestado();
  ParserPrestado(const ParserPrestado&) = delete;
  ParserPrestado& operator=(const ParserPrestado&) = delete;

  /** Copies the text into the padded buffer and starts reading it. */
  error_code iterar(std::string_view texto, od::document& doc);
  /** The end of the copied text (the reader's bound). */
  [[nodiscard]] const char* fin() const { return m_fin; }

 private:
  RecursosJson* m_r;
  std::unique_ptr<RecursosJson> m_propios;
  const char* m_fin = nullptr;
};

/** True when the document has been read to its end (nothing but white space follows). */
inline bool alFinal(od::document& doc) {
  return doc.current_location().error() == simdjson::OUT_OF_BOUNDS;
}

/** parseJson of a part of a larger text that lies inside `niveles` of its arrays and objects. */
[[nodiscard]] std::optional<Json> leerJsonDentro(std::string_view texto, int niveles);

/**
 * A JSON number token (grammar checked here) as a double, ±Infinity or ±0 when out of range.
 * Returns false when the token is not a JSON number.
 */
bool numeroJson(std::string_view token, double& out);

/**
 * The members of an object whose keys are array indices ("0", "17"), in ascending numeric
 * order: a JavaScript object enumerates them first, before its other keys in insertion order.
 */
std::vector<const JsonMember*> miembrosIndice(const Json::Object& o);

}  // namespace ledger::internal
