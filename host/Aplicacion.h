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

namespace tarvo::impresion {
class Salidas;
}

namespace host {

/**
 * One run of the interface: the state read from the store and the window drawn from it.
 * A restart (building change, restore, import, resets) throws both away and starts again
 * from the store; the store and the command service live on.
 */
class Aplicacion : public QObject {
  Q_OBJECT

 public:
  explicit Aplicacion(store::Store& store, tarvo::estado::AppState::Config config = {},
                      QObject* parent = nullptr);

  /**
   * Lets an engine find the program's QML modules (they are compiled into the program), and
   * has every feature module declare its screens first.
   */
  static void prepararMotor(QQmlEngine& engine);
  /** Every feature module's screens in the program's table, once per process. */
  static void registrarPantallas();
  ~Aplicacion() override;

  /** Reads the store and opens the window; false (with `error()`) when it cannot be made. */
  bool iniciar();
  /** Discards the state and the window and runs the start sequence again. */
  void reiniciar();
  /** A message for the first window of this process (a damaged store that was set aside). */
  void setAvisoInicial(QString aviso) { m_aviso = std::move(aviso); }

  /**
   * The system asks for the data because the session is ending (logout, shutdown; it may
   * still be called off): pending writes are made and the ones the store refused are tried
   * again, as when the window closes. From then on the window closes without its question.
   */
  void guardarPorFinDeSesion();
  /**
   * The session ends now: what closing the window does, without the question about unsaved
   * changes. Pending writes are made, then the program leaves its event loop; the copy made
   * on quitting holds whatever the store still refused.
   */
  void cerrarPorFinDeSesion();

  /**
   * A later start of the program on the same data asked for the window: a minimised one comes
   * back as it was (maximised or not), and it is raised and asks for the focus. The window
   * system decides whether it gets it (Windows lets the later start allow it; some Wayland
   * compositors only flash the task bar entry).
   */
  void traerAlFrente();

  [[nodiscard]] const QString& error() const { return m_error; }
  [[nodiscard]] QQuickWindow* ventana() const { return m_ventana; }
  [[nodiscard]] tarvo::estado::AppState* estado() const { return m_estado.get(); }
  /** The print queue and the PDF writer of the loaded state (the print dialog prints). */
  [[nodiscard]] tarvo::impresion::Salidas* salidas() const { return m_salidas.get(); }

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  store::Store& m_store;
  tarvo::estado::AppState::Config m_config;
  std::unique_ptr<tarvo::estado::AppState> m_estado;
  std::unique_ptr<tarvo::impresion::Salidas> m_salidas;
  std::unique_ptr<QQmlApplicationEngine> m_engine;
  QQuickWindow* m_ventana = nullptr;
  QString m_error;
  QString m_aviso;
  bool m_finSesion = false;
};

}  // namespace host
