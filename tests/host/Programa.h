#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <filesystem>
#include <string>

#include "store/Rutas.h"

namespace pruebas {

/**
 * The real program (`ruta`), started as a user would on a home of its own under `base` (its own
 * HOME and XDG folders), with no screen. Its data folder is carpetaDatosPrograma(base).
 */
inline void prepararPrograma(QProcess& programa, const QString& ruta,
                             const std::filesystem::path& base) {
  QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
  for (const char* v :
       {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
    const std::filesystem::path carpeta = base / v;
    std::filesystem::create_directories(carpeta);
    entorno.insert(QString::fromLatin1(v), QString::fromStdString(carpeta.string()));
  }
  entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  entorno.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
  programa.setProcessEnvironment(entorno);
  programa.setProgram(ruta);
}

/** The data folder of the program prepared with prepararPrograma(…, base). */
inline std::filesystem::path carpetaDatosPrograma(const std::filesystem::path& base) {
  return base / "XDG_DATA_HOME" / std::string(store::IDENTIFICADOR_APP);
}

}  // namespace pruebas
