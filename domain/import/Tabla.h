#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

/** Reading the board's own spreadsheet: the cells of a sheet, their columns mapped, a preview. */
namespace tarvo::importacion {

/** Files larger than this are not read: a board's apartment list is a few hundred kilobytes. */
inline constexpr std::size_t LIMITE_BYTES = 20u << 20;
/** Rows beyond this are not read: a complex of thousands of apartments fits many times over. */
inline constexpr std::size_t LIMITE_FILAS = 20000;
/** Columns beyond this are not read: the import uses five, a bank statement about eight. */
inline constexpr std::size_t LIMITE_COLUMNAS = 256;
/** What a reader says when a sheet had columns beyond LIMITE_COLUMNAS. */
inline constexpr const char* COLUMNAS_DE_MAS = "Las columnas después de la 256 no se leyeron.";

/**
 * A sheet as text, row by row, each cell as the sheet shows it (UTF-8). Rows may have
 * different lengths; a missing cell reads as empty. `avisos` says what the reader had to leave
 * out or guess (a formula without a stored value, merged cells), in the board's words.
 */
struct Tabla {
  std::vector<std::vector<std::string>> filas;
  std::vector<std::string> avisos;
  /** The workbook counts its date cells' days from 1/1/1904 (old Mac Excel), not 30/12/1899. */
  bool fecha1904 = false;

  [[nodiscard]] const std::string& celda(std::size_t fila, std::size_t col) const;
  /** The widest row's length. */
  [[nodiscard]] std::size_t columnas() const;
};

/** A sheet read, or why it could not be, in the board's words. */
struct Lectura {
  Tabla tabla;
  std::string error;  // empty: read
};

/** A column title compared by meaning: lower case, accents dropped, letters and digits only
 * ("Alícuota (%)" → "alicuota", "Descripción" → "descripcion"). */
[[nodiscard]] std::string nombreNormal(std::string_view s);

}  // namespace tarvo::importacion
