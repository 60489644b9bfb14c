#include "host/Traducciones.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace host::traducciones {

namespace {

// The catalog `nombre` ("qtbase" → qtbase_es.qm) from the first folder that has it, installed
// in `app`; its file, or "" when none has it.
QString instalarCatalogo(QCoreApplication& app, const QString& nombre,
                         const QStringList& carpetas) {
  const QLocale espanol(QLocale::Spanish, QLocale::Spain);
  for (const QString& carpeta : carpetas) {
    auto* traductor = new QTranslator(&app);
    if (traductor->load(espanol, nombre, QStringLiteral("_"), carpeta) &&
        QCoreApplication::installTranslator(traductor))
      return traductor->filePath();
    delete traductor;
  }
  return {};
}

}  // namespace

QStringList carpetas() {
  return {QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations")),
          QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
}

QStringList instalar(QCoreApplication& app, const QStringList& carpetas) {
  QStringList instalados;
  const QString base = instalarCatalogo(app, QStringLiteral("qtbase"), carpetas);
  // The combined catalog covers qtbase and the other modules the program uses; on a system
  // that has qtbase's own file it would only repeat it.
  const QString combinado =
      base.isEmpty() ? instalarCatalogo(app, QStringLiteral("qt"), carpetas) : QString();
  const QString declarativo = instalarCatalogo(app, QStringLiteral("qtdeclarative"), carpetas);
  for (const QString& archivo : {base, combinado, declarativo})
    if (!archivo.isEmpty()) instalados << archivo;
  return instalados;
}

}  // namespace host::traducciones
