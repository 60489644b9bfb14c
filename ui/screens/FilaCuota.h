#pragma once

#include <QString>
#include <array>

#include "ledger/Json.h"
#include "ledger/Registros.h"
#include "ui/state/Formato.h"
#include "ui/state/ModeloFilas.h"

namespace tarvo::pantallas {

/** One apartment's share of a division (a month's emission, an extraordinary charge). */
struct FilaCuota {
  QString num;
  QString ali;  // " (12.5%)" in the aliquot mode, empty in equal parts
  QString usd;  // "$23.40"
  QString bs;   // "Bs 2.163.80"

  bool operator==(const FilaCuota&) const = default;
  static auto roles() {
    return std::array{estado::rol<&FilaCuota::num>("num"), estado::rol<&FilaCuota::ali>("ali"),
                      estado::rol<&FilaCuota::usd>("usd"), estado::rol<&FilaCuota::bs>("bs")};
  }
};

/** The row of an apartment's share, its aliquot shown only when dividing by aliquot. */
[[nodiscard]] inline FilaCuota filaCuota(const ledger::Apto& apto, double monto, bool porAlicuota,
                                         double bcv) {
  using estado::formato::q;
  return {q(apto.num.value()),
          porAlicuota
              ? QStringLiteral(" (") + q(ledger::numberToString(apto.ali)) + QStringLiteral("%)")
              : QString(),
          estado::formato::usd(monto), estado::formato::bs(monto, bcv)};
}

}  // namespace tarvo::pantallas
