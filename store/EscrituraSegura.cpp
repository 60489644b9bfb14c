#include "store/EscrituraSegura.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <type_traits>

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

/** The longest file name of the usual systems: 255 bytes (ext4, APFS) or UTF-16 units (NTFS). */
constexpr std::size_t LARGO_NOMBRE_MAXIMO = 255;

/**
 * The hidden temporary file beside `destino`: "." + its name + ".parcial". When that would be
 * longer than a file name may be, the name keeps only its beginning and gains "~" and a hash of
 * the whole name, so the temporary file can still be made, and still differs from that of
 * another long name. The final name is never shortened.
 */
std::filesystem::path rutaTemporal(const std::filesystem::path& destino) {
  using Texto = std::filesystem::path::string_type;
  using Unidad = std::make_unsigned_t<std::filesystem::path::value_type>;
  const Texto nombre = destino.filename().native();
  const Texto sufijo = std::filesystem::path(".parcial").native();
  Texto temporal = std::filesystem::path(".").native();
  if (1 + nombre.size() + sufijo.size() <= LARGO_NOMBRE_MAXIMO) {
    temporal += nombre;
  } else {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (const auto c : nombre) hash = (hash ^ static_cast<Unidad>(c)) * 16777619u;
    char marca[10];
    std::snprintf(marca, sizeof marca, "~%08x", static_cast<unsigned>(hash));
    const Texto sello = std::filesystem::path(marca).native();
    std::size_t corte = LARGO_NOMBRE_MAXIMO - 1 - sello.size() - sufijo.size();
    // Never in the middle of a character: a UTF-8 continuation byte or a low surrogate.
    const auto continua = [&](std::size_t i) {
      const std::uint32_t u = static_cast<Unidad>(nombre[i]);
      return sizeof(Unidad) == 1 ? (u & 0xC0) == 0x80 : (u >= 0xDC00 && u <= 0xDFFF);
    };
    while (corte > 0 && continua(corte)) --corte;
    temporal += nombre.substr(0, corte);
    temporal += sello;
  }
  temporal += sufijo;
  return destino.parent_path() / std::filesystem::path(temporal);
}

}  // namespace

std::error_code escribirAtomico(const std::filesystem::path& destino, std::string_view contenido) {
  const std::filesystem::path carpeta = destino.parent_path();
  const std::filesystem::path temporal = rutaTemporal(destino);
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
