#include "ledger/Fechas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

#include "ledger/Json.h"

namespace ledger {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (month 1..12), and back.
std::int64_t diasDesdeCivil(std::int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
  std::int64_t y;
  unsigned m;
  unsigned d;
};

Civil civilDesdeDias(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2), m, d};
}

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// The C library's broken-down local time of an instant in seconds; the only place that asks
// the platform for the time zone.
bool localDe(std::int64_t segundos, std::tm& out) {
  const auto t = static_cast<std::time_t>(segundos);
#if defined(_WIN32)
  return localtime_s(&out, &t) == 0;
#else
  return localtime_r(&t, &out) != nullptr;
#endif
}

// Offset of local time from UTC at an instant, in seconds (−14400 in Caracas).
std::int64_t desfase(std::int64_t segundos) {
  std::tm tm{};
  if (!localDe(segundos, tm)) return 0;
  const std::int64_t local = diasDesdeCivil(tm.tm_year + 1900, static_cast<unsigned>(tm.tm_mon + 1),
                                            static_cast<unsigned>(tm.tm_mday)) *
                                 86400 +
                             tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec;
  return local - segundos;
}

}  // namespace

FechaLocal aLocal(double ms) {
  if (!instanteLegible(ms)) return {};
  const auto total = static_cast<std::int64_t>(std::floor(ms));
  const std::int64_t seg = floorDiv(total, 1000);
  FechaLocal f;
  f.ms = static_cast<int>(total - seg * 1000);
  std::tm tm{};
  if (!localDe(seg, tm)) return f;
  f.anio = tm.tm_year + 1900;
  f.mes = tm.tm_mon + 1;
  f.dia = tm.tm_mday;
  f.hora = tm.tm_hour;
  f.minuto = tm.tm_min;
  f.segundo = tm.tm_sec;
  return f;
}

double desdeLocal(int anio, int mes, int dia, int hora, int minuto, int segundo, int ms) {
  // Roll the month into the year first, then count days and time arithmetically, as a
  // calendar does; the time zone is applied once, to the resulting wall-clock time.
  const std::int64_t m0 = static_cast<std::int64_t>(mes) - 1;
  const std::int64_t y = anio + floorDiv(m0, 12);
  const auto m = static_cast<unsigned>(m0 - floorDiv(m0, 12) * 12 + 1);
  const std::int64_t dias = diasDesdeCivil(y, m, 1) + (static_cast<std::int64_t>(dia) - 1);
  // Any int arguments keep the wall-clock seconds under 1e17; only those near the readable
  // range (with room for the zone's offset and the milliseconds) are counted in milliseconds.
  const std::int64_t segundos = dias * 86400 + static_cast<std::int64_t>(hora) * 3600 +
                                static_cast<std::int64_t>(minuto) * 60 + segundo;
  constexpr auto kSegundosMax = static_cast<std::int64_t>(INSTANTE_MAX_MS / 1000) + 10'000'000;
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  if (segundos > kSegundosMax || segundos < -kSegundosMax) return kNaN;
  const std::int64_t msPared = segundos * 1000 + ms;
  const std::int64_t sPared = floorDiv(msPared, 1000);
  // The offsets in force a day before and a day after; a candidate instant is real when the
  // offset at it is the one assumed. Two real candidates: the wall time happens twice, take
  // the earlier. None: it was skipped, and the offset from before the change moves it forward.
  const std::int64_t antes = desfase(sPared - 86400);
  const std::int64_t despues = desfase(sPared + 86400);
  std::int64_t elegido = sPared - antes;
  const bool validoAntes = desfase(sPared - antes) == antes;
  const bool validoDespues = desfase(sPared - despues) == despues;
  if (validoAntes && validoDespues) {
    elegido = std::min(sPared - antes, sPared - despues);
  } else if (validoDespues) {
    elegido = sPared - despues;
  }
  const auto t = static_cast<double>(msPared - (sPared - elegido) * 1000);
  return instanteLegible(t) ? t : kNaN;
}

std::string mesKey(double ms) {
  if (!instanteLegible(ms)) return {};
  const auto total = static_cast<std::int64_t>(std::floor(ms));
  const Civil c = civilDesdeDias(floorDiv(total, DIA_MS));
  return claveMes(numeroMes(c.y, static_cast<int>(c.m)));
}

AnioMes anioMes(std::int64_t numero) {
  const std::int64_t anio = floorDiv(numero, 12);
  return {anio, static_cast<int>(numero - anio * 12 + 1)};
}

std::string claveMes(std::int64_t numero) {
  const auto [anio, mes] = anioMes(numero);
  char buf[32];
  if (anio >= 0 && anio <= 9999) {
    std::snprintf(buf, sizeof buf, "%04d-%02d", static_cast<int>(anio), mes);
  } else {
    // Years outside 0..9999 carry a sign and six digits, as ISO 8601 expanded years do.
    std::snprintf(buf, sizeof buf, "%c%06lld-%02d", anio < 0 ? '-' : '+',
                  static_cast<long long>(anio < 0 ? -anio : anio), mes);
  }
  return buf;
}

std::optional<std::int64_t> numeroDeClave(std::string_view k) {
  auto digitos = [&](std::size_t desde, std::size_t n, std::int64_t& v) {
    v = 0;
    for (std::size_t i = desde; i < desde + n; ++i) {
      if (k[i] < '0' || k[i] > '9') return false;
      v = v * 10 + (k[i] - '0');
    }
    return true;
  };
  std::int64_t anio = 0;
  std::int64_t mes = 0;
  std::size_t guion = 0;
  if (k.size() == 7) {
    if (!digitos(0, 4, anio)) return std::nullopt;
    guion = 4;
  } else if (k.size() == 10 && (k[0] == '+' || k[0] == '-')) {
    if (!digitos(1, 6, anio)) return std::nullopt;
    if (k[0] == '-') anio = -anio;
    if (anio >= 0 && anio <= 9999) return std::nullopt;  // those years have four digits
    guion = 7;
  } else {
    return std::nullopt;
  }
  if (k[guion] != '-' || !digitos(guion + 1, 2, mes) || mes < 1 || mes > 12) return std::nullopt;
  return numeroMes(anio, static_cast<int>(mes));
}

std::string mesLabel(std::string_view k) {
  const auto guion = k.find('-');
  if (guion == std::string_view::npos) return "Invalid Date";
  std::string_view resto = k.substr(guion + 1);
  if (auto otro = resto.find('-'); otro != std::string_view::npos) resto = resto.substr(0, otro);
  const double y = jsToNumber(k.substr(0, guion));
  const double m = jsToNumber(resto);
  // A year or month this far is no date at all (and kept out of integer overflow).
  constexpr double kLejos = 1e9;
  if (!(std::fabs(y) < kLejos && std::fabs(m) < kLejos)) return "Invalid Date";
  auto anio = static_cast<std::int64_t>(std::trunc(y));
  if (anio >= 0 && anio <= 99) anio += 1900;  // two-digit years are of the 1900s
  const std::int64_t m0 = static_cast<std::int64_t>(std::trunc(m)) - 1;
  anio += floorDiv(m0, 12);
  const std::int64_t mes = m0 - floorDiv(m0, 12) * 12;
  // Named only when a date holds the month's first day ("275760-09" yes, "275760-10" no).
  const auto primerDia = diasDesdeCivil(anio, static_cast<unsigned>(mes + 1), 1);
  if (!instanteLegible(static_cast<double>(primerDia) * static_cast<double>(DIA_MS)))
    return "Invalid Date";
  return std::string(MESES[static_cast<std::size_t>(mes)]) + " de " + std::to_string(anio);
}

std::string mesSiguiente(std::string_view k) {
  if (k.size() != 7) return {};
  const auto n = numeroDeClave(k);
  if (!n || *n + 1 >= numeroMes(10000, 1)) return {};
  return claveMes(*n + 1);
}

std::string fechaCorta(double ts) {
  if (!instanteLegible(ts)) return {};
  const FechaLocal f = aLocal(ts);
  return std::to_string(f.dia) + "/" + std::to_string(f.mes) + "/" + std::to_string(f.anio);
}

std::optional<double> leerFechaCorta(std::string_view texto) {
  int partes[3] = {0, 0, 0};
  int digitos[3] = {0, 0, 0};
  int k = 0;
  for (const char c : texto) {
    if (c == '/') {
      if (++k > 2) return std::nullopt;
    } else if (c >= '0' && c <= '9' && digitos[k] < 4) {
      partes[k] = partes[k] * 10 + (c - '0');
      ++digitos[k];
    } else {
      return std::nullopt;
    }
  }
  const int dia = partes[0], mes = partes[1], anio = partes[2];
  if (k != 2 || digitos[0] == 0 || digitos[0] > 2 || digitos[1] == 0 || digitos[1] > 2 ||
      digitos[2] != 4 || mes < 1 || mes > 12 || dia < 1)
    return std::nullopt;
  const double t = desdeLocal(anio, mes, dia);
  // A day past the month's end rolls into the next month: it does not exist.
  if (!instanteLegible(t) || aLocal(t).dia != dia) return std::nullopt;
  return t;
}

std::string fechaDiaMes(double ts) {
  static constexpr std::array<std::string_view, 12> kCortos{
      "ene", "feb", "mar", "abr", "may", "jun", "jul", "ago", "sept", "oct", "nov", "dic"};
  if (!instanteLegible(ts)) return {};
  const FechaLocal f = aLocal(ts);
  return std::to_string(f.dia) + " " + std::string(kCortos[static_cast<std::size_t>(f.mes - 1)]);
}

std::string horaCorta(double ts) {
  if (!instanteLegible(ts)) return {};
  const FechaLocal f = aLocal(ts);
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d:%02d", f.hora % 100, f.minuto % 100);
  return buf;
}

std::vector<std::string> mesesLista(const std::vector<Gasto>& gastos, double now) {
  std::vector<std::string> meses{mesKey(now)};
  for (const auto& g : gastos)
    if (g.mes.present()) meses.push_back(g.mes);
  std::sort(meses.begin(), meses.end(), std::greater<>());
  meses.erase(std::unique(meses.begin(), meses.end()), meses.end());
  return meses;
}

}  // namespace ledger
