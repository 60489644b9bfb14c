#pragma once

#include <QString>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string_view>

#include "ledger/Dinero.h"

/** The texts view-models hand to QML: money in dollars and bolívars, and UTF-8 texts. */
namespace tarvo::estado::formato {

/** A UTF-8 text for QML. */
[[nodiscard]] inline QString q(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

/** The longest name a view shows whole; longer ones are cut (the stored value stays). */
inline constexpr qsizetype LARGO_NOMBRE = 100;

/**
 * A name as a view shows it: at most LARGO_NOMBRE characters, a longer one cut with "…"
 * (a name of a million characters would take minutes to lay out).
 */
[[nodiscard]] inline QString nombre(std::string_view s) {
  // Only the head is converted: a character takes at most four bytes.
  const std::size_t cabeza = static_cast<std::size_t>(LARGO_NOMBRE + 1) * 4;
  QString t = q(s.substr(0, std::min(s.size(), cabeza)));
  if (t.size() > LARGO_NOMBRE || s.size() > cabeza) {
    qsizetype corte = LARGO_NOMBRE;
    if (t.at(corte - 1).isHighSurrogate()) --corte;  // never half a character
    t = t.left(corte) + QStringLiteral("…");
  }
  return t;
}

/** An apartment's tile: its number without its first "Apto " ("Apto 12" → "12"). */
[[nodiscard]] inline QString ficha(QString num) {
  const qsizetype i = num.indexOf(QStringLiteral("Apto "));
  if (i >= 0) num.remove(i, 5);
  return num;
}

/** A count with its noun: "1 fila", "12 filas". */
[[nodiscard]] inline QString cuantos(std::size_t n, const char* uno, const char* varios) {
  return QString::number(n) + QLatin1Char(' ') + QString::fromUtf8(n == 1 ? uno : varios);
}

/** An amount without its currency: fmt(v), "1.234.50". */
[[nodiscard]] inline QString monto(double v) {
  return q(ledger::fmt(v));
}

/** A dollar amount: "$1.234.50" (ledger::textoUsd). */
[[nodiscard]] inline QString usd(double v) {
  return q(ledger::textoUsd(v));
}

/** The bolívars of a dollar amount at the rate, or empty (ledger::textoEnBs). */
[[nodiscard]] inline QString bs(double usd, double bcv) {
  return q(ledger::textoEnBs(usd, bcv));
}

}  // namespace tarvo::estado::formato
