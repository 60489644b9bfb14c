#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

namespace store {

/**
 * Replaces `destino` with exactly `contenido`, never leaving half a file under that name: the
 * bytes go to a hidden temporary file of the same folder, are flushed to disk, and the file is
 * renamed into place. A crash or a full disk leaves the previous file intact; at worst the
 * temporary file stays behind and the next write of the same name replaces it. The temporary
 * name is shortened where needed, so any name the file system takes can be written.
 */
[[nodiscard]] std::error_code escribirAtomico(const std::filesystem::path& destino,
                                              std::string_view contenido);

}  // namespace store
