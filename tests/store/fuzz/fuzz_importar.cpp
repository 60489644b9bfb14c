// libFuzzer target for the reading of imported files and restored copies: arbitrary bytes
// never crash it, and whatever an import accepts survives a copy's round trip unchanged.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "store/Respaldo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
  const std::string_view texto(reinterpret_cast<const char*>(datos), n);
  (void)store::leerCopia(texto);
  (void)store::nombreLegible(texto);
  const auto claves = store::leerImportacion(texto);
  if (!claves) return 0;
  const auto vuelta = store::leerCopia(store::contenidoCopia(*claves, 1741959005123));
  if (!vuelta || *vuelta != *claves) __builtin_trap();
  const auto exportado = store::leerImportacion(store::exportacion(*claves, 0).texto);
  if (!exportado || *exportado != *claves) __builtin_trap();
  return 0;
}
