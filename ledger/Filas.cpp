#include "ledger/Filas.h"

#include <algorithm>
#include <cstring>

namespace ledger {

bool esTextoLista(std::string_view texto) {
  return texto.size() >= 2 && texto.front() == '[' && texto.back() == ']';
}

std::vector<std::string_view> partirLista(std::string_view texto) {
  if (!esTextoLista(texto)) return {};
  return partirFilas(texto.substr(1, texto.size() - 2));
}

namespace {

/** How a row that begins at `inicio` ends. */
struct Corte {
  enum Como { Cerrada, Rota, SinLeer } como = Cerrada;
  /** Cerrada: the comma after the row (or the end of the text). */
  std::size_t fin = 0;
  /** Where the scan stopped. */
  std::size_t hasta = 0;
};

const char* saltarEspacios(const char* p, const char* fin) {
  while (p < fin && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t')) ++p;
  return p;
}

// Scans a row up to the first comma outside strings, objects and arrays, reading no further
// than `limite`. The row is broken when it could not be JSON at all: a bracket closes more than
// it opened, an object opens onto something other than a name or its end, a string is followed
// by something no JSON puts after a string, or the text ends inside a string, an object or an
// array.
Corte cortar(std::string_view dentro, std::size_t inicio, std::size_t limite) {
  const char* const base = dentro.data();
  const char* const fin = base + limite;
  const auto en = [base](const char* p) { return static_cast<std::size_t>(p - base); };
  // Reaching the limit before the end of the text leaves the row unread.
  const auto alLimite = [&] {
    return Corte{limite < dentro.size() ? Corte::SinLeer : Corte::Rota, 0, limite};
  };
  const char* p = base + inicio;
  long profundidad = 0;
  while (p < fin) {
    const char c = *p;
    if (c == '"') {
      // A string runs to the next quote that is not escaped.
      ++p;
      for (;;) {
        const void* q = std::memchr(p, '"', static_cast<std::size_t>(fin - p));
        if (!q) return alLimite();
        const char* cierre = static_cast<const char*>(q);
        const char* b = cierre;
        while (b > p && b[-1] == '\\') --b;
        p = cierre + 1;
        if ((cierre - b) % 2 == 0) break;
      }
      const char* sigue = saltarEspacios(p, fin);
      if (sigue < fin && std::strchr(":,]}", *sigue) == nullptr) return {Corte::Rota, 0, en(sigue)};
      continue;
    }
    if (c == '{') {
      ++profundidad;
      const char* sigue = saltarEspacios(p + 1, fin);
      if (sigue < fin && *sigue != '"' && *sigue != '}') return {Corte::Rota, 0, en(sigue)};
    } else if (c == '[') {
      ++profundidad;
    } else if (c == '}' || c == ']') {
      if (--profundidad < 0) return {Corte::Rota, 0, en(p)};
    } else if (c == ',' && profundidad == 0) {
      return {Corte::Cerrada, en(p), en(p)};
    }
    ++p;
  }
  if (profundidad != 0 || limite < dentro.size()) return alLimite();
  return {Corte::Cerrada, limite, limite};
}

}  // namespace

std::vector<std::string_view> partirFilas(std::string_view dentro) {
  std::vector<std::string_view> out;
  if (dentro.empty()) return out;
  // A broken row is read again from each record it is cut at, so a text made to break at every
  // record could be read over and over: once the rows have cost four readings of the text, the
  // rest is cut at every ",{" unread (nothing is lost, a record holding "},{" comes in pieces).
  std::size_t presupuesto = 4 * dentro.size();
  std::size_t inicio = 0;
  for (;;) {
    const std::size_t limite = std::min(dentro.size(), inicio + presupuesto);
    const Corte c = cortar(dentro, inicio, limite);
    presupuesto -= c.hasta - inicio;
    // A broken row ends where the writer begins the next record ("," then "{"), so it never
    // takes the records after it along.
    const std::size_t fin =
        c.como == Corte::Cerrada ? c.fin : std::min(dentro.find(",{", inicio), dentro.size());
    out.push_back(dentro.substr(inicio, fin - inicio));
    if (fin == dentro.size()) break;
    inicio = fin + 1;
  }
  return out;
}

}  // namespace ledger
