#pragma once

#include <xlsxwriter.h>

#include <QString>
#include <functional>

namespace tarvo::hojas::internal {

/**
 * Writes a workbook to `ruta` whole or not at all: libxlsxwriter builds it in a temporary
 * folder, `llenar` adds its sheets (false: something could not be written), and the finished
 * file replaces `ruta` only once it reads back whole (store::escribirVerificado). False when
 * anything failed; `ruta` is then as it was.
 */
[[nodiscard]] bool guardarLibro(const QString& ruta,
                                const std::function<bool(lxw_workbook*)>& llenar);

}  // namespace tarvo::hojas::internal
