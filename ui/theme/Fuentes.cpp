/*
 * Loads the bundled font files of two type families and keeps the resulting family names for later
 * calls. Each family goes from a list of weights to resource paths, then through registration,
 * which yields one name.
 */
#include "ui/theme/Fuentes.h"

#include <QFontDatabase>
#include <QStringList>

#include <optional>

namespace tarvo::tema {
namespace {

QString registrar(const QStringList& archivos) {
  QString familia;
  for (const QString& archivo : archivos) {
    const int id = QFontDatabase::addApplicationFont(archivo);
    if (id < 0) continue;
    const QStringList nombres = QFontDatabase::applicationFontFamilies(id);
    // The first declared name wins, but the loop goes on because the remaining weights still have
    // to be registered.
    if (familia.isEmpty() && !nombres.isEmpty()) familia = nombres.first();
  }
  if (familia.isEmpty()) familia = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
  return familia;
}

// Prefix dm-sans with weight 400 gives :/tarvo/fuentes/dm-sans-latin-400-normal.woff2.
QStringList archivos(const QString& prefijo, std::initializer_list<int> pesos) {
  QStringList lista;
  for (int peso : pesos)
    lista << QStringLiteral(":/tarvo/fuentes/%1-latin-%2-normal.woff2").arg(prefijo).arg(peso);
  return lista;
}

}  // namespace

Familias cargarFuentes() {
  static std::optional<Familias> cargadas;
  if (!cargadas) {
    cargadas =
        Familias{registrar(archivos(QStringLiteral("dm-sans"), {400, 500, 600, 700})),
                 registrar(archivos(QStringLiteral("outfit"), {400, 500, 600, 700, 800, 900}))};
  }
  return *cargadas;
}

}  // namespace tarvo::tema
