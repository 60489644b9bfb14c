/*
 * Reads JSON text into a Json value through simdjson's on-demand parser. The text is copied into a
 * padded buffer, normally one kept per thread, and then walked once from front to back, recursing
 * into arrays and objects. Strings are decoded here from their raw bytes, so a lone surrogate
 * escape is kept in the three-byte form that the writer turns back into an escape. Errors travel
 * up as simdjson codes until leerJsonDentro turns them into an empty optional.
 */
#include "ledger/Json.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "ledger/internal/JsonInterno.h"

namespace ledger {

namespace internal {

using simdjson::SUCCESS;

namespace {

// On failure v may hold a partial value, so it means something only when the result is true.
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

// One set per thread, so borrowing needs no lock; prestados tells whether it is out on loan.
thread_local RecursosJson t_recursos;

/** The largest document whose parser and buffer are kept for the next one. */
constexpr std::size_t kGuardarHasta = std::size_t{4} << 20;

}  // namespace

// A second loan on the same thread, while the first is still alive, gets a set of its own. Sharing
// the buffer would overwrite the text that the outer document is still reading.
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
  // A private set goes away with m_propios. The thread's flag must stay set then, because the
  // outer borrower still holds that set.
  if (m_propios) return;
  // What a very large document needed (a building's years of receipts, read once at start)
  // is given back rather than held for the whole run; smaller ones keep their room.
  if (t_recursos.capacidad > kGuardarHasta) {
    t_recursos.buffer.reset();
    t_recursos.capacidad = 0;
    // The parser has index memory of its own that grew with the document, so dropping the buffer
    // alone would not give everything back.
    t_recursos.parser = od::parser{};
  }
  t_recursos.prestados = false;
}

error_code ParserPrestado::iterar(std::string_view texto, od::document& doc) {
  // simdjson reads in wide blocks that can run past the end of the text, so the buffer needs this
  // much room after it.
  const std::size_t necesaria = texto.size() + simdjson::SIMDJSON_PADDING;
  if (m_r->capacidad < necesaria) {
    m_r->buffer = std::make_unique_for_overwrite<char[]>(necesaria);
    m_r->capacidad = necesaria;
  }
  char* b = m_r->buffer.get();
  // An empty view may carry a null pointer, which memcpy must not be given even for zero bytes.
  if (!texto.empty()) std::memcpy(b, texto.data(), texto.size());
  // A reused buffer can still hold bytes of a longer earlier text; clearing the padding keeps them
  // from following this one.
  std::memset(b + texto.size(), 0, simdjson::SIMDJSON_PADDING);
  // The end of the text itself, without padding; it is the limit for the reader's bounds checks.
  m_fin = b + texto.size();
  return m_r->parser.iterate(b, texto.size(), m_r->capacidad).get(doc);
}

// p points just after the opening quote. Without escapes, out is a view into the parser's buffer
// and nothing is copied; otherwise it is a view into tmp. Either way the caller must use or copy
// it before that storage is written again.
error_code LectorJson::decodificar(const char* p, std::string_view& out, std::string& tmp) {
  const auto* q =
      static_cast<const char*>(std::memchr(p, '"', static_cast<std::size_t>(m_fin - p)));
  if (q == nullptr) return simdjson::STRING_ERROR;
  // The quote found may itself be escaped, as in a\"b. Its backslash then lies before q, so the
  // text still takes the slow path, which finds the real end.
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
      // The type is judged from the token's first character, so something that merely starts like
      // null has to be refused here.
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
  // Each array or object is one call deeper: a text nested deeper than any record is refused
  // before its nesting can exhaust the stack. simdjson's on-demand reading has no limit of its
  // own (its parser's max_depth only sizes checks of debug builds).
  if ((t == od::json_type::array || t == od::json_type::object) &&
      m_niveles + v.current_depth() > PROFUNDIDAD_MAXIMA_JSON) {
    return simdjson::DEPTH_ERROR;
  }
  switch (t) {
    case od::json_type::array: {
      od::array arr;
      SIMDJSON_TRY(v.get_array().get(arr));
      Json::Array a;
      for (auto el : arr) {
        od::value ev;
        SIMDJSON_TRY(el.get(ev));
        // The element is read straight into its slot. The reference stays good because a does not
        // grow until the nested call has returned.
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
          // Built once, by the first field that arrives when 16 members are stored; from then on
          // each new member is added below. Smaller objects never pay for the map.
          if (indice.empty()) {
            for (std::size_t i = 0; i < o.size(); ++i) indice.emplace(o[i].key, i);
          }
          const auto it = indice.find(std::string(k));
          if (it != indice.end()) previo = &o[it->second];
        }
        od::value fv = f.value();
        if (previo != nullptr) {
          // {"a":1,"b":2,"a":3} therefore ends as a = 3 followed by b = 2.
          SIMDJSON_TRY(valor(fv, previo->value));
        } else {
          JsonMember& m = o.emplace_back();
          // The key is copied before its value is read: k may be a view into m_tmpClave, which the
          // keys of a nested object overwrite.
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
    // On-demand reading stops at the closing bracket, so text after it, as in [1] 2, has to be
    // looked for separately.
    return alFinal(doc) ? SUCCESS : simdjson::TRAILING_CONTENT;
  }
  if (t == od::json_type::string) {
    od::raw_json_string raw;
    // simdjson does not hand out a document that is a lone scalar as a value, so the string is
    // taken from the document itself.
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
  // The token runs up to the next one, blanks included. In "1 2" it stops before the 2, short of
  // the end of the text, and the document is refused.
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

// niveles is the depth already used around this text, and it counts towards the same nesting
// limit. The parser is declared first so that it is destroyed last, after the document that reads
// its buffer.
std::optional<Json> leerJsonDentro(std::string_view texto, int niveles) {
  ParserPrestado parser;
  od::document doc;
  if (parser.iterar(texto, doc) != SUCCESS) return std::nullopt;
  LectorJson lector(parser.fin(), niveles);
  Json out;
  if (lector.documento(doc, out) != SUCCESS) return std::nullopt;
  return out;
}

}  // namespace internal

std::optional<Json> parseJson(std::string_view text) {
  return internal::leerJsonDentro(text, 0);
}

}  // namespace ledger
