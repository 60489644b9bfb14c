#pragma once

#include <QString>
#include <array>

#include "ledger/Json.h"
#include "ledger/Registros.h"
#include "ui/state/Formato.h"
#include "ui/state/ModeloFilas.h"

namespace tarvo {

/** One apartment's share of a division (a month's emission, an extraordinary charge). */
struct FilaCuota {
  QString num;
  QString ali;  // " (12.5%)" in the aliquot mode, empty in equal parts
  QString usd;  // "$23.40"
  QString bs;   // "Bs 2.163.80"

  bool operator==(const FilaCuota&) const = default;
  static auto roles() {
    return std::array{rol<&FilaCuota::num>("num"), rol<&FilaCuota::ali>("ali"),
                      rol<&FilaCuota::usd>("usd"), rol<&FilaCuota::bs>("bs")};
  }
};

/** The row of an apartment's share, its aliquot shown only when dividing by aliquot. */
[[nodiscard]] inline FilaCuota filaCuota(const ledger::Apto& apto, double monto, bool porAlicuota,
                                         double bcv) {
  using formato::q;
  return {q(apto.num.value()),
          porAlicuota
              ? QStringLiteral(" (") + q(ledger::numberToString(apto.ali)) + QStringLiteral("%)")
              : QString(),
          formato::usd(monto), formato::bs(monto, bcv)};
}

}  // namespace tarvo
