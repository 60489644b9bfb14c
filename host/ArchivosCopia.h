#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "store/BackupService.h"

namespace host {

/** The failure of a name the commands refuse (see limpiarNombre and nombreExacto). */
inline constexpr std::string_view NOMBRE_INVALIDO = "nombre de copia invalido";

/**
 * Keeps only ASCII letters, digits, "-", "_" and "." in order. nullopt when the result is
 * empty, begins or ends with ".", or is a Windows device name (CON, PRN, AUX, NUL, COM0 to
 * COM9, LPT0 to LPT9, in any case, with or without extension), on every system: such a name
 * could reach outside the folder, hide a file, or on Windows name a device or another file.
 * "../x.json" → nullopt, "a/b.json" → "ab.json", "copia 1.json" → "copia1.json",
 * "nul.json" → nullopt.
 */
[[nodiscard]] std::optional<std::string> limpiarNombre(std::string_view nombre);

/**
 * True when limpiarNombre keeps `nombre` exactly as it is. Read and delete take only such
 * names, so they never act on a file other than the one named: "copia 1.json" is refused
 * rather than read as "copia1.json".
 */
[[nodiscard]] bool nombreExacto(std::string_view nombre);

/** True when `s` is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF). */
[[nodiscard]] bool esUtf8(std::string_view s);

/** Creates `carpeta` and its parents when missing; the folder, or the system's error text. */
[[nodiscard]] store::Result<std::filesystem::path> prepararCarpeta(
    const std::optional<std::filesystem::path>& carpeta);

// The four commands on a prepared folder. Write cleans its name; read and delete refuse a
// name that cleaning would change. A refused name touches no file.

/** Replaces the file with exactly `contents`; the old file stays whole if the write fails. */
[[nodiscard]] store::Result<std::monostate> backupWrite(const std::filesystem::path& carpeta,
                                                        std::string_view name,
                                                        std::string_view contents);
/** The whole file; fails when it is missing or its bytes are not UTF-8. */
[[nodiscard]] store::Result<std::string> backupRead(const std::filesystem::path& carpeta,
                                                    std::string_view name);
/** Every entry of the folder (sub-folders too) in byte order; names not UTF-8 are left out. */
[[nodiscard]] store::Result<std::vector<std::string>> backupList(
    const std::filesystem::path& carpeta);
/** Removes the file; a name that does not exist succeeds; a sub-folder fails. */
[[nodiscard]] store::Result<std::monostate> backupDelete(const std::filesystem::path& carpeta,
                                                         std::string_view name);

}  // namespace host
