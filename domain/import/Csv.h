#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "domain/import/Tabla.h"

namespace tarvo::importacion {

/**
 * A CSV file as a spreadsheet program or a bank writes it: UTF-8 (with or without its mark),
 * UTF-16 with its mark ("Unicode text") or, when the bytes are none of these, Windows-1252 (what
 * a spreadsheet program on Windows writes for Spanish, Latin-1 with “ ” – € … added); cells
 * separated by ";", "," or tab, whichever the first lines hold most consistently outside quotes (a
 * heading line without separators does not decide; ";" on a tie, as a Spanish-language spreadsheet
 * writes); quoted cells may hold separators, doubled quotes and line breaks; lines end in CRLF, LF
 * or CR; a blank line is an empty row, so rows keep the numbers a spreadsheet gives them (blank
 * lines at the end are dropped); cells past LIMITE_COLUMNAS are left out and said in `avisos`.
 * Refused with a message: more than LIMITE_BYTES or LIMITE_FILAS;
 * a PDF, an old Excel (.xls) file or a web page saved as ".xls" (as banks' downloads often
 * are), each with what to do instead; a NUL byte (a binary file, not text); a quote that is
 * never closed (the rest of the file would be one cell); or nothing in it.
 */
[[nodiscard]] Lectura leerCsv(std::string_view bytes);

/** Windows-1252 bytes (Latin-1 with “ ” – € … in its control codes) as UTF-8. */
[[nodiscard]] std::string windows1252AUtf8(std::string_view bytes);

/** UTF-16 bytes (without their mark) as UTF-8; nothing for an odd length or a broken pair. */
[[nodiscard]] std::optional<std::string> utf16AUtf8(std::string_view bytes, bool littleEndian);

/** The bytes are valid UTF-8. */
[[nodiscard]] bool esUtf8(std::string_view bytes);

}  // namespace tarvo::importacion
