/*
 * Turns stored JSON text into ledger records, moving forward through it with simdjson On-Demand. A
 * public reader gives leerLista or leerRegistro a function for its kind of record; leerObjeto then
 * calls that function with each key and value, and it picks the reader for the field. Field
 * readers share one contract: clear the field, check the JSON type, then either set the field and
 * drop the key from `extra`, or leave the field empty and put the value in `extra`. A wrong type
 * is thus no error, while broken JSON travels up as an error_code and makes the whole text
 * nullopt.
 */
#include "ledger/Registros.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <unordered_map>

#include "ledger/internal/JsonInterno.h"

namespace ledger {

namespace {

using internal::LectorJson;
namespace od = internal::od;
using simdjson::error_code;
using simdjson::SUCCESS;

// Reading. Each known member is taken only when its JSON type is the expected one; any other
// member goes to `extra` as it was, so that writing the record back loses nothing. A repeated
// key takes its last value (and, in `extra`, keeps its first position), as JSON.parse does.

void quitarExtra(Extras& ex, std::string_view k) {
  // Runs once a field has taken its value, to drop what an earlier duplicate of another type left
  // behind: {"monto":"x","monto":5} first stores "x" here, then sets monto to 5 and removes it.
  // Without this the key would be held in both places.
  if (ex.empty()) return;
  std::erase_if(ex, [&](const JsonMember& m) { return m.key == k; });
}

// Replaces in place or appends, so a key occurs once at most: {"x":1,"y":2,"x":3} ends as x=3,
// y=2. The search is linear over the members kept so far.
void ponerExtra(Extras& ex, std::string_view k, Json v) {
  for (JsonMember& m : ex) {
    if (m.key == k) {
      m.value = std::move(v);
      return;
    }
  }
  ex.push_back(JsonMember{std::string(k), std::move(v)});
}

// The way out for a value no field takes. The field readers clear their field before coming here,
// so {"monto":5,"monto":"x"} ends with monto empty and "x" in `extra`: the last value wins even
// when its type is wrong.
error_code guardarExtra(LectorJson& L, od::value& v, std::string_view k, Extras& ex) {
  const std::string clave(k);  // k may live in the reader's scratch, which nested keys reuse
  Json j;
  SIMDJSON_TRY(L.valor(v, j));
  ponerExtra(ex, clave, std::move(j));
  return SUCCESS;
}

// Looks at the type without consuming the value, so the caller can still choose how to read it.
// On-Demand judges by the first character only; whether the rest is well formed shows when the
// value is read.
error_code tipoDe(od::value& v, od::json_type& t) {
  return v.type().get(t);
}

/** Room for the array's elements, counted first (a quick pass) so the vector grows only once. */
template <class L>
error_code reservar(od::array& arr, L& v) {
  // On-Demand counts by scanning the array and going back to its start, so this has to run before
  // the caller's loop takes the first element.
  std::size_t n = 0;
  SIMDJSON_TRY(arr.count_elements().get(n));
  v.reserve(n);
  return SUCCESS;
}

// null is not a number either: it leaves the field empty and is kept in `extra` as null, which
// keeps it distinct from an absent member.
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
  // Anything but a string, wrong types included, follows the plain number rule in leerNum, which
  // also does the clearing.
  od::json_type t;
  SIMDJSON_TRY(tipoDe(v, t));
  if (t != od::json_type::string) return leerNum(L, v, k, campo, ex);
  campo = Num();
  std::string_view s;
  SIMDJSON_TRY(L.texto(v, s));
  const double d = jsToNumber(s);
  if (std::isnan(d)) {
    // The string has already been consumed by L.texto, so its text is stored from s instead of
    // going through guardarExtra, which would read the value a second time. Text that is no
    // number, such as "abc", stays visible in `extra` while the field is empty.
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
  // Members are visited in text order and each value is dealt with before the next key is read,
  // since the parser only moves forward. The first error stops the walk and leaves r partly
  // filled, so callers must discard it on failure.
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

// Known names are passed on as literals, not as k: the field readers use the name again after
// reading the value, and a literal does not depend on the reader's storage. The other member
// functions do the same.
error_code campoApto(LectorJson& L, Apto& a, std::string_view k, od::value& v) {
  if (k == "id") return leerNum(L, v, "id", a.id, a.extra);
  if (k == "num") return leerStr(L, v, "num", a.num, a.extra);
  if (k == "prop") return leerStr(L, v, "prop", a.prop, a.extra);
  if (k == "tel") return leerStr(L, v, "tel", a.tel, a.extra);
  if (k == "ali") return leerNum(L, v, "ali", a.ali, a.extra);
  // `torre` has three readable states: absent (empty, torreNull false), null (torreNull true) and
  // text. Both members are reset first so that a repeated key cannot combine two of them, as in
  // "torre":null followed by "torre":"A".
  if (k == "torre") {
    a.torre = Str();
    a.torreNull = false;
    od::json_type t;
    SIMDJSON_TRY(tipoDe(v, t));
    if (t == od::json_type::null) {
      // The type was told from the first letter alone, so the whole word is checked here. A word
      // that merely starts like null is broken JSON and fails the read; it does not go to `extra`.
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

// Unknown members stay with the payment they came in, in its own `extra`, not in the receipt's.
error_code campoAbono(LectorJson& L, Abono& a, std::string_view k, od::value& v) {
  if (k == "monto") return leerNum(L, v, "monto", a.monto, a.extra);
  if (k == "metodo") return leerStr(L, v, "metodo", a.metodo, a.extra);
  if (k == "ts") return leerNum(L, v, "ts", a.ts, a.extra);
  if (k == "bcv") return leerNum(L, v, "bcv", a.bcv, a.extra);
  if (k == "ref") return leerStr(L, v, "ref", a.ref, a.extra);
  if (k == "banco") return leerStr(L, v, "banco", a.banco, a.extra);
  if (k == "fechaPago") return leerNum(L, v, "fechaPago", a.fechaPago, a.extra);
  if (k == "pagoBs") return leerNum(L, v, "pagoBs", a.pagoBs, a.extra);
  if (k == "anula") return leerNum(L, v, "anula", a.anula, a.extra);
  if (k == "motivo") return leerStr(L, v, "motivo", a.motivo, a.extra);
  if (k == "origen") return leerNum(L, v, "origen", a.origen, a.extra);
  return guardarExtra(L, v, k, a.extra);
}

/**
 * `abonos` is read only when it is an array of objects; an array holding anything else is kept
 * whole in `extra` (the payments it had already read go with it, as they were).
 */
error_code leerAbonos(LectorJson& L, od::value& v, Recibo& r) {
  // Reset before the type check, so a repeated `abonos` of another type also discards the payments
  // of the first. conAbonos tells an empty array, which sets it, from a missing or unusable
  // member.
  r.abonos.clear();
  r.conAbonos = false;
  od::json_type t;
  SIMDJSON_TRY(tipoDe(v, t));
  if (t != od::json_type::array) return guardarExtra(L, v, "abonos", r.extra);
  od::array arr;
  SIMDJSON_TRY(v.get_array().get(arr));
  // Payments gather in a local vector and reach the receipt only once the whole array has proved
  // to be objects.
  std::vector<Abono> abonos;
  SIMDJSON_TRY(reservar(arr, abonos));
  std::optional<Json::Array> crudo;
  for (auto el : arr) {
    od::value ev;
    SIMDJSON_TRY(el.get(ev));
    od::json_type et;
    SIMDJSON_TRY(tipoDe(ev, et));
    // Once crudo exists, later objects are taken raw as well, to keep the order: in [A, B, 7, C]
    // the 7 starts crudo with A and B, then 7 and C are appended to it.
    if (!crudo && et == od::json_type::object) {
      SIMDJSON_TRY(leerObjeto(L, ev, abonos.emplace_back(), campoAbono));
      continue;
    }
    if (!crudo) {
      crudo.emplace();
      // The parser cannot go back to elements it has passed, so the payments already read are
      // written out as JSON and parsed again. The element that caused the switch is then added by
      // the line after this block.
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
  // Exactly two elements, text then number: ["Agua", 12.5] becomes a pair, while ["Agua", "12.5"]
  // or an array of three falls through and is kept whole as the third member of Linea.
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

// The keys of leidas are views of the text being parsed, not copies, so one map must serve one
// parse only. Sharing goes by exact bytes: the same relation with one extra space is parsed
// separately.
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
  // Takes the array's text without interpreting its elements, so a relation already seen costs a
  // lookup and no parse.
  SIMDJSON_TRY(arr.raw_json().get(crudo));
  auto it = leidas.find(crudo);
  if (it == leidas.end()) {
    const auto j = internal::leerJsonDentro(crudo, alrededor);
    // This is where the inside of the relation is checked, so a bad one fails the whole list. A
    // text found in the map passed this check when it was first added.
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

// `detalle` is not handled here because it needs the shared map; leerRecibos catches it first.
// Used alone, this function would send it to `extra`.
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

error_code campoMovFavor(LectorJson& L, MovFavor& f, std::string_view k, od::value& v) {
  if (k == "aptoId") return leerNum(L, v, "aptoId", f.aptoId, f.extra);
  if (k == "tipo") return leerStr(L, v, "tipo", f.tipo, f.extra);
  if (k == "monto") return leerNum(L, v, "monto", f.monto, f.extra);
  if (k == "ts") return leerNum(L, v, "ts", f.ts, f.extra);
  if (k == "pagoTs") return leerNum(L, v, "pagoTs", f.pagoTs, f.extra);
  if (k == "metodo") return leerStr(L, v, "metodo", f.metodo, f.extra);
  if (k == "ref") return leerStr(L, v, "ref", f.ref, f.extra);
  if (k == "motivo") return leerStr(L, v, "motivo", f.motivo, f.extra);
  if (k == "banco") return leerStr(L, v, "banco", f.banco, f.extra);
  if (k == "fechaPago") return leerNum(L, v, "fechaPago", f.fechaPago, f.extra);
  if (k == "pagoBs") return leerNum(L, v, "pagoBs", f.pagoBs, f.extra);
  if (k == "bcv") return leerNum(L, v, "bcv", f.bcv, f.extra);
  return guardarExtra(L, v, k, f.extra);
}

// Each known member here is text, so a phone stored as a bare number ("tel":123) leaves tel empty
// and is kept in `extra`.
error_code campoPerfil(LectorJson& L, Perfil& p, std::string_view k, od::value& v) {
  if (k == "nombre") return leerStr(L, v, "nombre", p.nombre, p.extra);
  if (k == "rif") return leerStr(L, v, "rif", p.rif, p.extra);
  if (k == "tel") return leerStr(L, v, "tel", p.tel, p.extra);
  if (k == "dir") return leerStr(L, v, "dir", p.dir, p.extra);
  if (k == "logo") return leerStr(L, v, "logo", p.logo, p.extra);
  if (k == "pmTel") return leerStr(L, v, "pmTel", p.pmTel, p.extra);
  if (k == "pmBanco") return leerStr(L, v, "pmBanco", p.pmBanco, p.extra);
  if (k == "pmCedula") return leerStr(L, v, "pmCedula", p.pmCedula, p.extra);
  if (k == "trBanco") return leerStr(L, v, "trBanco", p.trBanco, p.extra);
  if (k == "trCuenta") return leerStr(L, v, "trCuenta", p.trCuenta, p.extra);
  if (k == "trTitular") return leerStr(L, v, "trTitular", p.trTitular, p.extra);
  if (k == "zelle") return leerStr(L, v, "zelle", p.zelle, p.extra);
  if (k == "binance") return leerStr(L, v, "binance", p.binance, p.extra);
  return guardarExtra(L, v, k, p.extra);
}

// Only the three numeric settings accept typed text. The flags do not: "true" in quotes goes to
// `extra` and leaves the flag empty.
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
  // Declared before the document and the reader so that it is destroyed after them: On-Demand
  // documents work on their parser's buffers.
  internal::ParserPrestado parser;
  od::document doc;
  if (parser.iterar(json, doc) != SUCCESS) return std::nullopt;
  LectorJson L(parser.fin());
  od::array arr;
  if (doc.get_array().get(arr) != SUCCESS) return std::nullopt;
  Lst lista;
  // Elements that will be skipped are counted too, so the reserve can exceed the final size but
  // never falls short.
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
    // The record is built in its place in the list. A failure leaves it half read, which does no
    // harm because the whole list is dropped with it.
    if (leerObjeto(L, v, lista.emplace_back(), campo) != SUCCESS) return std::nullopt;
  }
  // On-Demand stops at the closing bracket, so text after it has to be looked for: "[] x" gives
  // nullopt, while "[]" gives an empty list.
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
  // The type is checked first because get_value serves only objects and arrays at the top of a
  // document, and an array must be refused here as well.
  if (doc.type().get(t) != SUCCESS || t != od::json_type::object) return std::nullopt;
  if (doc.get_value().get(v) != SUCCESS) return std::nullopt;
  // Members missing from the text keep their default, so "{}" gives a default record, not nullopt.
  R r;
  if (leerObjeto(L, v, r, campo) != SUCCESS) return std::nullopt;
  if (!internal::alFinal(doc)) return std::nullopt;
  return r;
}

}  // namespace

std::optional<std::vector<Apto>> leerAptos(std::string_view json) {
  return leerLista<std::vector<Apto>>(json, campoApto);
}
std::optional<std::vector<Gasto>> leerGastos(std::string_view json) {
  return leerLista<std::vector<Gasto>>(json, campoGasto);
}
std::optional<Recibos> leerRecibos(std::string_view json) {
  // Lives for one call, matching the text its keys point into, and the lambda borrows it by
  // reference while leerLista runs.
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
std::optional<std::vector<MovFavor>> leerMovsFavor(std::string_view json) {
  return leerLista<std::vector<MovFavor>>(json, campoMovFavor);
}
std::optional<Perfil> leerPerfil(std::string_view json) {
  return leerRegistro<Perfil>(json, campoPerfil);
}
std::optional<Cfg> leerCfg(std::string_view json) {
  return leerRegistro<Cfg>(json, campoCfg);
}

}  // namespace ledger
