#include "domain/import/Importacion.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <unordered_map>
#include <unordered_set>

#include "domain/documents/Cobro.h"
#include "domain/import/Extracto.h"
#include "ledger/Aptos.h"
#include "ledger/Dinero.h"
#include "ledger/SaldoInicial.h"
#include "ledger/Texto.h"

namespace tarvo::importacion {

namespace {

/**
 * The base letter of each Latin-1 letter from U+00C0 to U+00FF without its accent, in lower
 * case; '\0' where the character has no accent to drop (Æ, Ð, Ñ, ×, Ø, Þ, ß, ÷ and their lower
 * case), which is then only put in lower case.
 */
using namespace std::string_view_literals;
constexpr std::string_view kSinAcento =
    "aaaaaa\0ceeeeiiii\0\0ooooo\0\0uuuuy\0\0"
    "aaaaaa\0ceeeeiiii\0\0ooooo\0\0uuuuy\0y"sv;
static_assert(kSinAcento.size() == 0x40);

/** Appends code point `c` to `out` in UTF-8. */
void ponerUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

/**
 * The code point starting at `s[i]` and its length in bytes; a byte that does not start a
 * well-formed sequence is returned alone (as the code point of that byte, length 1), so a
 * damaged cell is still compared byte by byte rather than refused.
 */
std::pair<char32_t, std::size_t> leerUtf8(std::string_view s, std::size_t i) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  const std::size_t n = c >= 0xF5 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 1;
  if (c < 0x80 || n == 1 || i + n > s.size()) return {c, 1};
  char32_t cp = c & (0x7F >> n);
  for (std::size_t k = 1; k < n; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return {c, 1};
    cp = (cp << 6) | (b(i + k) & 0x3F);
  }
  // Overlong three- and four-byte forms and surrogates are not characters.
  if ((n == 3 && (cp < 0x800 || (cp >= 0xD800 && cp < 0xE000))) ||
      (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
    return {c, 1};
  return {cp, n};
}

/** The field a column name stands for, if any. */
std::optional<Campo> campoDeNombre(std::string_view nombre) {
  const std::string n = nombreNormal(nombre);
  if (n.empty()) return std::nullopt;
  const auto empieza = [&](std::initializer_list<std::string_view> v) {
    return std::any_of(v.begin(), v.end(), [&](std::string_view p) { return n.rfind(p, 0) == 0; });
  };
  if (empieza({"deuda", "saldo", "debe", "monto"})) return Campo::deuda;
  if (empieza({"apto", "apartamento", "unidad", "inmueble", "local", "casa", "num", "nro"}))
    return Campo::num;
  if (empieza({"propietari", "dueno", "nombre", "titular", "residente"})) return Campo::prop;
  if (empieza({"telefono", "tel", "celular", "movil", "whatsapp", "contacto"})) return Campo::tel;
  if (empieza({"alicuota", "porcentaje", "pct"}) || nombre.find('%') != std::string_view::npos)
    return Campo::ali;
  return std::nullopt;
}

/** "A", "B", … "Z", "AA", as a spreadsheet names its columns. */
std::string letraColumna(std::size_t i) {
  std::string s;
  for (std::size_t n = i + 1; n > 0; n = (n - 1) / 26)
    s.insert(s.begin(), static_cast<char>('A' + (n - 1) % 26));
  return s;
}

/** An aliquot as typed in a cell: leerNumero after a leading "$" and blanks; "%" after it is
 * allowed. */
std::optional<double> numeroCelda(std::string_view t) {
  t = ledger::recortar(t);
  if (!t.empty() && t.front() == '$') t = ledger::recortar(t.substr(1));
  bool negativo = false;
  if (!t.empty() && t.front() == '-') {
    negativo = true;
    t = ledger::recortar(t.substr(1));
    if (!t.empty() && t.front() == '$') t = ledger::recortar(t.substr(1));
  }
  if (t.empty() || t.front() == '-' || t.front() == '+') return std::nullopt;
  auto n = ledger::leerNumero(t);
  if (!n || !std::isfinite(*n)) return std::nullopt;
  return negativo ? -*n : *n;
}

/** The amount names bolívars as the statement reader knows them. */
bool enBolivares(std::string_view t) {
  return t.find("Bs") != std::string_view::npos || t.find("VES") != std::string_view::npos;
}

}  // namespace

/** Lower case, accents dropped, letters and digits only: "Alícuota (%)" → "alicuota". */
std::string nombreNormal(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c == 0xC3 && i + 1 < s.size()) {
      // The accented letters of Spanish in UTF-8 (Á É Í Ó Ú Ñ Ü and their lower case).
      const auto d = static_cast<unsigned char>(s[i + 1]) | 0x20;
      ++i;
      switch (d) {
        case 0xA1:
          out += 'a';
          break;
        case 0xA9:
          out += 'e';
          break;
        case 0xAD:
          out += 'i';
          break;
        case 0xB3:
          out += 'o';
          break;
        case 0xBA:
        case 0xBC:
          out += 'u';
          break;
        case 0xB1:
          out += 'n';
          break;
        default:
          break;
      }
    } else if (c < 0x80 && std::isalnum(c)) {
      out += static_cast<char>(std::tolower(c));
    }
  }
  return out;
}

std::string claveApto(std::string_view num) {
  const std::string_view t = ledger::recortar(num);
  std::string out;
  out.reserve(t.size());
  for (std::size_t i = 0; i < t.size();) {
    auto [c, n] = leerUtf8(t, i);
    i += n;
    if (n == 1 && c >= 0x80) {
      out += static_cast<char>(c);  // a stray byte, kept as it was
      continue;
    }
    if (c >= 0xFF01 && c <= 0xFF5E) c -= 0xFEE0;  // full-width "１-Ａ" as "1-A"
    if (c == 0x3000) c = ' ';                     // the ideographic space
    if (c >= 0x0300 && c <= 0x036F) {
      // A combining accent typed after its letter: dropped, but for the tilde of "ñ".
      if (c == 0x0303 && !out.empty() && out.back() == 'n') {
        out.pop_back();
        ponerUtf8(out, 0xF1);
      }
      continue;
    }
    if (c >= 'A' && c <= 'Z') {
      c += 'a' - 'A';
    } else if (c >= 0xC0 && c <= 0xFF) {
      if (const char base = kSinAcento[c - 0xC0]; base != '\0') {
        c = static_cast<unsigned char>(base);
      } else if (c <= 0xDE && c != 0xD7) {
        c += 0x20;  // Æ Ð Ñ Ø Þ in lower case
      }
    }
    ponerUtf8(out, c);
  }
  return out;
}

std::optional<double> leerDeuda(std::string_view texto) {
  std::string_view t = ledger::recortar(texto);
  // Bolívars are read by the statement reader, but an opening balance is in dollars.
  if (enBolivares(t)) return std::nullopt;
  std::string sinDolar;
  if (!t.empty() && (t.front() == '-' || t.front() == '+')) {
    sinDolar += t.front();
    t = ledger::recortar(t.substr(1));
  }
  if (!t.empty() && t.front() == '$') t = ledger::recortar(t.substr(1));
  sinDolar += t;
  return leerMontoExtracto(sinDolar);
}

std::string_view nombreCampo(Campo c) {
  switch (c) {
    case Campo::num:
      return "Apartamento";
    case Campo::prop:
      return "Propietario";
    case Campo::tel:
      return "Teléfono";
    case Campo::ali:
      return "Alícuota (%)";
    case Campo::deuda:
      return "Deuda anterior ($)";
  }
  return {};
}

Mapeo adivinarMapeo(const Tabla& t) {
  Mapeo m;
  if (!t.filas.empty()) {
    const auto& primera = t.filas.front();
    for (std::size_t i = 0; i < primera.size(); ++i)
      if (const auto c = campoDeNombre(primera[i]); c && m.de(*c) < 0)
        m.poner(*c, static_cast<int>(i));
  }
  if (m.de(Campo::num) >= 0) {
    m.encabezado = true;
    return m;
  }
  // No names: the template's order.
  m = Mapeo{};
  const auto n = static_cast<int>(std::min<std::size_t>(t.columnas(), N_CAMPOS));
  for (int i = 0; i < n; ++i) m.columna[static_cast<std::size_t>(i)] = i;
  return m;
}

std::vector<std::string> nombresColumnas(const Tabla& t, bool encabezado, std::size_t filaTitulos) {
  std::vector<std::string> out;
  const std::size_t columnas = std::min(t.columnas(), LIMITE_COLUMNAS);
  for (std::size_t i = 0; i < columnas; ++i) {
    const std::string_view nombre = encabezado ? ledger::recortar(t.celda(filaTitulos, i)) : "";
    out.push_back(nombre.empty() ? "Columna " + letraColumna(i)
                                 : letraColumna(i) + " · " + std::string(nombre));
  }
  return out;
}

Vista vistaPrevia(const Tabla& t, const Mapeo& m, const std::vector<ledger::Apto>& aptos,
                  const ledger::Recibos& recibos, const ledger::MovsFavor& favor,
                  std::string_view codigoPais) {
  Vista v;
  if (m.de(Campo::num) < 0) {
    v.error = "Elija la columna que dice el apartamento.";
    return v;
  }
  // An apartment is found by its number as written first, then by its key: "pb-á" finds PB-A,
  // but "PB-a" finds PB-a when the building has both.
  std::unordered_map<std::string, std::size_t> tal;
  std::unordered_map<std::string, std::vector<std::size_t>> porClave;
  for (std::size_t i = 0; i < aptos.size(); ++i) {
    const std::string& num = aptos[i].num.value();
    tal.emplace(ledger::recortar(num), i);
    porClave[claveApto(num)].push_back(i);
  }
  const auto iniciales = ledger::saldosIniciales(recibos, favor);
  std::unordered_map<std::string, std::size_t> vistos;      // a new one's key → 1-based row
  std::unordered_map<std::size_t, std::size_t> vistosApto;  // index in `aptos` → 1-based row
  std::unordered_map<std::size_t, double> aliNueva;  // index in `aptos` → aliquot from the sheet
  double aliNuevos = 0;

  const auto texto = [&](std::size_t fila, Campo c) -> std::string_view {
    const int col = m.de(c);
    return col < 0 ? std::string_view()
                   : ledger::recortar(t.celda(fila, static_cast<std::size_t>(col)));
  };
  for (std::size_t i = m.encabezado ? 1 : 0; i < t.filas.size(); ++i) {
    FilaVista f;
    f.fila = i + 1;
    f.num = texto(i, Campo::num);
    f.prop = texto(i, Campo::prop);
    f.tel = texto(i, Campo::tel);
    const std::string_view aliTexto = texto(i, Campo::ali);
    const std::string_view deudaTexto = texto(i, Campo::deuda);
    if (f.num.empty() && f.prop.empty() && f.tel.empty() && aliTexto.empty() && deudaTexto.empty())
      continue;  // a blank row
    const auto problema = [&f](std::string p, bool bloquea) {
      f.problemas.push_back(std::move(p));
      f.bloquea = f.bloquea || bloquea;
    };

    const std::string k = claveApto(f.num);
    std::optional<std::size_t> hallado;
    if (!f.num.empty()) {
      if (const auto exacto = tal.find(f.num); exacto != tal.end()) {
        hallado = exacto->second;
      } else if (const auto c = porClave.find(k); c != porClave.end()) {
        if (c->second.size() == 1) {
          hallado = c->second.front();
        } else {
          const std::vector<std::size_t>& varios = c->second;
          std::string cuales = aptos[varios.front()].num.value();
          for (std::size_t j = 1; j < varios.size(); ++j)
            cuales += (j + 1 == varios.size() ? " o " : ", ") + aptos[varios[j]].num.value();
          problema("«" + f.num + "» puede ser " + cuales +
                       ": escríbalo como está en la lista de apartamentos.",
                   true);
        }
      }
    }
    // Twice in the sheet: the same apartment of the building, or the same new number.
    if (f.num.empty()) {
      problema("Falta el apartamento.", true);
    } else if (const std::size_t ya = hallado
                                          ? vistosApto.try_emplace(*hallado, f.fila).first->second
                                          : vistos.try_emplace(k, f.fila).first->second;
               ya != f.fila) {
      problema("El apartamento " + f.num + " ya está en la fila " + std::to_string(ya) + ".", true);
    }
    if (!aliTexto.empty()) {
      f.ali = numeroCelda(aliTexto);
      if (!f.ali || *f.ali < 0 || *f.ali > 100) {
        f.ali.reset();
        problema("La alícuota no es un número de 0 a 100.", true);
      }
    }
    if (!deudaTexto.empty()) {
      f.deuda = leerDeuda(deudaTexto);
      if (!f.deuda) {
        problema(enBolivares(deudaTexto) ? "La deuda anterior va en dólares, no en bolívares."
                                         : "La deuda anterior no es un número.",
                 true);
      } else if (!(std::fabs(*f.deuda) < ledger::SALDO_INICIAL_MAXIMO)) {
        f.deuda.reset();
        problema("La deuda anterior es demasiado grande.", true);
      } else {
        f.deuda = ledger::r2(*f.deuda);
      }
    }
    if (!f.tel.empty() && !documentos::telefonoWa(f.tel, codigoPais))
      problema("El recordatorio por WhatsApp no podrá usar este teléfono.", false);

    if (hallado) {
      const ledger::Apto& a = aptos[*hallado];
      f.aptoId = a.id.value();
      if (f.num != a.num.value()) f.aptoNum = a.num.value();
      const auto ini = iniciales.find(f.aptoId);
      const double deudaActual = ini == iniciales.end() ? 0 : ini->second.monto;
      const bool cambiaDeuda = f.deuda && *f.deuda != deudaActual;
      if (cambiaDeuda && ini != iniciales.end() && !ini->second.editable)
        problema("Su saldo anterior ya tiene pagos: no se puede cambiar.", true);
      const bool cambia = (!f.prop.empty() && f.prop != a.prop.value()) ||
                          (!f.tel.empty() && f.tel != a.tel.value()) ||
                          (f.ali && *f.ali != a.ali.value()) || cambiaDeuda;
      f.accion = cambia ? Accion::actualiza : Accion::igual;
      if (f.ali && !f.bloquea) aliNueva[*hallado] = *f.ali;
    } else {
      f.accion = Accion::nuevo;
      if (!f.bloquea) aliNuevos += f.ali.value_or(0);
    }
    if (f.bloquea) {
      ++v.bloqueadas;
    } else if (f.accion == Accion::nuevo) {
      ++v.nuevos;
    } else if (f.accion == Accion::actualiza) {
      ++v.actualizados;
    }
    v.filas.push_back(std::move(f));
  }
  double suma = aliNuevos;
  for (std::size_t i = 0; i < aptos.size(); ++i) {
    const auto n = aliNueva.find(i);
    suma += n != aliNueva.end() ? n->second : aptos[i].ali.value();
  }
  v.sumaAli = ledger::r2(suma);
  v.cuadra = ledger::alicuotasCuadran(v.sumaAli);
  if (v.filas.empty()) v.error = "La hoja no tiene apartamentos.";
  return v;
}

ResultadoImportacion aplicarImportacion(const Vista& v, const std::vector<ledger::Apto>& aptos,
                                        const ledger::Recibos& recibos,
                                        const ledger::MovsFavor& favor, double fechaSaldo,
                                        double T) {
  ResultadoImportacion res{aptos, recibos, favor, false, false, std::nullopt};
  if (!v.importable()) {
    res.error = "Corrija los problemas marcados en la hoja antes de importar.";
    return res;
  }
  std::unordered_map<double, std::size_t> porId;
  std::unordered_set<double> ids;
  for (std::size_t i = 0; i < aptos.size(); ++i) {
    porId.emplace(aptos[i].id.value(), i);
    ids.insert(aptos[i].id.value());
  }
  double id = std::floor(T);
  std::vector<ledger::SaldoInicial> saldos;
  for (const FilaVista& f : v.filas) {
    if (f.bloquea || f.accion == Accion::nada || f.accion == Accion::igual) continue;
    double aptoId = f.aptoId;
    if (f.accion == Accion::nuevo) {
      while (ids.count(id)) ++id;
      ids.insert(id);
      aptoId = id;
      ledger::Apto a;
      a.id = aptoId;
      a.num = f.num;
      a.prop = f.prop;
      a.tel = f.tel;
      a.ali = f.ali.value_or(0);
      res.aptos.push_back(std::move(a));
    } else if (const auto p = porId.find(f.aptoId); p != porId.end()) {
      ledger::Apto& a = res.aptos[p->second];
      if (!f.prop.empty()) a.prop = f.prop;
      if (!f.tel.empty()) a.tel = f.tel;
      if (f.ali) a.ali = *f.ali;
    }
    if (f.deuda) saldos.push_back({aptoId, *f.deuda});
  }
  if (!saldos.empty()) {
    auto s = ledger::fijarSaldosIniciales(recibos, favor, saldos, fechaSaldo, T);
    if (s.error) {
      res = {aptos, recibos, favor, false, false, s.error};
      return res;
    }
    res.recibos = std::move(s.recibos);
    res.favor = std::move(s.favor);
    res.recibosCambiados = s.recibosCambiados;
    res.favorCambiado = s.favorCambiado;
  }
  return res;
}

}  // namespace tarvo::importacion
