#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace store {

/** Names the program's folder inside the user's application data. */
inline constexpr std::string_view IDENTIFICADOR_APP = "com.tarvo.condominio";

/**
 * The user's application-data folder: the roaming AppData known folder on Windows, the XDG
 * data folder elsewhere (the Qt test-mode folder while tests run). nullopt when the system
 * does not tell.
 */
[[nodiscard]] std::optional<std::filesystem::path> carpetaDatosUsuario();

/** carpetaDatosUsuario()/com.tarvo.condominio */
[[nodiscard]] std::optional<std::filesystem::path> carpetaAplicacion();

/** carpetaAplicacion()/copias: the folder of the backup files. */
[[nodiscard]] std::optional<std::filesystem::path> carpetaCopias();

/** carpetaAplicacion()/almacen.sqlite3: the database of the store. */
[[nodiscard]] std::optional<std::filesystem::path> archivoAlmacen();

}  // namespace store
