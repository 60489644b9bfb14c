#pragma once

#include <QStandardPaths>
#include <QString>

namespace tarvo::estado {

/**
 * The folder a save or folder dialog opens on: the user's standard folder of `tipo`
 * (Downloads, Documents), made when it is missing (a fresh machine may have none), or the home
 * folder when the system names none or it cannot be made. Always a folder that exists.
 */
[[nodiscard]] QString carpetaSugerida(QStandardPaths::StandardLocation tipo);

}  // namespace tarvo::estado
