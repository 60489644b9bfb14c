#include "domain/import/Extracto.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <string>

#include "ledger/Dinero.h"
#include "ledger/Fechas.h"
#include "ledger/Texto.h"

namespace tarvo::importacion {

namespace {

constexpr double kMaximo = 1e12;

bool digito(char c) {
  return c >= '0' && c <= '9';
}

/** Drops `prefijo` (ASCII, any case) from the start of `t`, with the blanks after it. */
bool quitarInicio(std::string_view& t, std::string_view prefijo) {
  if (t.size() < prefijo.size()) return false;
  for (std::size_t i = 0; i < prefijo.size(); ++i)
    if ((t[i] | 0x20) != (prefijo[i] | 0x20)) return false;
  t = ledger::recortar(t.substr(prefijo.size()));
  return true;
}

bool quitarFinal(std::string_view& t, std::string_view sufijo) {
  if (t.size() < sufijo.size()) return false;
  const std::size_t d = t.size() - sufijo.size();
  for (std::size_t i = 0; i < sufijo.size(); ++i)
    if ((t[d + i] | 0x20) != (sufijo[i] | 0x20)) return false;
  t = ledger::recortar(t.substr(0, d));
  return true;
}

}  // namespace

namespace {

/** The first and last day a spreadsheet's day number is taken for (1/1/2000 to 31/12/2099),
 * counted from 30/12/1899. */
constexpr long kPrimerDiaHoja = 36526;
constexpr long kUltimoDiaHoja = 73050;
/** 1/1/1904 counted from 30/12/1899: where a workbook with dates from 1904 starts its days. */
constexpr long kDias1904 = 1462;

/** A day as a spreadsheet stores a date cell: days since 30/12/1899 (or 1/1/1904), a fraction
 * for the time. */
std::optional<double> diaDeHoja(std::string_view t, bool fecha1904) {
  const std::size_t punto = t.find('.');
  const std::string_view entero = t.substr(0, punto);
  if (entero.size() != 5 || !std::all_of(entero.begin(), entero.end(), digito)) return std::nullopt;
  if (punto != std::string_view::npos) {
    const std::string_view fraccion = t.substr(punto + 1);
    if (fraccion.empty() || !std::all_of(fraccion.begin(), fraccion.end(), digito))
      return std::nullopt;
  }
  const long n = std::stol(std::string(entero)) + (fecha1904 ? kDias1904 : 0);
  if (n < kPrimerDiaHoja || n > kUltimoDiaHoja) return std::nullopt;
  return ledger::desdeLocal(1899, 12, 30 + static_cast<int>(n));
}

/** Day, month and four-digit year of a date in one of the written forms; nothing otherwise. */
std::optional<std::array<std::string, 3>> partesFecha(std::string_view texto) {
  std::string_view t = ledger::recortar(texto);
  if (const auto espacio = t.find_first_of(" T"); espacio != std::string_view::npos)
    t = t.substr(0, espacio);  // a time after the day
  // Three groups of digits between one kind of separator.
  std::string partes[3];
  int k = 0;
  char sep = 0;
  for (const char c : t) {
    if (digito(c)) {
      if (partes[k].size() >= 4) return std::nullopt;
      partes[k] += c;
    } else if ((c == '/' || c == '-' || c == '.') && (sep == 0 || c == sep) && k < 2) {
      sep = c;
      ++k;
    } else {
      return std::nullopt;
    }
  }
  if (k != 2 || partes[0].empty() || partes[1].empty() || partes[2].empty()) return std::nullopt;
  std::string dia = partes[0], mes = partes[1], anio = partes[2];
  if (partes[0].size() == 4) {  // year first: 2026-02-05
    if (partes[2].size() > 2) return std::nullopt;
    anio = partes[0];
    dia = partes[2];
  } else if (anio.size() == 2) {
    anio = "20" + anio;
  }
  if (anio.size() != 4 || dia.size() > 2 || mes.size() > 2 || anio < "1900") return std::nullopt;
  return std::array<std::string, 3>{dia, mes, anio};
}

}  // namespace

std::optional<double> leerFechaExtracto(std::string_view texto, bool fecha1904) {
  if (const auto dia = diaDeHoja(ledger::recortar(texto), fecha1904)) return dia;
  const auto p = partesFecha(texto);
  if (!p) return std::nullopt;
  return ledger::leerFechaCorta((*p)[0] + "/" + (*p)[1] + "/" + (*p)[2]);
}

std::optional<double> leerMontoExtracto(std::string_view texto) {
  std::string_view t = ledger::recortar(texto);
  bool negativo = false;
  if (t.size() >= 2 && t.front() == '(' && t.back() == ')') {
    negativo = true;
    t = ledger::recortar(t.substr(1, t.size() - 2));
  }
  for (const std::string_view moneda : {"Bs.", "Bs", "VES"}) {
    if (quitarInicio(t, moneda)) break;
    if (quitarFinal(t, moneda)) break;
  }
  if (!t.empty() && (t.front() == '-' || t.front() == '+')) {
    negativo = negativo || t.front() == '-';
    t = ledger::recortar(t.substr(1));
  } else if (!t.empty() && (t.back() == '-' || t.back() == '+')) {
    negativo = negativo || t.back() == '-';
    t = ledger::recortar(t.substr(0, t.size() - 1));
  }
  bool conDigito = false;
  for (const char c : t) {
    if (digito(c)) {
      conDigito = true;
    } else if (c != '.' && c != ',') {
      return std::nullopt;
    }
  }
  if (!conDigito) return std::nullopt;
  const double v = ledger::leerMonto(t);
  if (!std::isfinite(v) || !(v < kMaximo)) return std::nullopt;
  return negativo ? -v : v;
}

std::optional<std::string> bancoNombrado(std::string_view texto) {
  const std::string n = nombreNormal(texto);
  // The words each bank is known by: the longer names before the words inside them ("banco
  // del tesoro"), the short forms last.
  static constexpr std::pair<std::string_view, std::string_view> kNombres[] = {
      {"bancodevenezuela", "Banco de Venezuela"},
      {"venezolanodecredito", "Venezolano de Crédito"},
      {"bancodeltesoro", "Banco del Tesoro"},
      {"nacionaldecredito", "BNC"},
      {"banesco", "Banesco"},
      {"mercantil", "Mercantil"},
      {"provincial", "Provincial"},
      {"bancamiga", "Bancamiga"},
      {"banplus", "Banplus"},
      {"bancaribe", "Bancaribe"},
      {"bicentenario", "Bicentenario"},
      {"bancoexterior", "Exterior"},
      {"bnc", "BNC"},
      {"bdv", "Banco de Venezuela"},
  };
  for (const auto& [clave, nombre] : kNombres)
    if (n.find(clave) != std::string::npos) return std::string(nombre);
  return std::nullopt;
}

namespace {

/** The field a statement's column title stands for, if any. */
std::optional<CampoExtracto> campoExtracto(std::string_view titulo) {
  const std::string n = nombreNormal(titulo);
  if (n.empty()) return std::nullopt;
  const auto empieza = [&](std::initializer_list<std::string_view> v) {
    return std::any_of(v.begin(), v.end(), [&](std::string_view p) { return n.rfind(p, 0) == 0; });
  };
  // "Fecha valor", "Fec. Operación", and "F. Operación" / "F. Valor" as BBVA writes them.
  if (empieza({"fec", "foperacion", "fvalor", "fcontable", "fmovimiento", "ftransaccion"}))
    return CampoExtracto::fecha;
  if (empieza({"referencia", "ref", "nro", "numero", "documento", "comprobante", "serial"}))
    return CampoExtracto::ref;
  if (empieza({"descripcion", "concepto", "detalle", "observacion", "transaccion", "movimiento"}))
    return CampoExtracto::desc;
  if (empieza({"credito", "abono", "haber", "ingreso", "deposito"})) return CampoExtracto::credito;
  if (empieza({"debito", "cargo", "debe", "egreso", "retiro"})) return CampoExtracto::debito;
  if (empieza({"monto", "importe"})) return CampoExtracto::monto;
  // "Nº Documento", "Num. de referencia".
  for (const std::string_view p : {"referencia", "documento", "comprobante"})
    if (n.find(p) != std::string::npos) return CampoExtracto::ref;
  return std::nullopt;
}

/** "Tipo", "Tipo de movimiento", "D/C", "C/D": the column that says credit or debit. */
bool tituloTipo(std::string_view titulo) {
  const std::string n = nombreNormal(titulo);
  return n.rfind("tipo", 0) == 0 || n == "dc" || n == "cd" || n == "naturaleza";
}

/** What a type cell says: +1 a credit, −1 a debit, 0 neither. */
int tipoMovimiento(std::string_view celda) {
  const std::string_view t = ledger::recortar(celda);
  if (t == "+") return 1;
  if (t == "-") return -1;
  const std::string n = nombreNormal(t);
  for (const std::string_view c :
       {"c", "cr", "nc", "cred", "credito", "abono", "haber", "deposito"})
    if (n == c) return 1;
  for (const std::string_view d : {"d", "db", "nd", "deb", "debito", "cargo", "debe", "retiro"})
    if (n == d) return -1;
  return 0;
}

/** Rows looked at for the column titles. */
constexpr std::size_t kFilasEncabezado = 30;

}  // namespace

MapeoExtracto adivinarMapeoExtracto(const Tabla& t) {
  for (std::size_t f = 0; f < t.filas.size() && f < kFilasEncabezado; ++f) {
    MapeoExtracto m;
    const auto& fila = t.filas[f];
    for (std::size_t i = 0; i < fila.size(); ++i) {
      if (const auto c = campoExtracto(fila[i]); c && m.de(*c) < 0)
        m.poner(*c, static_cast<int>(i));
      else if (!c && m.tipo < 0 && tituloTipo(fila[i]))
        m.tipo = static_cast<int>(i);
      else if (!c && m.banco < 0 && nombreNormal(fila[i]).rfind("banco", 0) == 0)
        m.banco = static_cast<int>(i);
    }
    if (m.de(CampoExtracto::fecha) >= 0 &&
        (m.de(CampoExtracto::monto) >= 0 || m.de(CampoExtracto::credito) >= 0)) {
      if (m.de(CampoExtracto::monto) < 0) m.tipo = -1;  // credits have their own column
      m.primeraFila = f + 1;
      return m;
    }
  }
  return {};
}

std::string nombrarFilas(const std::vector<std::size_t>& filas) {
  constexpr std::size_t kNombradas = 5;
  if (filas.size() == 1) return "Fila " + std::to_string(filas[0]);
  std::string out = "Filas";
  const std::size_t nombradas = std::min(filas.size(), kNombradas);
  for (std::size_t i = 0; i < nombradas; ++i) {
    const bool ultima = i + 1 == nombradas && filas.size() <= kNombradas;
    out += (i == 0 ? " " : ultima ? " y " : ", ") + std::to_string(filas[i]);
  }
  if (const std::size_t resto = filas.size() - nombradas; resto > 0)
    out += " y " + std::to_string(resto) + (resto == 1 ? " fila más" : " filas más");
  return out;
}

Extracto leerExtracto(const Tabla& t, const MapeoExtracto& m) {
  Extracto e;
  // Rows left out are named one by one up to ten, then counted: a file of nothing but bad rows
  // would be thousands of lines on the screen.
  constexpr std::size_t kOmitidasNombradas = 10;
  std::size_t omitidasDeMas = 0;
  const auto omitir = [&](std::string texto) {
    if (e.omitidas.size() < kOmitidasNombradas)
      e.omitidas.push_back(std::move(texto));
    else
      ++omitidasDeMas;
  };
  const int colFecha = m.de(CampoExtracto::fecha);
  const int colMonto = m.de(CampoExtracto::monto);
  const int colCredito = m.de(CampoExtracto::credito);
  const int colDebito = m.de(CampoExtracto::debito);
  if (colFecha < 0 || (colMonto < 0 && colCredito < 0)) {
    e.error = "Elija las columnas de la fecha y del monto.";
    return e;
  }
  const auto celda = [&](std::size_t fila, int col) -> std::string_view {
    return col < 0 ? std::string_view()
                   : ledger::recortar(t.celda(fila, static_cast<std::size_t>(col)));
  };
  // The bank's heading above the movements names it.
  for (std::size_t f = 0; f < m.primeraFila && f < t.filas.size() && e.banco.empty(); ++f)
    for (const std::string& c : t.filas[f])
      if (const auto b = bancoNombrado(c)) {
        e.banco = *b;
        break;
      }
  for (std::size_t f = m.primeraFila; f < t.filas.size(); ++f) {
    const std::string_view fechaTexto = celda(f, colFecha);
    const std::string_view montoTexto = celda(f, colMonto >= 0 ? colMonto : colCredito);
    const std::string_view debitoTexto = colMonto >= 0 ? std::string_view() : celda(f, colDebito);
    // Without a date it is the bank's own line ("Saldo final", "Totales"), not a movement.
    if (std::none_of(fechaTexto.begin(), fechaTexto.end(), digito) ||
        (montoTexto.empty() && debitoTexto.empty()))
      continue;
    const std::string linea = "Fila " + std::to_string(f + 1) + ": ";
    const auto fecha = leerFechaExtracto(fechaTexto, t.fecha1904);
    if (!fecha) {
      omitir(linea + "la fecha «" + std::string(fechaTexto) +
             (partesFecha(fechaTexto) ? "» no existe." : "» no se puede leer."));
      continue;
    }
    if (montoTexto.empty()) continue;  // a debit in its own column
    const auto monto = leerMontoExtracto(montoTexto);
    if (!monto) {
      omitir(linea + "el monto «" + std::string(montoTexto) + "» no se puede leer.");
      continue;
    }
    if (colMonto >= 0 && m.tipo >= 0) {
      const std::string_view tipoTexto = celda(f, m.tipo);
      const int tipo = tipoMovimiento(tipoTexto);
      if (tipo == 0) {
        omitir(linea + "el tipo «" + std::string(tipoTexto) +
               "» no dice si es un crédito o un débito.");
        continue;
      }
      if (tipo < 0) continue;  // a debit written without its sign
    }
    if (!(*monto > 0)) continue;  // only credits
    const std::string_view banco = celda(f, m.banco);
    e.creditos.push_back(
        {*fecha, std::string(celda(f, m.de(CampoExtracto::ref))),
         std::string(celda(f, m.de(CampoExtracto::desc))), *monto, f + 1,
         banco.empty() ? e.banco : bancoNombrado(banco).value_or(std::string(banco))});
    e.lineaCredito.push_back(f + 1);
  }
  if (omitidasDeMas == 1)
    e.omitidas.push_back("Y 1 fila más que no se pudo leer.");
  else if (omitidasDeMas > 1)
    e.omitidas.push_back("Y " + std::to_string(omitidasDeMas) +
                         " filas más que no se pudieron leer.");
  return e;
}

}  // namespace tarvo::importacion
