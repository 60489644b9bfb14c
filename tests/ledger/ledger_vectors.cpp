// ledger_vectors FILE... — runs the ledger's conformance vectors, the composition of the printed
// documents included.
//
// A vector file is {"cases": [...]}; each case names an operation (`op`), its arguments
// (`args`, records in their stored JSON form), the clock (`now`), the time zone (`tz`,
// default America/Caracas), the current rate (`bcv`, default 92.47) and the expected result
// (`expect`). Prints one line per failing case and "N passed, M failed"; exits 0 only when
// every case passes, 2 when a file cannot be read.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <iostream>
#include <limits>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <variant>

#include "domain/documents/Cobro.h"
#include "domain/documents/DatosPago.h"
#include "domain/documents/Documento.h"
#include "domain/figures/Csv.h"
#include "domain/figures/Figuras.h"
#include "domain/figures/Graficos.h"
#include "domain/import/Conciliacion.h"
#include "domain/import/Extracto.h"
#include "ledger/Aptos.h"
#include "ledger/Cobranza.h"
#include "ledger/Correcciones.h"
#include "ledger/Dinero.h"
#include "ledger/Emision.h"
#include "ledger/Extraordinarias.h"
#include "ledger/Favor.h"
#include "ledger/Fechas.h"
#include "ledger/Historial.h"
#include "ledger/Json.h"
#include "ledger/Pagos.h"
#include "ledger/Registros.h"
#include "ledger/SaldoInicial.h"
#include "ledger/Saldos.h"
#include "ledger/Tasas.h"
#include "ledger/Texto.h"

using namespace ledger;
namespace doc = tarvo::documentos;

namespace {

/** A case that cannot be run as written (missing argument, wrong type). */
struct CasoInvalido : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/** What a case runs with. */
struct Contexto {
  // Refers into the parsed vector file and owns nothing, so a Contexto is usable only while that
  // document lives; main keeps it in a local for the whole loop over the file's cases.
  const Json::Array& args;
  // Empty when the case gives no numeric clock. Only reloj() reads it, so operations that never
  // ask for the time run without one.
  std::optional<double> now;
  // Always filled: main puts BCV_DEFECTO here when the case has no numeric rate.
  double bcv;

  // Positions count from 0 in the code and from 1 in the message: arg(2) on a list of two reports
  // "falta el argumento 3". The exception ends only the current case, since main catches it and
  // counts a failure.
  const Json& arg(std::size_t i) const {
    if (i >= args.size()) throw CasoInvalido("falta el argumento " + std::to_string(i + 1));
    return args[i];
  }
  // Looks at the count alone. A null written in an optional place counts as present, so it reaches
  // the reader: unaCfg turns it into no configuration, while num and texto refuse it.
  bool tiene(std::size_t i) const { return i < args.size(); }
  // Throws when the case has no clock and never falls back on the machine's own time, which would
  // make the result depend on the moment of the run.
  double reloj() const {
    if (!now) throw CasoInvalido("esta operacion lee el reloj: falta `now`");
    return *now;
  }
  // Converts nothing: the text "5" and null are both refused, so a case with the wrong type fails
  // by name and does not run with a 0.
  double num(std::size_t i) const {
    const Json& v = arg(i);
    if (!v.isNumber())
      throw CasoInvalido("el argumento " + std::to_string(i + 1) + " no es un numero");
    return v.asNumber();
  }
  /** An argument that must be a whole number an int holds (floors, towers, a range). */
  int entero(std::size_t i) const {
    const double v = num(i);
    // The range is tested before the cast because converting a double outside the range of int is
    // undefined behaviour. Written as a negation, the test also refuses NaN, for which both
    // comparisons are false. So -3.0 passes, while 2.5 differs from its trunc of 2 and is refused.
    if (!(v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) ||
        v != std::trunc(v))
      throw CasoInvalido("el argumento " + std::to_string(i + 1) + " no es un entero");
    return static_cast<int>(v);
  }
  std::string texto(std::size_t i) const {
    const Json& v = arg(i);
    if (!v.isString())
      throw CasoInvalido("el argumento " + std::to_string(i + 1) + " no es un texto");
    return v.asString();
  }
  // The default covers an absent argument only. One that is present but not a text, null included,
  // still throws through texto().
  std::string textoO(std::size_t i, std::string_view defecto) const {
    return tiene(i) ? texto(i) : std::string(defecto);
  }
};

// L is deduced from the reader passed in, so leerRecibos yields a Recibos and leerGastos a list of
// expenses. The readers take text, so the argument is written back to JSON and read again, which
// puts the case's records through the stored form's own reader.
template <class L>
L lista(const Json& v, std::optional<L> (*leer)(std::string_view)) {
  if (!v.isArray()) throw CasoInvalido("se esperaba una lista");
  auto r = leer(toJson(v));
  // A reader that returns nothing makes the case invalid. Without this test the dereference below
  // would act on an empty optional.
  if (!r) throw CasoInvalido("lista ilegible");
  return *r;
}

/** The JSON text of a list holding only `v`, for the readers of lists. */
std::string listaDeUno(const Json& v) {
  // Wraps the value's text in brackets: a record {"id":1} becomes [{"id":1}], which the list
  // readers accept.
  std::string s = "[";
  s += toJson(v);
  s += ']';
  return s;
}

// A single receipt goes through the list reader as a list of one, so it is read by the same rules
// as receipts in a list.
Recibo unRecibo(const Json& v) {
  if (!v.isObject()) throw CasoInvalido("se esperaba un recibo");
  auto r = leerRecibos(listaDeUno(v));
  // The size is tested as well as the optional: a reader could answer with a list that lacks the
  // entry, and front() on an empty list is undefined.
  if (!r || r->size() != 1) throw CasoInvalido("recibo ilegible");
  return r->front();
}

// Null means "no configuration" and gives an empty optional; a value that is there but cannot be
// read throws. Keeping the two apart stops a mistyped configuration from passing as an absent one.
std::optional<Cfg> unaCfg(const Json& v) {
  if (v.isNull()) return std::nullopt;
  auto c = leerCfg(toJson(v));
  if (!c) throw CasoInvalido("configuracion ilegible");
  return c;
}

// The pointer leads inside the optional, so the optional must outlive the call that receives it.
// That is why the operations hold the result of unaCfg in a named local before calling ptr. An
// empty optional becomes nullptr.
const Cfg* ptr(const std::optional<Cfg>& c) {
  return c ? &*c : nullptr;
}

// Parses what a writer produced so that results are compared as JSON values and not as text. A
// parse failure is a logic_error and not a CasoInvalido, because then the writer is at fault and
// not the case; main still counts it as a failed case.
Json comoJson(const std::string& texto) {
  auto j = parseJson(texto);
  if (!j) throw std::logic_error("el programa escribio un JSON invalido: " + texto);
  return *j;
}

// JSON has no way to write infinity, so positive infinity becomes the text "Infinity", which a
// vector file can state as its expectation. Other numbers pass through as they are.
Json numero(double n) {
  if (std::isinf(n) && n > 0) return Json("Infinity");
  return Json(n);
}

Json aptoJson(const Apto& a) {
  std::string s;
  escribirAptoEn(s, a);
  return comoJson(s);
}

Json gastosJson(const std::vector<Gasto>& g) {
  return comoJson(escribirGastos(g));
}
Json recibosJson(const Recibos& r) {
  return comoJson(escribirRecibos(r));
}

Json reciboJson(const Recibo& r) {
  std::string s;
  escribirReciboEn(s, r);
  return comoJson(s);
}

// p.recibo is a position in a receipt list, so recibos must be the very list that pagosDeApto was
// given; another list would attach the wrong receipt or index past its end.
Json pagoJson(const PagoApto& p, const Recibos& recibos) {
  std::string s;
  escribirAbonoEn(s, p.abono);
  Json j = comoJson(s);
  // The answer is the payment's own object with one more member, the whole receipt it belongs to.
  j.asObject().push_back({"recibo", reciboJson(recibos[p.recibo])});
  return j;
}

/** A payment's details from {ref, banco, fechaPago, pagoBs}, each optional. */
DetallePago unDetalle(const Json& j) {
  // A member that is missing or of the wrong type is skipped without an error, unlike in campoNum.
  // A date written as text therefore gives a payment with no date, not an invalid case.
  DetallePago d;
  if (const Json* v = j.find("ref"); v && v->isString()) d.ref = v->asString();
  if (const Json* v = j.find("banco"); v && v->isString()) d.banco = v->asString();
  if (const Json* v = j.find("fechaPago"); v && v->isNumber()) d.fechaPago = v->asNumber();
  if (const Json* v = j.find("pagoBs"); v && v->isNumber()) d.pagoBs = v->asNumber();
  return d;
}

/** A payment as registered: its apartment, ts, total, details and the receipts it reached. */
Json pagoRegistradoJson(const PagoRegistrado& p) {
  std::string s;
  escribirAbonoEn(s, p.detalle);
  Json detalle = comoJson(s);
  Json::Array recibos;
  // The receipts are reported as positions in the list the payment was read from, not as records:
  // a payment that reached the first and third receipts shows [0, 2].
  for (const std::size_t i : p.recibos) recibos.emplace_back(static_cast<double>(i));
  return Json(Json::Object{{"aptoId", Json(p.aptoId)},
                           {"ts", Json(p.ts)},
                           {"total", Json(p.total)},
                           {"detalle", std::move(detalle)},
                           {"recibos", Json(std::move(recibos))}});
}

Json textos(const std::vector<std::string>& v) {
  Json::Array a;
  for (const auto& s : v) a.emplace_back(s);
  return Json(std::move(a));
}

Json lineas(const Lineas& v) {
  Json::Array a;
  for (const auto& l : v) {
    // A line that carries a raw JSON value is returned exactly as it is; the others become a
    // [label, monto] pair. An expectation must therefore use whichever form the line holds.
    if (l.crudo) {
      a.push_back(*l.crudo);
    } else {
      a.push_back(Json(Json::Array{Json(l.label), Json(l.monto)}));
    }
  }
  return Json(std::move(a));
}

// Reads one apartment as unRecibo reads one receipt, through a list of one whose size is checked
// before front().
Apto unApto(const Json& v) {
  if (!v.isObject()) throw CasoInvalido("se esperaba un apartamento");
  auto a = leerAptos(listaDeUno(v));
  if (!a || a->size() != 1) throw CasoInvalido("apartamento ilegible");
  return a->front();
}

Perfil unPerfil(const Json& v) {
  // Null gives a default Perfil, since the functions that take a profile here need a value. This
  // differs from unaCfg, where null stays visible as an absent configuration.
  if (v.isNull()) return Perfil{};
  auto p = leerPerfil(toJson(v));
  if (!p) throw CasoInvalido("perfil ilegible");
  return *p;
}

// For members a case must have: a missing member and one that is not a number give the same error,
// which names the key.
double campoNum(const Json& z, std::string_view clave) {
  const Json* v = z.find(clave);
  if (!v || !v->isNumber()) throw CasoInvalido("falta el numero `" + std::string(clave) + "`");
  return v->asNumber();
}

// The relation record an emission screen hands over: {mes, items, totalGastos, fondoMonto,
// fondoPct, totalRepartir}.
doc::Relacion unaRelacion(const Json& z) {
  if (!z.isObject()) throw CasoInvalido("se esperaba la relacion del mes");
  const Json* mes = z.find("mes");
  const Json* items = z.find("items");
  if (!mes || !mes->isString()) throw CasoInvalido("falta el texto `mes`");
  if (!items) throw CasoInvalido("falta la lista `items`");
  // The members are filled by position. The four numbers are all doubles, so swapping two of them
  // would still compile and would only show up as wrong figures. The last member is left empty
  // because the cases supply nothing for it.
  return doc::Relacion{mes->asString(),
                       lista(*items, leerGastos),
                       campoNum(z, "totalGastos"),
                       campoNum(z, "fondoMonto"),
                       campoNum(z, "fondoPct"),
                       campoNum(z, "totalRepartir"),
                       {}};
}

// A composed document: the head band, title and footer, and the body as {l, r, b, big},
// {regla} or {leyenda} items.
Json documentoJson(const doc::Documento& d) {
  // The body is a list of variants and each kind gets its own object shape, so both the kind and
  // the order of the items take part in the comparison.
  Json::Array cuerpo;
  for (const auto& e : d.cuerpo) {
    if (const auto* f = std::get_if<doc::Renglon>(&e)) {
      cuerpo.push_back(Json(Json::Object{{"l", Json(f->etiqueta)},
                                         {"r", Json(f->valor)},
                                         {"b", Json(f->negrita)},
                                         {"big", Json(f->grande)}}));
    } else if (const auto* r = std::get_if<doc::Regla>(&e)) {
      cuerpo.push_back(
          Json(Json::Object{{"regla", Json(*r == doc::Regla::punteada ? "punteada" : "solida")}}));
    } else {
      // What is neither a Renglon nor a Regla is taken as a Leyenda. If the variant gained another
      // kind, std::get would throw here and the case would fail until this function handled it.
      cuerpo.push_back(Json(Json::Object{{"leyenda", Json(std::get<doc::Leyenda>(e).texto)}}));
    }
  }
  return Json(Json::Object{{"negocio", Json(d.negocio)},
                           {"contacto", Json(d.contacto)},
                           {"emitido", Json(d.emitido)},
                           {"logo", Json(d.logo)},
                           {"titulo", Json(d.titulo)},
                           {"footer", Json(d.footer)},
                           {"cuerpo", Json(std::move(cuerpo))}});
}

// The stored text of `texto` read as the given kind of record and written back.
std::string leerYEscribir(const std::string& tipo, const std::string& texto) {
  // Takes the optional a reader has already returned and the writer that matches it. An empty
  // optional becomes an invalid case, so no writer is called without a record.
  auto escribir = [&](const auto& leido, auto escritor) -> std::string {
    if (!leido) throw CasoInvalido("el texto no se lee como " + tipo);
    return escritor(*leido);
  };
  if (tipo == "aptos") return escribir(leerAptos(texto), escribirAptos);
  if (tipo == "gastos") return escribir(leerGastos(texto), escribirGastos);
  if (tipo == "recibos")
    return escribir(leerRecibos(texto), [](const auto& v) { return escribirRecibos(v); });
  if (tipo == "fondo") return escribir(leerFondoMovs(texto), escribirFondoMovs);
  if (tipo == "perfil") return escribir(leerPerfil(texto), escribirPerfil);
  if (tipo == "cfg") return escribir(leerCfg(texto), escribirCfg);
  // Reached only when no kind above matched. Supporting a new kind of record means adding its
  // reader and writer pair before this line.
  throw CasoInvalido("tipo de registro desconocido: " + tipo);
}

using Operacion = std::function<Json(const Contexto&)>;

// The table is built on the first call and never changed afterwards, so the pointers that
// operacion() hands out into it stay valid. Each entry unpacks its arguments by position, calls
// one function of the program and turns the result into JSON.
const std::map<std::string, Operacion>& operaciones() {
  static const std::map<std::string, Operacion> ops = {
      {"r2", [](const Contexto& c) { return Json(r2(c.num(0))); }},
      {"fmt",
       [](const Contexto& c) {
         const Json& v = c.arg(0);
         // Three kinds of input share this operation: null is formatted as 0, a text goes through
         // fmtTexto, and the rest must be a number, or num throws.
         if (v.isNull()) return Json(fmt(0));
         if (v.isString()) return Json(fmtTexto(v.asString()));
         return Json(fmt(c.num(0)));
       }},
      {"leerMonto", [](const Contexto& c) { return Json(leerMonto(c.texto(0))); }},
      {"mesKey", [](const Contexto& c) { return Json(mesKey(c.num(0))); }},
      {"mesLabel", [](const Contexto& c) { return Json(mesLabel(c.texto(0))); }},
      {"fechaCorta", [](const Contexto& c) { return Json(fechaCorta(c.num(0))); }},
      {"fechaDiaMes", [](const Contexto& c) { return Json(fechaDiaMes(c.num(0))); }},
      {"mesesLista",
       [](const Contexto& c) {
         return textos(mesesLista(lista(c.arg(0), leerGastos), c.reloj()));
       }},
      {"genAptos",
       [](const Contexto& c) {
         // The sixth argument is optional: a case with five arguments asks for a single tower.
         const int torres = c.tiene(5) ? c.entero(5) : 1;
         return comoJson(escribirAptos(
             genAptos(c.entero(0), c.entero(1), c.texto(2), c.entero(3), c.entero(4), torres)));
       }},
      {"repartirIguales",
       [](const Contexto& c) {
         return comoJson(escribirAptos(repartirIguales(lista(c.arg(0), leerAptos))));
       }},
      {"abonadoR", [](const Contexto& c) { return Json(abonadoR(unRecibo(c.arg(0)))); }},
      {"saldoR", [](const Contexto& c) { return Json(saldoR(unRecibo(c.arg(0)))); }},
      {"deudaApto",
       [](const Contexto& c) { return Json(deudaApto(lista(c.arg(0), leerRecibos), c.num(1))); }},
      {"recibosPend",
       [](const Contexto& c) {
         return recibosJson(recibosPend(lista(c.arg(0), leerRecibos), c.num(1)));
       }},
      {"venceTs",
       [](const Contexto& c) {
         // The configuration may be left out or be null; both reach venceTs as nullptr.
         const auto cfg = c.tiene(1) ? unaCfg(c.arg(1)) : std::nullopt;
         // Goes through numero so that an infinite due instant can be stated in a vector file as
         // "Infinity".
         return numero(venceTs(unRecibo(c.arg(0)), ptr(cfg)));
       }},
      {"mesesVencido",
       [](const Contexto& c) {
         // Here the configuration's place must be filled, though it may hold null, because the
         // instant follows it as the third argument. That instant is used instead of the case's
         // clock, so a case for this operation needs no now. The same holds for recargo and
         // vencidoR.
         const auto cfg = unaCfg(c.arg(1));
         return Json(mesesVencido(unRecibo(c.arg(0)), ptr(cfg), c.num(2)));
       }},
      {"recargo",
       [](const Contexto& c) {
         const auto cfg = unaCfg(c.arg(1));
         return Json(recargo(unRecibo(c.arg(0)), ptr(cfg), c.num(2)));
       }},
      {"vencidoR",
       [](const Contexto& c) {
         const auto cfg = unaCfg(c.arg(1));
         return Json(vencidoR(unRecibo(c.arg(0)), ptr(cfg), c.num(2)));
       }},
      {"saldoTot",
       [](const Contexto& c) {
         const auto cfg = c.tiene(1) ? unaCfg(c.arg(1)) : std::nullopt;
         // Unlike recargo and vencidoR, this one takes its instant from the case's clock and fails
         // without it.
         return Json(saldoTot(unRecibo(c.arg(0)), ptr(cfg), c.reloj()));
       }},
      {"deudaAptoTot",
       [](const Contexto& c) {
         const auto cfg = c.tiene(2) ? unaCfg(c.arg(2)) : std::nullopt;
         return Json(deudaAptoTot(lista(c.arg(0), leerRecibos), c.num(1), ptr(cfg), c.reloj()));
       }},
      {"pagosDeApto",
       [](const Contexto& c) {
         // Kept in a local because pagosDeApto answers with positions in this list, which pagoJson
         // then looks up in it.
         const auto recibos = lista(c.arg(0), leerRecibos);
         Json::Array a;
         for (const auto& p : pagosDeApto(recibos, c.num(1))) a.push_back(pagoJson(p, recibos));
         return Json(std::move(a));
       }},
      {"ultimoPago",
       [](const Contexto& c) {
         const auto recibos = lista(c.arg(0), leerRecibos);
         // The credit movements are the optional third argument, although ultimoPago takes them
         // second; left out, they count as an empty list.
         const auto p = ultimoPago(
             recibos, c.tiene(2) ? lista(c.arg(2), leerMovsFavor) : MovsFavor{}, c.num(1));
         // Null is the expected result for an apartment with no payment.
         return p ? pagoRegistradoJson(*p) : Json();
       }},
      {"tieneParcial",
       [](const Contexto& c) {
         return Json(tieneParcial(lista(c.arg(0), leerRecibos), c.num(1)));
       }},
      {"gastosDeMes",
       [](const Contexto& c) {
         return gastosJson(gastosDeMes(lista(c.arg(0), leerGastos), c.texto(1)));
       }},
      {"totalGastosMes",
       [](const Contexto& c) {
         return Json(totalGastosMes(lista(c.arg(0), leerGastos), c.texto(1)));
       }},
      {"mesEmitido",
       [](const Contexto& c) {
         return Json(mesEmitido(lista(c.arg(0), leerRecibos), c.texto(1)));
       }},
      {"calcularEmision",
       [](const Contexto& c) {
         // Arguments in order: expenses, apartments, month, the fund's percentage and the way of
         // sharing, which is "alicuota" when left out. The result's own modo is returned too, so a
         // case can check it.
         const Emision e = calcularEmision(lista(c.arg(0), leerGastos), lista(c.arg(1), leerAptos),
                                           c.texto(2), c.num(3), c.textoO(4, "alicuota"));
         Json::Array porApto;
         for (const auto& q : e.porApto)
           porApto.push_back(Json(Json::Object{{"apto", aptoJson(q.apto)},
                                               {"monto", Json(q.monto)},
                                               {"fondoParte", Json(q.fondoParte)}}));
         return Json(Json::Object{{"totalGastos", Json(e.totalGastos)},
                                  {"fondoMonto", Json(e.fondoMonto)},
                                  {"totalRepartir", Json(e.totalRepartir)},
                                  {"detalle", lineas(e.detalle)},
                                  {"porApto", Json(std::move(porApto))},
                                  {"items", gastosJson(e.items)},
                                  {"modo", Json(e.modo)}});
       }},
      {"calcularExtra",
       [](const Contexto& c) {
         Json::Array a;
         for (const auto& q :
              calcularExtra(lista(c.arg(0), leerAptos), c.num(1), c.textoO(2, "alicuota")))
           a.push_back(Json(Json::Object{{"apto", aptoJson(q.apto)}, {"monto", Json(q.monto)}}));
         return Json(std::move(a));
       }},
      {"emitirMes",
       [](const Contexto& c) {
         // Returns the whole list of receipts and not just the added ones, so the expectation must
         // also hold the receipts given as input.
         return recibosJson(emitirMes(lista(c.arg(0), leerRecibos), lista(c.arg(1), leerGastos),
                                      lista(c.arg(2), leerAptos), c.texto(3), c.num(4),
                                      c.textoO(5, "alicuota"), c.reloj()));
       }},
      {"emitirExtra",
       [](const Contexto& c) {
         return recibosJson(emitirExtra(lista(c.arg(0), leerRecibos), lista(c.arg(1), leerAptos),
                                        c.num(2), c.texto(3), c.textoO(4, "alicuota"), c.reloj()));
       }},
      {"aplicarPago",
       [](const Contexto& c) {
         const auto cfg = c.tiene(4) ? unaCfg(c.arg(4)) : std::nullopt;
         const auto r = aplicarPago(lista(c.arg(0), leerRecibos), c.num(1), c.num(2), c.texto(3),
                                    ptr(cfg), c.reloj(), c.bcv);
         return Json(
             Json::Object{{"recibos", recibosJson(r.recibos)}, {"sobrante", Json(r.sobrante)}});
       }},
      {"aplicarPagoDetalle",
       [](const Contexto& c) {
         // The payment's details take the fifth place here, which moves the configuration to the
         // sixth; in aplicarPago it is the fifth. A case moved from one operation to the other
         // must shift it.
         const auto cfg = c.tiene(5) ? unaCfg(c.arg(5)) : std::nullopt;
         const auto r = aplicarPago(lista(c.arg(0), leerRecibos), c.num(1), c.num(2), c.texto(3),
                                    ptr(cfg), c.reloj(), c.bcv, unDetalle(c.arg(4)));
         return Json(
             Json::Object{{"recibos", recibosJson(r.recibos)}, {"sobrante", Json(r.sobrante)}});
       }},
      {"pagosRegistrados",
       [](const Contexto& c) {
         Json::Array a;
         for (const auto& p : pagosRegistrados(lista(c.arg(0), leerRecibos), c.num(1)))
           a.push_back(pagoRegistradoJson(p));
         return Json(std::move(a));
       }},
      {"referenciaRegistrada",
       [](const Contexto& c) {
         const auto p = referenciaRegistrada(lista(c.arg(0), leerRecibos), c.texto(1));
         return p ? pagoRegistradoJson(*p) : Json();
       }},
      {"leerReferencia",
       [](const Contexto& c) {
         const auto r = leerReferencia(c.texto(0));
         return r ? Json(*r) : Json();
       }},
      // Two references as one payment or two (the same test for the panel and the statement).
      {"mismaReferencia",
       [](const Contexto& c) { return Json(mismaReferencia(c.texto(0), c.texto(1))); }},
      {"errorFechaPago",
       [](const Contexto& c) {
         // The case's clock stands for today. The optional second argument is the start of the
         // records, 0 when left out; escenario passes inicioRegistros there. A null result means
         // the date is accepted.
         const auto e = errorFechaPago(c.num(0), c.reloj(), c.tiene(1) ? c.num(1) : 0);
         return e ? Json(*e) : Json();
       }},
      {"fondoAcumulado",
       [](const Contexto& c) {
         return Json(fondoAcumulado(lista(c.arg(0), leerRecibos), lista(c.arg(1), leerFondoMovs)));
       }},
      {"aportesCobrados",
       [](const Contexto& c) { return Json(aportesCobrados(lista(c.arg(0), leerRecibos))); }},
      // The printed documents, composed at `now` with the rate `bcv`; the receipt's previous
      // debt is computed from `recibos` as the print request does.
      {"docRecibo",
       [](const Contexto& c) {
         const Apto apto = unApto(c.arg(0));
         const Recibo recibo = unRecibo(c.arg(1));
         const auto recibos = lista(c.arg(2), leerRecibos);
         const auto cfg = c.tiene(4) ? unaCfg(c.arg(4)) : std::nullopt;
         // The previous debt is worked out from the full list of receipts, while apto and recibo
         // arrive as separate records, so a case must keep the three consistent with one another.
         // The sixth argument is optional and counts as 0.
         return documentoJson(doc::reciboCondominio(apto, recibo, unPerfil(c.arg(3)), ptr(cfg),
                                                    doc::deudaAnterior(recibos, apto, recibo),
                                                    c.bcv, c.reloj(), c.tiene(5) ? c.num(5) : 0));
       }},
      {"docRelacion",
       [](const Contexto& c) {
         return documentoJson(
             doc::relacionGastos(unaRelacion(c.arg(0)), unPerfil(c.arg(1)), c.bcv, c.reloj()));
       }},
      {"docMorosos",
       [](const Contexto& c) {
         const auto deudas =
             doc::listaDeudas(lista(c.arg(0), leerAptos), lista(c.arg(1), leerRecibos));
         return documentoJson(doc::listaMorosos(deudas, unPerfil(c.arg(2)), c.bcv, c.reloj()));
       }},
      // The collections list: {total, n, filas: [{id, deuda, vencido, parcial}]} in display
      // order, at `now`.
      {"cobranza",
       [](const Contexto& c) {
         const auto aptos = lista(c.arg(0), leerAptos);
         const auto cfg = c.tiene(2) ? unaCfg(c.arg(2)) : std::nullopt;
         const std::string tab = c.textoO(3, "todos");
         if (tab != "todos" && tab != "morosos") throw CasoInvalido("pestana desconocida: " + tab);
         const auto l =
             listaCobranza(aptos, lista(c.arg(1), leerRecibos), ptr(cfg), c.reloj(),
                           tab == "morosos" ? Pestana::morosos : Pestana::todos, c.textoO(4, ""));
         Json::Array filas;
         // f.apto is a position in aptos, not an identifier, so the id is looked up in the same
         // list that listaCobranza received.
         for (const auto& f : l.filas)
           filas.push_back(Json(Json::Object{{"id", Json(aptos[f.apto].id.value())},
                                             {"deuda", Json(f.deuda)},
                                             {"vencido", Json(f.vencido)},
                                             {"parcial", Json(f.parcial)}}));
         return Json(Json::Object{{"total", Json(l.total)},
                                  {"n", Json(static_cast<double>(l.n))},
                                  {"filas", Json(std::move(filas))}});
       }},
      {"waCobro",
       [](const Contexto& c) {
         // A fourth argument replaces the case's bcv as the rate, and a fifth that is missing
         // counts as 0. Since arguments go by position, giving the fifth means giving the rate as
         // well.
         return Json(doc::waCobro(unApto(c.arg(0)), lista(c.arg(1), leerRecibos),
                                  unPerfil(c.arg(2)), c.tiene(3) ? c.num(3) : c.bcv,
                                  c.tiene(4) ? c.num(4) : 0));
       }},
      // A statement's credits matched: args [[{fecha, ref, desc, monto}…], aptos, recibos,
      // favor, the rate of every day, tolerance in Bs]; each {razon, aptoId, segura, porque}.
      {"conciliar",
       [](const Contexto& c) {
         namespace imp = tarvo::importacion;
         if (!c.arg(0).isArray()) throw CasoInvalido("se esperaba la lista de creditos");
         // The reference and the description are optional: missing or not a text, they become
         // empty. The date and the amount go through campoNum instead, so a credit without either
         // one makes the case invalid.
         const auto texto = [](const Json& j, std::string_view k) {
           const Json* v = j.isObject() ? j.find(k) : nullptr;
           return v && v->isString() ? v->asString() : std::string();
         };
         std::vector<imp::Credito> creditos;
         for (const Json& j : c.arg(0).asArray())
           creditos.push_back(
               {campoNum(j, "fecha"), texto(j, "ref"), texto(j, "desc"), campoNum(j, "monto")});
         const double bcv = c.num(4);
         // The rate lookup answers with the same number for every day, taken from the fifth
         // argument; the case's own bcv plays no part in this operation.
         const auto s = imp::conciliar(
             creditos, lista(c.arg(1), leerAptos), lista(c.arg(2), leerRecibos),
             lista(c.arg(3), leerMovsFavor), [bcv](double) { return bcv; }, c.num(5), "58");
         // Indexed by the numeric value of the reason, so the names must stay in the order of that
         // enum, with one name for each of its values. Reordering either side alone would report
         // the wrong reason.
         static constexpr const char* kRazones[] = {"registrado",  "repetido", "telefono",
                                                    "apartamento", "monto",    "sinIdentificar"};
         Json::Array out;
         for (const auto& x : s)
           out.push_back(Json(Json::Object{{"razon", Json(kRazones[static_cast<int>(x.razon)])},
                                           {"aptoId", Json(x.aptoId)},
                                           {"segura", Json(x.segura)},
                                           {"porque", Json(x.porque)}}));
         return Json(std::move(out));
       }},
      // The rate in force on a day (history, current rate, the day), and the history after a
      // change (history, current rate, new rate, instant).
      {"tasaEnDia",
       [](const Contexto& c) {
         // The result is always a number here, while tasaConocida can answer null: en and conocida
         // differ in whether the lack of a rate is visible to the caller.
         return Json(TasasPorDia(lista(c.arg(0), leerHistorialTasas), c.num(1)).en(c.num(2)));
       }},
      // The rate the board typed in force on a day, or null when none is known (history,
      // current rate, the day); and the history after a past day's rate was typed (history,
      // the day, the rate, instant typed).
      {"tasaConocida",
       [](const Contexto& c) {
         const auto t =
             TasasPorDia(lista(c.arg(0), leerHistorialTasas), c.num(1)).conocida(c.num(2));
         return t ? Json(*t) : Json();
       }},
      {"anotarTasaDelDia",
       [](const Contexto& c) {
         const auto h =
             anotarTasaDelDia(lista(c.arg(0), leerHistorialTasas), c.num(1), c.num(2), c.num(3));
         return *parseJson(escribirHistorialTasas(h));
       }},
      {"anotarTasa",
       [](const Contexto& c) {
         const auto h =
             anotarTasa(lista(c.arg(0), leerHistorialTasas), c.num(1), c.num(2), c.num(3));
         return *parseJson(escribirHistorialTasas(h));
       }},
      // The stored history as read back: entries without a usable rate or instant left out.
      {"leerHistorialTasas",
       [](const Contexto& c) {
         const auto h = leerHistorialTasas(c.texto(0));
         return h ? *parseJson(escribirHistorialTasas(*h)) : Json();
       }},
      // A bank statement's date (local midnight, epoch ms) and amount (bolívars), or null.
      {"fechaExtracto",
       [](const Contexto& c) {
         // The instant depends on the time zone that main sets from the case before running it, so
         // the same text gives another number under another tz.
         const auto t = tarvo::importacion::leerFechaExtracto(c.texto(0));
         return t ? Json(*t) : Json();
       }},
      {"montoExtracto",
       [](const Contexto& c) {
         const auto v = tarvo::importacion::leerMontoExtracto(c.texto(0));
         return v ? Json(*v) : Json();
       }},
      // How owners pay, the lines the receipt's footer and the reminder add.
      {"datosPago",
       [](const Contexto& c) {
         Json::Array a;
         // The lines are moved into the answer, which is why the loop takes them by non-const
         // reference.
         for (auto& l : doc::lineasDatosPago(unPerfil(c.arg(0)))) a.push_back(Json(std::move(l)));
         return Json(std::move(a));
       }},
      {"extrasEmitidas",
       [](const Contexto& c) {
         Json::Array a;
         for (const auto& x : extrasEmitidas(lista(c.arg(0), leerRecibos)))
           a.push_back(Json(Json::Object{{"desc", Json(x.desc)},
                                         {"ts", Json(x.ts)},
                                         {"total", Json(x.total)},
                                         {"cobrado", Json(x.cobrado)},
                                         {"pct", Json(static_cast<double>(x.pct))}}));
         return Json(std::move(a));
       }},
      // The rate editor: {valido, cambiado, v} with `v` what saving would store, or null.
      {"tasaEditor",
       [](const Contexto& c) {
         // When the text is not valid, v is reported as null, so a case does not have to state a
         // number that would not be stored.
         const auto e = tasaEditor(c.texto(0), c.num(1));
         return Json(Json::Object{{"valido", Json(e.valido)},
                                  {"cambiado", Json(e.cambiado)},
                                  {"v", e.valido ? Json(e.v) : Json()}});
       }},
      // The administration screen's typed fields and the stored size of a logo.
      {"leerPorcentaje", [](const Contexto& c) { return Json(leerPorcentaje(c.texto(0))); }},
      {"leerDiaVence",
       [](const Contexto& c) { return Json(static_cast<double>(leerDiaVence(c.texto(0)))); }},
      {"leerAlicuota", [](const Contexto& c) { return Json(leerAlicuota(c.texto(0))); }},
      {"logoTamano",
       [](const Contexto& c) {
         // Stricter than Contexto::entero, because a side of an image must be at least 1: 0, -5
         // and 2.5 are refused and 640 passes. The upper bound keeps the cast within an int, and
         // the negated test also refuses NaN.
         auto entero = [&](std::size_t i) {
           const double v = c.num(i);
           if (!(v >= 1 && v <= 1e9) || v != std::floor(v))
             throw CasoInvalido("el tamano debe ser un entero positivo");
           return static_cast<int>(v);
         };
         const auto t = logoTamano(entero(0), entero(1));
         return Json(Json::Array{Json(static_cast<double>(t.w)), Json(static_cast<double>(t.h))});
       }},
      // The written text itself; compared exactly when the expectation is a text, and as a
      // JSON value otherwise.
      {"json", [](const Contexto& c) { return Json(leerYEscribir(c.texto(0), c.texto(1))); }},
  };
  return ops;
}

// ---- Reports: the axis label form and every figure of the reports screen with its CSV ----

namespace rep = tarvo::figuras;

// A missing change is reported as null, so an expectation can tell "no figure to compare with"
// from a change of 0.
Json cambioJson(const std::optional<rep::Cambio>& c) {
  return c ? Json(c->valor) : Json();
}

// {meses, cambios, metodos, cobradoNow, cats, gastoMes, dias, health figures…, csv} over the
// window of `range` months (6 when not given) at `now`.
Json reportesJson(const rep::Figuras& f) {
  // The months keep the order they have in the figures, and the expectation must list them in that
  // order. A month without refunds has no reembolsos member at all, so an expectation that writes
  // it as 0 describes a different object.
  Json::Array meses;
  for (const auto& m : f.meses) {
    Json::Object o{{"label", Json(m.label)},
                   {"key", Json(m.key)},
                   {"t0", Json(m.t0)},
                   {"t1", Json(m.t1)},
                   {"entro", Json(m.entro)},
                   {"salio", Json(m.salio)},
                   {"resultado", Json(m.resultado)},
                   {"emitido", Json(m.emitido)},
                   {"cobrado", Json(m.cobrado)},
                   {"pct", Json(m.pct)}};
    // Only in a month that gave credit back.
    if (m.reembolsos != 0) o.push_back({"reembolsos", Json(m.reembolsos)});
    meses.push_back(Json(std::move(o)));
  }
  Json::Array metodos;
  for (const auto& m : f.metodos)
    metodos.push_back(Json(Json::Object{{"key", Json(m.key)},
                                        {"name", Json(m.name)},
                                        {"color", Json(m.color)},
                                        {"suma", Json(m.suma)}}));
  Json::Array cats;
  for (const auto& c : f.cats)
    cats.push_back(Json(Json::Object{{"cat", Json(c.cat)},
                                     {"label", Json(c.label)},
                                     {"icon", Json(c.icon)},
                                     {"suma", Json(c.suma)},
                                     {"color", Json(c.color)}}));
  Json::Array dias;
  // Only the sum of each day is kept; which day it belongs to is told by its place in the list.
  for (const auto& d : f.dias) dias.push_back(Json(d.suma));
  // The CSV is exported from the same figures as the other members, so one case checks the numbers
  // and their exported text together.
  return Json(
      Json::Object{{"meses", Json(std::move(meses))},
                   {"cambios", Json(Json::Object{{"resultado", cambioJson(f.cambioResultado)},
                                                 {"entro", cambioJson(f.cambioEntro)},
                                                 {"salio", cambioJson(f.cambioSalio)},
                                                 {"pct", cambioJson(f.cambioPct)}})},
                   {"metodos", Json(std::move(metodos))},
                   {"cobradoNow", Json(f.cobradoNow)},
                   {"cats", Json(std::move(cats))},
                   {"gastoMes", Json(f.gastoMes)},
                   {"dias", Json(std::move(dias))},
                   {"totalEmitido", Json(f.totalEmitido)},
                   {"totalSaldo", Json(f.totalSaldo)},
                   {"morosidad", Json(f.morosidad)},
                   {"fondo", Json(f.fondo)},
                   {"mesesPos", Json(f.mesesPos)},
                   {"gastoProm", Json(f.gastoProm)},
                   {"mesesCubre", Json(f.mesesCubre)},
                   {"csv", Json(rep::exportarCsv(f))}});
}

// A table of its own for the reports, built once like operaciones() and searched after it by
// operacion().
const std::map<std::string, Operacion>& operacionesReportes() {
  static const std::map<std::string, Operacion> ops = {
      {"km", [](const Contexto& c) { return Json(rep::km(c.num(0))); }},
      {"reportes",
       [](const Contexto& c) {
         // The window is optional, but when given it must be a whole number. A case that passes
         // the fifth argument, the credit movements, must also fill this fourth place.
         const int range = c.tiene(3) ? c.entero(3) : rep::RANGO_CORTO;
         return reportesJson(
             rep::calcularFiguras(lista(c.arg(0), leerRecibos), lista(c.arg(1), leerGastos),
                                  lista(c.arg(2), leerFondoMovs), range, c.reloj(),
                                  c.tiene(4) ? lista(c.arg(4), leerMovsFavor) : MovsFavor{}));
       }},
  };
  return ops;
}

// ---- end of reports ----

// ---- payments corrected: credit balances, reversals, expense edits, charges cancelled ----

Json favorJson(const MovsFavor& v) {
  return comoJson(escribirMovsFavor(v));
}

// An accepted operation shows as a null error, so expectations state "error": null for success and
// the exact message for a refusal.
Json errorJson(const std::optional<std::string>& e) {
  return e ? Json(*e) : Json();
}

// Builds on the registered payment's object, which already has a member called total. The
// history's own total is therefore added as totalPagado, and the two can be compared separately.
Json historialJson(const PagoHistorial& h) {
  Json j = pagoRegistradoJson(h.pago);
  auto& o = j.asObject();
  o.push_back({"sobrante", Json(h.sobrante)});
  o.push_back({"totalPagado", Json(h.total)});
  // The origin and the reversal are added only when the entry has them. A payment that was never
  // reversed has no anulada member, not a null one.
  if (h.origen) o.push_back({"origen", Json(*h.origen)});
  if (h.anulada) {
    o.push_back({"anulada", Json(Json::Object{{"ts", Json(h.anulada->ts)},
                                              {"motivo", Json(h.anulada->motivo)}})});
  }
  return j;
}

// The map is walked in key order, so the members come out sorted by month key whatever order the
// payments had.
Json recibidoJson(const std::map<std::string, double>& m) {
  Json::Object o;
  for (const auto& [mes, v] : m) o.push_back({mes, Json(v)});
  return Json(std::move(o));
}

// Gives nullptr both for a missing member and for a value that is not an object, so the callers
// below need to test only one pointer.
const Json* miembro(const Json& j, std::string_view clave) {
  return j.isObject() ? j.find(clave) : nullptr;
}
std::string campoTexto(const Json& j, std::string_view clave) {
  const Json* v = miembro(j, clave);
  if (!v || !v->isString()) throw CasoInvalido("falta el texto `" + std::string(clave) + "`");
  return v->asString();
}
// Missing and wrongly typed members both become an empty text. Use it only where an empty text is
// an acceptable input; campoTexto is the one that insists.
std::string campoTextoO(const Json& j, std::string_view clave) {
  const Json* v = miembro(j, clave);
  return v && v->isString() ? v->asString() : std::string();
}

/**
 * A building run through a list of actions as the program runs them, each at its own instant
 * `ts`, seen from outside: every apartment's debt and credit, the fund, what was received
 * month by month, and how many actions were refused.
 */
Json escenario(const Contexto& c) {
  const Json& estado = c.arg(0);
  const Json& acciones = c.arg(1);
  if (!estado.isObject()) throw CasoInvalido("se esperaba el estado del edificio");
  if (!acciones.isArray()) throw CasoInvalido("se esperaba la lista de acciones");
  // Must outlive the lambda below, which returns a reference to it for each list the state leaves
  // out. A state with only aptos thus describes a building with no receipts, expenses, fund
  // movements or credit.
  const Json vacia{Json::Array{}};
  const auto de = [&](std::string_view k) -> const Json& {
    const Json* v = estado.find(k);
    return v ? *v : vacia;
  };
  // The apartments and the fund's movements are const because no action changes them. The
  // expenses, receipts and credit movements are the running state, and each action starts from
  // what the earlier ones left.
  const auto aptos = lista(de("aptos"), leerAptos);
  auto gastos = lista(de("gastos"), leerGastos);
  auto recibos = lista(de("recibos"), leerRecibos);
  const auto fondo = lista(de("fondo"), leerFondoMovs);
  auto favor = lista(de("favor"), leerMovsFavor);
  const Json* cfgJson = estado.find("cfg");
  // No configuration and a null one both give the default, but one that cannot be read still
  // throws from unaCfg.
  const Cfg cfg = cfgJson ? unaCfg(*cfgJson).value_or(Cfg::porDefecto()) : Cfg::porDefecto();

  int rechazadas = 0;
  // Run after new charges are issued, so that credit the owners already hold goes against them.
  // The receipts and the credit movements are replaced together; keeping only one would either
  // count the same credit twice or lose it.
  const auto conFavor = [&](double T) {
    auto f = aplicarFavor(recibos, favor, aptos, &cfg, T, c.bcv);
    recibos = std::move(f.recibos);
    favor = std::move(f.favor);
  };
  for (const Json& a : acciones.asArray()) {
    // Each action carries its own instant, so the case's now is not read in this operation. The
    // rate, in contrast, is the case's bcv for the whole list.
    const double ts = campoNum(a, "ts");
    const std::string tipo = campoTexto(a, "tipo");
    // Stays false unless the action is accepted; the count at the end of the loop relies on this.
    bool hecho = false;
    if (tipo == "pago") {
      DetallePago d;
      // The typed reference is read first, and a missing one is read as an empty text. When
      // leerReferencia gives nothing, the payment is refused before registrarPago is called.
      const auto ref = leerReferencia(campoTextoO(a, "ref"));
      d.banco = campoTextoO(a, "banco");
      if (const Json* f = miembro(a, "fechaPago"); f && f->isNumber()) d.fechaPago = f->asNumber();
      // A payment without a date passes. One with a date is checked against the action's instant
      // and the start of the records as they stand at this point of the run.
      const bool fechaBien =
          !d.fechaPago || !errorFechaPago(*d.fechaPago, ts, inicioRegistros(recibos));
      if (ref && fechaBien) {
        d.ref = *ref;
        auto r = registrarPago(recibos, favor, campoNum(a, "aptoId"), campoNum(a, "monto"),
                               campoTexto(a, "metodo"), &cfg, ts, c.bcv, d);
        // The assignment inside the condition is intended: no error means the action was done. The
        // state is replaced only then, so a refused payment leaves receipts and credit as they
        // were.
        if ((hecho = !r.error)) {
          recibos = std::move(r.recibos);
          favor = std::move(r.favor);
        }
      }
    } else if (tipo == "anularPago") {
      // Two instants are involved: pagoTs identifies the payment to reverse, and ts is the moment
      // of the reversal.
      auto r = anularPago(recibos, favor, campoNum(a, "aptoId"), campoNum(a, "pagoTs"),
                          campoTextoO(a, "motivo"), ts);
      if ((hecho = !r.error)) {
        recibos = std::move(r.recibos);
        favor = std::move(r.favor);
      }
    } else if (tipo == "emitirMes") {
      auto r = emitirMes(recibos, gastos, aptos, campoTexto(a, "mes"), cfg.fondoPctValor(),
                         cfg.repartoValor(), ts);
      // emitirMes returns no error, so the growth of the list is the sign that something was
      // issued. With 12 receipts before, a result of 12 counts as refused, and one of 15 is
      // accepted as three new charges.
      if ((hecho = r.size() != recibos.size())) {
        // The new receipts must be in place before conFavor runs, since it reads recibos; in the
        // other order the credit would not reach the new charges.
        recibos = std::move(r);
        conFavor(ts);
      }
    } else if (tipo == "emitirExtra") {
      // An absent or wrongly typed mode arrives as an empty text and is replaced by "alicuota" in
      // the call, the same default the emitirExtra operation uses.
      const std::string modo = campoTextoO(a, "modo");
      auto r = emitirExtra(recibos, aptos, campoNum(a, "total"), campoTexto(a, "desc"),
                           modo.empty() ? "alicuota" : modo, ts);
      // As with emitirMes, an unchanged number of receipts is what marks the charge as refused,
      // and only an accepted one brings the credit into play.
      if ((hecho = r.size() != recibos.size())) {
        recibos = std::move(r);
        conFavor(ts);
      }
    } else if (tipo == "reembolso") {
      auto r = reembolsarFavor(favor, campoNum(a, "aptoId"), campoNum(a, "monto"),
                               campoTextoO(a, "motivo"), ts);
      // A refund changes the credit movements alone; the receipts stay as they are.
      if ((hecho = !r.error)) favor = std::move(r.favor);
    } else if (tipo == "editarGasto") {
      // The receipts are passed for editarGasto to consult, but only the expenses are replaced
      // afterwards.
      auto r = editarGasto(gastos, recibos, campoNum(a, "id"), campoTextoO(a, "desc"),
                           campoTextoO(a, "cat"), campoNum(a, "monto"));
      if ((hecho = !r.error)) gastos = std::move(r.gastos);
    } else if (tipo == "cancelarExtra") {
      // The charge is identified by its description together with its instant, cargoTs, which is
      // separate from the action's own ts.
      auto r = cancelarExtra(recibos, campoTexto(a, "desc"), campoNum(a, "cargoTs"));
      if ((hecho = !r.error)) recibos = std::move(r.recibos);
    } else if (tipo == "saldoInicial") {
      // The date is optional: without a numeric one, the default is worked out from the current
      // receipts and the action's instant, so it can change with the actions that ran before.
      const Json* f = miembro(a, "fecha");
      const double fecha =
          f && f->isNumber() ? f->asNumber() : fechaSaldoInicialDefecto(recibos, ts);
      auto r = fijarSaldosIniciales(recibos, favor, {{campoNum(a, "aptoId"), campoNum(a, "monto")}},
                                    fecha, ts);
      if ((hecho = !r.error)) {
        recibos = std::move(r.recibos);
        favor = std::move(r.favor);
      }
    } else {
      // An unknown action ends the whole case. Counting it as refused would let a misspelt tipo
      // pass as a legitimate refusal.
      throw CasoInvalido("accion desconocida: " + tipo);
    }
    // A refused action does not stop the run; the next one starts from the state as it was before
    // the refusal.
    if (!hecho) ++rechazadas;
  }
  // Both lists hold [id, amount] pairs in the order of the apartments, with every apartment
  // present, so a debt or credit of 0 must appear in the expectation too.
  Json::Array deudas, saldos;
  for (const Apto& a : aptos) {
    deudas.push_back(Json(Json::Array{Json(a.id.value()), Json(deudaApto(recibos, a.id))}));
    saldos.push_back(Json(Json::Array{Json(a.id.value()), Json(saldoFavor(favor, a.id))}));
  }
  // The fund and the income by month are computed from the final state, after all the actions,
  // with the fund's movements as the case gave them.
  return Json(Json::Object{{"deudas", Json(std::move(deudas))},
                           {"favor", Json(std::move(saldos))},
                           {"fondo", Json(fondoAcumulado(recibos, fondo))},
                           {"recibido", recibidoJson(recibidoPorMes(recibos, favor))},
                           {"rechazadas", Json(static_cast<double>(rechazadas))}});
}

const std::map<std::string, Operacion>& operacionesCorrecciones() {
  static const std::map<std::string, Operacion> ops = {
      {"escenario", escenario},
      // Opening balances: args [recibos, favor, [[aptoId, monto]…], fecha] at `now`.
      {"fijarSaldosIniciales",
       [](const Contexto& c) {
         std::vector<SaldoInicial> saldos;
         if (!c.arg(2).isArray()) throw CasoInvalido("se esperaba la lista de saldos");
         for (const Json& s : c.arg(2).asArray()) {
           // The size is tested before the elements are indexed, and the short-circuit of || makes
           // that order matter: an entry such as [7] is refused without its second element ever
           // being touched.
           if (!s.isArray() || s.asArray().size() != 2 || !s.asArray()[0].isNumber() ||
               !s.asArray()[1].isNumber())
             throw CasoInvalido("cada saldo es [aptoId, monto]");
           saldos.push_back({s.asArray()[0].asNumber(), s.asArray()[1].asNumber()});
         }
         // The lists and the error are all returned, so a refusal's case also states what receipts
         // and credit come back with it.
         const auto r =
             fijarSaldosIniciales(lista(c.arg(0), leerRecibos), lista(c.arg(1), leerMovsFavor),
                                  saldos, c.num(3), c.reloj());
         return Json(Json::Object{{"recibos", recibosJson(r.recibos)},
                                  {"favor", favorJson(r.favor)},
                                  {"error", errorJson(r.error)}});
       }},
      {"fechaSaldoInicialDefecto",
       [](const Contexto& c) {
         return Json(fechaSaldoInicialDefecto(lista(c.arg(0), leerRecibos), c.reloj()));
       }},
      {"registrarPago",
       [](const Contexto& c) {
         // The details come before the configuration, so a case that passes a configuration must
         // fill the sixth argument as well. Left out, the details are those of an empty
         // DetallePago.
         const auto cfg = c.tiene(6) ? unaCfg(c.arg(6)) : std::nullopt;
         const auto r = registrarPago(lista(c.arg(0), leerRecibos), lista(c.arg(1), leerMovsFavor),
                                      c.num(2), c.num(3), c.texto(4), ptr(cfg), c.reloj(), c.bcv,
                                      c.tiene(5) ? unDetalle(c.arg(5)) : DetallePago{});
         return Json(Json::Object{{"recibos", recibosJson(r.recibos)},
                                  {"favor", favorJson(r.favor)},
                                  {"sobrante", Json(r.sobrante)},
                                  {"error", errorJson(r.error)}});
       }},
      {"anularPago",
       [](const Contexto& c) {
         // The reason must be present as a text here, while an escenario action may leave it out
         // and gets an empty one.
         const auto r = anularPago(lista(c.arg(0), leerRecibos), lista(c.arg(1), leerMovsFavor),
                                   c.num(2), c.num(3), c.texto(4), c.reloj());
         return Json(Json::Object{{"recibos", recibosJson(r.recibos)},
                                  {"favor", favorJson(r.favor)},
                                  {"error", errorJson(r.error)}});
       }},
      {"aplicarFavor",
       [](const Contexto& c) {
         const auto cfg = c.tiene(3) ? unaCfg(c.arg(3)) : std::nullopt;
         const auto r = aplicarFavor(lista(c.arg(0), leerRecibos), lista(c.arg(1), leerMovsFavor),
                                     lista(c.arg(2), leerAptos), ptr(cfg), c.reloj(), c.bcv);
         return Json(
             Json::Object{{"recibos", recibosJson(r.recibos)}, {"favor", favorJson(r.favor)}});
       }},
      {"reembolsarFavor",
       [](const Contexto& c) {
         const auto r = reembolsarFavor(lista(c.arg(0), leerMovsFavor), c.num(1), c.num(2),
                                        c.texto(3), c.reloj());
         return Json(Json::Object{{"favor", favorJson(r.favor)}, {"error", errorJson(r.error)}});
       }},
      {"saldoFavor",
       [](const Contexto& c) {
         return Json(saldoFavor(lista(c.arg(0), leerMovsFavor), c.num(1)));
       }},
      {"historialPagos",
       [](const Contexto& c) {
         Json::Array a;
         for (const auto& h : historialPagos(lista(c.arg(0), leerRecibos),
                                             lista(c.arg(1), leerMovsFavor), c.num(2)))
           a.push_back(historialJson(h));
         return Json(std::move(a));
       }},
      {"recibidoPorMes",
       [](const Contexto& c) {
         return recibidoJson(
             recibidoPorMes(lista(c.arg(0), leerRecibos), lista(c.arg(1), leerMovsFavor)));
       }},
      {"avisoReferencia",
       [](const Contexto& c) {
         // The typed reference is the fourth argument and the apartments are the third. The
         // apartments are read only when a payment is found, so a case that expects null never
         // checks them.
         const auto p = referenciaVigente(lista(c.arg(0), leerRecibos),
                                          lista(c.arg(1), leerMovsFavor), c.texto(3));
         return p ? Json(avisoReferencia(*p, lista(c.arg(2), leerAptos))) : Json();
       }},
      {"editarGasto",
       [](const Contexto& c) {
         const auto r = editarGasto(lista(c.arg(0), leerGastos), lista(c.arg(1), leerRecibos),
                                    c.num(2), c.texto(3), c.texto(4), c.num(5));
         return Json(Json::Object{{"gastos", gastosJson(r.gastos)}, {"error", errorJson(r.error)}});
       }},
      {"cancelarExtra",
       [](const Contexto& c) {
         const auto r = cancelarExtra(lista(c.arg(0), leerRecibos), c.texto(1), c.num(2));
         return Json(
             Json::Object{{"recibos", recibosJson(r.recibos)}, {"error", errorJson(r.error)}});
       }},
  };
  return ops;
}

// The operation of that name, from any of the tables above; nullptr when none has it.
const Operacion* operacion(const std::string& nombre) {
  // The tables are searched in this order and the first match wins, so a name repeated in a later
  // table would never be reached. The pointer returned stays valid until the program ends, because
  // the tables are static and do not change.
  for (const auto* tabla : {&operaciones(), &operacionesReportes(), &operacionesCorrecciones()}) {
    if (const auto it = tabla->find(nombre); it != tabla->end()) return &it->second;
  }
  return nullptr;
}

void usarZona(const std::string& tz) {
#if defined(_WIN32)
  // The zone is a setting of the whole process and remains in force for whatever runs next.
  _putenv_s("TZ", tz.c_str());
  _tzset();
#else
  setenv("TZ", tz.c_str(), 1);
  // The C library takes the new TZ into account through this call; changing the variable alone may
  // leave local time conversions on the previous zone.
  tzset();
#endif
}

// Opened in binary so that the parser sees the file's bytes unchanged, with no translation of line
// ends on Windows. An empty file that opens is not an error here; it gives an empty text and is
// left for the parser to judge.
bool leerArchivo(const std::string& ruta, std::string& out) {
  std::ifstream f(ruta, std::ios::binary);
  if (!f) return false;
  std::ostringstream ss;
  ss << f.rdbuf();
  out = ss.str();
  return !f.bad();
}

}  // namespace

int main(int argc, char** argv) {
  // Running without files is an error and not a success with no cases, so a script that passes an
  // empty list notices.
  if (argc < 2) {
    std::cerr << "uso: ledger_vectors ARCHIVO...\n";
    return 2;
  }
  int pasados = 0;
  int fallidos = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string ruta = argv[i];
    std::string texto;
    if (!leerArchivo(ruta, texto)) {
      std::cerr << ruta << ": no se puede leer el archivo\n";
      // Stops the run at once: later files are not read and no summary is printed. A file without
      // a list of cases ends the same way below, so exit code 2 never mixes with the count of
      // failures.
      return 2;
    }
    // Must stay alive through the loop below, since the cases and the arguments in each Contexto
    // refer into it. Inside main this name hides the namespace alias doc.
    const auto doc = parseJson(texto);
    const Json* casos = doc ? doc->find("cases") : nullptr;
    if (!casos || !casos->isArray()) {
      std::cerr << ruta << ": no es un archivo de vectores (se espera {\"cases\": [...]})\n";
      return 2;
    }
    for (const Json& caso : casos->asArray()) {
      const Json* nombre = caso.find("name");
      // Used only to label failures; a case without a name still runs.
      const std::string name = nombre && nombre->isString() ? nombre->asString() : "(sin nombre)";
      auto falla = [&](const std::string& detalle) {
        ++fallidos;
        std::cout << ruta << ": " << name << ": " << detalle << "\n";
      };
      // The try block covers a single case, so an exception from its arguments or from the ledger
      // costs that case alone and the loop goes on.
      try {
        const Json* op = caso.find("op");
        const Json* args = caso.find("args");
        const Json* expect = caso.find("expect");
        if (!op || !op->isString()) throw CasoInvalido("falta `op`");
        if (!args || !args->isArray()) throw CasoInvalido("falta `args`");
        // Tests that the member exists, not its value: "expect": null is a valid expectation, used
        // by operations that answer null.
        if (!expect) throw CasoInvalido("falta `expect`");
        const Operacion* it = operacion(op->asString());
        if (!it) throw CasoInvalido("operacion desconocida: " + op->asString());
        const Json* tz = caso.find("tz");
        // Set for every case, default included, because the zone belongs to the process: otherwise
        // a case without tz would inherit the one of the case before. It must come before the
        // operation runs, since dates are worked out in local time.
        usarZona(tz && tz->isString() ? tz->asString() : "America/Caracas");
        const Json* now = caso.find("now");
        const Json* bcv = caso.find("bcv");
        // A clock or rate of the wrong type is treated as absent: the clock stays empty, so
        // reloj() throws if the operation needs it, and the rate falls back to BCV_DEFECTO.
        const Contexto ctx{
            args->asArray(),
            now && now->isNumber() ? std::optional<double>(now->asNumber()) : std::nullopt,
            bcv && bcv->isNumber() ? bcv->asNumber() : BCV_DEFECTO};
        Json got = (*it)(ctx);
        // The json operation returns the written text inside a Json string. Against an expected
        // text it is compared character by character; against other values it is parsed first, so
        // the spacing of the text no longer matters.
        if (op->asString() == "json" && !expect->isString()) got = comoJson(got.asString());
        if (got == *expect) {
          ++pasados;
        } else {
          falla("got " + toJson(got) + ", expected " + toJson(*expect));
        }
      } catch (const std::exception& e) {
        // The same prefix covers badly written cases and exceptions thrown by the code under test,
        // so the message after it is what tells the two apart.
        falla(std::string("caso invalido: ") + e.what());
      }
    }
  }
  std::cout << pasados << " passed, " << fallidos << " failed\n";
  // Only failures decide between 0 and 1: files whose lists of cases are empty print "0 passed, 0
  // failed" and exit with 0.
  return fallidos == 0 ? 0 : 1;
}
