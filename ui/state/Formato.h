#pragma once

#include <QString>
#include <string_view>

#include "ledger/Dinero.h"

/** The texts view-models hand to QML: money in dollars and bolívars, and UTF-8 texts. */
namespace tarvo::formato {

/** A UTF-8 text for QML. */
[[nodiscard]] inline QString q(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

/** An amount without its currency: fmt(v), "1.234.50". */
[[nodiscard]] inline QString monto(double v) {
  return q(ledger::fmt(v));
}

/** A dollar amount: "$1.234.50". */
[[nodiscard]] inline QString usd(double v) {
  return QStringLiteral("$") + monto(v);
}

/** The bolívars of a dollar amount at the rate: "Bs 114.155.60". */
[[nodiscard]] inline QString bs(double usd, double bcv) {
  return QStringLiteral("Bs ") + monto(ledger::equivalenteBs(usd, bcv));
}

}  // namespace tarvo::formato
