#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

/** Names of the files and folders the program writes documents to. */
namespace tarvo::documentos {

/** The most bytes of UTF-8 a name keeps before its extension (and a " (2)" suffix). */
inline constexpr std::size_t LARGO_MAX_NOMBRE = 100;

/**
 * A file or folder name (UTF-8, without extension) that Windows and Linux both accept and
 * that reads like the original: / \ : * ? " < > | become "-", control characters a blank,
 * leading blanks and trailing dots and blanks go, a device name of Windows (CON, PRN, AUX,
 * NUL, COM0-9, LPT0-9, in any case, also before a dot) gets a "_" after it, and a name longer
 * than LARGO_MAX_NOMBRE bytes is cut at a whole character. Accents and ñ stay. An empty result
 * is "_". "Apto 3/B" → "Apto 3-B"; "con" → "con_"; "Torre A..." → "Torre A".
 */
[[nodiscard]] std::string nombreSeguro(std::string_view nombre);

/**
 * Whether two names are the same file on a file system that ignores case (Windows): ASCII and
 * the accented capitals of Latin-1 compare without case ("Apto Ñ" and "apto ñ" are one file).
 */
[[nodiscard]] bool mismoArchivo(std::string_view a, std::string_view b);

/** The files that save a month's receipts, one per apartment and one with all of them. */
struct PlanRecibos {
  std::string carpeta;               // "Residencias Las Palmas - marzo de 2025"
  std::string todos;                 // "Recibos marzo de 2025.pdf"
  std::vector<std::string> recibos;  // "Recibo marzo de 2025 3-B.pdf", one per number
};

/**
 * The folder and file names for the receipts of the month `mes` ("marzo de 2025") of the
 * building `edificio`, one per apartment number in `nums`, in that order. Every name is
 * safe (nombreSeguro) and none is the same file as another: the second of two names that
 * would be gets " (2)" before its extension, the third " (3)", and so on.
 */
[[nodiscard]] PlanRecibos planRecibos(std::string_view edificio, std::string_view mes,
                                      const std::vector<std::string>& nums);

}  // namespace tarvo::documentos
