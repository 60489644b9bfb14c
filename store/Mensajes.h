#pragma once

#include <string_view>

namespace store {

// The results of exporting and importing, shown to the user as they are.

inline constexpr std::string_view MSG_EXPORTADO =
    "✓ Respaldo descargado. Guárdalo en un pendrive o en la nube.";
inline constexpr std::string_view MSG_EXPORTAR_FALLO = "No se pudo generar el respaldo.";
inline constexpr std::string_view MSG_IMPORTADO = "✓ Datos restaurados. La app se recargará…";
inline constexpr std::string_view MSG_IMPORTAR_FALLO =
    "Ese archivo no parece un respaldo de TARVO Condominio.";
/** A chosen file larger than IMPORTAR_MAXIMO_BYTES: refused before it is read. */
inline constexpr std::string_view MSG_IMPORTAR_GRANDE =
    "Ese archivo es demasiado grande para ser un respaldo de TARVO Condominio (más de 128 MB).";

}  // namespace store
