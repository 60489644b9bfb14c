#pragma once

#include <QString>

namespace tarvo::tema {

/** Family names under which the two bundled type families were registered. */
struct Familias {
  QString cuerpo;   ///< DM Sans: body text, fields, selects and buttons
  QString titulos;  ///< Outfit: titles, large figures, prominent buttons
};

/**
 * Registers the bundled DM Sans and Outfit files (compiled into the resources) with
 * QFontDatabase and returns the family names the files declare. Call it once after the
 * QGuiApplication exists; later calls return the first result without loading again.
 * A family whose files cannot be loaded comes back as the system sans-serif family.
 */
Familias cargarFuentes();

}  // namespace tarvo::tema
