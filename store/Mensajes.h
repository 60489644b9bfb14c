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

/** A building list of the file holds something that is not one of its records. */
inline constexpr std::string_view MSG_IMPORTAR_NO_SON_APTOS =
    "Ese archivo no parece un respaldo de TARVO Condominio: su lista de apartamentos tiene "
    "elementos que no son apartamentos.";
inline constexpr std::string_view MSG_IMPORTAR_NO_SON_GASTOS =
    "Ese archivo no parece un respaldo de TARVO Condominio: su lista de gastos tiene elementos "
    "que no son gastos.";
inline constexpr std::string_view MSG_IMPORTAR_NO_SON_RECIBOS =
    "Ese archivo no parece un respaldo de TARVO Condominio: su lista de recibos tiene elementos "
    "que no son recibos.";
inline constexpr std::string_view MSG_IMPORTAR_NO_SON_MOVIMIENTOS =
    "Ese archivo no parece un respaldo de TARVO Condominio: su lista del fondo de reserva tiene "
    "elementos que no son movimientos.";
/** A building list of more than LISTA_MAXIMA_REGISTROS records. */
inline constexpr std::string_view MSG_IMPORTAR_LISTA_LARGA =
    "Ese archivo no parece un respaldo de TARVO Condominio: una de sus listas tiene más de un "
    "millón de registros.";
/** The store or the disk is full: nothing of the file was written. */
inline constexpr std::string_view MSG_IMPORTAR_LLENO =
    "No se pudo restaurar: el disco está lleno. Libera espacio y vuelve a intentarlo. Tus datos "
    "actuales no se tocaron.";
/** The store refused the file's values for another reason: nothing was written. */
inline constexpr std::string_view MSG_IMPORTAR_NO_GUARDADO =
    "No se pudo restaurar: no se pudieron guardar los datos. Tus datos actuales no se tocaron.";
/** The copy of the current data could not be saved first (or there is no copies folder). */
inline constexpr std::string_view MSG_IMPORTAR_SIN_SEGURIDAD =
    "No se pudo restaurar: antes hay que guardar una copia de seguridad de tus datos actuales y "
    "no se pudo. Tus datos actuales no se tocaron.";

}  // namespace store
