#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;

namespace host {

/**
 * Qt's own windows (the print dialog, the file chooser, the buttons of the message boxes) in
 * Spanish, whatever the system's language: the program speaks Spanish only.
 */
namespace traducciones {

/**
 * Where Qt's catalogs are looked for, in order: the program's own "translations" folder (a
 * Windows install keeps them there, beside the program) and then Qt's translations folder.
 */
[[nodiscard]] QStringList carpetas();

/**
 * Installs Qt's Spanish catalogs in `app`, each from the first of `carpetas` that has it:
 * qtbase (dialogs and boxes) and qtdeclarative (the QML controls); the combined "qt" catalog
 * that a Windows install carries instead when qtbase is not there. The files installed; none
 * when no folder has them (the dialogs then stay in English).
 */
QStringList instalar(QCoreApplication& app, const QStringList& carpetas = traducciones::carpetas());

}  // namespace traducciones
}  // namespace host
