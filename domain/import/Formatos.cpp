/*
 * Recognizes a bank's statement layout from one month to the next, and turns a credit into the
 * payment to register. A row is reduced to a signature text, and that text is the key for both
 * storing a column mapping and finding it again, so both sides must build it through firmaFila.
 * The memory travels as JSON text: read it, pass it by value through recordarFormato, then write
 * the result back. Nothing here keeps state between calls, and input that does not fit gives an
 * empty or unchanged result.
 */
#include "domain/import/Formatos.h"

#include <algorithm>
#include <cmath>

#include "ledger/Dinero.h"
#include "ledger/Fechas.h"
#include "ledger/Json.h"
#include "ledger/Texto.h"

namespace tarvo::importacion {

namespace {

/** The rows a layout's signature is looked for in: the bank's heading is a few lines. */
constexpr std::size_t kFilasBuscadas = 15;

/** The description says Pago Móvil: "PAGO MOVIL", "Pago Móvil", "P.MOVIL", or starts "PM ". */
bool diceMovil(std::string_view desc) {
  const std::string n = nombreNormal(desc);
  if (n.find("pagomovil") != std::string::npos || n.find("pmovil") != std::string::npos)
    return true;
  // "PM 0416-5550000", "PM DE 0414…": the bank's short form, at the start.
  const std::string_view t = ledger::recortar(desc);
  // Tested on the text as written, since nombreNormal drops the space that sets "PM 0416" apart
  // from a word starting with those letters. The | 0x20 puts an ASCII letter in lower case.
  return t.size() > 3 && (t[0] | 0x20) == 'p' && (t[1] | 0x20) == 'm' && t[2] == ' ';
}

}  // namespace

std::string firmaFila(const Tabla& t, std::size_t fila) {
  if (fila >= t.filas.size()) return {};
  const auto& celdas = t.filas[fila];
  std::size_t llenas = 0;
  bool soloTitulos = true;
  for (const std::string& c : celdas) {
    const std::string_view v = ledger::recortar(c);
    if (v.empty()) continue;
    ++llenas;
    // A date or an amount has digits; a column's title has none.
    if (std::any_of(v.begin(), v.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
      soloTitulos = false;
  }
  // A single filled cell is too little to tell a layout by; callers take the empty signature as no
  // match.
  if (llenas < 2) return {};
  std::string out = soloTitulos ? "t:" : "k:";
  for (std::size_t i = 0; i < celdas.size(); ++i) {
    if (i) out += '|';
    // The date is tried before the amount because a workbook stores a day as a plain number, such
    // as 46368. The cells "05/02/2026", "", "PAGO", "1.234,56", "" give "k:f|_|x|m|_", trimmed
    // below to "k:f|_|x|m".
    const std::string_view v = ledger::recortar(celdas[i]);
    if (soloTitulos)
      out += nombreNormal(v);
    else if (v.empty())
      out += '_';
    else if (leerFechaExtracto(v))
      out += 'f';
    else if (leerMontoExtracto(v))
      out += 'm';
    else
      out += 'x';
  }
  // Trailing empty cells (a row written shorter or longer) do not change the layout.
  while (out.size() > 2 && (out.back() == '|' || (!soloTitulos && out.back() == '_')))
    out.pop_back();
  return out;
}

MemoriaExtractos leerMemoriaExtractos(std::string_view json) {
  MemoriaExtractos m;
  const auto j = ledger::parseJson(json);
  if (!j || !j->isObject()) return m;
  if (const ledger::Json* tol = j->find("tolerancia");
      tol && tol->isNumber() && std::isfinite(tol->asNumber()) && tol->asNumber() >= 0 &&
      tol->asNumber() < 1e9)
    m.tolerancia = tol->asNumber();
  const ledger::Json* formatos = j->find("formatos");
  if (!formatos || !formatos->isArray()) return m;
  for (const ledger::Json& f : formatos->asArray()) {
    if (m.formatos.size() == FORMATOS_MAXIMO) break;
    const ledger::Json* firma = f.isObject() ? f.find("firma") : nullptr;
    const ledger::Json* cols = f.isObject() ? f.find("columnas") : nullptr;
    // Under three characters there is only the "t:" or "k:" prefix. A column list of another
    // length is dropped whole, as its positions could not be matched to the fields.
    if (!firma || !firma->isString() || firma->asString().size() < 3 || !cols || !cols->isArray() ||
        cols->asArray().size() != N_CAMPOS_EXTRACTO)
      continue;
    FormatoExtracto fe;
    fe.firma = firma->asString();
    bool bien = true;
    for (std::size_t i = 0; i < N_CAMPOS_EXTRACTO; ++i) {
      const ledger::Json& c = cols->asArray()[i];
      // The range is checked before the cast to int, which is undefined for a double that does not
      // fit; NaN fails the trunc comparison. One bad column discards the layout, while a bad
      // "tipo" or "banco" below just stays at −1.
      if (!c.isNumber() || c.asNumber() < -1 || c.asNumber() > 1000 ||
          c.asNumber() != std::trunc(c.asNumber())) {
        bien = false;
        break;
      }
      fe.mapeo.columna[i] = static_cast<int>(c.asNumber());
    }
    if (const ledger::Json* tipo = f.find("tipo");
        tipo && tipo->isNumber() && tipo->asNumber() >= -1 && tipo->asNumber() <= 1000 &&
        tipo->asNumber() == std::trunc(tipo->asNumber()))
      fe.mapeo.tipo = static_cast<int>(tipo->asNumber());
    if (const ledger::Json* banco = f.find("banco");
        banco && banco->isNumber() && banco->asNumber() >= -1 && banco->asNumber() <= 1000 &&
        banco->asNumber() == std::trunc(banco->asNumber()))
      fe.mapeo.banco = static_cast<int>(banco->asNumber());
    if (bien) m.formatos.push_back(std::move(fe));
  }
  return m;
}

std::string escribirMemoriaExtractos(const MemoriaExtractos& m) {
  std::string out = R"({"tolerancia":)";
  ledger::appendJsonNumber(out, m.tolerancia);
  out += R"(,"formatos":[)";
  for (std::size_t i = 0; i < m.formatos.size(); ++i) {
    if (i) out += ',';
    out += R"({"firma":)";
    ledger::appendQuoted(out, m.formatos[i].firma);
    out += R"(,"columnas":[)";
    // Columns are stored by position in the order of CampoExtracto, so reordering that enum would
    // change the meaning of memories already saved.
    for (std::size_t c = 0; c < N_CAMPOS_EXTRACTO; ++c) {
      if (c) out += ',';
      out += std::to_string(m.formatos[i].mapeo.columna[c]);
    }
    out += "]";
    if (m.formatos[i].mapeo.tipo >= 0)
      out += R"(,"tipo":)" + std::to_string(m.formatos[i].mapeo.tipo);
    if (m.formatos[i].mapeo.banco >= 0)
      out += R"(,"banco":)" + std::to_string(m.formatos[i].mapeo.banco);
    out += "}";
  }
  out += "]}";
  return out;
}

MemoriaExtractos recordarFormato(MemoriaExtractos memoria, const Tabla& t, const MapeoExtracto& m) {
  if (m.de(CampoExtracto::fecha) < 0 ||
      (m.de(CampoExtracto::monto) < 0 && m.de(CampoExtracto::credito) < 0))
    return memoria;
  // The row of titles above the movements, or the first movement of a statement without them.
  const std::string titulos = m.primeraFila > 0 ? firmaFila(t, m.primeraFila - 1) : std::string();
  // With primeraFila 8, row 7 is used if it reads as titles; otherwise row 8, the first movement,
  // gives the signature.
  const std::string firma = titulos.rfind("t:", 0) == 0 ? titulos : firmaFila(t, m.primeraFila);
  if (firma.empty()) return memoria;
  // Erasing before inserting at the front keeps one mapping per signature and leaves the oldest at
  // the end, where the resize cuts.
  std::erase_if(memoria.formatos, [&](const FormatoExtracto& f) { return f.firma == firma; });
  FormatoExtracto nuevo{firma, m};
  nuevo.mapeo.primeraFila = 0;
  memoria.formatos.insert(memoria.formatos.begin(), std::move(nuevo));
  if (memoria.formatos.size() > FORMATOS_MAXIMO) memoria.formatos.resize(FORMATOS_MAXIMO);
  return memoria;
}

std::optional<MapeoExtracto> formatoRecordado(const MemoriaExtractos& memoria, const Tabla& t) {
  if (memoria.formatos.empty()) return std::nullopt;
  for (std::size_t f = 0; f < t.filas.size() && f < kFilasBuscadas; ++f) {
    const std::string firma = firmaFila(t, f);
    if (firma.empty()) continue;
    for (const FormatoExtracto& fe : memoria.formatos) {
      if (fe.firma != firma) continue;
      MapeoExtracto m = fe.mapeo;
      // Titles at row 4 put the first movement at row 5; a "k:" row is itself a movement, so it is
      // kept.
      m.primeraFila = firma.rfind("t:", 0) == 0 ? f + 1 : f;
      return m;
    }
  }
  return std::nullopt;
}

std::optional<PagoDeCredito> pagoDeCredito(const Credito& c, double tasa, double now) {
  const double usd = ledger::bsAUsd(c.monto, tasa);
  // Written as !(usd > 0) so that NaN is refused too.
  if (!(usd > 0) || !std::isfinite(usd)) return std::nullopt;
  PagoDeCredito p;
  p.usd = usd;
  p.metodo = diceMovil(c.desc) ? "pm" : "transferencia";
  std::string ref;
  // "000-123/45" becomes "00012345"; if leerReferencia still refuses the result, the payment goes
  // on with an empty reference.
  for (const char ch : c.ref)
    if ((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z')) ref += ch;
  p.detalle.ref = ledger::leerReferencia(ref).value_or(std::string());
  if (ledger::fechaCorta(c.fecha) != ledger::fechaCorta(now)) p.detalle.fechaPago = c.fecha;
  p.detalle.pagoBs = ledger::r2(c.monto);
  p.detalle.banco = c.banco;
  return p;
}

}  // namespace tarvo::importacion
