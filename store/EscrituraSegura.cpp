#include "store/EscrituraSegura.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <type_traits>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace store {

namespace {

/** The bytes a file may take (prueba::DiscoLimitado); unlimited outside tests. */
std::atomic<std::size_t> g_capacidad{std::numeric_limits<std::size_t>::max()};
std::atomic<bool> g_silencioso{false};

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

std::FILE* abrirArchivo(const std::filesystem::path& ruta, bool escribir) {
#ifdef _WIN32
  return _wfopen(ruta.c_str(), escribir ? L"wb" : L"rb");
#else
  return std::fopen(ruta.c_str(), escribir ? "wb" : "rb");
#endif
}

/** fwrite, within the capacity a test may have set: what it claims to have written. */
std::size_t escribirBytes(std::string_view datos, std::FILE* f) {
  const std::size_t capacidad = g_capacidad.load();
  if (datos.size() <= capacidad) return std::fwrite(datos.data(), 1, datos.size(), f);
  const std::size_t hechos = std::fwrite(datos.data(), 1, capacidad, f);
  if (hechos == capacidad && g_silencioso.load()) return datos.size();
  errno = ENOSPC;
  return hechos;
}

/** Whether the file at `ruta` holds exactly `contenido`. */
bool leeIgual(const std::filesystem::path& ruta, std::string_view contenido) {
  std::FILE* f = abrirArchivo(ruta, false);
  if (!f) return false;
  std::array<char, 1 << 16> bloque;
  std::size_t leidos = 0;
  bool igual = true;
  while (igual) {
    const std::size_t n = std::fread(bloque.data(), 1, bloque.size(), f);
    if (n == 0) break;
    igual = leidos + n <= contenido.size() &&
            contenido.substr(leidos, n) == std::string_view(bloque.data(), n);
    leidos += n;
  }
  igual = igual && std::ferror(f) == 0 && leidos == contenido.size();
  std::fclose(f);
  return igual;
}

/** escribirAtomico, reading the temporary file back before the rename when `verificar`. */
std::error_code escribir(const std::filesystem::path& destino, std::string_view contenido,
                         bool verificar) {
  const std::filesystem::path carpeta = destino.parent_path();
  const std::filesystem::path temporal = rutaTemporal(destino);
  std::error_code ec;
  errno = 0;
  std::FILE* f = abrirArchivo(temporal, true);
  if (!f) return errnoActual();
  const bool escrito =
      escribirBytes(contenido, f) == contenido.size() && std::fflush(f) == 0 && sincronizar(f);
  if (!escrito) ec = errnoActual();
  if (std::fclose(f) != 0 && !ec) ec = errnoActual();
  if (!ec && verificar && !leeIgual(temporal, contenido))
    ec = std::make_error_code(std::errc::io_error);
  if (!ec) std::filesystem::rename(temporal, destino, ec);
  if (ec) {
    std::error_code ignorado;
    std::filesystem::remove(temporal, ignorado);
    return ec;
  }
  sincronizarCarpeta(carpeta.empty() ? std::filesystem::path(".") : carpeta);
  return {};
}

}  // namespace

std::error_code escribirAtomico(const std::filesystem::path& destino, std::string_view contenido) {
  return escribir(destino, contenido, false);
}

std::error_code escribirVerificado(const std::filesystem::path& destino,
                                   std::string_view contenido) {
  if (auto ec = escribir(destino, contenido, true)) return ec;
  std::error_code ec;
  const auto tam = std::filesystem::file_size(destino, ec);
  if (ec) return ec;
  if (tam != contenido.size()) return std::make_error_code(std::errc::io_error);
  return {};
}

std::error_code escribirVerificado(const QString& destino, const QByteArray& contenido) {
  if (destino.isEmpty()) return std::make_error_code(std::errc::invalid_argument);
#ifdef _WIN32
  const std::filesystem::path ruta(destino.toStdWString());
#else
  const std::filesystem::path ruta(destino.toStdString());
#endif
  return escribirVerificado(
      ruta, std::string_view(contenido.constData(), static_cast<std::size_t>(contenido.size())));
}

namespace prueba {

DiscoLimitado::DiscoLimitado(std::size_t capacidad, bool silencioso) {
  g_silencioso.store(silencioso);
  g_capacidad.store(capacidad);
}

DiscoLimitado::~DiscoLimitado() {
  g_capacidad.store(std::numeric_limits<std::size_t>::max());
  g_silencioso.store(false);
}

}  // namespace prueba

}  // namespace store
