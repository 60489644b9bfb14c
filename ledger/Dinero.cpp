#include "ledger/Dinero.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "ledger/Fechas.h"
#include "ledger/Json.h"
#include "ledger/internal/Texto.h"

namespace ledger {

double r2(double n) {
  // From 2^46 on, doubles lie at least 1/64 apart: the nearest cent is within half a cent of n,
  // nearer than any other double, so n is already its own rounding (and n × 100 may not even be
  // finite). NaN and the infinities pass through too.
  constexpr double kSinCentavos = 70368744177664.0;  // 2^46
  if (!(std::fabs(n) < kSinCentavos)) return n;
  return redondearMitadArriba(n * 100) / 100;
}

double redondearMitadArriba(double x) {
  // x − floor(x) is exact for every double, so the comparison with 0.5 sees the true fraction
  // (floor(x + 0.5) would not).
  double k = std::floor(x);
  if (x - k >= 0.5) k += 1;
  return k;
}

namespace {

// Puts a "." before every group of three digits of the integer part of a plain decimal
// ("4567.50" → "4.567.50"; a leading "-" stays in front).
std::string agrupar(std::string_view plano) {
  std::string out;
  std::size_t i = 0;
  if (!plano.empty() && plano[0] == '-') {
    out.push_back('-');
    i = 1;
  }
  std::size_t punto = plano.find('.', i);
  if (punto == std::string_view::npos) punto = plano.size();
  const std::size_t digitos = punto - i;
  out.reserve(plano.size() + digitos / 3 + 1);
  for (std::size_t j = i; j < punto; ++j) {
    out.push_back(plano[j]);
    const std::size_t quedan = punto - j - 1;
    if (quedan > 0 && quedan % 3 == 0) out.push_back('.');
  }
  out.append(plano.substr(punto));
  return out;
}

// Two decimals from the exact value of the double; an exact tie goes away from zero.
std::string dosDecimales(double n) {
  // A negative amount keeps its sign even when it rounds to zero (−0.001 → "-0.00").
  const bool negativo = n < 0;
  const double a = std::fabs(n);
  char buf[400];
  // A double is an exact tie at the hundredths only when 8·|n| is an odd integer
  // (fractions .125, .375, .625, .875); everything else to_chars rounds exactly right.
  const double ocho = a * 8;
  const bool empate =
      ocho < 9007199254740992.0 && std::floor(ocho) == ocho && std::fmod(ocho, 2.0) == 1.0;
  std::string s;
  if (empate) {
    auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::fixed, 3);
    s.assign(buf, res.ptr);
    s.pop_back();  // the trailing 5: round the hundredths up, carrying leftwards
    int i = static_cast<int>(s.size()) - 1;
    for (; i >= 0; --i) {
      if (s[i] == '.') continue;
      if (s[i] == '9') {
        s[i] = '0';
      } else {
        ++s[i];
        break;
      }
    }
    if (i < 0) s.insert(s.begin(), '1');
  } else {
    auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::fixed, 2);
    s.assign(buf, res.ptr);
  }
  if (negativo) s.insert(s.begin(), '-');
  return s;
}

// A number out of a double's range ("1e999", "1e-999"), given as digits [. digits] [e exp]:
// true when it is too small rather than too large (its first significant digit lies after
// the point).
bool esDiminuto(std::string_view num) {
  const std::size_t e = num.find_first_of("eE");
  const std::string_view mant = num.substr(0, e);
  long long exp = 0;
  if (e != std::string_view::npos) {
    std::size_t k = e + 1;
    const bool neg = k < num.size() && num[k] == '-';
    if (k < num.size() && (num[k] == '-' || num[k] == '+')) ++k;
    for (; k < num.size(); ++k)
      exp = std::min<long long>(exp * 10 + (num[k] - '0'), 1'000'000'000LL);
    if (neg) exp = -exp;
  }
  // The power of ten of the first significant digit.
  const std::size_t punto = std::min(mant.find('.'), mant.size());
  const std::size_t primero = mant.find_first_of("123456789");
  if (primero == std::string_view::npos) return true;
  const long long pos = primero < punto ? static_cast<long long>(punto - primero) - 1
                                        : -static_cast<long long>(primero - punto);
  return pos + exp < 0;
}

}  // namespace

std::string fmt(double n) {
  if (std::isnan(n)) n = 0;
  if (std::isinf(n)) return n > 0 ? "Infinity" : "-Infinity";
  // Beyond 1e21 the two-decimal form is the number's plain text form, left ungrouped.
  if (std::fabs(n) >= 1e21) return numberToString(n);
  return agrupar(dosDecimales(n));
}

std::string montoParaCampo(double n) {
  if (std::isnan(n)) n = 0;
  if (std::isinf(n)) return {};
  if (std::fabs(n) >= 1e21) return numberToString(n);
  return dosDecimales(n);
}

std::string textoUsd(double usd) {
  std::string s = "$";
  s += fmt(usd);
  return s;
}

std::string textoBs(double bs) {
  std::string s = "Bs ";
  s += fmt(bs);
  return s;
}

std::string textoEnBs(double usd, double bcv) {
  const double b = equivalenteBs(usd, bcv);
  return std::isfinite(b) ? textoBs(b) : std::string();
}

std::string fmtTexto(std::string_view n) {
  if (n.empty()) return fmt(0);
  const double v = jsToNumber(n);
  if (std::isnan(v)) return "NaN";
  return fmt(v);
}

double leerMonto(std::string_view texto) {
  return leerNumero(texto).value_or(0);
}

double aCentimos(double n) {
  if (!std::isfinite(n)) return n;
  const std::string s = dosDecimales(n);
  double v = 0;
  std::from_chars(s.data() + (s[0] == '-' ? 1 : 0), s.data() + s.size(), v);
  return s[0] == '-' ? -v : v;
}

namespace {

bool esDigito(char c) {
  return c >= '0' && c <= '9';
}

// The grouped form a Venezuelan writes ("9.247,00", "1.234.567", "4,567.5"), read from `j`
// (past blanks and sign): 1 to 3 digits, then groups of exactly three digits each after the
// same separator, and either two groups or more, or the groups followed by the other
// separator (whose digits, if any, are the fraction). The plain number text it stands for,
// or nothing when the text is not of that form (then it reads as any other text).
std::optional<std::string> formaAgrupada(std::string_view t, std::size_t j) {
  std::size_t k = j;
  while (k < t.size() && esDigito(t[k])) ++k;
  if (k == j || k - j > 3 || k >= t.size() || (t[k] != '.' && t[k] != ',')) return std::nullopt;
  const char sep = t[k];
  const char otro = sep == '.' ? ',' : '.';
  std::string num(t.substr(j, k - j));
  std::size_t grupos = 0;
  while (k + 3 < t.size() && t[k] == sep && esDigito(t[k + 1]) && esDigito(t[k + 2]) &&
         esDigito(t[k + 3]) && (k + 4 >= t.size() || !esDigito(t[k + 4]))) {
    num.append(t.substr(k + 1, 3));
    k += 4;
    ++grupos;
  }
  const bool conFraccion = grupos >= 1 && k < t.size() && t[k] == otro;
  if (grupos < 2 && !conFraccion) return std::nullopt;
  if (conFraccion) {
    std::size_t f = k + 1;
    while (f < t.size() && esDigito(t[f])) ++f;
    if (f > k + 1) {
      num.push_back('.');
      num.append(t.substr(k + 1, f - k - 1));
    }
  }
  return num;
}

}  // namespace

std::optional<double> leerNumero(std::string_view texto) {
  {
    std::size_t i = 0;
    while (i < texto.size()) {
      const std::size_t b = internal::blancoEn(texto, i);
      if (b == 0) break;
      i += b;
    }
    const bool negativo = i < texto.size() && texto[i] == '-';
    if (i < texto.size() && (texto[i] == '+' || texto[i] == '-')) ++i;
    if (const auto num = formaAgrupada(texto, i)) {
      double v = 0;
      const auto res = std::from_chars(num->data(), num->data() + num->size(), v);
      if (res.ec != std::errc{} || !std::isfinite(v)) return std::nullopt;
      if (negativo) v = -v;
      return v == 0 ? 0 : v;
    }
  }
  std::string t(texto);
  if (auto coma = t.find(','); coma != std::string::npos) t[coma] = '.';
  std::size_t i = 0;
  while (i < t.size()) {
    const std::size_t b = internal::blancoEn(t, i);
    if (b == 0) break;
    i += b;
  }
  // The longest prefix of the form [+-] digits [. digits] [e [+-] digits], with at least one
  // digit in the mantissa.
  std::size_t j = i;
  bool negativo = false;
  if (j < t.size() && (t[j] == '+' || t[j] == '-')) {
    negativo = t[j] == '-';
    ++j;
  }
  const std::size_t cuerpo = j;
  std::size_t dig = 0;
  while (j < t.size() && t[j] >= '0' && t[j] <= '9') ++j, ++dig;
  if (j < t.size() && t[j] == '.') {
    std::size_t k = j + 1;
    std::size_t frac = 0;
    while (k < t.size() && t[k] >= '0' && t[k] <= '9') ++k, ++frac;
    if (dig + frac > 0) {
      j = k;
      dig += frac;
    }
  }
  if (dig == 0) return std::nullopt;
  if (j < t.size() && (t[j] == 'e' || t[j] == 'E')) {
    std::size_t k = j + 1;
    if (k < t.size() && (t[k] == '+' || t[k] == '-')) ++k;
    const std::size_t expIni = k;
    while (k < t.size() && t[k] >= '0' && t[k] <= '9') ++k;
    if (k > expIni) j = k;
  }
  // from_chars does not take "+" nor a mantissa starting with "."; give it a clean form.
  std::string num;
  if (t[cuerpo] == '.') num = "0";
  num.append(t, cuerpo, j - cuerpo);
  double v = 0;
  auto res = std::from_chars(num.data(), num.data() + num.size(), v);
  if (res.ec == std::errc::result_out_of_range) {
    // Too small underflows to zero; too large has no finite value and reads as nothing.
    return esDiminuto(num) ? std::optional<double>(0.0) : std::nullopt;
  }
  if (!std::isfinite(v)) return std::nullopt;
  if (negativo) v = -v;
  return v == 0 ? 0 : v;
}

bool tasaValida(double bcv) {
  return std::isfinite(bcv) && bcv >= BCV_MINIMO;
}

double bsAUsd(double bs, double bcv) {
  if (!tasaValida(bcv)) return 0;
  const double usd = r2(bs / bcv);
  return std::isfinite(usd) ? usd : 0;
}

std::string pistaBs(std::string_view texto, double bcv) {
  const double bs = leerMonto(sinMoneda(texto, true));
  const double usd = equivalenteUsd(bs, bcv);
  if (!(bs > 0) || !std::isfinite(usd)) return {};
  return textoBs(bs) + " ≈ " + textoUsd(usd) + " a tasa BCV";
}

std::string pistaBs(std::string_view texto, double bcv, double dia) {
  const double bs = leerMonto(sinMoneda(texto, true));
  const double usd = equivalenteUsd(bs, bcv);
  if (!(bs > 0) || !std::isfinite(usd)) return {};
  return textoBs(bs) + " ≈ " + textoUsd(usd) + " a tasa " + fmt(bcv) + " del " + fechaCorta(dia);
}

namespace {

std::string_view sinBlancosDelante(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  return t;
}

/** `t` starts with `marca`, letters compared without case. */
bool empiezaCon(std::string_view t, std::string_view marca) {
  if (t.size() < marca.size()) return false;
  for (std::size_t i = 0; i < marca.size(); ++i) {
    const char a = t[i] >= 'a' && t[i] <= 'z' ? static_cast<char>(t[i] - 32) : t[i];
    if (a != marca[i]) return false;
  }
  return true;
}

}  // namespace

std::string_view sinMoneda(std::string_view texto, bool enBs) {
  std::string_view t = sinBlancosDelante(texto);
  static constexpr std::string_view kDolares[] = {"US$", "USD", "$"};
  static constexpr std::string_view kBolivares[] = {"BS.S", "BS.", "BS", "VES"};
  const auto quitar = [&t](const auto& marcas) {
    for (const std::string_view m : marcas)
      if (empiezaCon(t, m)) {
        t = sinBlancosDelante(t.substr(m.size()));
        return true;
      }
    return false;
  };
  if (enBs ? quitar(kBolivares) : quitar(kDolares)) return t;
  return texto;
}

std::optional<double> montoEnUsd(std::string_view texto, bool enBs, double bcv) {
  double m = leerMonto(sinMoneda(texto, enBs));
  if (!(m > 0) || !std::isfinite(m)) return std::nullopt;
  if (enBs) m = bsAUsd(m, bcv);  // 0 when the rate is not valid or the dollars not finite
  if (!(m > 0) || !std::isfinite(m)) return std::nullopt;
  return m;
}

double equivalenteBs(double usd, double bcv) {
  return tasaValida(bcv) ? usd * bcv : std::numeric_limits<double>::quiet_NaN();
}

double equivalenteUsd(double bs, double bcv) {
  return tasaValida(bcv) ? bs / bcv : std::numeric_limits<double>::quiet_NaN();
}

const MetodoPago* metodoPago(std::string_view key) {
  for (const auto& m : PAY)
    if (m.key == key) return &m;
  return nullptr;
}

std::string nombreMetodo(std::string_view key) {
  // A part paid from the apartment's credit balance.
  if (key == "favor") return "Saldo a favor";
  const auto* m = metodoPago(key);
  return std::string(m ? m->name : key);
}

const CategoriaGasto* categoriaGasto(std::string_view key) {
  for (const auto& c : CATS_GASTO)
    if (c.key == key) return &c;
  return nullptr;
}

}  // namespace ledger
