#pragma once

#include <QString>

namespace tarvo::ajustes {

/**
 * The system's file chooser for one backup file (".json" files, application/json), open at
 * `desde`: the file chosen, or empty when the user cancels (or when the program runs without
 * widgets, as tests do).
 */
[[nodiscard]] QString elegirRespaldo(const QString& titulo, const QString& desde);

/**
 * The system's save dialog with `sugerido` (a full path) filled in: the path the user accepts,
 * or empty when cancelled (or without widgets). Asks before replacing an existing file.
 */
[[nodiscard]] QString guardarRespaldoComo(const QString& titulo, const QString& sugerido);

}  // namespace tarvo::ajustes
