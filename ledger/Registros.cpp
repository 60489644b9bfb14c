#include "ledger/Registros.h"

#include <bit>
#include <cstdint>

#include "ledger/Filas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "ledger/internal/JsonInterno.h"

namespace ledger {

namespace {

using internal::LectorJson;
namespace od = internal::od;
using simdjson::error_code;
using simdjson::SUCCESS;

// ---------------------------------------------------------------------------------------------
// Reading. Each known member is taken only when its JSON type is the expected one; any other
// member goes to `extra` as it was, so that writing the record back loses nothing. A repeated
// key takes its last value (and, in `extra`, keeps its first position), as JSON.parse does.

void quitarExtra(Extras& ex, std::string_view k) {
  if (ex.empty()) return;
  std::erase_if(ex, [&](const JsonMember& m) { return m.key == k; });
}

void ponerExtra(Extras& ex, std::string_view k, Json v) {
  for (JsonMember& m : ex) {
    if (m.key == k) {
      m.value = std::move(v);
      return;
    }
  }
  ex.push_back(JsonMember{std::string(k), std::move(v)});
}

error_code guardarExtra(LectorJson& L, od::value& v, std::string_view k, Extras& ex) {
  const std::string clave(k);  // k may live in the reader's scratch, which nested keys reuse
  Json j;
  SIMDJSON_TRY(L.valor(v, j));
  ponerExtra(ex, clave, std::move(j));
  return SUCCESS;
}

error_code tipoDe(od::value& v, od::json_type& t) {
  return v.type().get(t);
}

/** Room for the array's elements, counted first (a quick pass) so the vector grows only once. */
template <class L>
error_code reservar(od::array& arr, L& v) {
  std::size_t n = 0;
  SIMDJSON_TRY(arr.count_elements().get(n));
  v.reserve(n);
  return SUCCESS;
}

error_code leerNum(LectorJson& L, od::value& v, std::string_view k, Num& campo, Extras& ex) {
  campo = Num();
  od::json_type t;
  SIMDJSON_TRY(tipoDe(v, t));
  if (t != od::json_type::number) return guardarExtra(L, v, k, ex);
  double d = 0;
  SIMDJSON_TRY(L.numero(v, d));
  campo = d;
  quitarExtra(ex, k);
  return SUCCESS;
}

error_code leerStr(LectorJson& L, od::value& v, std::string_view k, Str& campo, Extras& ex) {
  campo = Str();
  od::json_type t;
  SIMDJSON_TRY(tipoDe(v, t));
  if (t != od::json_type::string) return guardarExtra(L, v, k, ex);
  std::string_view s;
  SIMDJSON_TRY(L.texto(v, s));
  campo = s;
  quitarExtra(ex, k);
  return SUCCESS;
}

error_code leerFlag(LectorJson& L, od::value& v, std::string_view k, Flag& campo, Extras& ex) {
  campo = Flag();
  od::json_type t;
  SIMDJSON_TRY(tipoDe(v, t));
  if (t != od::json_type::boolean) return guardarExtra(L, v, k, ex);
  bool b = false;
  SIMDJSON_TRY(v.get_bool().get(b));
  campo = b;
  quitarExtra(ex, k);
  return SUCCESS;
}

/** A configuration number stored as the text typed ("12") reads as that number. */
error_code leerNumCfg(LectorJson& L, od::value& v, std::string_view k, Num& campo, Extras& ex) {
  od::json_type t;
  SIMDJSON_TRY(tipoDe(v, t));
  if (t != od::json_type::string) return leerNum(L, v, k, campo, ex);
  campo = Num();
  std::string_view s;
  SIMDJSON_TRY(L.texto(v, s));
  const double d = jsToNumber(s);
  if (std::isnan(d)) {
    ponerExtra(ex, k, Json(s));
  } else {
    campo = d;
    quitarExtra(ex, k);
  }
  return SUCCESS;
}

/** The members of one object, each handed to campo(L, r, key, value). */
template <class R, class Campo>
error_code leerObjeto(LectorJson& L, od::value& v, R& r, Campo campo) {
  od::object obj;
  SIMDJSON_TRY(v.get_object().get(obj));
  for (auto miembro : obj) {
    od::field f;
    SIMDJSON_TRY(std::move(miembro).get(f));
    std::string_view k;
    SIMDJSON_TRY(L.clave(f, k));
    od::value valor = f.value();
    SIMDJSON_TRY(campo(L, r, k, valor));
  }
  return SUCCESS;
}

error_code campoApto(LectorJson& L, Apto& a, std::string_view k, od::value& v) {
  if (k == "id") return leerNum(L, v, "id", a.id, a.extra);
  if (k == "num") return leerStr(L, v, "num", a.num, a.extra);
  if (k == "prop") return leerStr(L, v, "prop", a.prop, a.extra);
  if (k == "tel") return leerStr(L, v, "tel", a.tel, a.extra);
  if (k == "ali") return leerNum(L, v, "ali", a.ali, a.extra);
  if (k == "torre") {
    a.torre = Str();
    a.torreNull = false;
    od::json_type t;
    SIMDJSON_TRY(tipoDe(v, t));
    if (t == od::json_type::null) {
      bool nulo = false;
      SIMDJSON_TRY(v.is_null().get(nulo));
      if (!nulo) return simdjson::INCORRECT_TYPE;
      a.torreNull = true;
      quitarExtra(a.extra, "torre");
      return SUCCESS;
    }
    return leerStr(L, v, "torre", a.torre, a.extra);
  }
  return guardarExtra(L, v, k, a.extra);
}

error_code campoGasto(LectorJson& L, Gasto& g, std::string_view k, od::value& v) {
  if (k == "id") return leerNum(L, v, "id", g.id, g.extra);
  if (k == "mes") return leerStr(L, v, "mes", g.mes, g.extra);
  if (k == "cat") return leerStr(L, v, "cat", g.cat, g.extra);
  if (k == "desc") return leerStr(L, v, "desc", g.desc, g.extra);
  if (k == "monto") return leerNum(L, v, "monto", g.monto, g.extra);
  if (k == "ts") return leerNum(L, v, "ts", g.ts, g.extra);
  return guardarExtra(L, v, k, g.extra);
}

error_code campoAbono(LectorJson& L, Abono& a, std::string_view k, od::value& v) {
  if (k == "monto") return leerNum(L, v, "monto", a.monto, a.extra);
  if (k == "metodo") return leerStr(L, v, "metodo", a.metodo, a.extra);
  if (k == "ts") return leerNum(L, v, "ts", a.ts, a.extra);
  if (k == "bcv") return leerNum(L, v, "bcv", a.bcv, a.extra);
  return guardarExtra(L, v, k, a.extra);
}

/**
 * `abonos` is read only when it is an array of objects; an array holding anything else is kept
 * whole in `extra` (the payments it had already read go with it, as they were).
 */
error_code leerAbonos(LectorJson& L, od::value& v, Recibo& r) {
  r.abonos.clear();
  r.conAbonos = false;
  od::json_type t;
  SIMDJSON_TRY(tipoDe(v, t));
  if (t != od::json_type::array) return guardarExtra(L, v, "abonos", r.extra);
  od::array arr;
  SIMDJSON_TRY(v.get_array().get(arr));
  std::vector<Abono> abonos;
  SIMDJSON_TRY(reservar(arr, abonos));
  std::optional<Json::Array> crudo;
  for (auto el : arr) {
    od::value ev;
    SIMDJSON_TRY(el.get(ev));
    od::json_type et;
    SIMDJSON_TRY(tipoDe(ev, et));
    if (!crudo && et == od::json_type::object) {
      SIMDJSON_TRY(leerObjeto(L, ev, abonos.emplace_back(), campoAbono));
      continue;
    }
    if (!crudo) {
      crudo.emplace();
      for (const Abono& a : abonos) {
        std::string s;
        escribirAbonoEn(s, a);
        crudo->push_back(parseJson(s).value_or(Json()));
      }
    }
    SIMDJSON_TRY(L.valor(ev, crudo->emplace_back()));
  }
  if (crudo) {
    ponerExtra(r.extra, "abonos", Json(std::move(*crudo)));
    return SUCCESS;
  }
  r.abonos = std::move(abonos);
  r.conAbonos = true;
  quitarExtra(r.extra, "abonos");
  return SUCCESS;
}

/** One `detalle` element of a parsed relation: a [text, number] pair, or kept as it was. */
Linea lineaDe(const Json& el) {
  if (el.isArray()) {
    const auto& a = el.asArray();
    if (a.size() == 2 && a[0].isString() && a[1].isNumber())
      return Linea{a[0].asString(), a[1].asNumber(), std::nullopt};
  }
  return Linea{{}, 0, el};
}

/**
 * Relations already read in this list, by their stored text: the receipts of one emission
 * carry the same relation, which is parsed once and shared.
 */
using RelacionesLeidas = std::unordered_map<std::string_view, Lineas>;

error_code leerDetalle(LectorJson& L, od::value& v, Recibo& r, RelacionesLeidas& leidas) {
  r.detalle.clear();
  r.conDetalle = false;
  od::json_type t;
  SIMDJSON_TRY(tipoDe(v, t));
  if (t != od::json_type::array) return guardarExtra(L, v, "detalle", r.extra);
  const int alrededor = v.current_depth() - 1;  // the relation's depth counts from the list's top
  od::array arr;
  SIMDJSON_TRY(v.get_array().get(arr));
  std::string_view crudo;
  SIMDJSON_TRY(arr.raw_json().get(crudo));
  auto it = leidas.find(crudo);
  if (it == leidas.end()) {
    const auto j = internal::leerJsonDentro(crudo, alrededor);
    if (!j || !j->isArray()) return simdjson::TAPE_ERROR;
    std::vector<Linea> lineas;
    lineas.reserve(j->asArray().size());
    for (const Json& el : j->asArray()) lineas.push_back(lineaDe(el));
    it = leidas.emplace(crudo, Lineas(std::move(lineas))).first;
  }
  r.detalle = it->second;
  r.conDetalle = true;
  quitarExtra(r.extra, "detalle");
  return SUCCESS;
}

error_code campoRecibo(LectorJson& L, Recibo& r, std::string_view k, od::value& v) {
  if (k == "id") return leerNum(L, v, "id", r.id, r.extra);
  if (k == "tipo") return leerStr(L, v, "tipo", r.tipo, r.extra);
  if (k == "mes") return leerStr(L, v, "mes", r.mes, r.extra);
  if (k == "aptoId") return leerNum(L, v, "aptoId", r.aptoId, r.extra);
  if (k == "monto") return leerNum(L, v, "monto", r.monto, r.extra);
  if (k == "abonos") return leerAbonos(L, v, r);
  if (k == "ts") return leerNum(L, v, "ts", r.ts, r.extra);
  if (k == "fondoParte") return leerNum(L, v, "fondoParte", r.fondoParte, r.extra);
  if (k == "repartoModo") return leerStr(L, v, "repartoModo", r.repartoModo, r.extra);
  if (k == "venceBase") return leerNum(L, v, "venceBase", r.venceBase, r.extra);
  if (k == "extraDesc") return leerStr(L, v, "extraDesc", r.extraDesc, r.extra);
  if (k == "extraModo") return leerStr(L, v, "extraModo", r.extraModo, r.extra);
  return guardarExtra(L, v, k, r.extra);
}

error_code campoFondoMov(LectorJson& L, FondoMov& f, std::string_view k, od::value& v) {
  if (k == "id") return leerNum(L, v, "id", f.id, f.extra);
  if (k == "tipo") return leerStr(L, v, "tipo", f.tipo, f.extra);
  if (k == "desc") return leerStr(L, v, "desc", f.desc, f.extra);
  if (k == "monto") return leerNum(L, v, "monto", f.monto, f.extra);
  if (k == "ts") return leerNum(L, v, "ts", f.ts, f.extra);
  return guardarExtra(L, v, k, f.extra);
}

error_code campoPerfil(LectorJson& L, Perfil& p, std::string_view k, od::value& v) {
  if (k == "nombre") return leerStr(L, v, "nombre", p.nombre, p.extra);
  if (k == "rif") return leerStr(L, v, "rif", p.rif, p.extra);
  if (k == "tel") return leerStr(L, v, "tel", p.tel, p.extra);
  if (k == "dir") return leerStr(L, v, "dir", p.dir, p.extra);
  if (k == "logo") return leerStr(L, v, "logo", p.logo, p.extra);
  return guardarExtra(L, v, k, p.extra);
}

error_code campoCfg(LectorJson& L, Cfg& c, std::string_view k, od::value& v) {
  if (k == "configurado") return leerFlag(L, v, "configurado", c.configurado, c.extra);
  if (k == "fondoPct") return leerNumCfg(L, v, "fondoPct", c.fondoPct, c.extra);
  if (k == "reparto") return leerStr(L, v, "reparto", c.reparto, c.extra);
  if (k == "moraActiva") return leerFlag(L, v, "moraActiva", c.moraActiva, c.extra);
  if (k == "moraPct") return leerNumCfg(L, v, "moraPct", c.moraPct, c.extra);
  if (k == "diaVence") return leerNumCfg(L, v, "diaVence", c.diaVence, c.extra);
  return guardarExtra(L, v, k, c.extra);
}

/** A stored list: nullopt unless the text is one JSON array; elements not objects are skipped. */
template <class Lst, class Campo>
std::optional<Lst> leerLista(std::string_view json, Campo campo) {
  internal::ParserPrestado parser;
  od::document doc;
  if (parser.iterar(json, doc) != SUCCESS) return std::nullopt;
  LectorJson L(parser.fin());
  od::array arr;
  if (doc.get_array().get(arr) != SUCCESS) return std::nullopt;
  Lst lista;
  if (reservar(arr, lista) != SUCCESS) return std::nullopt;
  for (auto el : arr) {
    od::value v;
    od::json_type t;
    if (el.get(v) != SUCCESS || tipoDe(v, t) != SUCCESS) return std::nullopt;
    if (t != od::json_type::object) {
      Json descartado;  // read all the same: the text must be valid JSON throughout
      if (L.valor(v, descartado) != SUCCESS) return std::nullopt;
      continue;
    }
    if (leerObjeto(L, v, lista.emplace_back(), campo) != SUCCESS) return std::nullopt;
  }
  if (!internal::alFinal(doc)) return std::nullopt;
  return lista;
}

/** A stored record: nullopt unless the text is one JSON object. */
template <class R, class Campo>
std::optional<R> leerRegistro(std::string_view json, Campo campo) {
  internal::ParserPrestado parser;
  od::document doc;
  if (parser.iterar(json, doc) != SUCCESS) return std::nullopt;
  LectorJson L(parser.fin());
  od::json_type t;
  od::value v;
  if (doc.type().get(t) != SUCCESS || t != od::json_type::object) return std::nullopt;
  if (doc.get_value().get(v) != SUCCESS) return std::nullopt;
  R r;
  if (leerObjeto(L, v, r, campo) != SUCCESS) return std::nullopt;
  if (!internal::alFinal(doc)) return std::nullopt;
  return r;
}

// ---------------------------------------------------------------------------------------------
// Writing: the compact form JSON.stringify gives the same object. Known members in a fixed
// order, then `extra`; extra members with array-index keys go first, as in a JavaScript
// object. An extra member named like a known field is written only while that field is
// absent (the field, once given a value, replaces it).

class Escritor {
 public:
  Escritor(std::string& out, const Extras& extra) : m_out(out), m_extra(extra) {
    m_out.push_back('{');
    if (m_extra.empty()) return;
    for (const JsonMember* m : internal::miembrosIndice(m_extra)) miembro(*m);
  }

  void clave(std::string_view k) {
    coma();
    m_out.push_back('"');
    m_out.append(k);
    m_out += "\":";
    if (!m_extra.empty() && m_nEscritas < m_escritas.size()) m_escritas[m_nEscritas++] = k;
  }
  void num(std::string_view k, const Num& n) {
    if (!n.present()) return;
    clave(k);
    appendJsonNumber(m_out, n.value());
  }
  void str(std::string_view k, const Str& s) {
    if (!s.present()) return;
    clave(k);
    appendQuoted(m_out, s.value());
  }
  void flag(std::string_view k, const Flag& f) {
    if (!f.present()) return;
    clave(k);
    m_out += f ? "true" : "false";
  }

  void fin() {
    for (const JsonMember& m : m_extra) {
      if (isArrayIndexKey(m.key) || escrita(m.key)) continue;
      miembro(m);
    }
    m_out.push_back('}');
  }

 private:
  void coma() {
    if (m_coma) m_out.push_back(',');
    m_coma = true;
  }
  void miembro(const JsonMember& m) {
    coma();
    appendQuoted(m_out, m.key);
    m_out.push_back(':');
    appendJson(m_out, m.value);
  }
  [[nodiscard]] bool escrita(std::string_view k) const {
    return std::find(m_escritas.begin(), m_escritas.begin() + m_nEscritas, k) !=
           m_escritas.begin() + m_nEscritas;
  }

  std::string& m_out;
  const Extras& m_extra;
  bool m_coma = false;
  std::array<std::string_view, 16> m_escritas{};
  std::size_t m_nEscritas = 0;
};

void appendLinea(std::string& out, const Linea& l) {
  if (l.crudo) {
    appendJson(out, *l.crudo);
    return;
  }
  out.push_back('[');
  appendQuoted(out, l.label);
  out.push_back(',');
  appendJsonNumber(out, l.monto);
  out.push_back(']');
}

/**
 * The list's stored form into `out` (its room is reused); `estimar` guesses a record's size
 * so the text is allocated at most once.
 */
template <class L, class Estimar, class Append>
void escribirLista(const L& v, std::string& out, Estimar estimar, Append append) {
  std::size_t bytes = 2;
  for (const auto& r : v) bytes += estimar(r);
  out.clear();
  out.reserve(bytes);
  out.push_back('[');
  bool primero = true;
  for (const auto& r : v) {
    if (!primero) out.push_back(',');
    primero = false;
    append(out, r);
  }
  out.push_back(']');
}

template <class L, class Estimar, class Append>
std::string escribirLista(const L& v, Estimar estimar, Append append) {
  std::string out;
  escribirLista(v, out, estimar, append);
  return out;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

Lineas::Lineas(std::initializer_list<Linea> lineas) : Lineas(std::vector<Linea>(lineas)) {}

Lineas::Lineas(std::vector<Linea> lineas) {
  if (lineas.empty()) return;
  auto b = std::make_shared<Bloque>();
  b->items = std::move(lineas);
  b->json.push_back('[');
  for (std::size_t i = 0; i < b->items.size(); ++i) {
    if (i > 0) b->json.push_back(',');
    appendLinea(b->json, b->items[i]);
  }
  b->json.push_back(']');
  m_b = std::move(b);
}

const std::vector<Linea>& Lineas::items() const {
  static const std::vector<Linea> kVacia;
  return m_b ? m_b->items : kVacia;
}

const std::string& Lineas::json() const {
  static const std::string kVacia = "[]";
  return m_b ? m_b->json : kVacia;
}

void Lineas::push_back(Linea l) {
  std::vector<Linea> nuevas = m_b ? m_b->items : std::vector<Linea>{};
  nuevas.push_back(std::move(l));
  *this = Lineas(std::move(nuevas));
}

Cfg Cfg::porDefecto() {
  Cfg c;
  c.configurado = false;
  c.fondoPct = FONDO_PCT_DEFECTO;
  c.reparto = "alicuota";
  return c;
}

std::string Cfg::repartoValor() const {
  return reparto.value().empty() ? std::string("alicuota") : reparto.value();
}

double Cfg::moraPctValor() const {
  return moraPct.present() && std::isfinite(moraPct.value()) ? moraPct.value() : 0;
}

int Cfg::diaVenceValor() const {
  const double d = diaVence.value();
  if (!diaVence.present() || !std::isfinite(d) || d == 0) return 15;
  const double t = std::trunc(d);
  constexpr double kMax = std::numeric_limits<int>::max();
  constexpr double kMin = std::numeric_limits<int>::min();
  return static_cast<int>(std::clamp(t, kMin, kMax));
}

std::optional<std::vector<Apto>> leerAptos(std::string_view json) {
  return leerLista<std::vector<Apto>>(json, campoApto);
}
std::optional<std::vector<Gasto>> leerGastos(std::string_view json) {
  return leerLista<std::vector<Gasto>>(json, campoGasto);
}
std::optional<Recibos> leerRecibos(std::string_view json) {
  RelacionesLeidas leidas;
  return leerLista<Recibos>(json,
                            [&leidas](LectorJson& L, Recibo& r, std::string_view k, od::value& v) {
                              if (k == "detalle") return leerDetalle(L, v, r, leidas);
                              return campoRecibo(L, r, k, v);
                            });
}
std::optional<std::vector<FondoMov>> leerFondoMovs(std::string_view json) {
  return leerLista<std::vector<FondoMov>>(json, campoFondoMov);
}
std::optional<Perfil> leerPerfil(std::string_view json) {
  return leerRegistro<Perfil>(json, campoPerfil);
}
std::optional<Cfg> leerCfg(std::string_view json) {
  return leerRegistro<Cfg>(json, campoCfg);
}

void escribirAptoEn(std::string& out, const Apto& a) {
  Escritor w(out, a.extra);
  w.num("id", a.id);
  w.str("num", a.num);
  w.str("prop", a.prop);
  w.str("tel", a.tel);
  w.num("ali", a.ali);
  if (a.torreNull) {
    w.clave("torre");
    out += "null";
  } else {
    w.str("torre", a.torre);
  }
  w.fin();
}

void escribirGastoEn(std::string& out, const Gasto& g) {
  Escritor w(out, g.extra);
  w.num("id", g.id);
  w.str("mes", g.mes);
  w.str("cat", g.cat);
  w.str("desc", g.desc);
  w.num("monto", g.monto);
  w.num("ts", g.ts);
  w.fin();
}

void escribirAbonoEn(std::string& out, const Abono& a) {
  Escritor w(out, a.extra);
  w.num("monto", a.monto);
  w.str("metodo", a.metodo);
  w.num("ts", a.ts);
  w.num("bcv", a.bcv);
  w.fin();
}

void escribirReciboEn(std::string& out, const Recibo& r) {
  Escritor w(out, r.extra);
  w.num("id", r.id);
  w.str("tipo", r.tipo);
  w.str("mes", r.mes);
  w.num("aptoId", r.aptoId);
  w.num("monto", r.monto);
  if (r.conAbonos || !r.abonos.empty()) {
    w.clave("abonos");
    out.push_back('[');
    for (std::size_t i = 0; i < r.abonos.size(); ++i) {
      if (i > 0) out.push_back(',');
      escribirAbonoEn(out, r.abonos[i]);
    }
    out.push_back(']');
  }
  w.num("ts", r.ts);
  w.num("fondoParte", r.fondoParte);
  w.str("repartoModo", r.repartoModo);
  if (r.conDetalle || !r.detalle.empty()) {
    w.clave("detalle");
    out.append(r.detalle.json());
  }
  w.num("venceBase", r.venceBase);
  w.str("extraDesc", r.extraDesc);
  w.str("extraModo", r.extraModo);
  w.fin();
}

void appendFondoMov(std::string& out, const FondoMov& f) {
  Escritor w(out, f.extra);
  w.num("id", f.id);
  w.str("tipo", f.tipo);
  w.str("desc", f.desc);
  w.num("monto", f.monto);
  w.num("ts", f.ts);
  w.fin();
}

std::string escribirAptos(const std::vector<Apto>& v) {
  return escribirLista(
      v, [](const Apto&) { return 96; }, escribirAptoEn);
}
std::string escribirGastos(const std::vector<Gasto>& v) {
  return escribirLista(
      v, [](const Gasto& g) { return 96 + g.desc.value().size(); }, escribirGastoEn);
}
namespace {
std::size_t estimarRecibo(const Recibo& r) {
  return 200 + r.detalle.json().size() + 80 * r.abonos.size();
}
}  // namespace

std::string escribirRecibos(const Recibos& v) {
  return escribirLista(v, estimarRecibo, escribirReciboEn);
}
void escribirRecibos(const Recibos& v, std::string& out) {
  escribirLista(v, out, estimarRecibo, escribirReciboEn);
}
std::string escribirFondoMovs(const std::vector<FondoMov>& v) {
  return escribirLista(
      v, [](const FondoMov& f) { return 80 + f.desc.value().size(); }, appendFondoMov);
}

std::string escribirPerfil(const Perfil& p) {
  std::string out;
  out.reserve(64 + p.logo.value().size());
  Escritor w(out, p.extra);
  w.str("nombre", p.nombre);
  w.str("rif", p.rif);
  w.str("tel", p.tel);
  w.str("dir", p.dir);
  w.str("logo", p.logo);
  w.fin();
  return out;
}

std::string escribirCfg(const Cfg& c) {
  std::string out;
  Escritor w(out, c.extra);
  w.flag("configurado", c.configurado);
  w.num("fondoPct", c.fondoPct);
  w.str("reparto", c.reparto);
  w.flag("moraActiva", c.moraActiva);
  w.num("moraPct", c.moraPct);
  w.num("diaVence", c.diaVence);
  w.fin();
  return out;
}

// ---------------------------------------------------------------------------------------------
// Same stored text

namespace {

bool mismos(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}
bool mismos(const Num& a, const Num& b) {
  return a.present() == b.present() && mismos(a.value(), b.value());
}
bool mismos(const Str& a, const Str& b) {
  return a.present() == b.present() && a.value() == b.value();
}
bool mismos(const Extras& a, const Extras& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].key != b[i].key || !mismoTexto(a[i].value, b[i].value)) return false;
  }
  return true;
}

}  // namespace

bool mismoTexto(const Json& a, const Json& b) {
  if (a.isNull()) return b.isNull();
  if (a.isBool()) return b.isBool() && a.asBool() == b.asBool();
  if (a.isNumber()) return b.isNumber() && mismos(a.asNumber(), b.asNumber());
  if (a.isString()) return b.isString() && a.asString() == b.asString();
  if (a.isArray()) {
    if (!b.isArray() || a.asArray().size() != b.asArray().size()) return false;
    for (std::size_t i = 0; i < a.asArray().size(); ++i) {
      if (!mismoTexto(a.asArray()[i], b.asArray()[i])) return false;
    }
    return true;
  }
  return b.isObject() && mismos(a.asObject(), b.asObject());
}

bool mismoTexto(const Apto& a, const Apto& b) {
  return mismos(a.id, b.id) && mismos(a.num, b.num) && mismos(a.prop, b.prop) &&
         mismos(a.tel, b.tel) && mismos(a.ali, b.ali) && mismos(a.torre, b.torre) &&
         a.torreNull == b.torreNull && mismos(a.extra, b.extra);
}

bool mismoTexto(const Gasto& a, const Gasto& b) {
  return mismos(a.id, b.id) && mismos(a.mes, b.mes) && mismos(a.cat, b.cat) &&
         mismos(a.desc, b.desc) && mismos(a.monto, b.monto) && mismos(a.ts, b.ts) &&
         mismos(a.extra, b.extra);
}

bool mismoTexto(const Abono& a, const Abono& b) {
  return mismos(a.monto, b.monto) && mismos(a.metodo, b.metodo) && mismos(a.ts, b.ts) &&
         mismos(a.bcv, b.bcv) && mismos(a.extra, b.extra);
}

bool mismoTexto(const Recibo& a, const Recibo& b) {
  if (!(mismos(a.id, b.id) && mismos(a.tipo, b.tipo) && mismos(a.mes, b.mes) &&
        mismos(a.aptoId, b.aptoId) && mismos(a.monto, b.monto) && a.conAbonos == b.conAbonos &&
        mismos(a.ts, b.ts) && mismos(a.fondoParte, b.fondoParte) &&
        mismos(a.repartoModo, b.repartoModo) && a.conDetalle == b.conDetalle &&
        mismos(a.venceBase, b.venceBase) && mismos(a.extraDesc, b.extraDesc) &&
        mismos(a.extraModo, b.extraModo) && a.abonos.size() == b.abonos.size() &&
        mismos(a.extra, b.extra))) {
    return false;
  }
  for (std::size_t i = 0; i < a.abonos.size(); ++i) {
    if (!mismoTexto(a.abonos[i], b.abonos[i])) return false;
  }
  // A relation is kept with its stored text, shared by the receipts of one emission.
  return &a.detalle.json() == &b.detalle.json() || a.detalle.json() == b.detalle.json();
}

bool mismoTexto(const FondoMov& a, const FondoMov& b) {
  return mismos(a.id, b.id) && mismos(a.tipo, b.tipo) && mismos(a.desc, b.desc) &&
         mismos(a.monto, b.monto) && mismos(a.ts, b.ts) && mismos(a.extra, b.extra);
}

namespace {
/**
 * One record's stored text, written into reused room and copied out at its exact size: a
 * building keeps one such text per record for as long as it is open.
 */
template <class R, class Escribir>
std::string textoExacto(const R& r, Escribir escribir) {
  thread_local std::string borrador;
  borrador.clear();
  escribir(borrador, r);
  return borrador;
}
}  // namespace

std::string textoRegistro(const Apto& r) {
  return textoExacto(r, escribirAptoEn);
}
std::string textoRegistro(const Gasto& r) {
  return textoExacto(r, escribirGastoEn);
}
std::string textoRegistro(const Recibo& r) {
  return textoExacto(r, escribirReciboEn);
}
std::string textoRegistro(const FondoMov& r) {
  return textoExacto(r, appendFondoMov);
}

}  // namespace ledger
