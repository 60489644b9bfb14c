/*
 * Derives the store's paths from one base folder, passing nullopt up when that is unknown; nothing
 * here creates a folder.
 */
#include "store/Rutas.h"

#include <QStandardPaths>

#ifdef _WIN32
#include <shlobj.h>
#endif

namespace store {

namespace {

std::filesystem::path desdeQt(const QString& s) {
  // UTF-16 keeps accented folder names intact where a narrow string would be read in the Windows
  // code page.
  return std::filesystem::path(s.toStdU16String());
}

}  // namespace

std::optional<std::filesystem::path> carpetaDatosUsuario() {
#ifdef _WIN32
  // The known-folder call ignores Qt's test mode, so without this check tests would reach the
  // user's real data.
  if (!QStandardPaths::isTestModeEnabled()) {
    PWSTR ruta = nullptr;
    std::optional<std::filesystem::path> out;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &ruta))) {
      out = std::filesystem::path(ruta);
    }
    // The caller frees this buffer even when the call fails; null is accepted.
    CoTaskMemFree(ruta);
    return out;
  }
#endif
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (base.isEmpty()) return std::nullopt;
  return desdeQt(base);
}

std::optional<std::filesystem::path> carpetaAplicacion() {
  auto base = carpetaDatosUsuario();
  if (!base) return std::nullopt;
  return *base / std::filesystem::path(IDENTIFICADOR_APP);
}

std::optional<std::filesystem::path> carpetaCopias() {
  auto app = carpetaAplicacion();
  if (!app) return std::nullopt;
  return *app / "copias";
}

std::optional<std::filesystem::path> archivoAlmacen() {
  auto app = carpetaAplicacion();
  if (!app) return std::nullopt;
  return *app / "almacen.sqlite3";
}

}  // namespace store
