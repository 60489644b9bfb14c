#pragma once

#include <QObject>
#include <memory>

class QSocketNotifier;

namespace host {

/**
 * The end of the user's session as the system announces it to a running program. On Linux and
 * other POSIX systems a logout or a shutdown sends SIGTERM or SIGHUP, which would end the
 * process on the spot; here they become the `terminar` signal, delivered on the interface
 * thread through its event loop, so the program closes as when its window is closed. One object
 * at a time; its destruction gives the signals their previous handling back.
 *
 * On Windows this does nothing: the end of the session arrives as WM_QUERYENDSESSION, which Qt
 * turns into QGuiApplication::commitDataRequest (the program writes what is pending there), and
 * then WM_ENDSESSION, which emits aboutToQuit (the last copy) just before the system ends the
 * process.
 */
class FinSesion final : public QObject {
  Q_OBJECT

 public:
  explicit FinSesion(QObject* parent = nullptr);
  ~FinSesion() override;
  FinSesion(const FinSesion&) = delete;
  FinSesion& operator=(const FinSesion&) = delete;

  /** False when the signals could not be taken over (they keep their default handling). */
  [[nodiscard]] bool activa() const { return m_activa; }

 signals:
  /** The session is ending: close now, without asking. Emitted once. */
  void terminar();

 private:
  void leerAviso();

  bool m_activa = false;
  bool m_emitida = false;
  int m_lectura = -1;
  QSocketNotifier* m_aviso = nullptr;
};

}  // namespace host
