#pragma once

#include <QString>
#include <optional>

namespace tarvo::ajustes {

/**
 * An image file as the building's logo: decoded, scaled to ledger::logoTamano (at most 200 px
 * a side, smaller images keep their size) and encoded as a PNG data URL; the file's own data
 * URL when PNG encoding fails. Nothing when the file cannot be read or decoded. A very large
 * image is scaled while it is read, so it never sits whole in memory.
 */
[[nodiscard]] std::optional<QString> logoDeArchivo(const QString& ruta);

/** The file filter of every image format this system reads: "Imágenes (*.png *.jpg …)". */
[[nodiscard]] QString filtroImagenes();

}  // namespace tarvo::ajustes
