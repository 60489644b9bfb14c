#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/Registros.h"

namespace ledger {

// Instants are epoch milliseconds held in a double, as stored. Month keys are the UTC year
// and month of an instant; due dates, delays and every date shown are local time, read
// through the C library's time zone (TZ is honoured).

/**
 * The farthest an instant can be from the epoch, either way: 100,000,000 days, as a JavaScript
 * Date holds (20 April −271821 to 13 September 275760 UTC). An instant beyond it, or one that
 * is not a number, is unreadable: it shows no date, has no month key and is never a due date.
 */
inline constexpr double INSTANTE_MAX_MS = 8.64e15;

/** The instant is a number within ±INSTANTE_MAX_MS. */
[[nodiscard]] inline bool instanteLegible(double ms) {
  return ms >= -INSTANTE_MAX_MS && ms <= INSTANTE_MAX_MS;
}

/** A local calendar date-time. `mes` is 1..12. */
struct FechaLocal {
  int anio = 1970;
  int mes = 1;
  int dia = 1;
  int hora = 0;
  int minuto = 0;
  int segundo = 0;
  int ms = 0;
};

/** The local date-time of an instant; an unreadable one gives the fields of 1/1/1970. */
[[nodiscard]] FechaLocal aLocal(double ms);

/**
 * The instant of a local date-time. Out-of-range fields roll over as a calendar does
 * (month 13 is January of the next year, day 31 of April is 1 May). A local time that does
 * not exist (skipped by a daylight-saving change) moves forward by the skipped amount; one
 * that exists twice takes the earlier instant. NaN when the result is not a readable instant
 * (a year beyond ±275,000, a day billions of days away).
 */
[[nodiscard]] double desdeLocal(int anio, int mes, int dia, int hora = 0, int minuto = 0,
                                int segundo = 0, int ms = 0);

/**
 * "YYYY-MM" of the instant in UTC; a year outside 0..9999 has a sign and six digits
 * ("+275760-09"). Empty for an unreadable instant.
 */
[[nodiscard]] std::string mesKey(double ms);

/** A calendar month counted from the year 0: year × 12 + month − 1 (`mes` 1..12). */
[[nodiscard]] constexpr std::int64_t numeroMes(std::int64_t anio, int mes) {
  return anio * 12 + (mes - 1);
}

/** The year and month (1..12) of a month number. */
struct AnioMes {
  std::int64_t anio = 0;
  int mes = 1;
};
[[nodiscard]] AnioMes anioMes(std::int64_t numero);

/** The key of a month number, written as mesKey writes keys ("2026-12", "+275760-09"). */
[[nodiscard]] std::string claveMes(std::int64_t numero);

/**
 * The month number of a key written exactly as claveMes writes it (so equal numbers mean
 * equal texts); nothing for any other text ("2026-1", "02026-01", "2026-13").
 */
[[nodiscard]] std::optional<std::int64_t> numeroDeClave(std::string_view k);

/**
 * Spanish name of a month key: "marzo de 2025". "Invalid Date" when the key cannot be read or
 * names a month no date holds ("2147483647-12").
 */
[[nodiscard]] std::string mesLabel(std::string_view k);

/**
 * The key of the month after `k` ("2026-12" → "2027-01"); empty when `k` is not a key of the
 * form "yyyy-mm" or its next month is past the year 9999.
 */
[[nodiscard]] std::string mesSiguiente(std::string_view k);

/** Local short date without leading zeros: "5/3/2025"; empty for an unreadable instant. */
[[nodiscard]] std::string fechaCorta(double ts);

/**
 * The start (00:00 local) of a day written as fechaCorta writes it, "d/m/yyyy", leading zeros
 * allowed ("05/03/2025"); nothing for a day that does not exist ("31/2/2026") or any other text.
 */
[[nodiscard]] std::optional<double> leerFechaCorta(std::string_view texto);

/** Local day and abbreviated month: "5 mar"; empty for an unreadable instant. */
[[nodiscard]] std::string fechaDiaMes(double ts);

/** Local time as 24-hour HH:MM; empty for an unreadable instant. */
[[nodiscard]] std::string horaCorta(double ts);

/** The current month key and every expense's month, without repeats, newest first. */
[[nodiscard]] std::vector<std::string> mesesLista(const std::vector<Gasto>& gastos, double now);

inline constexpr std::array<std::string_view, 12> MESES{
    "enero", "febrero", "marzo",      "abril",   "mayo",      "junio",
    "julio", "agosto",  "septiembre", "octubre", "noviembre", "diciembre"};

inline constexpr std::array<std::string_view, 12> MESES3{"Ene", "Feb", "Mar", "Abr", "May", "Jun",
                                                         "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"};

inline constexpr std::int64_t DIA_MS = 86400000;

}  // namespace ledger
