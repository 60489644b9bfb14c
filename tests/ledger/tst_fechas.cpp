/*
 * Checks the conversions between instants in milliseconds, month keys such as "2025-03" and local
 * calendar fields. Month keys follow UTC, while the short date and time texts, aLocal and
 * desdeLocal follow the process time zone. Tests that depend on a zone hold a ZonaFija for as long
 * as they need it. The later tests cover instants outside the supported range and the lists of
 * months.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>

#include "ledger/Fechas.h"

using namespace ledger;

namespace {

/** Runs a test under a given TZ and restores the one CTest chose. */
class ZonaFija {
 public:
  // TZ belongs to the whole process, so the object must live in a scope around the code it serves,
  // and nested ones must end in reverse order.
  explicit ZonaFija(const char* tz) {
    // Copied into a string at once, because the setenv call that follows may invalidate the
    // pointer from getenv.
    if (const char* v = std::getenv("TZ")) m_antes = v;
    setenv("TZ", tz, 1);
    // Makes the C library read the variable again; without it the former zone could stay in use.
    tzset();
  }
  ~ZonaFija() {
    // Nothing saved means the variable is removed rather than set to an empty text, which would
    // itself select a zone.
    if (m_antes.empty()) {
      unsetenv("TZ");
    } else {
      setenv("TZ", m_antes.c_str(), 1);
    }
    tzset();
  }

 private:
  std::string m_antes;
};

constexpr double kHora = 3600000.0;
// 2025-01-31T00:00:00Z
constexpr double k31Ene = 1738281600000.0;

TEST(MesKey, IsTheUtcMonthWhateverTheZone) {
  EXPECT_EQ(mesKey(k31Ene), "2025-01");
  // The last millisecond of January; one more and the key is February's.
  EXPECT_EQ(mesKey(k31Ene + 24 * kHora - 1), "2025-01");
  EXPECT_EQ(mesKey(k31Ene + 24 * kHora), "2025-02");
  EXPECT_EQ(mesKey(0), "1970-01");
  // One millisecond before the epoch: division has to round down, since truncating towards zero
  // would give 1970-01.
  EXPECT_EQ(mesKey(-1), "1969-12");
  // 21:00 on 31 January in Caracas is already February in UTC.
  ZonaFija z("America/Caracas");
  EXPECT_EQ(mesKey(k31Ene + 25 * kHora), "2025-02");
  EXPECT_EQ(aLocal(k31Ene + 25 * kHora).dia, 31);
}

TEST(MesLabel, SpanishMonthAndYear) {
  EXPECT_EQ(mesLabel("2025-03"), "marzo de 2025");
  EXPECT_EQ(mesLabel("2025-12"), "diciembre de 2025");
  EXPECT_EQ(mesLabel("2026-01"), "enero de 2026");
  EXPECT_EQ(mesLabel("2025-09"), "septiembre de 2025");
  EXPECT_EQ(mesLabel("basura"), "Invalid Date");
}

TEST(FechasLocales, ShortFormsFollowTheZone) {
  // 2025-03-05T02:00:00Z: still the 4th in Caracas, the 5th in UTC and Tokyo.
  const double ts = 1741140000000.0;
  {
    ZonaFija z("America/Caracas");
    EXPECT_EQ(fechaCorta(ts), "4/3/2025");
    EXPECT_EQ(fechaDiaMes(ts), "4 mar");
    EXPECT_EQ(horaCorta(ts), "22:00");
  }
  {
    ZonaFija z("Asia/Tokyo");
    EXPECT_EQ(fechaCorta(ts), "5/3/2025");
    EXPECT_EQ(fechaDiaMes(ts), "5 mar");
    EXPECT_EQ(horaCorta(ts), "11:00");
  }
}

TEST(DesdeLocal, RoundTripsAndRollsOver) {
  for (const char* tz : {"America/Caracas", "UTC", "Asia/Tokyo", "America/New_York"}) {
    ZonaFija z(tz);
    // Months count from 1 here, so 2 is February, and aLocal must return the same numbering.
    const double t = desdeLocal(2025, 2, 15, 23, 59, 59, 999);
    const FechaLocal f = aLocal(t);
    EXPECT_EQ(f.anio, 2025) << tz;
    EXPECT_EQ(f.mes, 2) << tz;
    EXPECT_EQ(f.dia, 15) << tz;
    EXPECT_EQ(f.hora, 23) << tz;
    EXPECT_EQ(f.ms, 999) << tz;
    // Month 13 is January of the next year; 31 April is 1 May.
    EXPECT_EQ(desdeLocal(2025, 13, 28), desdeLocal(2026, 1, 28)) << tz;
    EXPECT_EQ(desdeLocal(2025, 4, 31), desdeLocal(2025, 5, 1)) << tz;
  }
}

TEST(DesdeLocal, DaylightSavingGapsMoveForwardAndRepeatsTakeTheEarlier) {
  ZonaFija z("America/New_York");
  // 9 March 2025, 02:30 does not exist in New York: it becomes 03:30 EDT (07:30 UTC).
  EXPECT_EQ(desdeLocal(2025, 3, 9, 2, 30), 1741505400000.0);
  // 2 November 2025, 01:30 happens twice: the first one, EDT (05:30 UTC).
  EXPECT_EQ(desdeLocal(2025, 11, 2, 1, 30), 1762061400000.0);
  // A day's length around the change: 23 hours.
  EXPECT_EQ(desdeLocal(2025, 3, 10) - desdeLocal(2025, 3, 9), 23 * kHora);
}

TEST(InstanteIlegible, HasNoDateAndNoCalendarFieldsMakeOne) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  // One millisecond past either end, a huge finite number, minus infinity and NaN all give empty
  // text instead of a made-up date.
  for (const double ts : {INSTANTE_MAX_MS + 1, -INSTANTE_MAX_MS - 1, 1e308, -kInf, std::nan("")}) {
    EXPECT_EQ(fechaCorta(ts), "") << ts;
    EXPECT_EQ(fechaDiaMes(ts), "") << ts;
    EXPECT_EQ(horaCorta(ts), "") << ts;
    EXPECT_EQ(mesKey(ts), "") << ts;
  }
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  // JavaScript's last instant is 275760-09-13 at 00:00 UTC. Local midnight of the 12th falls
  // before it and that of the 14th after it in any zone, so the test needs no fixed one.
  EXPECT_FALSE(std::isnan(desdeLocal(275760, 9, 12)));
  EXPECT_TRUE(std::isnan(desdeLocal(275760, 9, 14)));
  // Two thousand million days are more than five million years, far past the range.
  EXPECT_TRUE(std::isnan(desdeLocal(2025, 1, kMax)));
  // Extreme values in every field together must end in NaN, so the sums cannot be done in int,
  // where they would overflow.
  EXPECT_TRUE(std::isnan(desdeLocal(kMax, kMax, kMax, kMax, kMax, kMax, kMax)));
  EXPECT_TRUE(std::isnan(desdeLocal(kMin, kMin, kMin, kMin, kMin, kMin, kMin)));
}

TEST(MesSiguiente, NextMonthOfAKeyAndNothingForOtherTexts) {
  // A year keeps its four digits: "0999-09" retains the zero, and "9999-12" has no next key
  // because 10000 would not fit. The rest fail by month range, length or missing digits.
  const std::pair<const char*, const char*> casos[] = {
      {"2026-12", "2027-01"}, {"2026-01", "2026-02"}, {"0999-09", "0999-10"},
      {"9999-12", ""},        {"2026-13", ""},        {"2026-00", ""},
      {"2026-1", ""},         {"26-12-01", ""},       {"abcd-ef", ""},
      {"", ""}};
  for (const auto& [k, esperado] : casos) EXPECT_EQ(mesSiguiente(k), esperado) << k;
}

TEST(MesesLista, CurrentMonthAndExpenseMonthsNewestFirst) {
  std::vector<Gasto> gastos(4);
  gastos[0].mes = "2024-11";
  gastos[1].mes = "2025-01";
  gastos[2].mes = "2024-11";
  // gastos[3] has no month at all and adds nothing.
  const auto meses = mesesLista(gastos, k31Ene);
  // 2024-11 appears twice among the expenses, and 2025-01 is both an expense month and the current
  // one, yet each is listed once.
  EXPECT_EQ(meses, (std::vector<std::string>{"2025-01", "2024-11"}));
  EXPECT_EQ(mesesLista({}, k31Ene), (std::vector<std::string>{"2025-01"}));
}

}  // namespace
