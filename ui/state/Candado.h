#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "ui/state/Pin.h"

class QQmlEngine;
class QJSEngine;

namespace store {
class Store;
}

namespace tarvo::estado {

/**
 * The PIN lock: the PIN in force (read at start, stored as a digest) and whether the lock is
 * open. It starts closed at every start; the entry and creation forms open it, `bloquear`
 * closes it, and changing the PIN keeps it as it is. A stored digest the program cannot read
 * asks for a new PIN, as the factory state does.
 */
class Candado : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

  Q_PROPERTY(bool unlocked READ unlocked NOTIFY unlockedChanged)
  Q_PROPERTY(bool pideClave READ pideClave NOTIFY pinChanged)
  Q_PROPERTY(QString avisoClave READ avisoClave NOTIFY pinChanged)

 public:
  Candado(store::Store& store, CostoPin costo, QObject* parent = nullptr);

  /** The program's instance, for the QML engine. */
  static Candado* create(QQmlEngine*, QJSEngine*);

  [[nodiscard]] bool unlocked() const { return m_unlocked; }
  /** The creation form is in force: the factory state, or a stored PIN that cannot be read. */
  [[nodiscard]] bool pideClave() const { return enFabrica(m_pin) || pinIlegible(); }
  /** The line over the creation form when the stored PIN cannot be read; empty otherwise. */
  [[nodiscard]] QString avisoClave() const;
  [[nodiscard]] const std::optional<std::string>& pinGuardado() const { return m_pin; }

  /** Makes `nuevo` the PIN in force and stores its digest at once (a failed write is ignored). */
  void cambiarPin(std::string_view nuevo);

  Q_INVOKABLE void bloquear();
  /** The entry form: true and unlocked when the typed text is the PIN in force. */
  Q_INVOKABLE bool intentarPin(const QString& intento);
  /** The creation form: empty and unlocked when the new PIN is taken, else the message. */
  Q_INVOKABLE QString crearClave(const QString& nuevo, const QString& repetido);
  /** The change form: empty when the new PIN is taken (the lock stays open), else the message. */
  Q_INVOKABLE QString guardarClave(const QString& nuevo, const QString& repetido);
  /** What a new-PIN field keeps of a typed text. */
  Q_INVOKABLE QString soloDigitos(const QString& texto) const;

 signals:
  void unlockedChanged();
  void pinChanged();

 private:
  void abrir();
  /** The stored PIN is a digest the program does not verify (damaged, or of a foreign cost). */
  [[nodiscard]] bool pinIlegible() const;

  store::Store& m_store;
  CostoPin m_costo;
  std::optional<std::string> m_pin;
  bool m_unlocked = false;
};

}  // namespace tarvo::estado
