/*
 * Builds the JSON texts and names of backup copies and exports, and reads such files back into
 * entries. Writing has two routes, from a list of entries or straight from a snapshot piece by
 * piece, and both pass stored keys and texts through comoUtf8 before escaping them. Reading parses
 * the file, checks its outline and keeps the app's text members through clavesDeLaApp; leerValor
 * then judges a single value by its key. Copy names carry a fixed-width local timestamp, which is
 * why pruning and listing can sort them as plain text. Nothing is kept between calls.
 */
#include "store/Respaldo.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "ledger/Fechas.h"
#include "ledger/Json.h"
#include "ledger/Registros.h"
#include "ledger/Tasas.h"
#include "store/Claves.h"

namespace store {

namespace {

// Writes the last two digits of `n`, which must not be negative: 7 gives "07" and 123 gives "23".
void dosDigitos(std::string& out, int n) {
  out.push_back(static_cast<char>('0' + (n / 10) % 10));
  out.push_back(static_cast<char>('0' + n % 10));
}

// Pads with zeros to at least `ancho` digits, the sign not counted: -5 at width 4 gives "-0005".
// Longer numbers are written whole.
void digitos(std::string& out, long long n, int ancho) {
  std::string s = std::to_string(n < 0 ? -n : n);
  if (n < 0) out.push_back('-');
  if (static_cast<int>(s.size()) < ancho) out.append(ancho - s.size(), '0');
  out += s;
}

bool esDigito(char c) {
  return c >= '0' && c <= '9';
}

bool empiezaCon(std::string_view s, std::string_view p) {
  return s.substr(0, p.size()) == p;
}

/** Year, month, day of a count of days since 1970-01-01 (proleptic Gregorian). */
void civilDesdeDias(long long z, long long& y, int& m, int& d) {
  // Counts from 0000-03-01 instead, so a leap day is the last day of its year. Day 0 becomes
  // 719468: era 4, day 135080 of the era, year 369 of it, day 306 of the March-based year, which
  // comes out as 1 January 1970.
  z += 719468;
  // Division truncates toward zero, so a negative count is shifted first to round down to its
  // 400-year era of 146097 days.
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months run from March as 0; every five of them from there take 153 days, which gives the month
  // without a table.
  const long long mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = yoe + era * 400 + (m <= 2 ? 1 : 0);
}

/** Days since 1970-01-01 of a proleptic Gregorian date (the inverse of civilDesdeDias). */
long long diasDesdeCivil(long long y, int m, int d) {
  // January and February belong to the March-based year that began the year before.
  y -= m <= 2 ? 1 : 0;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  const long long doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

/** The shape of a building list's text, found without reading its records. */
enum class FormaLista { NoEsLista, DeObjetos, ConOtros, DemasiadoLarga };

/**
 * Walks the text once, without memory: a list whose every element begins as an object, or the
 * first reason it is not. The records themselves are left to the ledger's reader.
 */
FormaLista formaLista(std::string_view t) {
  const auto blanco = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  std::size_t i = 0;
  while (i < t.size() && blanco(t[i])) ++i;
  if (i == t.size() || t[i] != '[') return FormaLista::NoEsLista;
  ++i;
  while (i < t.size() && blanco(t[i])) ++i;
  // An empty list passes as a list of records.
  if (i < t.size() && t[i] == ']') return FormaLista::DeObjetos;
  int profundidad = 1;
  bool esperaElemento = true;
  std::size_t registros = 0;
  for (; i < t.size(); ++i) {
    const char c = t[i];
    if (blanco(c)) continue;
    if (esperaElemento) {
      // Also reached by a trailing comma: in "[{},]" the closing bracket stands where a record
      // should begin.
      if (c != '{') return FormaLista::ConOtros;
      if (++registros > LISTA_MAXIMA_REGISTROS) return FormaLista::DemasiadoLarga;
      esperaElemento = false;
      // One level for the list and one for the record just opened, so only commas back at level 1
      // announce another record.
      profundidad = 2;
    } else if (c == '"') {
      // Strings are skipped whole, so brackets and commas inside them don't count; a backslash
      // also skips the character after it, so an escaped quote does not end the string.
      for (++i; i < t.size() && t[i] != '"'; ++i) {
        if (t[i] == '\\') ++i;
      }
    } else if (c == '[' || c == '{') {
      ++profundidad;
    } else if (c == ']' || c == '}') {
      // Kinds of bracket are not matched and text after the list's end is not looked at; leerValor
      // still hands the whole text to the ledger's reader.
      if (--profundidad == 0) return FormaLista::DeObjetos;
    } else if (c == ',' && profundidad == 1) {
      esperaElemento = true;
    }
  }
  return FormaLista::NoEsLista;  // never closed
}

/**
 * How many bytes the UTF-8 sequence at `s[i]` takes when it is whole, or 0 when it is not;
 * `parte` receives the length of its ill-formed beginning (at least one byte), the part one
 * U+FFFD stands for. A lone surrogate (ED A0..BF xx) counts as whole: JSON writes it as
 * \uXXXX and reads it back as the same bytes.
 */
std::size_t secuenciaUtf8(std::string_view s, std::size_t i, std::size_t& parte) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = byte(i);
  parte = 1;
  if (c < 0x80) return 1;
  std::size_t largo = 0;
  unsigned char menor = 0x80;  // the range of the second byte
  unsigned char mayor = 0xBF;
  if (c >= 0xC2 && c <= 0xDF) {
    largo = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    largo = 3;
    if (c == 0xE0) menor = 0xA0;  // shorter forms are overlong
  } else if (c >= 0xF0 && c <= 0xF4) {
    largo = 4;
    if (c == 0xF0) menor = 0x90;  // overlong
    if (c == 0xF4) mayor = 0x8F;  // past U+10FFFF
  } else {
    // A continuation byte with no beginning, or a byte that cannot begin a sequence.
    return 0;
  }
  for (std::size_t k = 1; k < largo; ++k) {
    if (i + k >= s.size()) return 0;
    const unsigned char b = byte(i + k);
    // Only the second byte has a narrowed range. On failure `parte` covers the bytes accepted so
    // far: in E2 82 41 it is 2, so E2 82 becomes one U+FFFD and 41 is read afresh as "A".
    if (b < (k == 1 ? menor : 0x80) || b > (k == 1 ? mayor : 0xBF)) return 0;
    parte = k + 1;
  }
  return largo;
}

/**
 * `s` as text a JSON reader accepts: each ill-formed part becomes U+FFFD, so one bad byte in a
 * stored value never makes a whole copy unreadable. `s` itself when it is already well formed;
 * otherwise the repaired text is made in `reparado`.
 */
std::string_view comoUtf8(std::string_view s, std::string& reparado) {
  std::size_t i = 0;
  std::size_t parte = 0;
  while (i < s.size()) {
    const std::size_t n = secuenciaUtf8(s, i, parte);
    if (n == 0) break;
    i += n;
  }
  // Well-formed text is returned without a copy. Otherwise the result is a view of `reparado`,
  // valid only until that string changes, so callers must use it before repairing the next text
  // with the same buffer.
  if (i == s.size()) return s;
  reparado.assign(s.substr(0, i));
  while (i < s.size()) {
    const std::size_t n = secuenciaUtf8(s, i, parte);
    if (n == 0) {
      reparado += "\xEF\xBF\xBD";
      i += parte;
    } else {
      reparado.append(s.substr(i, n));
      i += n;
    }
  }
  return reparado;
}

/** The members of `data` that a restore or an import writes. */
Entradas clavesDeLaApp(const ledger::Json& data) {
  // Keeps the file's order and silently leaves out members without the prefix or whose value is
  // not a text; callers that must refuse such values check before calling.
  Entradas out;
  if (!data.isObject()) return out;  // a list has only index keys, never "condo_…"
  for (const auto& m : data.asObject()) {
    if (!empiezaCon(m.key, PREFIJO_CLAVE) || !m.value.isString()) continue;
    out.emplace_back(m.key, m.value.asString());
  }
  return out;
}

}  // namespace

// Local time as YYYYMMDD-HHMMSS, for example "20240305-140709". The fixed width makes text order
// the order of time, which copiasSobrantes and copiasRecientes rely on.
std::string backupStamp(double now) {
  const ledger::FechaLocal f = ledger::aLocal(now);
  std::string out;
  out.reserve(15);
  digitos(out, f.anio, 4);
  dosDigitos(out, f.mes);
  dosDigitos(out, f.dia);
  out.push_back('-');
  dosDigitos(out, f.hora);
  dosDigitos(out, f.minuto);
  dosDigitos(out, f.segundo);
  return out;
}

// The stamp stops at seconds, so two calls within the same second give the same name.
std::string nombreCopia(double now) {
  return std::string(PREFIJO_COPIA) + backupStamp(now) + ".json";
}

namespace {

/** A copy's text up to its data's opening brace. */
void abrirCopia(std::string& out, double ts) {
  out += R"({"app":)";
  ledger::appendQuoted(out, BACKUP_APP);
  out += R"(,"ver":1,"ts":)";
  ledger::appendNumber(out, ts);
  out += R"(,"data":{)";
}

}  // namespace

std::string contenidoCopia(const Entradas& data, double ts) {
  std::size_t total = 64;
  // An estimate to avoid regrowing the string: an eighth more for escapes and 8 bytes for quotes,
  // colon and comma. A text with more escapes still fits, since the string grows.
  for (const auto& [k, v] : data) total += k.size() + v.size() + v.size() / 8 + 8;
  std::string out;
  out.reserve(total);
  abrirCopia(out, ts);
  bool primero = true;
  std::string reparado;
  for (const auto& [k, v] : data) {
    if (!primero) out.push_back(',');
    primero = false;
    ledger::appendQuoted(out, comoUtf8(k, reparado));
    out.push_back(':');
    ledger::appendQuoted(out, comoUtf8(v, reparado));
  }
  out += "}}";
  return out;
}

std::string contenidoCopia(StoreSnapshot& foto, const Entradas& retenidos, double ts) {
  std::string out;
  abrirCopia(out, ts);
  bool primero = true;
  bool abierta = false;  // a text is being written (its closing quote is still to come)
  bool saltar = false;   // the text of a retained key: the retained value stands in its place
  std::vector<bool> puestos(retenidos.size(), false);
  std::string reparado;
  // Begins an entry and leaves its text open, because the pieces that follow can't tell which is
  // the last. The closing quote comes with the next entry or after the loop.
  const auto entrada = [&](std::string_view k) {
    if (abierta) out.push_back('"');
    if (!primero) out.push_back(',');
    primero = false;
    ledger::appendQuoted(out, comoUtf8(k, reparado));
    out += ":\"";
    abierta = true;
  };
  foto.recorrer(
      [&](std::string_view k) {
        entrada(k);
        saltar = false;
        // The retained value is written where the stored text would go, so the key keeps its
        // place; `saltar` then drops each piece of the stored text until the next key.
        for (std::size_t i = 0; i < retenidos.size(); ++i) {
          if (retenidos[i].first != k) continue;
          ledger::appendEscapado(out, comoUtf8(retenidos[i].second, reparado));
          puestos[i] = true;
          saltar = true;
          break;
        }
      },
      [&](std::string_view trozo) {
        // Each piece is repaired by itself, so a piece has to end between characters.
        if (!saltar) ledger::appendEscapado(out, comoUtf8(trozo, reparado));
      });
  // Retained keys that the snapshot did not have go at the end, so no refused value is lost from
  // the copy.
  for (std::size_t i = 0; i < retenidos.size(); ++i) {
    if (puestos[i]) continue;
    entrada(retenidos[i].first);
    ledger::appendEscapado(out, comoUtf8(retenidos[i].second, reparado));
  }
  if (abierta) out.push_back('"');
  out += "}}";
  return out;
}

std::string contenidoRescate(StoreSnapshot& foto, const Entradas& retenidos, double ts,
                             const std::vector<Apartada>& apartadas) {
  // The set-aside pieces go beside "data" and not inside it, so leerCopia and esCopiaDe read a
  // rescue copy like an ordinary one.
  std::string out = contenidoCopia(foto, retenidos, ts);
  out.pop_back();  // the copy's closing brace: the pieces set aside follow its data
  out += R"(,"apartadas":[)";
  std::string reparado;
  for (std::size_t i = 0; i < apartadas.size(); ++i) {
    if (i > 0) out.push_back(',');
    out += R"({"clave":)";
    ledger::appendQuoted(out, comoUtf8(apartadas[i].clave, reparado));
    out += R"(,"fila":)";
    ledger::appendNumber(out, static_cast<double>(apartadas[i].fila));
    out += R"(,"texto":)";
    ledger::appendQuoted(out, comoUtf8(apartadas[i].texto, reparado));
    out.push_back('}');
  }
  out += "]}";
  return out;
}

// Replaces the text of the first entry with this key in its place, or appends a new entry; the
// order of the others does not change.
void ponerEntrada(Entradas& data, std::string key, std::string value) {
  for (auto& e : data) {
    if (e.first == key) {
      e.second = std::move(value);
      return;
    }
  }
  data.emplace_back(std::move(key), std::move(value));
}

std::vector<std::string> copiasSobrantes(std::vector<std::string> nombres,
                                         std::string_view escrita) {
  // The copy just written is taken out first, so it is never returned for deletion even when a
  // clock set back makes its name sort as the oldest. Files without the copy prefix are never
  // candidates either.
  std::erase_if(nombres, [escrita](const std::string& n) {
    return n == escrita || !empiezaCon(n, PREFIJO_COPIA);
  });
  constexpr auto otras = static_cast<std::size_t>(BACKUP_KEEP - 1);
  if (nombres.size() <= otras) return {};
  std::sort(nombres.begin(), nombres.end());
  // Ascending order puts the oldest first, and the cut keeps only those to delete. With a limit of
  // 3 and 5 other copies, 2 stay beside the new one and the first 3 are returned.
  nombres.resize(nombres.size() - otras);
  return nombres;
}

std::vector<std::string> copiasRecientes(std::vector<std::string> nombres) {
  std::erase_if(nombres, [](const std::string& n) { return !empiezaCon(n, PREFIJO_COPIA); });
  std::sort(nombres.begin(), nombres.end(), std::greater<>());
  return nombres;
}

std::string nombreLegible(std::string_view n) {
  // Looks for the first run of eight digits, a dash and four digits anywhere in the name:
  // "20240305-140709" is shown as "05/03/2024 14:07", without its seconds. A name with no such run
  // is returned unchanged.
  for (std::size_t i = 0; i + 13 <= n.size(); ++i) {
    bool ok = n[i + 8] == '-';
    for (std::size_t j = 0; ok && j < 13; ++j) ok = j == 8 || esDigito(n[i + j]);
    if (!ok) continue;
    const std::string_view s = n.substr(i, 13);
    std::string out;
    out.reserve(16);
    out.append(s.substr(6, 2)).push_back('/');
    out.append(s.substr(4, 2)).push_back('/');
    out.append(s.substr(0, 4)).push_back(' ');
    out.append(s.substr(9, 2)).push_back(':');
    out.append(s.substr(11, 2));
    return out;
  }
  return std::string(n);
}

// Writes the instant in UTC, unlike backupStamp and fechaLegible, which use local time. `now` must
// be finite.
std::string fechaIso(double now) {
  const auto ms = static_cast<long long>(std::floor(now));
  long long dias = ms / 86400000;
  long long resto = ms % 86400000;
  // Before 1970 the remainder is negative, so a day is borrowed: -1 ms becomes day -1 with
  // 86399999 ms, which is 1969-12-31T23:59:59.999Z.
  if (resto < 0) {
    resto += 86400000;
    --dias;
  }
  long long anio = 0;
  int mes = 0, dia = 0;
  civilDesdeDias(dias, anio, mes, dia);
  std::string out;
  out.reserve(24);
  digitos(out, anio, 4);
  out.push_back('-');
  dosDigitos(out, mes);
  out.push_back('-');
  dosDigitos(out, dia);
  out.push_back('T');
  dosDigitos(out, static_cast<int>(resto / 3600000));
  out.push_back(':');
  dosDigitos(out, static_cast<int>(resto / 60000 % 60));
  out.push_back(':');
  dosDigitos(out, static_cast<int>(resto / 1000 % 60));
  out.push_back('.');
  digitos(out, resto % 1000, 3);
  out.push_back('Z');
  return out;
}

double instanteIso(std::string_view iso) {
  const double nada = std::nan("");
  // YYYY-MM-DDTHH:MM:SS[.mmm]Z
  if (iso.size() != 20 && iso.size() != 24) return nada;
  // Accepts digits only, with no sign or space. The length check above keeps its fixed positions
  // inside the text.
  const auto numero = [&](std::size_t desde, std::size_t largo, int& out) {
    out = 0;
    for (std::size_t k = desde; k < desde + largo; ++k) {
      if (!esDigito(iso[k])) return false;
      out = out * 10 + (iso[k] - '0');
    }
    return true;
  };
  int anio = 0, mes = 0, dia = 0, hora = 0, minuto = 0, segundo = 0, ms = 0;
  const bool forma = iso[4] == '-' && iso[7] == '-' && iso[10] == 'T' && iso[13] == ':' &&
                     iso[16] == ':' && iso.back() == 'Z' && (iso.size() == 20 || iso[19] == '.');
  if (!forma || !numero(0, 4, anio) || !numero(5, 2, mes) || !numero(8, 2, dia) ||
      !numero(11, 2, hora) || !numero(14, 2, minuto) || !numero(17, 2, segundo) ||
      (iso.size() == 24 && !numero(20, 3, ms)))
    return nada;
  if (mes < 1 || mes > 12 || dia < 1 || dia > 31 || hora > 23 || minuto > 59 || segundo > 59)
    return nada;
  const long long dias = diasDesdeCivil(anio, mes, dia);
  // For 1970-01-02T00:00:01.500Z this is 1 day and 1 second, 86401 s, giving 86401500.
  return static_cast<double>(((dias * 24 + hora) * 60 + minuto) * 60 + segundo) * 1000 + ms;
}

std::string fechaLegible(double ms) {
  // NaN is how instanteIso and leerContenido say that a date is unknown; it is shown as an empty
  // text.
  if (std::isnan(ms)) return {};
  const ledger::FechaLocal f = ledger::aLocal(ms);
  std::string out;
  out.reserve(16);
  dosDigitos(out, f.dia);
  out.push_back('/');
  dosDigitos(out, f.mes);
  out.push_back('/');
  digitos(out, f.anio, 4);
  out.push_back(' ');
  dosDigitos(out, f.hora);
  out.push_back(':');
  dosDigitos(out, f.minuto);
  return out;
}

std::string base36(double ms) {
  auto n = static_cast<long long>(std::floor(ms));
  const bool negativo = n < 0;
  // Negated as unsigned, because the lowest long long has no positive counterpart.
  unsigned long long u =
      negativo ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
  std::string out;
  // Digits come out lowest first and are reversed at the end, so the minus sign is added last. The
  // loop runs at least once, so 0 gives "0"; 1295 gives "zz".
  do {
    const auto d = static_cast<int>(u % 36);
    out.push_back(static_cast<char>(d < 10 ? '0' + d : 'a' + d - 10));
    u /= 36;
  } while (u != 0);
  if (negativo) out.push_back('-');
  std::reverse(out.begin(), out.end());
  return out;
}

Exportacion exportacion(const Entradas& data, double now) {
  ledger::Json::Object datos;
  datos.reserve(data.size());
  std::string reparado;
  for (const auto& [k, v] : data) {
    std::string clave(comoUtf8(k, reparado));
    datos.push_back({std::move(clave), ledger::Json(comoUtf8(v, reparado))});
  }
  const std::string fecha = fechaIso(now);
  ledger::Json::Object raiz;
  raiz.push_back({"app", ledger::Json(APP_EXPORTACION)});
  raiz.push_back({"fecha", ledger::Json(fecha)});
  raiz.push_back({"data", ledger::Json(std::move(datos))});
  return {ledger::toJsonIndented(ledger::Json(std::move(raiz)), 2), nombreExportacion(now)};
}

Exportacion exportacion(StoreSnapshot& foto, double now) {
  // The text toJsonIndented(…, 2) gives for {"app", "fecha", "data": {key: text, …}}.
  std::string out = "{\n  \"app\": ";
  ledger::appendQuoted(out, APP_EXPORTACION);
  out += ",\n  \"fecha\": ";
  ledger::appendQuoted(out, fechaIso(now));
  out += ",\n  \"data\": {";
  bool primero = true;
  bool abierta = false;  // a text is being written (its closing quote is still to come)
  std::string reparado;
  foto.recorrer(
      [&](std::string_view k) {
        if (abierta) out.push_back('"');
        if (!primero) out.push_back(',');
        primero = false;
        out += "\n    ";
        ledger::appendQuoted(out, comoUtf8(k, reparado));
        out += ": \"";
        abierta = true;
      },
      [&](std::string_view trozo) { ledger::appendEscapado(out, comoUtf8(trozo, reparado)); });
  // Only after at least one entry: an empty snapshot leaves "data": {} with its braces together.
  if (abierta) out += "\"\n  ";
  out += "}\n}";
  return {std::move(out), nombreExportacion(now)};
}

std::string nombreExportacion(double now) {
  // The day is the UTC one from fechaIso, which near midnight can differ from the local day.
  return "TARVO-condominio-respaldo-" + fechaIso(now).substr(0, 10) + ".json";
}

std::optional<Entradas> leerCopia(std::string_view texto) {
  const auto j = ledger::parseJson(texto);
  if (!j || j->isNull()) return std::nullopt;
  const ledger::Json* data = j->find("data");
  // A copy without "data" reads as having no entries, whereas leerImportacion refuses such a file.
  if (!data) return Entradas{};
  return clavesDeLaApp(*data);
}

// Compares the timestamp and the outline, not the entries. An earlier file left under the same
// name has another "ts" and is told apart; the exact comparison needs appendNumber's text to parse
// back to the same number.
bool esCopiaDe(std::string_view texto, double ts) {
  const auto j = ledger::parseJson(texto);
  if (!j) return false;
  const ledger::Json* sello = j->find("ts");
  const ledger::Json* data = j->find("data");
  return sello && sello->isNumber() && sello->asNumber() == ts && data && data->isObject();
}

std::optional<Entradas> leerImportacion(std::string_view texto) {
  // The UTF-8 byte order mark that some editors add is dropped before parsing.
  if (empiezaCon(texto, "\xEF\xBB\xBF")) texto.remove_prefix(3);
  const auto j = ledger::parseJson(texto);
  if (!j) return std::nullopt;
  const ledger::Json* data = j->find("data");
  // A list is accepted as "data" but yields no entries.
  if (!data || !(data->isObject() || data->isArray())) return std::nullopt;
  if (data->isObject()) {
    // One app key whose value is not a text refuses the whole file, so an import never goes ahead
    // with that key quietly left out.
    for (const auto& m : data->asObject())
      if (empiezaCon(m.key, PREFIJO_CLAVE) && !m.value.isString()) return std::nullopt;
  }
  return clavesDeLaApp(*data);
}

}  // namespace store

namespace store {

// With `esCopia` it is as lenient as leerCopia; without it, as strict as leerImportacion. It also
// returns the file's date, NaN when there is none.
std::optional<Contenido> leerContenido(std::string texto, bool esCopia) {
  std::string_view vista = texto;
  if (!esCopia && empiezaCon(vista, "\xEF\xBB\xBF")) vista.remove_prefix(3);
  // `vista` points into `texto`, so it must not be used after the text is released below.
  std::optional<ledger::Json> j = ledger::parseJson(vista);
  // The text is not needed once parsed: the file is held once at a time.
  std::string().swap(texto);
  if (!j || (esCopia && j->isNull())) return std::nullopt;
  const ledger::Json* data = j->find("data");
  Contenido out{{}, std::nan("")};
  if (!esCopia) {
    if (!data || !(data->isObject() || data->isArray())) return std::nullopt;
    if (data->isObject()) {
      for (const auto& m : data->asObject())
        if (empiezaCon(m.key, PREFIJO_CLAVE) && !m.value.isString()) return std::nullopt;
    }
  }
  if (data) out.claves = clavesDeLaApp(*data);
  // An export's "fecha" goes before a copy's "ts". A "fecha" text that does not parse leaves NaN,
  // without falling back to "ts".
  if (const ledger::Json* f = j->find("fecha"); f && f->isString()) {
    out.fecha = instanteIso(f->asString());
  } else if (const ledger::Json* ts = j->find("ts"); ts && ts->isNumber()) {
    out.fecha = ts->asNumber();
  }
  return out;
}

Lectura leerValor(std::string_view clave, std::string_view texto) {
  // What follows "@" is ignored, so a key with such a suffix is judged like its base key; without
  // "@" the whole key is used.
  const std::string_view base = clave.substr(0, clave.find('@'));
  const auto lista = [&](auto leer) {
    // The cheap walk goes first: it gives the specific reasons for refusal and stops an overlong
    // list before the ledger's reader builds its records.
    switch (formaLista(texto)) {
      case FormaLista::NoEsLista:
        return Lectura::Ilegible;
      case FormaLista::ConOtros:
        return Lectura::NoSonRegistros;
      case FormaLista::DemasiadoLarga:
        return Lectura::DemasiadoLarga;
      case FormaLista::DeObjetos:
        break;
    }
    return leer(texto) ? Lectura::Legible : Lectura::Ilegible;
  };
  const auto legible = [](bool ok) { return ok ? Lectura::Legible : Lectura::Ilegible; };
  if (base == CLAVE_APTOS) return lista([](auto t) { return ledger::leerAptos(t).has_value(); });
  if (base == CLAVE_GASTOS) return lista([](auto t) { return ledger::leerGastos(t).has_value(); });
  if (base == CLAVE_RECIBOS)
    return lista([](auto t) { return ledger::leerRecibos(t).has_value(); });
  if (base == CLAVE_FONDO)
    return lista([](auto t) { return ledger::leerFondoMovs(t).has_value(); });
  if (base == CLAVE_FAVOR)
    return lista([](auto t) { return ledger::leerMovsFavor(t).has_value(); });
  if (base == CLAVE_PERFIL) return legible(ledger::leerPerfil(texto).has_value());
  if (base == CLAVE_CFG) return legible(ledger::leerCfg(texto).has_value());
  if (base == CLAVE_EDIFICIOS) {
    // Only the outer list is required here; its elements are not examined.
    const auto j = ledger::parseJson(texto);
    return legible(j && j->isArray());
  }
  if (base == CLAVE_BCV || base == CLAVE_TEMA) return legible(ledger::parseJson(texto).has_value());
  if (base == CLAVE_BCV_HIST) return legible(ledger::leerHistorialTasas(texto).has_value());
  // A key with no known format has nothing to be checked against, so it counts as readable.
  return Lectura::Legible;
}

}  // namespace store
