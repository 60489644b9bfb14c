#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <string_view>

class QQmlEngine;
class QJSEngine;

namespace store {
class Store;
}

namespace tarvo::estado {

/**
 * The registry of buildings as the selector shows it, and the building operations. Switching,
 * adding and removing write the store, which then restarts the program on the new building.
 */
class Edificios : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

  Q_PROPERTY(QVariantList lista READ lista NOTIFY cambiado)
  Q_PROPERTY(QString nombreActivo READ nombreActivo NOTIFY cambiado)

 public:
  explicit Edificios(store::Store& store, QObject* parent = nullptr);

  /** The program's instance, for the QML engine. */
  static Edificios* create(QQmlEngine*, QJSEngine*);

  /** One entry per building in registry order: `id`, `etiqueta` ("(sin nombre)"), `activo`. */
  [[nodiscard]] QVariantList lista() const;
  /** The active building's name, or "Mi edificio" when it is empty. */
  [[nodiscard]] QString nombreActivo() const;

  /** Copies a non-empty profile name into the active building's registry entry. */
  void sincronizarNombre(std::string_view nombrePerfil);

  Q_INVOKABLE void cambiar(const QString& id);
  /** Adds a building with the trimmed name and switches to it; false for a blank name. */
  Q_INVOKABLE bool agregar(const QString& nombre);
  Q_INVOKABLE bool eliminarActivo();

 signals:
  void cambiado();

 private:
  store::Store& m_store;
};

}  // namespace tarvo::estado
