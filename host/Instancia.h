#pragma once

#include <QObject>
#include <QString>
#include <filesystem>

class QLocalServer;
class QLocalSocket;

namespace host {

/**
 * The program that holds a store's lock listens for later starts on the same store: a later
 * start asks it, over a local socket (a named pipe on Windows), to bring its window forward, and
 * ends without touching the store. The name is derived from the store's folder and the login
 * session, so each data folder has its own, and a program open in another session of the same
 * account (a remote desktop, a second graphical login) is not asked for a window the user
 * cannot see here: that start finds nobody to ask and says so instead.
 */
class Instancia final : public QObject {
  Q_OBJECT

 public:
  /** The name under which the program on the store at `archivoAlmacen` listens. */
  [[nodiscard]] static QString nombre(const std::filesystem::path& archivoAlmacen);

  /** Listens under `nombre` once escuchar() is called. */
  explicit Instancia(QString nombre, QObject* parent = nullptr);
  ~Instancia() override;
  Instancia(const Instancia&) = delete;
  Instancia& operator=(const Instancia&) = delete;

  /**
   * Starts listening, for the holder of the store's lock only: a name left behind by a holder
   * that was killed is taken over. False, with the reason in `error()`, when it cannot listen.
   */
  bool escuchar();
  [[nodiscard]] QString error() const;

  /**
   * A later start: asks the program listening under `nombre` to bring its window forward. True
   * once it answered; false when nobody answered within `limiteMs`. It waits on the calling
   * thread, trying again while the holder may not listen yet (it took the lock a moment ago).
   */
  [[nodiscard]] static bool pedirVentana(const QString& nombre, int limiteMs = 3000);

 signals:
  /** A later start asked for the window. */
  void ventanaPedida();

 private:
  void atender(QLocalSocket* cliente);

  QString m_nombre;
  QLocalServer* m_servidor;
};

}  // namespace host
