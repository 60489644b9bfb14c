/*
 * Turns records into the JSON text they are stored as. Each record function opens an Escritor on
 * the output string, hands it the known members in their fixed order and closes it with fin().
 * Lists go through escribirLista, which calls a record function for each element, and
 * textoRegistro uses the same functions for a single record, so both give the same text. Lineas
 * builds its text once, on construction, and a receipt appends it ready-made.
 */
#include "ledger/Registros.h"

#include <algorithm>
#include <array>

#include "ledger/internal/JsonInterno.h"

// Writing: the compact form JSON.stringify gives the same object. Known members in a fixed
// order, then `extra`; extra members with array-index keys go first, as in a JavaScript
// object. An extra member named like a known field is written only while that field is
// absent (the field, once given a value, replaces it).

namespace ledger {

namespace {

// Writes one object: the constructor opens the brace and fin() closes it, so fin() must be called
// once, after the last known member. It keeps references to the text and the extras, and both must
// outlive it. A caller may append a value straight to the same string after clave().
class Escritor {
 public:
  Escritor(std::string& out, const Extras& extra) : m_out(out), m_extra(extra) {
    m_out.push_back('{');
    if (m_extra.empty()) return;
    // Index-like keys go out before any known member. They are not noted in m_escritas; fin()
    // leaves them out by testing the key itself, so they are not written twice.
    for (const JsonMember* m : internal::miembrosIndice(m_extra)) miembro(*m);
  }

  // Starts a member, and the caller must append its value next. The key is quoted without escaping
  // and kept as a view, so it has to be a plain literal.
  void clave(std::string_view k) {
    coma();
    m_out.push_back('"');
    m_out.append(k);
    m_out += "\":";
    // Names are noted only when there are extras to check against. There is room for sixteen and
    // the longest records here write thirteen; a name past the sixteenth would go unnoted, and an
    // extra with the same name would then be written beside it.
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
      // With an extra named "ref" and the field ref absent, the extra goes out; once ref has a
      // value, clave() has noted the name and the extra is dropped.
      if (isArrayIndexKey(m.key) || escrita(m.key)) continue;
      miembro(m);
    }
    m_out.push_back('}');
  }

 private:
  // The comma goes before a member rather than after it, so fields that are left out leave no
  // stray comma.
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
  // When crudo is set, label and monto are ignored; otherwise a line goes out as a pair such as
  // ["Agua",12.5].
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
  // The 2 stands for the brackets. The sum only sizes the memory: a longer text still comes out
  // whole, because the string grows.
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

Lineas::Lineas(std::initializer_list<Linea> lineas) : Lineas(std::vector<Linea>(lineas)) {}

// An empty list leaves m_b null, and json() then answers "[]". The block is filled before it is
// shared as const, so its lines and its text cannot drift apart.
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

// The static text lets a reference be returned without a block. Empty relations therefore all give
// the same address, which mismoTexto recognises without comparing characters.
const std::string& Lineas::json() const {
  static const std::string kVacia = "[]";
  return m_b ? m_b->json : kVacia;
}

// Builds a new block from the old lines plus this one, leaving receipts that share the old block
// untouched. The whole text is written again on each call, so a long list is better given to the
// constructor at once.
void Lineas::push_back(Linea l) {
  std::vector<Linea> nuevas = m_b ? m_b->items : std::vector<Linea>{};
  nuevas.push_back(std::move(l));
  *this = Lineas(std::move(nuevas));
}

void escribirAptoEn(std::string& out, const Apto& a) {
  Escritor w(out, a.extra);
  w.num("id", a.id);
  w.str("num", a.num);
  w.str("prop", a.prop);
  w.str("tel", a.tel);
  w.num("ali", a.ali);
  if (a.torreNull) {
    // Going through clave() notes the name as written, which keeps an extra "torre" from following
    // the null.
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
  w.str("ref", a.ref);
  w.str("banco", a.banco);
  w.num("fechaPago", a.fechaPago);
  w.num("pagoBs", a.pagoBs);
  w.num("anula", a.anula);
  w.str("motivo", a.motivo);
  w.num("origen", a.origen);
  w.fin();
}

void escribirReciboEn(std::string& out, const Recibo& r) {
  Escritor w(out, r.extra);
  w.num("id", r.id);
  w.str("tipo", r.tipo);
  w.str("mes", r.mes);
  w.num("aptoId", r.aptoId);
  w.num("monto", r.monto);
  // A list that was stored empty goes back as [], and one that was not stored stays out until it
  // has a payment.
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

void escribirMovFavorEn(std::string& out, const MovFavor& f) {
  Escritor w(out, f.extra);
  w.num("aptoId", f.aptoId);
  w.str("tipo", f.tipo);
  w.num("monto", f.monto);
  w.num("ts", f.ts);
  w.num("pagoTs", f.pagoTs);
  w.str("metodo", f.metodo);
  w.str("ref", f.ref);
  w.str("motivo", f.motivo);
  w.str("banco", f.banco);
  w.num("fechaPago", f.fechaPago);
  w.num("pagoBs", f.pagoBs);
  w.num("bcv", f.bcv);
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
  // The relation's text is measured exactly and the rest is a guess: two payments and an empty
  // relation give 200 + 2 + 160 = 362.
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
std::string escribirMovsFavor(const std::vector<MovFavor>& v) {
  return escribirLista(
      v, [](const MovFavor& f) { return 96 + f.motivo.value().size(); }, escribirMovFavorEn);
}

std::string escribirPerfil(const Perfil& p) {
  std::string out;
  // Only the logo's length is measured; the other fields share the 64 bytes, and longer ones make
  // the string grow.
  out.reserve(64 + p.logo.value().size());
  Escritor w(out, p.extra);
  w.str("nombre", p.nombre);
  w.str("rif", p.rif);
  w.str("tel", p.tel);
  w.str("dir", p.dir);
  w.str("logo", p.logo);
  w.str("pmTel", p.pmTel);
  w.str("pmBanco", p.pmBanco);
  w.str("pmCedula", p.pmCedula);
  w.str("trBanco", p.trBanco);
  w.str("trCuenta", p.trCuenta);
  w.str("trTitular", p.trTitular);
  w.str("zelle", p.zelle);
  w.str("binance", p.binance);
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

namespace {
/**
 * One record's stored text, written into reused room and copied out at its exact size: a
 * building keeps one such text per record for as long as it is open.
 */
template <class R, class Escribir>
std::string textoExacto(const R& r, Escribir escribir) {
  // Each thread has its own draft, so records written at the same time do not mix. Returning it
  // makes a copy, since a thread_local is not moved from on return, and the draft keeps its room
  // for the next record.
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
std::string textoRegistro(const MovFavor& r) {
  return textoExacto(r, escribirMovFavorEn);
}

}  // namespace ledger
