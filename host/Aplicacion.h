#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "ui/state/AppState.h"

class QQmlApplicationEngine;
class QQmlEngine;
class QQuickWindow;

namespace store {
class Store;
}

namespace tarvo {

/**
 * One run of the interface: the state read from the store and the window drawn from it.
 * A restart (building change, restore, import, resets) throws both away and starts again
 * from the store; the store and the command service live on.
 */
class Aplicacion : public QObject {
  Q_OBJECT

 public:
  explicit Aplicacion(store::Store& store, AppState::Config config = {},
                      QObject* parent = nullptr);

  /** Lets an engine find the program's QML modules (they are compiled into the program). */
  static void prepararMotor(QQmlEngine& engine);
  ~Aplicacion() override;

  /** Reads the store and opens the window; false (with `error()`) when it cannot be made. */
  bool iniciar();
  /** Discards the state and the window and runs the start sequence again. */
  void reiniciar();
  /** A message for the first window of this process (a damaged store that was set aside). */
  void setAvisoInicial(QString aviso) { m_aviso = std::move(aviso); }

  [[nodiscard]] const QString& error() const { return m_error; }
  [[nodiscard]] QQuickWindow* ventana() const { return m_ventana; }
  [[nodiscard]] AppState* estado() const { return m_estado.get(); }

 private:
  store::Store& m_store;
  AppState::Config m_config;
  std::unique_ptr<AppState> m_estado;
  std::unique_ptr<QQmlApplicationEngine> m_engine;
  QQuickWindow* m_ventana = nullptr;
  QString m_error;
  QString m_aviso;
};

}  // namespace tarvo
