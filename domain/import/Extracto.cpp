#include "domain/import/Extracto.h"

#include <cmath>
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

std::optional<double> leerFechaExtracto(std::string_view texto) {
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
  return ledger::leerFechaCorta(dia + "/" + mes + "/" + anio);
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

}  // namespace tarvo::importacion
