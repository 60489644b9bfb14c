#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <algorithm>

namespace tarvo::prueba {

/** Every row of a list model as a JSON object of its roles (by name), in row order. */
inline QJsonArray volcarModelo(const QAbstractItemModel& m) {
  auto roles = m.roleNames();
  QList<int> ids = roles.keys();
  std::sort(ids.begin(), ids.end());
  QJsonArray filas;
  for (int r = 0; r < m.rowCount(); ++r) {
    QJsonObject fila;
    for (int id : ids)
      fila.insert(QString::fromUtf8(roles.value(id)),
                  QJsonValue::fromVariant(m.data(m.index(r, 0), id)));
    filas.append(fila);
  }
  return filas;
}

/**
 * The model compared, row by row and role by role, with a golden JSON file of `carpeta`
 * (TARVO_GOLDEN, the test folder's golden/). With TARVO_ACTUALIZAR_GOLDEN=1 in the
 * environment the file is written instead: look at it before committing it.
 */
inline ::testing::AssertionResult igualAlGolden(const QAbstractItemModel& m, const QString& nombre) {
  const QString ruta = QStringLiteral(TARVO_GOLDEN) + QLatin1Char('/') + nombre;
  const QByteArray actual = QJsonDocument(volcarModelo(m)).toJson(QJsonDocument::Indented);
  QFile f(ruta);
  if (qEnvironmentVariableIntValue("TARVO_ACTUALIZAR_GOLDEN") == 1) {
    if (!f.open(QIODevice::WriteOnly)) return ::testing::AssertionFailure() << "no escribe " << ruta.toStdString();
    f.write(actual);
    return ::testing::AssertionSuccess();
  }
  if (!f.open(QIODevice::ReadOnly)) return ::testing::AssertionFailure() << "falta " << ruta.toStdString();
  const QByteArray esperado = f.readAll();
  if (QJsonDocument::fromJson(esperado) == QJsonDocument::fromJson(actual))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << ruta.toStdString() << " difiere; el modelo da:\n"
                                       << actual.toStdString();
}

}  // namespace tarvo::prueba
