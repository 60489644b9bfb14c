#include "domain/import/Csv.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace tarvo::importacion {

namespace {

constexpr std::string_view BOM = "\xEF\xBB\xBF";
constexpr const char* DEMASIADO_GRANDE =
    "El archivo es demasiado grande (más de 20 MB): no parece una lista de apartamentos ni un "
    "extracto bancario.";
constexpr const char* NO_ES_TEXTO =
    "El archivo no es una hoja de cálculo ni un CSV que se pueda leer.";
constexpr const char* MUCHAS_FILAS =
    "El archivo tiene más de 20.000 filas: no parece una lista de apartamentos ni un extracto "
    "bancario.";

/**
 * The separator of the rows. A bank's heading above the titles often has none ("Banesco Banco
 * Universal") or a stray comma ("…, C.A."), so the first lines vote: for each candidate, the
 * count per line (outside quotes) that most lines holding it share; the candidate shared by
 * most lines wins, then the one with more per line, then ';' before ',' before tab (a tie goes
 * to ';', as a Spanish-language spreadsheet writes).
 */
char separador(std::string_view texto) {
  constexpr std::size_t kLineas = 20;
  constexpr std::array<char, 3> candidatos{';', ',', '\t'};
  std::array<std::vector<std::size_t>, 3> cuentas;  // per candidate, its count in each line
  std::array<std::size_t, 3> enLinea{};
  const auto cerrarLinea = [&] {
    for (std::size_t k = 0; k < candidatos.size(); ++k) {
      if (enLinea[k] > 0) cuentas[k].push_back(enLinea[k]);
      enLinea[k] = 0;
    }
  };
  bool comillas = false;
  std::size_t lineas = 0;
  for (std::size_t i = 0; i < texto.size() && lineas < kLineas; ++i) {
    const char c = texto[i];
    if (c == '"') comillas = !comillas;
    if (comillas) continue;
    if (c == '\n' || c == '\r') {
      if (c == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') ++i;
      cerrarLinea();
      ++lineas;
      continue;
    }
    for (std::size_t k = 0; k < candidatos.size(); ++k)
      if (c == candidatos[k]) ++enLinea[k];
  }
  cerrarLinea();
  char elegido = candidatos[0];
  std::pair<std::size_t, std::size_t> mejor{0, 0};  // (lines that share it, count per line)
  for (std::size_t k = 0; k < candidatos.size(); ++k) {
    for (const std::size_t n : cuentas[k]) {
      const auto voto = std::make_pair(
          static_cast<std::size_t>(std::count(cuentas[k].begin(), cuentas[k].end(), n)), n);
      if (voto > mejor) {
        mejor = voto;
        elegido = candidatos[k];
      }
    }
  }
  return elegido;
}

/** Why a file a bank or a spreadsheet program wrote in another format cannot be read, and what
 * to do instead; nothing for anything else. */
const char* otroFormato(std::string_view b) {
  if (b.substr(0, BOM.size()) == BOM) b.remove_prefix(BOM.size());
  if (b.substr(0, 5) == "%PDF-")
    return "El archivo es un PDF y no se puede leer como hoja de cálculo. Descárguelo del banco "
           "como Excel o texto (CSV, TXT), o guárdelo así desde su programa.";
  if (b.substr(0, 8) == "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")
    return "El archivo es de un Excel antiguo (.xls). Ábralo en su programa de hojas de cálculo "
           "y guárdelo como libro de Excel (.xlsx) o CSV.";
  // Many banks' "Excel" downloads are a web page with a table in it.
  const std::size_t inicio = b.find_first_not_of(" \t\r\n");
  if (inicio != std::string_view::npos && b[inicio] == '<') {
    std::string cabeza;
    for (const char c : b.substr(inicio, 200))
      cabeza += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    for (const std::string_view marca : {"<html", "<!doctype html", "<table", "<?xml"})
      if (cabeza.rfind(marca, 0) == 0)
        return "El archivo es una página web o un XML con otro nombre, no una hoja de cálculo. "
               "Ábralo en su programa de hojas de cálculo y guárdelo como libro de Excel (.xlsx) "
               "o CSV.";
  }
  return nullptr;
}

}  // namespace

const std::string& Tabla::celda(std::size_t fila, std::size_t col) const {
  static const std::string vacia;
  if (fila >= filas.size() || col >= filas[fila].size()) return vacia;
  return filas[fila][col];
}

std::size_t Tabla::columnas() const {
  std::size_t n = 0;
  for (const auto& f : filas) n = std::max(n, f.size());
  return n;
}

bool esUtf8(std::string_view b) {
  std::size_t i = 0;
  while (i < b.size()) {
    const auto c = static_cast<unsigned char>(b[i]);
    std::size_t n = 0;
    std::uint32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      n = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      n = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      n = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    for (std::size_t k = 1; k <= n; ++k) {
      if (i + k >= b.size()) return false;
      const auto s = static_cast<unsigned char>(b[i + k]);
      if ((s & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (s & 0x3F);
    }
    // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
    if ((n == 1 && cp < 0x80) || (n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000) ||
        (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
      return false;
    i += n + 1;
  }
  return true;
}

namespace {

/** What Windows-1252 puts where Latin-1 has its control codes (0x80 to 0x9F); the five codes it
 * leaves unassigned stay as they are in Latin-1. */
constexpr std::array<char16_t, 32> kWindows1252 = {
    u'€', u'\x81', u'‚',    u'ƒ', u'„',    u'…',    u'†', u'‡',    u'ˆ', u'‰', u'Š',
    u'‹', u'Œ',    u'\x8D', u'Ž', u'\x8F', u'\x90', u'‘', u'’',    u'“', u'”', u'•',
    u'–', u'—',    u'˜',    u'™', u'š',    u'›',    u'œ', u'\x9D', u'ž', u'Ÿ'};

}  // namespace

std::string windows1252AUtf8(std::string_view b) {
  std::string out;
  out.reserve(b.size() + b.size() / 8);
  for (const char ch : b) {
    const auto c = static_cast<unsigned char>(ch);
    const char16_t cp = c >= 0x80 && c < 0xA0 ? kWindows1252[c - 0x80] : c;
    if (cp < 0x80) {
      out += ch;
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

std::optional<std::string> utf16AUtf8(std::string_view b, bool littleEndian) {
  if (b.size() % 2 != 0) return std::nullopt;
  const auto unidad = [&](std::size_t i) {
    const auto a = static_cast<unsigned char>(b[i]);
    const auto z = static_cast<unsigned char>(b[i + 1]);
    return static_cast<std::uint32_t>(littleEndian ? a | (z << 8) : (a << 8) | z);
  };
  std::string out;
  out.reserve(b.size() / 2 + b.size() / 8);
  for (std::size_t i = 0; i < b.size(); i += 2) {
    std::uint32_t cp = unidad(i);
    if (cp >= 0xDC00 && cp <= 0xDFFF) return std::nullopt;  // a second half alone
    if (cp >= 0xD800 && cp <= 0xDBFF) {
      if (i + 3 >= b.size()) return std::nullopt;
      const std::uint32_t baja = unidad(i + 2);
      if (baja < 0xDC00 || baja > 0xDFFF) return std::nullopt;
      cp = 0x10000 + ((cp - 0xD800) << 10) + (baja - 0xDC00);
      i += 2;
    }
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

Lectura leerCsv(std::string_view bytes) {
  Lectura l;
  if (bytes.size() > LIMITE_BYTES) {
    l.error = DEMASIADO_GRANDE;
    return l;
  }
  if (const auto otro = otroFormato(bytes)) {
    l.error = otro;
    return l;
  }
  // "Unicode text" as a spreadsheet program saves it: UTF-16 with its mark.
  std::string desdeUtf16;
  const std::string_view marca = bytes.substr(0, 2);
  if (marca == "\xFF\xFE" || marca == "\xFE\xFF") {
    auto texto = utf16AUtf8(bytes.substr(2), marca == "\xFF\xFE");
    if (!texto) {
      l.error = NO_ES_TEXTO;
      return l;
    }
    desdeUtf16 = std::move(*texto);
    bytes = desdeUtf16;
  }
  if (bytes.find('\0') != std::string_view::npos) {
    l.error = NO_ES_TEXTO;
    return l;
  }
  if (bytes.substr(0, BOM.size()) == BOM) bytes.remove_prefix(BOM.size());
  std::string convertido;
  if (!esUtf8(bytes)) {
    convertido = windows1252AUtf8(bytes);
    bytes = convertido;
  }
  const char sep = separador(bytes);

  std::vector<std::string> fila;
  std::string celda;
  bool comillas = false;
  bool citada = false;          // the cell opened with a quote
  std::size_t filaComilla = 0;  // the 1-based row where the open quote is
  bool columnasDeMas = false;
  const auto cerrarCelda = [&] {
    // Cells past the last column are read through and left out: a line of separators alone
    // would otherwise be millions of columns.
    if (fila.size() < LIMITE_COLUMNAS)
      fila.push_back(std::move(celda));
    else
      columnasDeMas = true;
    celda.clear();
    citada = false;
  };
  const auto cerrarFila = [&] {
    cerrarCelda();
    // A blank line stays as an empty row: rows keep the numbers the spreadsheet gives them.
    if (fila.size() == 1 && fila[0].empty()) fila.clear();
    l.tabla.filas.push_back(std::move(fila));
    fila.clear();
    return l.tabla.filas.size() <= LIMITE_FILAS;
  };
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (comillas) {
      if (c == '"') {
        if (i + 1 < bytes.size() && bytes[i + 1] == '"') {
          celda += '"';
          ++i;
        } else {
          comillas = false;
        }
      } else {
        celda += c;
      }
    } else if (c == '"' && celda.empty() && !citada) {
      comillas = true;
      citada = true;
      filaComilla = l.tabla.filas.size() + 1;
    } else if (c == sep) {
      cerrarCelda();
    } else if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      if (!cerrarFila()) break;
    } else {
      celda += c;
    }
  }
  if (!celda.empty() || !fila.empty() || citada) cerrarFila();
  while (!l.tabla.filas.empty() && l.tabla.filas.back().empty()) l.tabla.filas.pop_back();
  if (l.tabla.filas.size() > LIMITE_FILAS) {
    l.tabla = {};
    l.error = MUCHAS_FILAS;
  } else if (comillas) {
    // Whatever follows would be one cell: rows would vanish without a word.
    l.tabla = {};
    l.error = "La fila " + std::to_string(filaComilla) +
              " abre comillas que no se cierran: el archivo está dañado o incompleto.";
  } else if (l.tabla.filas.empty()) {
    l.error = "El archivo está vacío.";
  } else if (columnasDeMas) {
    l.tabla.avisos.push_back(COLUMNAS_DE_MAS);
  }
  return l;
}

}  // namespace tarvo::importacion
