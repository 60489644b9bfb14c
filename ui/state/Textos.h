#pragma once

#include <string_view>

namespace tarvo::estado {

// Texts the views show as they are: the storage warning, the labels of the backup card and
// the copies panel, and what a screen shows for a name left empty.

inline constexpr std::string_view MSG_ALMACEN_LLENO =
    "⚠️ El almacenamiento de la app está lleno. Tus últimos cambios se guardaron en una "
    "copia de seguridad en tu equipo, pero libera espacio (borra datos viejos) para seguir "
    "guardando con normalidad.";

inline constexpr std::string_view MSG_ALMACEN_LLENO_SIN_COPIA =
    "⚠️ El almacenamiento de la app está lleno y tampoco se pudo guardar una copia de "
    "seguridad: "
    "tus últimos cambios siguen en pantalla, pero NO están guardados. Libera espacio en el disco "
    "sin cerrar la app; se guardarán solos con el próximo cambio.";
inline constexpr std::string_view MSG_CERRAR_SIN_GUARDAR =
    "Hay cambios que no se pudieron guardar (el disco está lleno o el archivo de datos no se "
    "puede modificar). Si cierras ahora se perderán. ¿Cerrar de todos modos?";
/** A payment was applied on screen but the store refused to write it. */
inline constexpr std::string_view MSG_PAGO_NO_GUARDADO =
    "⚠️ El pago NO se guardó: el disco está lleno o el archivo de datos no se puede "
    "modificar. Se ve en pantalla, pero se perderá si cierras la app sin liberar espacio.";
inline constexpr std::string_view MSG_ILEGIBLE_CON_COPIA =
    "⚠️ No se pudo leer todo lo guardado de: %1. Se conservó todo lo que se pudo leer, y lo "
    "que no se pudo leer quedó apartado en una copia de tus datos: «%2», en la carpeta de "
    "copias de seguridad de la app.";
inline constexpr std::string_view MSG_ILEGIBLE_SIN_COPIA =
    "⚠️ No se pudo leer lo guardado de: %1, y tampoco se pudo guardar una copia de seguridad. "
    "Lo guardado se deja como estaba mientras no cambies eso; libera espacio en el disco y "
    "reinicia la app para intentarlo de nuevo.";

inline constexpr std::string_view MSG_COPIAS_AYUDA =
    "Copias automáticas en este equipo (se guardan solas al usar la app).";
inline constexpr std::string_view MSG_RESPALDAR_AHORA = "Respaldar ahora";
inline constexpr std::string_view MSG_GUARDANDO = "Guardando…";
inline constexpr std::string_view MSG_COPIA_GUARDADA = "Copia guardada ✓";
inline constexpr std::string_view MSG_NO_SE_PUDO = "No se pudo";
inline constexpr std::string_view MSG_RESTAURAR = "Restaurar";
/** The question before a file or a copy is restored: %1 its date, %2 what it replaces. */
inline constexpr std::string_view MSG_PREGUNTA_RESTAURAR =
    "¿Restaurar el respaldo del %1? %2 Los demás edificios quedan como están, y antes se guarda "
    "una copia de seguridad de tus datos actuales.";
inline constexpr std::string_view MSG_PREGUNTA_RESTAURAR_SIN_FECHA =
    "¿Restaurar este respaldo (no indica su fecha)? %2 Los demás edificios quedan como están, y "
    "antes se guarda una copia de seguridad de tus datos actuales.";
/** %1: the buildings' names, joined by ", ". */
inline constexpr std::string_view MSG_SE_REEMPLAZAN = "Se reemplazan los datos de: %1.";
inline constexpr std::string_view MSG_SOLO_AJUSTES =
    "Se reemplazan solo los ajustes generales (tasa, tema y PIN).";
inline constexpr std::string_view MSG_EDIFICIO_SIN_NOMBRE = "(sin nombre)";
inline constexpr std::string_view MSG_SI_RESTAURAR = "Sí, restaurar";
inline constexpr std::string_view MSG_CANCELAR_RESTAURAR = "Cancelar";
inline constexpr std::string_view MSG_LEYENDO_ARCHIVO = "Leyendo el archivo…";
inline constexpr std::string_view MSG_NO_SE_PUDO_LEER = "No se pudo leer la copia";
inline constexpr std::string_view MSG_DESCARGAR = "Descargar respaldo";
inline constexpr std::string_view MSG_RESTAURAR_ARCHIVO = "Restaurar desde archivo";

/** The brand block's second line when the profile has no name. */
inline constexpr std::string_view MARCA_SIN_NOMBRE = "CONDOMINIOS";
/** The home screen's title when the profile has no name. */
inline constexpr std::string_view TITULO_SIN_NOMBRE = "Tu condominio";
/** A registry entry without a name, in the selector's list. */
inline constexpr std::string_view EDIFICIO_SIN_NOMBRE = "(sin nombre)";

}  // namespace tarvo::estado
