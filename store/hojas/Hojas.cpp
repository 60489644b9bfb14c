#include "store/hojas/Hojas.h"

#include <xlsxwriter.h>
#include <zip.h>

#include <QFile>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstdint>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "domain/import/Csv.h"
#include "store/hojas/internal/Libro.h"

namespace tarvo::hojas {

using importacion::Lectura;
using importacion::LIMITE_BYTES;
using importacion::LIMITE_COLUMNAS;
using importacion::LIMITE_FILAS;

namespace {

constexpr const char* NO_ES_HOJA =
    "El archivo no es una hoja de cálculo ni un CSV que se pueda leer.";
constexpr const char* DANADO =
    "El archivo de Excel está dañado: no se pudo leer la hoja. Ábralo y guárdelo de nuevo.";
constexpr const char* DEMASIADO_GRANDE =
    "El archivo es demasiado grande (más de 20 MB): no parece una lista de apartamentos ni un "
    "extracto bancario.";
constexpr const char* MUCHAS_FILAS =
    "La hoja tiene más de 20.000 filas: no parece una lista de apartamentos ni un extracto "
    "bancario.";
constexpr const char* MUCHO_TEXTO =
    "La hoja repite tanto texto que ocuparía más de 60 MB al leerla: no parece una lista de "
    "apartamentos ni un extracto bancario.";
constexpr const char* PROFUNDO =
    "El archivo de Excel está dañado: una celda tiene elementos anidados a más de 64 niveles. "
    "Ábralo y guárdelo de nuevo.";
/** No part of a workbook of apartments comes near this once unpacked. */
constexpr zip_uint64_t LIMITE_PARTE = 64u << 20;
/**
 * The most a sheet may take once read: its cells' text, each cell and row counted with what it
 * costs to keep. A shared string is one text however many cells show it, so a small file can
 * ask for gigabytes; three times the largest file read is far above any list of apartments or
 * bank statement.
 */
constexpr std::size_t LIMITE_TEXTO = 3 * LIMITE_BYTES;
/** Elements inside one cell or shared string: spreadsheet programs write three or four. */
constexpr int PROFUNDIDAD_MAXIMA = 64;
/** How many cells a message names before it says "and more". */
constexpr std::size_t AVISOS_MAXIMOS = 5;

struct Zip {
  zip_t* z = nullptr;
  ~Zip() {
    if (z) zip_discard(z);
  }
};

/** A part of the archive, whole; nothing when it is missing, damaged or too large. */
std::optional<QByteArray> parte(zip_t* z, const std::string& nombre, bool& danado) {
  const zip_int64_t i = zip_name_locate(z, nombre.c_str(), 0);
  if (i < 0) return std::nullopt;
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
      st.size > LIMITE_PARTE) {
    danado = true;
    return std::nullopt;
  }
  zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
  if (!f) {
    danado = true;
    return std::nullopt;
  }
  QByteArray out;
  out.resize(static_cast<qsizetype>(st.size));
  // The stated size is read and no more: a part that unpacks larger is damaged.
  const zip_int64_t n = zip_fread(f, out.data(), st.size);
  char mas = 0;
  const zip_int64_t resto = zip_fread(f, &mas, 1);
  zip_fclose(f);
  if (n < 0 || static_cast<zip_uint64_t>(n) != st.size || resto != 0) {
    danado = true;
    return std::nullopt;
  }
  return out;
}

/** The value of the attribute of that local name, whatever its prefix. */
QString atributo(const QXmlStreamReader& x, QLatin1StringView nombre) {
  for (const auto& a : x.attributes())
    if (a.name() == nombre) return a.value().toString();
  return {};
}

/** The text of every <t> inside the current element, phonetic runs (<rPh>) left out; read
 * level by level, so a text nested without end costs no stack. Nothing when elements nest more
 * than PROFUNDIDAD_MAXIMA levels below the current one. */
std::optional<QString> textoDe(QXmlStreamReader& x) {
  QString out;
  int nivel = 1;    // elements open, the current one included
  int enTexto = 0;  // the level of the <t> being read, 0 outside one
  while (nivel > 0 && !x.atEnd()) {
    const auto token = x.readNext();
    if (token == QXmlStreamReader::StartElement) {
      if (++nivel > PROFUNDIDAD_MAXIMA) return std::nullopt;
      if (enTexto > 0) continue;
      if (x.name() == QLatin1StringView("rPh")) {
        x.skipCurrentElement();
        --nivel;
      } else if (x.name() == QLatin1StringView("t")) {
        enTexto = nivel;
      }
    } else if (token == QXmlStreamReader::EndElement) {
      if (nivel == enTexto) enTexto = 0;
      --nivel;
    } else if (enTexto > 0 && (token == QXmlStreamReader::Characters ||
                               token == QXmlStreamReader::EntityReference)) {
      out += x.text();
    }
  }
  return out;
}

/** What the workbook part says of the whole book: its first sheet's path, its dates' origin. */
struct Libro {
  std::string hoja = "xl/worksheets/sheet1.xml";
  bool fecha1904 = false;
};

/** The workbook's first sheet, from its list of sheets and their relations, and whether its
 * dates count from 1904 (workbookPr date1904, as old Mac Excel writes). */
Libro libroDe(zip_t* z, bool& danado) {
  Libro out;
  const auto libro = parte(z, "xl/workbook.xml", danado);
  const auto rels = parte(z, "xl/_rels/workbook.xml.rels", danado);
  if (!libro) return out;
  QString id;
  for (QXmlStreamReader x(*libro); !x.atEnd() && id.isEmpty();) {
    if (x.readNext() != QXmlStreamReader::StartElement) continue;
    if (x.name() == QLatin1StringView("workbookPr")) {
      const QString v = atributo(x, QLatin1StringView("date1904"));
      out.fecha1904 = v == QLatin1StringView("1") || v == QLatin1StringView("true");
    } else if (x.name() == QLatin1StringView("sheet")) {
      id = atributo(x, QLatin1StringView("id"));
    }
  }
  if (!rels) return out;
  for (QXmlStreamReader x(*rels); !x.atEnd();) {
    if (x.readNext() != QXmlStreamReader::StartElement ||
        x.name() != QLatin1StringView("Relationship") || atributo(x, QLatin1StringView("Id")) != id)
      continue;
    QString destino = atributo(x, QLatin1StringView("Target"));
    out.hoja = destino.startsWith(QLatin1Char('/')) ? destino.mid(1).toStdString()
                                                    : "xl/" + destino.toStdString();
    break;
  }
  return out;
}

/** The shared strings, in order; `hondo` when one nests past PROFUNDIDAD_MAXIMA. */
std::vector<std::string> compartidas(zip_t* z, bool& danado, bool& hondo) {
  std::vector<std::string> out;
  const auto bytes = parte(z, "xl/sharedStrings.xml", danado);
  if (!bytes) return out;
  QXmlStreamReader x(*bytes);
  while (!x.atEnd()) {
    if (x.readNext() != QXmlStreamReader::StartElement || x.name() != QLatin1StringView("si"))
      continue;
    const auto texto = textoDe(x);
    if (!texto) {
      hondo = true;
      return {};
    }
    out.push_back(texto->toStdString());
  }
  if (x.hasError()) danado = true;
  return out;
}

/** "B12" → column 1 and row 12 (1-based); nothing for a reference that is not one. */
std::optional<std::pair<std::size_t, std::size_t>> referencia(const QString& r) {
  std::size_t col = 0;
  std::size_t fila = 0;
  int i = 0;
  for (; i < r.size() && r[i].isLetter(); ++i) {
    const char16_t c = r[i].toUpper().unicode();
    if (c < u'A' || c > u'Z' || col > 100000) return std::nullopt;
    col = col * 26 + (c - u'A' + 1);
  }
  if (i == 0 || i == r.size()) return std::nullopt;
  for (; i < r.size(); ++i) {
    if (!r[i].isDigit() || fila > 100000000) return std::nullopt;
    fila = fila * 10 + static_cast<std::size_t>(r[i].digitValue());
  }
  if (fila == 0) return std::nullopt;
  return std::make_pair(col - 1, fila);
}

/** Cells a message names: the first few, and how many in all. */
struct Nombres {
  std::vector<std::string> primeros;
  std::size_t total = 0;

  void agregar(const QString& n) {
    if (primeros.size() < AVISOS_MAXIMOS) primeros.push_back(n.toStdString());
    ++total;
  }
  /** "A2, B7, C9 y 4 más" */
  [[nodiscard]] std::string texto() const {
    std::string out;
    for (std::size_t i = 0; i < primeros.size(); ++i) out += (i == 0 ? "" : ", ") + primeros[i];
    if (total > primeros.size()) out += " y " + std::to_string(total - primeros.size()) + " más";
    return out;
  }
};

/** A cell with a value, its text kept by reference while it is a shared string. */
struct Celda {
  std::uint32_t fila;       // 1-based
  std::uint32_t col;        // 0-based
  std::int64_t compartida;  // index in the shared strings; −1: its own text
  std::string texto;
};

}  // namespace

Lectura leerXlsx(const QByteArray& bytes) {
  Lectura l;
  if (static_cast<std::size_t>(bytes.size()) > LIMITE_BYTES) {
    l.error = DEMASIADO_GRANDE;
    return l;
  }
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* fuente = zip_source_buffer_create(
      bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0, &error);
  Zip zip;
  if (fuente) {
    zip.z = zip_open_from_source(fuente, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!zip.z) zip_source_free(fuente);
  }
  zip_error_fini(&error);
  if (!zip.z) {
    l.error = NO_ES_HOJA;
    return l;
  }
  bool danado = false;
  bool hondo = false;
  const Libro libro = libroDe(zip.z, danado);
  const auto textos = compartidas(zip.z, danado, hondo);
  if (hondo) {
    l.error = PROFUNDO;
    return l;
  }
  const auto xml = parte(zip.z, libro.hoja, danado);
  if (!xml) {
    l.error = danado ? DANADO : NO_ES_HOJA;
    return l;
  }

  // The cells with a value, with what they will take counted as they come. A row is as far
  // down as its values: one formatted but blank, however far down, is no row.
  std::vector<Celda> celdas;
  std::size_t ultimaFila = 0;
  std::size_t costo = 0;
  Nombres sinValor;
  Nombres combinadas;
  bool columnasDeMas = false;
  std::size_t filaActual = 0;
  std::size_t siguienteCol = 0;  // of a cell written without its reference
  QXmlStreamReader x(*xml);
  while (!x.atEnd() && l.error.empty()) {
    if (x.readNext() != QXmlStreamReader::StartElement) continue;
    const auto nombre = x.name();
    if (nombre == QLatin1StringView("row")) {
      const QString r = atributo(x, QLatin1StringView("r"));
      bool ok = false;
      const qulonglong n = r.toULongLong(&ok);
      filaActual = ok && n > 0 ? static_cast<std::size_t>(n) : filaActual + 1;
      siguienteCol = 0;
    } else if (nombre == QLatin1StringView("mergeCell")) {
      combinadas.agregar(atributo(x, QLatin1StringView("ref")));
    } else if (nombre == QLatin1StringView("c")) {
      const QString ref = atributo(x, QLatin1StringView("r"));
      const QString tipo = atributo(x, QLatin1StringView("t"));
      std::size_t fila = filaActual == 0 ? 1 : filaActual;
      std::size_t col = siguienteCol;
      if (const auto p = referencia(ref)) {
        col = p->first;
        fila = p->second;
      }
      siguienteCol = col + 1;
      // The cell's value, its formula and inline text, level by level.
      QString valor;
      bool formula = false;
      bool tieneValor = false;
      int nivel = 1;
      while (nivel > 0 && !x.atEnd() && !hondo) {
        const auto token = x.readNext();
        if (token == QXmlStreamReader::EndElement) {
          --nivel;
        } else if (token == QXmlStreamReader::StartElement) {
          if (x.name() == QLatin1StringView("v")) {
            valor = x.readElementText();
            tieneValor = true;
          } else if (x.name() == QLatin1StringView("f")) {
            formula = true;
            x.skipCurrentElement();
          } else if (x.name() == QLatin1StringView("is")) {
            const auto texto = textoDe(x);
            hondo = !texto;
            valor = texto.value_or(QString());
            tieneValor = true;
          } else {
            hondo = ++nivel > PROFUNDIDAD_MAXIMA;
          }
        }
      }
      if (hondo) {
        l.error = PROFUNDO;
        break;
      }
      if (formula && !tieneValor && !ref.isEmpty()) sinValor.agregar(ref);
      if (col >= LIMITE_COLUMNAS) {
        columnasDeMas = true;
        continue;
      }
      // A reference's row stops at nine digits, so it fits.
      Celda celda{static_cast<std::uint32_t>(fila), static_cast<std::uint32_t>(col), -1, {}};
      std::size_t largo = 0;
      if (tipo == QLatin1StringView("s")) {
        bool ok = false;
        const qulonglong i = valor.toULongLong(&ok);
        if (!ok || i >= textos.size()) continue;
        celda.compartida = static_cast<std::int64_t>(i);
        largo = textos[i].size();
      } else {
        celda.texto = valor.toStdString();
        largo = celda.texto.size();
      }
      if (largo == 0) continue;
      // Rows keep their numbers: a value past the last row read is a sheet too long, however
      // many rows above it are blank.
      if (fila > LIMITE_FILAS) {
        l.error = MUCHAS_FILAS;
        break;
      }
      costo += sizeof(Celda) + largo;
      if (costo > LIMITE_TEXTO) {
        l.error = MUCHO_TEXTO;
        break;
      }
      ultimaFila = std::max(ultimaFila, fila);
      celdas.push_back(std::move(celda));
    }
  }
  if (l.error.empty() && x.hasError()) l.error = DANADO;
  if (l.error.empty()) {
    // The rows keep their numbers, so the empty ones above the last count too.
    std::vector<std::uint32_t> ancho(ultimaFila, 0);
    for (const Celda& c : celdas) ancho[c.fila - 1] = std::max(ancho[c.fila - 1], c.col + 1);
    costo += ultimaFila * sizeof(std::vector<std::string>);
    for (const std::uint32_t a : ancho) costo += a * sizeof(std::string);
    if (costo > LIMITE_TEXTO) l.error = MUCHO_TEXTO;
  }
  if (!l.error.empty()) return l;
  if (celdas.empty()) {
    l.error = "La primera hoja del archivo está vacía.";
    return l;
  }

  auto& filas = l.tabla.filas;
  filas.resize(ultimaFila);
  for (Celda& c : celdas) {
    auto& f = filas[c.fila - 1];
    if (f.size() <= c.col) f.resize(c.col + 1);
    f[c.col] =
        c.compartida >= 0 ? textos[static_cast<std::size_t>(c.compartida)] : std::move(c.texto);
  }
  l.tabla.fecha1904 = libro.fecha1904;
  if (sinValor.total > 0)
    l.tabla.avisos.push_back(
        "Celdas con fórmula sin valor guardado (se leen vacías): " + sinValor.texto() +
        ". Ábralo en su programa de hojas de cálculo y guárdelo de nuevo.");
  if (combinadas.total > 0)
    l.tabla.avisos.push_back("Celdas combinadas (" + combinadas.texto() +
                             "): solo la primera celda de cada grupo tiene el valor.");
  if (columnasDeMas) l.tabla.avisos.push_back(importacion::COLUMNAS_DE_MAS);
  return l;
}

Lectura lecturaFallida(const std::exception_ptr& e) {
  Lectura l;
  try {
    std::rethrow_exception(e);
  } catch (const std::bad_alloc&) {
    l.error =
        "No hay memoria suficiente para leer el archivo: no parece una lista de apartamentos ni "
        "un extracto bancario.";
  } catch (...) {
    l.error =
        "No se pudo leer el archivo. Ábralo en su programa de hojas de cálculo y guárdelo de "
        "nuevo como libro de Excel (.xlsx) o CSV.";
  }
  return l;
}

Lectura leerHoja(const QString& ruta) {
  try {
    Lectura l;
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
      l.error = "No se pudo abrir el archivo.";
      return l;
    }
    if (static_cast<std::size_t>(f.size()) > LIMITE_BYTES) {
      l.error = DEMASIADO_GRANDE;
      return l;
    }
    const QByteArray bytes = f.read(static_cast<qint64>(LIMITE_BYTES) + 1);
    if (bytes.startsWith(QByteArrayLiteral("PK\x03\x04"))) return leerXlsx(bytes);
    return importacion::leerCsv(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  } catch (...) {
    return lecturaFallida(std::current_exception());
  }
}

QString escribirPlantilla(const QString& ruta) {
  const QString fallo = QStringLiteral(
      "No se pudo guardar la plantilla ahí. Elija otra carpeta o libere espacio en el equipo.");
  const bool guardada = internal::guardarLibro(ruta, [](lxw_workbook* libro) {
    lxw_worksheet* hoja = workbook_add_worksheet(libro, "Apartamentos");
    lxw_worksheet* notas = workbook_add_worksheet(libro, "Instrucciones");
    lxw_format* negrita = workbook_add_format(libro);
    format_set_bold(negrita);
    lxw_format* texto = workbook_add_format(libro);
    format_set_num_format(texto, "@");  // phones and apartments stay as typed
    const char* titulos[] = {"Apartamento", "Propietario", "Teléfono", "Alícuota (%)",
                             "Deuda anterior ($)"};
    for (lxw_col_t c = 0; c < 5; ++c) worksheet_write_string(hoja, 0, c, titulos[c], negrita);
    worksheet_set_column(hoja, 0, 0, 16, texto);
    worksheet_set_column(hoja, 1, 1, 28, nullptr);
    worksheet_set_column(hoja, 2, 2, 18, texto);
    worksheet_set_column(hoja, 3, 4, 18, nullptr);
    worksheet_write_string(hoja, 1, 0, "1-A (ejemplo)", nullptr);
    worksheet_write_string(hoja, 1, 1, "María Pérez", nullptr);
    worksheet_write_string(hoja, 1, 2, "0414-1234567", nullptr);
    worksheet_write_number(hoja, 1, 3, 12.5, nullptr);
    worksheet_write_number(hoja, 1, 4, 35.5, nullptr);
    worksheet_freeze_panes(hoja, 1, 0);
    const char* lineas[] = {
        "Cómo llenar la hoja \"Apartamentos\"",
        "Una fila por apartamento, debajo de los títulos. Borre la fila de ejemplo.",
        "Apartamento: como lo escriben en el edificio (PB-A, 3-B, Apto 9). Es la única columna "
        "obligatoria; si el apartamento ya existe, se actualizan sus datos.",
        "Propietario y Teléfono: opcionales. El teléfono sirve para el recordatorio por WhatsApp.",
        "Alícuota (%): el porcentaje de gastos del apartamento (12,5 o 12.5). Entre todos deben "
        "sumar 100.",
        "Deuda anterior ($): lo que el apartamento debía al empezar, en dólares. Si había pagado "
        "por adelantado, escríbalo con signo menos (-20): queda como saldo a favor.",
        "Las celdas vacías no cambian nada. Ningún apartamento se borra al importar.",
    };
    worksheet_set_column(notas, 0, 0, 110, nullptr);
    for (lxw_row_t r = 0; r < 7; ++r)
      worksheet_write_string(notas, r, 0, lineas[r], r == 0 ? negrita : nullptr);
    return true;
  });
  return guardada ? QString() : fallo;
}

}  // namespace tarvo::hojas
