#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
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

/**
 * escribirAtomico for a file the board will open (a PDF, a CSV): it counts as written only when
 * it reads back whole. The temporary file is read back and compared with `contenido` before it
 * replaces `destino`, and the file in place must then have the size written. A disk that keeps
 * fewer bytes than it claims (a last flush lost unnoticed) answers an error and leaves the
 * earlier file as it was.
 */
[[nodiscard]] std::error_code escribirVerificado(const std::filesystem::path& destino,
                                                 std::string_view contenido);

/** escribirVerificado for a path and bytes held by Qt; an empty path is an error. */
[[nodiscard]] std::error_code escribirVerificado(const QString& destino,
                                                 const QByteArray& contenido);

namespace prueba {

/**
 * For tests only: while it lives, every file written by this unit keeps at most `capacidad`
 * bytes, as on a disk about to fill. A `silencioso` disk claims the rest was written too (the
 * loss only shows when the file is read back); otherwise the write fails with ENOSPC.
 */
class DiscoLimitado {
 public:
  DiscoLimitado(std::size_t capacidad, bool silencioso);
  ~DiscoLimitado();
  DiscoLimitado(const DiscoLimitado&) = delete;
  DiscoLimitado& operator=(const DiscoLimitado&) = delete;
};

}  // namespace prueba

}  // namespace store
