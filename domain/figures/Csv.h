#pragma once

#include <string>

#include "domain/figures/Figuras.h"

/** The reports' export: the window's month figures as comma-separated text. */
namespace tarvo::figuras {

/**
 * The header line and one line per window month (label, collected, spent, result, emitted,
 * collected of the emitted, percentage + "%"), joined by "\n" with none at the end; numbers in
 * their shortest plain form (1500, 12.5, -3), no quoting, no byte-order mark.
 */
[[nodiscard]] std::string exportarCsv(const Figuras& f);

/** The name the file is offered under: "TARVO-condominio-reportes-6meses.csv". */
[[nodiscard]] std::string nombreCsv(int range);

}  // namespace tarvo::figuras
