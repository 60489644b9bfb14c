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

/** Where a row that begins at `inicio` ends, and whether it closed as JSON closes. */
struct Corte {
  std::size_t fin = 0;
  bool cerrada = true;
};

const char* saltarEspacios(const char* p, const char* fin) {
  while (p < fin && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t')) ++p;
  return p;
}

// Scans a row up to the first comma outside strings, objects and arrays. The row is not closed
// when it could not be JSON at all: a bracket closes more than it opened, an object opens onto
// something other than a name or its end, a string is followed by something no JSON puts after a
// string, or the text ends inside a string, an object or an array.
Corte cortar(std::string_view dentro, std::size_t inicio) {
  const char* const base = dentro.data();
  const char* const fin = base + dentro.size();
  const char* p = base + inicio;
  long profundidad = 0;
  while (p < fin) {
    const char c = *p;
    if (c == '"') {
      // A string runs to the next quote that is not escaped.
      ++p;
      for (;;) {
        const void* q = std::memchr(p, '"', static_cast<std::size_t>(fin - p));
        if (!q) return {dentro.size(), false};
        const char* cierre = static_cast<const char*>(q);
        const char* b = cierre;
        while (b > p && b[-1] == '\\') --b;
        p = cierre + 1;
        if ((cierre - b) % 2 == 0) break;
      }
      const char* sigue = saltarEspacios(p, fin);
      if (sigue < fin && std::strchr(":,]}", *sigue) == nullptr) return {0, false};
      continue;
    }
    if (c == '{') {
      ++profundidad;
      const char* sigue = saltarEspacios(p + 1, fin);
      if (sigue < fin && *sigue != '"' && *sigue != '}') return {0, false};
    } else if (c == '[') {
      ++profundidad;
    } else if (c == '}' || c == ']') {
      if (--profundidad < 0) return {0, false};
    } else if (c == ',' && profundidad == 0) {
      return {static_cast<std::size_t>(p - base), true};
    }
    ++p;
  }
  return {dentro.size(), profundidad == 0};
}

}  // namespace

std::vector<std::string_view> partirFilas(std::string_view dentro) {
  std::vector<std::string_view> out;
  if (dentro.empty()) return out;
  std::size_t inicio = 0;
  for (;;) {
    std::size_t fin = 0;
    if (const Corte c = cortar(dentro, inicio); c.cerrada) {
      fin = c.fin;
    } else {
      // A row that does not close ends where the writer begins the next record ("," then "{"),
      // so an unbalanced row never takes the records after it along.
      fin = std::min(dentro.find(",{", inicio), dentro.size());
    }
    out.push_back(dentro.substr(inicio, fin - inicio));
    if (fin == dentro.size()) break;
    inicio = fin + 1;
  }
  return out;
}

}  // namespace ledger
