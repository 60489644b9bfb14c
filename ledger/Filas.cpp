#include "ledger/Filas.h"

#include <cstring>

namespace ledger {

bool esTextoLista(std::string_view texto) {
  return texto.size() >= 2 && texto.front() == '[' && texto.back() == ']';
}

std::vector<std::string_view> partirLista(std::string_view texto) {
  if (!esTextoLista(texto)) return {};
  return partirFilas(texto.substr(1, texto.size() - 2));
}

std::vector<std::string_view> partirFilas(std::string_view dentro) {
  std::vector<std::string_view> out;
  if (dentro.empty()) return out;
  const char* p = dentro.data();
  const char* const fin = p + dentro.size();
  const char* inicio = p;
  long profundidad = 0;
  while (p < fin) {
    const char c = *p;
    if (c == '"') {
      // A string runs to the next quote that is not escaped; an unterminated one to the end.
      ++p;
      while (p < fin) {
        const void* q = std::memchr(p, '"', static_cast<std::size_t>(fin - p));
        if (!q) {
          p = fin;
          break;
        }
        const char* cierre = static_cast<const char*>(q);
        const char* b = cierre;
        while (b > p && b[-1] == '\\') --b;
        p = cierre + 1;
        if ((cierre - b) % 2 == 0) break;
      }
      continue;
    }
    if (c == '{' || c == '[') {
      ++profundidad;
    } else if (c == '}' || c == ']') {
      --profundidad;
    } else if (c == ',' && profundidad == 0) {
      out.emplace_back(inicio, static_cast<std::size_t>(p - inicio));
      inicio = p + 1;
    }
    ++p;
  }
  out.emplace_back(inicio, static_cast<std::size_t>(fin - inicio));
  return out;
}

}  // namespace ledger
