#include <xlsxwriter.h>

#include <cmath>
#include <string>
#include <variant>

#include "ledger/Fechas.h"
#include "store/hojas/Hojas.h"
#include "store/hojas/internal/Libro.h"

namespace tarvo::hojas {

namespace {

/** The longest text a cell holds; a longer one is cut at a whole character. */
constexpr std::size_t TEXTO_MAXIMO = 32767;

std::string_view cortar(std::string_view s) {
  if (s.size() <= TEXTO_MAXIMO) return s;
  std::size_t n = TEXTO_MAXIMO;
  // Back to the first byte of a UTF-8 character.
  while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  return s.substr(0, n);
}

/** The formats of one workbook, by kind of column. */
struct Formatos {
  lxw_format* titulo = nullptr;
  lxw_format* numero = nullptr;
  lxw_format* fecha = nullptr;
  lxw_format* entero = nullptr;

  [[nodiscard]] lxw_format* de(figuras::TipoColumna tipo) const {
    switch (tipo) {
      case figuras::TipoColumna::numero:
        return numero;
      case figuras::TipoColumna::fecha:
        return fecha;
      case figuras::TipoColumna::entero:
        return entero;
      case figuras::TipoColumna::texto:
        break;
    }
    return nullptr;
  }
};

/**
 * One cell. An instant is written as the spreadsheet date of its local day, so Excel sorts and
 * filters it as a date; one outside the years a spreadsheet holds (1900–9999), like a number
 * that is not finite, leaves the cell empty.
 */
lxw_error celda(lxw_worksheet* hoja, lxw_row_t fila, lxw_col_t col, figuras::TipoColumna tipo,
                const figuras::CeldaPlanilla& valor, const Formatos& formatos) {
  if (const auto* t = std::get_if<std::string>(&valor)) {
    const std::string texto(cortar(*t));
    return worksheet_write_string(hoja, fila, col, texto.c_str(), nullptr);
  }
  const auto* n = std::get_if<double>(&valor);
  if (!n || !std::isfinite(*n)) return LXW_NO_ERROR;
  if (tipo == figuras::TipoColumna::fecha) {
    if (!ledger::instanteLegible(*n)) return LXW_NO_ERROR;
    const ledger::FechaLocal f = ledger::aLocal(*n);
    if (f.anio < 1900 || f.anio > 9999) return LXW_NO_ERROR;
    lxw_datetime dia{f.anio, f.mes, f.dia, 0, 0, 0};
    return worksheet_write_datetime(hoja, fila, col, &dia, formatos.fecha);
  }
  return worksheet_write_number(hoja, fila, col, *n, formatos.de(tipo));
}

}  // namespace

QString escribirPlanilla(const QString& ruta, const figuras::Planilla& planilla) {
  const QString fallo = QStringLiteral(
      "No se pudo guardar el archivo de Excel: revisa que haya espacio en el disco y que la "
      "carpeta admita archivos.");
  const bool guardada = internal::guardarLibro(ruta, [&planilla](lxw_workbook* libro) {
    lxw_worksheet* hoja = workbook_add_worksheet(libro, planilla.hoja.c_str());
    Formatos formatos;
    formatos.titulo = workbook_add_format(libro);
    format_set_bold(formatos.titulo);
    formatos.numero = workbook_add_format(libro);
    format_set_num_format(formatos.numero, "#,##0.00");
    formatos.fecha = workbook_add_format(libro);
    format_set_num_format(formatos.fecha, "d/m/yyyy");
    formatos.entero = workbook_add_format(libro);
    format_set_num_format(formatos.entero, "0");

    bool bien = hoja != nullptr;
    const auto& columnas = planilla.columnas;
    for (lxw_col_t c = 0; bien && c < columnas.size(); ++c) {
      bien = worksheet_set_column(hoja, c, c, columnas[c].ancho, formatos.de(columnas[c].tipo)) ==
                 LXW_NO_ERROR &&
             worksheet_write_string(hoja, 0, c, columnas[c].titulo.c_str(), formatos.titulo) ==
                 LXW_NO_ERROR;
    }
    for (std::size_t r = 0; bien && r < planilla.filas.size(); ++r) {
      const auto& fila = planilla.filas[r];
      for (std::size_t c = 0; bien && c < fila.size() && c < columnas.size(); ++c)
        bien = celda(hoja, static_cast<lxw_row_t>(r + 1), static_cast<lxw_col_t>(c),
                     columnas[c].tipo, fila[c], formatos) == LXW_NO_ERROR;
    }
    if (bien && !columnas.empty()) {
      // The header stays in view and offers its sorting and filtering arrows.
      worksheet_freeze_panes(hoja, 1, 0);
      bien = worksheet_autofilter(hoja, 0, 0, static_cast<lxw_row_t>(planilla.filas.size()),
                                  static_cast<lxw_col_t>(columnas.size() - 1)) == LXW_NO_ERROR;
    }
    return bien;
  });
  return guardada ? QString() : fallo;
}

}  // namespace tarvo::hojas
