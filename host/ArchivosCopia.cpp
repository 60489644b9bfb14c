#include "host/ArchivosCopia.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "store/EscrituraSegura.h"

namespace host {

namespace fs = std::filesystem;
using store::Fallo;

namespace {

Fallo falloDe(const std::error_code& ec) {
  return Fallo{ec.message()};
}

/** The cleaned name as a path of the folder, or the refusal. */
store::Result<fs::path> rutaDe(const fs::path& carpeta, std::string_view name) {
  auto limpio = limpiarNombre(name);
  if (!limpio) return Fallo{std::string(NOMBRE_INVALIDO)};
  return carpeta / fs::path(*limpio);  // ASCII only: the same on every system
}

/** The name as a path of the folder when cleaning would keep it as it is, or the refusal. */
store::Result<fs::path> rutaExacta(const fs::path& carpeta, std::string_view name) {
  if (!nombreExacto(name)) return Fallo{std::string(NOMBRE_INVALIDO)};
  return carpeta / fs::path(std::string(name));
}

/** `a` equals `b`, a lower-case ASCII word, when ASCII case is ignored. */
bool igualSinMayusculas(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const char c = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    if (c != b[i]) return false;
  }
  return true;
}

/**
 * A Windows device name: whatever follows its first dot, Windows opens the device (the
 * printer, the console, a serial port) instead of a file of the folder.
 */
bool esDispositivo(std::string_view nombre) {
  const std::string_view base = nombre.substr(0, nombre.find('.'));
  for (std::string_view d : {"con", "prn", "aux", "nul"}) {
    if (igualSinMayusculas(base, d)) return true;
  }
  return base.size() == 4 && base[3] >= '0' && base[3] <= '9' &&
         (igualSinMayusculas(base.substr(0, 3), "com") ||
          igualSinMayusculas(base.substr(0, 3), "lpt"));
}

std::string nombreUtf8(const fs::path& p) {
  const std::u8string u = p.u8string();
  return std::string(u.begin(), u.end());
}

}  // namespace

std::optional<std::string> limpiarNombre(std::string_view nombre) {
  std::string out;
  out.reserve(nombre.size());
  for (char c : nombre) {
    const bool valido = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                        (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
    if (valido) out.push_back(c);
  }
  // Windows drops a final dot, so "a.json." would be the file "a.json" there.
  if (out.empty() || out.front() == '.' || out.back() == '.' || esDispositivo(out)) {
    return std::nullopt;
  }
  return out;
}

bool nombreExacto(std::string_view nombre) {
  const auto limpio = limpiarNombre(nombre);
  return limpio && *limpio == nombre;
}

bool esUtf8(std::string_view s) {
  std::size_t i = 0;
  const std::size_t n = s.size();
  auto cont = [&](std::size_t k) {
    return k < n && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80;
  };
  while (i < n) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
    } else if (c >= 0xC2 && c <= 0xDF) {
      if (!cont(i + 1)) return false;
      i += 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      if (!cont(i + 1) || !cont(i + 2)) return false;
      const auto c1 = static_cast<unsigned char>(s[i + 1]);
      if ((c == 0xE0 && c1 < 0xA0) || (c == 0xED && c1 >= 0xA0))
        return false;  // overlong, surrogate
      i += 3;
    } else if (c >= 0xF0 && c <= 0xF4) {
      if (!cont(i + 1) || !cont(i + 2) || !cont(i + 3)) return false;
      const auto c1 = static_cast<unsigned char>(s[i + 1]);
      if ((c == 0xF0 && c1 < 0x90) || (c == 0xF4 && c1 >= 0x90))
        return false;  // overlong, > U+10FFFF
      i += 4;
    } else {
      return false;
    }
  }
  return true;
}

store::Result<fs::path> prepararCarpeta(const std::optional<fs::path>& carpeta) {
  if (!carpeta) return Fallo{"no se pudo determinar la carpeta de datos de la aplicacion"};
  std::error_code ec;
  fs::create_directories(*carpeta, ec);
  if (ec) return falloDe(ec);
  if (!fs::is_directory(*carpeta, ec)) {
    return falloDe(ec ? ec : std::make_error_code(std::errc::not_a_directory));
  }
  return *carpeta;
}

store::Result<std::monostate> backupWrite(const fs::path& carpeta, std::string_view name,
                                          std::string_view contents) {
  auto ruta = rutaDe(carpeta, name);
  if (!store::esExito(ruta)) return std::get<Fallo>(ruta);
  if (auto ec = store::escribirAtomico(std::get<0>(ruta), contents)) return falloDe(ec);
  return std::monostate{};
}

store::Result<std::string> backupRead(const fs::path& carpeta, std::string_view name) {
  auto ruta = rutaExacta(carpeta, name);
  if (!store::esExito(ruta)) return std::get<Fallo>(ruta);
  const fs::path& p = std::get<0>(ruta);
  std::error_code ec;
  if (fs::is_directory(p, ec)) return falloDe(std::make_error_code(std::errc::is_a_directory));
  std::ifstream in(p, std::ios::binary);
  if (!in) {
    const bool existe = fs::exists(p, ec);
    if (ec) return falloDe(ec);
    return falloDe(std::make_error_code(existe ? std::errc::permission_denied
                                               : std::errc::no_such_file_or_directory));
  }
  std::string texto((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return falloDe(std::make_error_code(std::errc::io_error));
  if (!esUtf8(texto)) return Fallo{"el archivo no contiene texto UTF-8 valido"};
  return texto;
}

store::Result<std::vector<std::string>> backupList(const fs::path& carpeta) {
  std::error_code ec;
  fs::directory_iterator it(carpeta, ec);
  if (ec) return falloDe(ec);
  std::vector<std::string> nombres;
  for (const fs::directory_iterator fin; it != fin; it.increment(ec)) {
    if (ec) break;
    std::string nombre;
    try {
      nombre = nombreUtf8(it->path().filename());
    } catch (const std::exception&) {
      continue;  // a name the system cannot give as Unicode
    }
    if (esUtf8(nombre)) nombres.push_back(std::move(nombre));
  }
  // An entry that cannot be read ends the walk; the names gathered so far are the answer.
  std::sort(nombres.begin(), nombres.end());  // byte order of UTF-8 = code point order
  return nombres;
}

store::Result<std::monostate> backupDelete(const fs::path& carpeta, std::string_view name) {
  auto ruta = rutaExacta(carpeta, name);
  if (!store::esExito(ruta)) return std::get<Fallo>(ruta);
  const fs::path& p = std::get<0>(ruta);
  std::error_code ec;
  const fs::file_status st = fs::symlink_status(p, ec);
  if (ec || !fs::exists(st)) return std::monostate{};  // nothing there: nothing to do
  if (fs::is_directory(st)) return falloDe(std::make_error_code(std::errc::is_a_directory));
  if (!fs::remove(p, ec) && ec) return falloDe(ec);
  return std::monostate{};
}

}  // namespace host
