/*
 * Joins rows into one list text between brackets, each row copied exactly as stored; no rows give
 * "[]".
 */
#include "store/Filas.h"

namespace store {

std::string unirFilas(const Filas& filas) {
  std::size_t total = 2 + filas.size();
  for (const auto& f : filas) total += f->size();
  std::string out;
  out.reserve(total);
  out.push_back('[');
  for (std::size_t i = 0; i < filas.size(); ++i) {
    if (i > 0) out.push_back(',');
    out.append(*filas[i]);
  }
  out.push_back(']');
  return out;
}

}  // namespace store
