#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

#include "domain/figures/Planillas.h"
#include "domain/import/Tabla.h"

/** The board's spreadsheets as files: an .xlsx or CSV read into cells, the template written. */
namespace tarvo::hojas {

/**
 * The first sheet of an .xlsx workbook as text cells, each as its stored value: shared and
 * inline strings, numbers as written in the file ("12.5"), a formula's last computed value. A
 * formula without a stored value reads as empty and is named in `avisos`, as are merged cells
 * (only their first cell holds the value) and columns past LIMITE_COLUMNAS (not read). Rows keep
 * their numbers; a row without values (formatted but blank, however far down) is no row. The
 * table says whether the workbook counts its dates from 1904. Refused with a message: not a
 * workbook, a damaged one, a part larger than a sheet of apartments can be, a cell nested more
 * than 64 elements deep, a value past row LIMITE_FILAS, or text that would take more
 * than three times LIMITE_BYTES once each cell holds its own (shared strings repeated).
 */
[[nodiscard]] importacion::Lectura leerXlsx(const QByteArray& bytes);

/**
 * A file chosen by the board: an .xlsx workbook when it is a zip archive, otherwise read as
 * CSV (importacion::leerCsv). Files above LIMITE_BYTES are not opened. Never throws: a failure
 * of any kind (memory that runs out included) is a reading refused with a message.
 */
[[nodiscard]] importacion::Lectura leerHoja(const QString& ruta);

/** A reading that ended on this exception, refused with a message in the board's words. */
[[nodiscard]] importacion::Lectura lecturaFallida(const std::exception_ptr& e);

/**
 * "Descargar plantilla": a workbook with the columns the import expects (Apartamento,
 * Propietario, Teléfono, Alícuota (%), Deuda anterior ($)), one example row and a sheet of
 * notes, written whole or not at all. Empty when written; otherwise why not, in the board's
 * words.
 */
[[nodiscard]] QString escribirPlantilla(const QString& ruta);

/**
 * A download as a workbook of one sheet, written whole or not at all: the header row bold and
 * frozen with filter arrows, each column at its width, amounts as numbers with two decimals
 * (#,##0.00), instants as the dates of their local day (d/m/yyyy), whole numbers without
 * decimals. Empty when written; otherwise why not, in the board's words.
 */
[[nodiscard]] QString escribirPlanilla(const QString& ruta, const figuras::Planilla& planilla);

}  // namespace tarvo::hojas
