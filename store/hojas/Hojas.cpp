#include "store/hojas/Hojas.h"

#include <xlsxwriter.h>
#include <zip.h>

#include <QFile>
#include <QXmlStreamReader>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "domain/import/Csv.h"
#include "store/hojas/internal/Libro.h"

namespace tarvo::hojas {

using importacion::Lectura;
using importacion::LIMITE_BYTES;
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
/** No part of a workbook of apartments comes near this once unpacked. */
constexpr zip_uint64_t LIMITE_PARTE = 64u << 20;
/** Columns beyond this are not read: the import uses five. */
constexpr std::size_t LIMITE_COLUMNAS = 256;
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

/** The text of every <t> inside the current element, phonetic runs (<rPh>) left out. */
QString textoDe(QXmlStreamReader& x) {
  QString out;
  int nivel = 1;
  while (nivel > 0 && !x.atEnd()) {
    const auto token = x.readNext();
    if (token == QXmlStreamReader::StartElement) {
      if (x.name() == QLatin1StringView("rPh")) {
        x.skipCurrentElement();
      } else if (x.name() == QLatin1StringView("t")) {
        out += x.readElementText(QXmlStreamReader::IncludeChildElements);
      } else {
        ++nivel;
      }
    } else if (token == QXmlStreamReader::EndElement) {
      --nivel;
    }
  }
  return out;
}

/** The path of the workbook's first sheet, from its list of sheets and their relations. */
std::string primeraHoja(zip_t* z, bool& danado) {
  const std::string porDefecto = "xl/worksheets/sheet1.xml";
  const auto libro = parte(z, "xl/workbook.xml", danado);
  const auto rels = parte(z, "xl/_rels/workbook.xml.rels", danado);
  if (!libro || !rels) return porDefecto;
  QString id;
  for (QXmlStreamReader x(*libro); !x.atEnd() && id.isEmpty();)
    if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1StringView("sheet"))
      id = atributo(x, QLatin1StringView("id"));
  for (QXmlStreamReader x(*rels); !x.atEnd();) {
    if (x.readNext() != QXmlStreamReader::StartElement ||
        x.name() != QLatin1StringView("Relationship") || atributo(x, QLatin1StringView("Id")) != id)
      continue;
    QString destino = atributo(x, QLatin1StringView("Target"));
    if (destino.startsWith(QLatin1Char('/'))) return destino.mid(1).toStdString();
    return "xl/" + destino.toStdString();
  }
  return porDefecto;
}

/** The shared strings, in order. */
std::vector<std::string> compartidas(zip_t* z, bool& danado) {
  std::vector<std::string> out;
  const auto bytes = parte(z, "xl/sharedStrings.xml", danado);
  if (!bytes) return out;
  QXmlStreamReader x(*bytes);
  while (!x.atEnd()) {
    if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1StringView("si"))
      out.push_back(textoDe(x).toStdString());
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

/** "A2, B7, C9 y 4 más" */
std::string lista(const std::vector<std::string>& v) {
  std::string out;
  for (std::size_t i = 0; i < v.size() && i < AVISOS_MAXIMOS; ++i)
    out += (i == 0 ? "" : ", ") + v[i];
  if (v.size() > AVISOS_MAXIMOS) out += " y " + std::to_string(v.size() - AVISOS_MAXIMOS) + " más";
  return out;
}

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
  const std::string hoja = primeraHoja(zip.z, danado);
  const auto textos = compartidas(zip.z, danado);
  const auto xml = parte(zip.z, hoja, danado);
  if (!xml) {
    l.error = danado ? DANADO : NO_ES_HOJA;
    return l;
  }

  auto& filas = l.tabla.filas;
  std::vector<std::string> sinValor;
  std::vector<std::string> combinadas;
  bool columnasDeMas = false;
  std::size_t filaActual = 0;
  QXmlStreamReader x(*xml);
  while (!x.atEnd() && l.error.empty()) {
    if (x.readNext() != QXmlStreamReader::StartElement) continue;
    const auto nombre = x.name();
    if (nombre == QLatin1StringView("row")) {
      const QString r = atributo(x, QLatin1StringView("r"));
      bool ok = false;
      const qulonglong n = r.toULongLong(&ok);
      filaActual = ok && n > 0 ? static_cast<std::size_t>(n) : filaActual + 1;
      if (filaActual > LIMITE_FILAS) l.error = MUCHAS_FILAS;
    } else if (nombre == QLatin1StringView("mergeCell")) {
      combinadas.push_back(atributo(x, QLatin1StringView("ref")).toStdString());
    } else if (nombre == QLatin1StringView("c")) {
      const QString ref = atributo(x, QLatin1StringView("r"));
      const QString tipo = atributo(x, QLatin1StringView("t"));
      std::size_t fila = filaActual == 0 ? 1 : filaActual;
      std::optional<std::size_t> col;
      if (const auto p = referencia(ref)) {
        col = p->first;
        fila = p->second;
      }
      if (fila > LIMITE_FILAS) {
        l.error = MUCHAS_FILAS;
        break;
      }
      // The cell's value, its formula and inline text.
      QString valor;
      bool formula = false;
      bool tieneValor = false;
      int nivel = 1;
      while (nivel > 0 && !x.atEnd()) {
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
            valor = textoDe(x);
            tieneValor = true;
          } else {
            ++nivel;
          }
        }
      }
      std::vector<std::string>& f = [&]() -> std::vector<std::string>& {
        if (filas.size() < fila) filas.resize(fila);
        return filas[fila - 1];
      }();
      const std::size_t c = col.value_or(f.size());
      if (c >= LIMITE_COLUMNAS) {
        columnasDeMas = true;
        continue;
      }
      std::string texto;
      if (tipo == QLatin1StringView("s")) {
        bool ok = false;
        const qulonglong i = valor.toULongLong(&ok);
        if (ok && i < textos.size()) texto = textos[i];
      } else {
        texto = valor.toStdString();
      }
      if (formula && !tieneValor && !ref.isEmpty()) sinValor.push_back(ref.toStdString());
      if (texto.empty()) continue;
      if (f.size() <= c) f.resize(c + 1);
      f[c] = std::move(texto);
    }
  }
  if (l.error.empty() && x.hasError()) l.error = DANADO;
  if (!l.error.empty()) {
    l.tabla = {};
    return l;
  }
  while (!filas.empty() && filas.back().empty()) filas.pop_back();
  if (filas.empty()) {
    l.error = "La primera hoja del archivo está vacía.";
    return l;
  }
  if (!sinValor.empty())
    l.tabla.avisos.push_back(
        "Celdas con fórmula sin valor guardado (se leen vacías): " + lista(sinValor) +
        ". Ábralo en su programa de hojas de cálculo y guárdelo de nuevo.");
  if (!combinadas.empty())
    l.tabla.avisos.push_back("Celdas combinadas (" + lista(combinadas) +
                             "): solo la primera celda de cada grupo tiene el valor.");
  if (columnasDeMas) l.tabla.avisos.push_back("Las columnas después de la 256 no se leyeron.");
  return l;
}

Lectura leerHoja(const QString& ruta) {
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
