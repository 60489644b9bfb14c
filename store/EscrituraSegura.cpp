#include "store/EscrituraSegura.h"

#include <cerrno>
#include <cstdio>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace store {

namespace {

std::error_code errnoActual() {
  return {errno != 0 ? errno : EIO, std::generic_category()};
}

/** Flushes a file's data to the disk. */
bool sincronizar(std::FILE* f) {
#ifdef _WIN32
  return _commit(_fileno(f)) == 0;
#else
  return ::fsync(::fileno(f)) == 0;
#endif
}

/** Makes a rename inside `carpeta` durable (a no-op where folders cannot be synced). */
void sincronizarCarpeta([[maybe_unused]] const std::filesystem::path& carpeta) {
#ifndef _WIN32
  const int fd = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
#endif
}

}  // namespace

std::error_code escribirAtomico(const std::filesystem::path& destino, std::string_view contenido) {
  const std::filesystem::path carpeta = destino.parent_path();
  std::filesystem::path nombre = ".";
  nombre += destino.filename();
  nombre += ".parcial";
  const std::filesystem::path temporal = carpeta / nombre;
  std::error_code ec;
  errno = 0;
#ifdef _WIN32
  std::FILE* f = _wfopen(temporal.c_str(), L"wb");
#else
  std::FILE* f = std::fopen(temporal.c_str(), "wb");
#endif
  if (!f) return errnoActual();
  const bool escrito = std::fwrite(contenido.data(), 1, contenido.size(), f) == contenido.size() &&
                       std::fflush(f) == 0 && sincronizar(f);
  if (!escrito) ec = errnoActual();
  if (std::fclose(f) != 0 && !ec) ec = errnoActual();
  if (!ec) std::filesystem::rename(temporal, destino, ec);
  if (ec) {
    std::error_code ignorado;
    std::filesystem::remove(temporal, ignorado);
    return ec;
  }
  sincronizarCarpeta(carpeta.empty() ? std::filesystem::path(".") : carpeta);
  return {};
}

}  // namespace store
