#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/KeyValueStore.h"

namespace store {

// The form of backup copies and exported files, and the reading of what a restore or an
// import brings back. Pure functions: every instant is passed in.

inline constexpr std::string_view BACKUP_APP = "condominio";
/** Every automatic copy's name begins with this; other files of the folder are not copies. */
inline constexpr std::string_view PREFIJO_COPIA = "tarvo-condominio-";
/** Automatic copies kept after each successful copy, the one just written among them. */
inline constexpr int BACKUP_KEEP = 15;
/** The copy taken before a value that could not be read is replaced; never pruned. */
inline constexpr std::string_view PREFIJO_RESCATE = "tarvo-rescate-";
/** The copy of the store taken before a restore or an import writes anything; never pruned. */
inline constexpr std::string_view PREFIJO_SEGURIDAD = "tarvo-seguridad-";
/**
 * The most records a building list of a restored file may hold: ten times the receipts of a
 * 1,000-apartment building over ten years. A longer list is refused before it is read, so a file
 * of millions of tiny records neither fills the memory nor the store.
 */
inline constexpr std::size_t LISTA_MAXIMA_REGISTROS = 1'000'000;
/** A copy is made this long after the last request of a burst. */
inline constexpr int BACKUP_DEMORA_MS = 4000;
/** The panel offers the newest copies, this many. */
inline constexpr int COPIAS_EN_PANEL = 8;
/** Pause between a successful import's message and the restart. */
inline constexpr int REINICIO_IMPORTAR_MS = 900;
/**
 * The largest file an import reads. The export of a 1,000-apartment building with ten years of
 * receipts is about 45 MB; a larger file is refused before it is read, so choosing a huge file
 * by mistake neither freezes the window nor fills the memory.
 */
inline constexpr std::uintmax_t IMPORTAR_MAXIMO_BYTES = std::uintmax_t{128} << 20;
/** Only keys with this prefix belong to the application. */
inline constexpr std::string_view PREFIJO_CLAVE = "condo_";

/** The local date-time YYYYMMDD-HHMMSS of the instant `now` (epoch ms). */
[[nodiscard]] std::string backupStamp(double now);

/** "tarvo-condominio-" + backupStamp(now) + ".json" */
[[nodiscard]] std::string nombreCopia(double now);

/**
 * A copy's file: {"app":"condominio","ver":1,"ts":ts,"data":{key:text,…}}, compact. The texts
 * are stored JSON, so they appear as strings that contain JSON: "dark" becomes "\"dark\"".
 * Always UTF-8: a byte sequence of a key or text that is not becomes U+FFFD.
 */
[[nodiscard]] std::string contenidoCopia(const Entradas& data, double ts);
/**
 * The same file composed from a snapshot as it is read, piece by piece, without making each
 * text whole first; `retenidos` take the place of the stored texts of their keys, or come at
 * the end when the store has no such key (as ponerEntrada puts them).
 */
[[nodiscard]] std::string contenidoCopia(StoreSnapshot& foto, const Entradas& retenidos, double ts);

/**
 * A piece of a stored value that could not be read, kept in a rescue copy beside the copy's
 * data: the key, the row of a list (-1 for the whole value) and the text as it was.
 */
struct Apartada {
  std::string clave;
  long long fila = -1;
  std::string texto;
};

/**
 * A rescue copy: the copy composed as above, whose data holds what the program will write in
 * place of the unreadable values (so importing it brings a building that reads), followed by
 * the member "apartadas": [{"clave":…,"fila":…,"texto":…},…], the pieces as they were.
 */
[[nodiscard]] std::string contenidoRescate(StoreSnapshot& foto, const Entradas& retenidos,
                                           double ts, const std::vector<Apartada>& apartadas);

/** Puts `key` = `value` in place of an existing entry, or appends it. */
void ponerEntrada(Entradas& data, std::string key, std::string value);

/**
 * Of a folder listing, the copies to delete after `escrita` was written, oldest first: the copy
 * just written is never pruned, and of the others the BACKUP_KEEP - 1 newest names stay. A
 * copy dated after the clock (brought from another computer, or the clock set back) therefore
 * never pushes out the copy of this moment.
 */
[[nodiscard]] std::vector<std::string> copiasSobrantes(std::vector<std::string> nombres,
                                                       std::string_view escrita);

/** Of a folder listing, the automatic copies, newest first. */
[[nodiscard]] std::vector<std::string> copiasRecientes(std::vector<std::string> nombres);

/**
 * The readable form of a copy's name: its first run of eight digits, "-" and four digits read
 * as YYYYMMDD-HHMM and shown as DD/MM/YYYY HH:MM; a name without one is shown as it is.
 * "tarvo-condominio-20250314-093005.json" → "14/03/2025 09:30".
 */
[[nodiscard]] std::string nombreLegible(std::string_view nombre);

/** The instant in UTC with milliseconds: 2025-03-14T13:30:05.123Z */
[[nodiscard]] std::string fechaIso(double now);
/**
 * The instant of a UTC text as fechaIso writes it ("2025-03-14T13:30:05.123Z"; the
 * milliseconds may be left out); NaN for any other text.
 */
[[nodiscard]] double instanteIso(std::string_view iso);
/** The local date and time of an instant as DD/MM/YYYY HH:MM; "" for NaN. */
[[nodiscard]] std::string fechaLegible(double ms);

/** Epoch milliseconds in base 36, lower-case, as the ids of added buildings use. */
[[nodiscard]] std::string base36(double ms);

inline constexpr std::string_view APP_EXPORTACION = "TARVO Condominio";
inline constexpr std::string_view TIPO_EXPORTACION = "application/json";

/** The exported file: its text and the name suggested for it. */
struct Exportacion {
  std::string texto;
  std::string nombreArchivo;
};

/** "TARVO-condominio-respaldo-" + the UTC date of `now` (YYYY-MM-DD) + ".json" */
[[nodiscard]] std::string nombreExportacion(double now);

/**
 * {"app":"TARVO Condominio","fecha":ISO,"data":{…}} indented by two spaces, named
 * "TARVO-condominio-respaldo-" + the UTC date + ".json". UTF-8 as a copy is.
 */
[[nodiscard]] Exportacion exportacion(const Entradas& data, double now);
/**
 * The same file composed straight from a snapshot's pieces, on whichever thread holds it: no
 * whole value is built beside the file's text.
 */
[[nodiscard]] Exportacion exportacion(StoreSnapshot& foto, double now);

/**
 * What restoring a copy writes: the members of `data` whose key begins with "condo_" and
 * whose value is a text. A copy without `data` (or with null) restores nothing. nullopt when
 * the text is not JSON, or is JSON null: the copy cannot be read.
 */
[[nodiscard]] std::optional<Entradas> leerCopia(std::string_view texto);

/**
 * True when `texto`, read back from the disk, is the copy composed at `ts`: JSON whose "ts" is
 * `ts` and whose "data" is an object. Only a copy that passes counts as saved.
 */
[[nodiscard]] bool esCopiaDe(std::string_view texto, double ts);

/**
 * What importing a file writes, in order: the members of `data` whose key begins with
 * "condo_". nullopt when the text is not JSON, has no `data` that is an object or a list, or
 * holds an application key whose value is not a text (no file this application writes has one,
 * and nothing of such a file is written): it is not a backup. A UTF-8 byte-order mark in front
 * is ignored.
 */
[[nodiscard]] std::optional<Entradas> leerImportacion(std::string_view texto);

/** What a file brings back: its application keys and when it was made. */
struct Contenido {
  Entradas claves;
  /** The export's "fecha" or the copy's "ts" (epoch ms); NaN when the file has neither. */
  double fecha;
};

/**
 * leerCopia (`esCopia`) or leerImportacion of a text that is given up as soon as it is parsed,
 * with the instant the file was made. The texts are then held once, in the answer.
 */
[[nodiscard]] std::optional<Contenido> leerContenido(std::string texto, bool esCopia);

/** How the text of one application key reads, checked before anything of a file is written. */
enum class Lectura {
  Legible,
  /** Not the JSON of that key's value: cut, nested too deep, a list that is not a list… */
  Ilegible,
  /** A building list with an element that is not a record (an object). */
  NoSonRegistros,
  /** A building list of more than LISTA_MAXIMA_REGISTROS records. */
  DemasiadoLarga,
};

/**
 * Checks the text of `clave` (a building key possibly scoped with "@" + id) the way the program
 * reads it: building lists and records with the ledger's readers, every element of a list an
 * object; the registry a JSON list; the rate and the theme JSON. The PIN, the active building
 * and keys the program does not know are plain texts and always readable.
 */
[[nodiscard]] Lectura leerValor(std::string_view clave, std::string_view texto);

}  // namespace store
