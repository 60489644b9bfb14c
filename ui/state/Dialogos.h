#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

class QQmlEngine;
class QJSEngine;

namespace tarvo::estado {

class Interaccion;

// Both boxes block like their web namesakes `alert` and `confirm`, so a handler reads
//
//     if (Dialogos.confirmar("¿Eliminar este gasto?")) vista.eliminar(id)
/** The views' message box and confirmation prompt: the state's interaction service in QML. */
class Dialogos : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  explicit Dialogos(Interaccion& interaccion) : m_interaccion(interaccion) {}
  static Dialogos* create(QQmlEngine*, QJSEngine*);

  /// Shows `texto` with one "Aceptar" button and returns when it is closed.
  Q_INVOKABLE void mensaje(const QString& texto);
  /// Asks `texto` with "Aceptar" and "Cancelar"; true only when the user accepts.
  Q_INVOKABLE bool confirmar(const QString& texto);

 private:
  Interaccion& m_interaccion;
};

}  // namespace tarvo::estado
