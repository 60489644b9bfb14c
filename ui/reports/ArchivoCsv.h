#pragma once

#include <QByteArray>
#include <QString>

/** Where the reports' CSV text goes: the system's save dialog and a whole-or-nothing write. */
namespace tarvo::reportes {

/**
 * The system's save dialog titled `titulo`, open on the path `sugerido` (folder and name): the
 * path chosen, or empty when the user cancels (or when the program runs without widgets, as
 * tests do).
 */
[[nodiscard]] QString elegirArchivoCsv(const QString& titulo, const QString& sugerido);

/**
 * Writes `texto` to `ruta` whole or not at all (store::escribirVerificado): the file is
 * replaced only when the new one reads back whole. False, leaving any earlier file as it was,
 * when the folder can't be written or the disk fills.
 */
[[nodiscard]] bool escribirArchivoCompleto(const QString& ruta, const QByteArray& texto);

}  // namespace tarvo::reportes
