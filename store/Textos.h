/*
 * Holds user-facing Spanish messages as compile-time views over string literals, so copies own
 * nothing and stay valid for the whole run. Their size() counts bytes, so in UTF-8 an accent or
 * symbol adds more than one.
 */
#pragma once

#include <string_view>

namespace store {

// The texts of the storage warning, the backup card and the copies panel, shown as they are.

inline constexpr std::string_view MSG_ALMACEN_LLENO =
    "⚠️ El almacenamiento de la app está lleno. Tus últimos cambios se guardaron en una "
    "copia "
    "de seguridad en tu equipo, pero libera espacio (borra datos viejos) para seguir guardando "
    "con normalidad.";

inline constexpr std::string_view MSG_COPIAS_AYUDA =
    "Copias automáticas en este equipo (se guardan solas al usar la app).";
inline constexpr std::string_view MSG_RESPALDAR_AHORA = "Respaldar ahora";
inline constexpr std::string_view MSG_GUARDANDO = "Guardando…";
inline constexpr std::string_view MSG_COPIA_GUARDADA = "Copia guardada ✓";
// Doesn't say what failed, so it needs the context of the action just tried.
inline constexpr std::string_view MSG_NO_SE_PUDO = "No se pudo";
inline constexpr std::string_view MSG_RESTAURAR = "Restaurar";
// Adjacent literals join with nothing between them, so each piece keeps its trailing space:
// without the one after "y", this would read "yla app". The warning covers every building, not
// one.
inline constexpr std::string_view MSG_CONFIRMAR_RESTAURAR =
    "¿Restaurar esta copia automática? Se reemplazan los datos actuales (todos los edificios) y "
    "la app se recarga.";
inline constexpr std::string_view MSG_NO_SE_PUDO_LEER = "No se pudo leer la copia";

inline constexpr std::string_view MSG_DESCARGAR = "Descargar respaldo";
inline constexpr std::string_view MSG_RESTAURAR_ARCHIVO = "Restaurar desde archivo";
inline constexpr std::string_view MSG_EXPORTADO =
    "✓ Respaldo descargado. Guárdalo en un pendrive o en la nube.";
inline constexpr std::string_view MSG_EXPORTAR_FALLO = "No se pudo generar el respaldo.";
// Announces a reload still to come, so it only makes sense shown before it.
inline constexpr std::string_view MSG_IMPORTADO = "✓ Datos restaurados. La app se recargará…";
inline constexpr std::string_view MSG_IMPORTAR_FALLO =
    "Ese archivo no parece un respaldo de TARVO Condominio.";

}  // namespace store
