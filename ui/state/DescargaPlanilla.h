#pragma once

#include <QString>
#include <optional>
#include <string>

#include "domain/figures/Planillas.h"
#include "ui/state/Interaccion.h"

namespace tarvo::estado {

/**
 * "Descargar Excel": offers the workbook under `nombre` in the Downloads folder
 * (carpetaSugerida) through the save dialog and writes it whole (hojas::escribirPlanilla).
 * Nothing when the dialog was cancelled (nothing written); the empty text once it is saved;
 * otherwise why it could not be saved, in Spanish, the earlier file left as it was.
 */
[[nodiscard]] std::optional<QString> descargarPlanilla(Interaccion& interaccion,
                                                       const figuras::Planilla& planilla,
                                                       const std::string& nombre);

}  // namespace tarvo::estado
