#pragma once

#include <QString>

namespace tarvo::impresion {

/**
 * The system's folder chooser with `titulo`, open at `desde`: the folder chosen, or empty when
 * the user cancels (or when the program runs without widgets, as tests do).
 */
[[nodiscard]] QString elegirCarpeta(const QString& titulo, const QString& desde);

/** Opens `carpeta` in the system's file manager. */
void abrirCarpeta(const QString& carpeta);

}  // namespace tarvo::impresion
