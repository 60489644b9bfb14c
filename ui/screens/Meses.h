#pragma once

#include <QString>
#include <array>
#include <string>
#include <vector>

#include "ledger/Fechas.h"
#include "ui/state/Formato.h"
#include "ui/state/ModeloFilas.h"

namespace tarvo::pantallas {

/** An entry of a month selector: the current month and every month with expenses. */
struct FilaMes {
  QString key;
  QString label;
  bool seleccionado = false;

  bool operator==(const FilaMes&) const = default;
  static auto roles() {
    return std::array{estado::rol<&FilaMes::key>("key"), estado::rol<&FilaMes::label>("label"),
                      estado::rol<&FilaMes::seleccionado>("seleccionado")};
  }
};

/**
 * The selector's rows for the month list (newest first) with `mes` marked, and its row in
 * `indice`; a month the list no longer offers falls back to `actual` (the current month, always
 * in the list), written into `mes`.
 */
inline std::vector<FilaMes> filasDeMeses(const std::vector<std::string>& meses, std::string& mes,
                                         const std::string& actual, int& indice) {
  bool ofrecido = false;
  for (const auto& m : meses) ofrecido = ofrecido || m == mes;
  if (!ofrecido) mes = actual;
  std::vector<FilaMes> filas;
  for (std::size_t i = 0; i < meses.size(); ++i) {
    if (meses[i] == mes) indice = static_cast<int>(i);
    filas.push_back({estado::formato::q(meses[i]), estado::formato::q(ledger::mesLabel(meses[i])),
                     meses[i] == mes});
  }
  return filas;
}

}  // namespace tarvo::pantallas
