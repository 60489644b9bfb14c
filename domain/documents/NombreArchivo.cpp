#include "domain/documents/NombreArchivo.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

namespace tarvo::documentos {
namespace {

constexpr std::string_view PROHIBIDOS = "/\\:*?\"<>|";
constexpr std::string_view EXTENSION = ".pdf";

bool esBlanco(char c) {
  return c == ' ' || c == '\t';
}

/** A byte that continues a UTF-8 character (10xxxxxx). */
bool continua(char c) {
  return (static_cast<std::uint8_t>(c) & 0xC0) == 0x80;
}

void recortarFinal(std::string& s) {
  while (!s.empty() && (s.back() == '.' || esBlanco(s.back()))) s.pop_back();
}

char minuscula(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

/** The device names of Windows: no file may be called so, whatever its extension. */
bool esDispositivo(std::string_view base) {
  // The name before the first dot, without the blanks Windows ignores before it.
  base = base.substr(0, base.find('.'));
  while (!base.empty() && esBlanco(base.back())) base.remove_suffix(1);
  std::string m(base);
  std::transform(m.begin(), m.end(), m.begin(), minuscula);
  if (m == "con" || m == "prn" || m == "aux" || m == "nul") return true;
  return m.size() == 4 && (m.starts_with("com") || m.starts_with("lpt")) && m[3] >= '0' &&
         m[3] <= '9';
}

/**
 * The name as a file system that ignores case sees it: ASCII capitals and the accented capitals
 * of Latin-1 (À..Þ but ×, two bytes C3 80..C3 9E) in lower case.
 */
std::string plegado(std::string_view s) {
  std::string p(s);
  for (std::size_t i = 0; i < p.size(); ++i) {
    p[i] = minuscula(p[i]);
    const auto b = static_cast<std::uint8_t>(p[i]);
    if (i > 0 && static_cast<std::uint8_t>(p[i - 1]) == 0xC3 && b >= 0x80 && b <= 0x9E && b != 0x97)
      p[i] = static_cast<char>(b + 0x20);
  }
  return p;
}

/** `base` + `ext`, with " (2)", " (3)"… before `ext` until it is none of `usados`. */
std::string unico(const std::string& base, std::string_view ext,
                  std::unordered_set<std::string>& usados) {
  std::string nombre = base + std::string(ext);
  for (int i = 2; usados.contains(plegado(nombre)); ++i)
    nombre = base + " (" + std::to_string(i) + ")" + std::string(ext);
  usados.insert(plegado(nombre));
  return nombre;
}

}  // namespace

std::string nombreSeguro(std::string_view nombre) {
  std::string s;
  s.reserve(nombre.size());
  for (std::size_t i = 0; i < nombre.size(); ++i) {
    const char c = nombre[i];
    const auto b = static_cast<std::uint8_t>(c);
    if (b < 0x20 || b == 0x7F) {
      s += ' ';
    } else if (PROHIBIDOS.find(c) != std::string_view::npos) {
      s += '-';
    } else if (b == 0xC2 && i + 1 < nombre.size() &&
               static_cast<std::uint8_t>(nombre[i + 1]) >= 0x80 &&
               static_cast<std::uint8_t>(nombre[i + 1]) <= 0x9F) {
      s += ' ';  // a control character of Latin-1 (U+0080..U+009F)
      ++i;
    } else {
      s += c;
    }
  }
  const auto primero = std::find_if_not(s.begin(), s.end(), esBlanco);
  s.erase(s.begin(), primero);
  recortarFinal(s);
  if (s.size() > LARGO_MAX_NOMBRE) {
    std::size_t corte = LARGO_MAX_NOMBRE;
    while (corte > 0 && continua(s[corte])) --corte;  // never half a character
    s.resize(corte);
    recortarFinal(s);
  }
  if (esDispositivo(s)) s.insert(std::min(s.find('.'), s.size()), 1, '_');
  if (s.empty()) s += '_';
  return s;
}

bool mismoArchivo(std::string_view a, std::string_view b) {
  return plegado(a) == plegado(b);
}

PlanRecibos planRecibos(std::string_view edificio, std::string_view mes,
                        const std::vector<std::string>& nums) {
  PlanRecibos plan;
  const std::string mes_(mes);
  plan.carpeta = nombreSeguro(std::string(edificio) + " - " + mes_);
  std::unordered_set<std::string> usados;
  usados.reserve(nums.size() + 1);
  // The file with all of them first: no apartment takes its name.
  plan.todos = unico(nombreSeguro("Recibos " + mes_), EXTENSION, usados);
  plan.recibos.reserve(nums.size());
  for (const std::string& num : nums)
    plan.recibos.push_back(unico(nombreSeguro("Recibo " + mes_ + " " + num), EXTENSION, usados));
  return plan;
}

}  // namespace tarvo::documentos
