#include "host/Instancia.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <system_error>
#include <utility>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace host {

namespace {

/** What a later start sends, one line, and what the holder answers. */
constexpr char PEDIDO[] = "tarvo-condominio ventana\n";
constexpr char RESPUESTA[] = "ok\n";
/** A connection that has not asked within this time is dropped. */
constexpr int LIMITE_CLIENTE_MS = 5000;
/** Between attempts to reach a holder that does not listen yet. */
constexpr int PAUSA_INTENTO_MS = 100;

/**
 * This login session: the system's session number on Windows, logind's session elsewhere. Empty
 * when the system does not tell (then every such start shares one name).
 */
QByteArray sesion() {
#ifdef _WIN32
  DWORD id = 0;
  if (ProcessIdToSessionId(GetCurrentProcessId(), &id)) return QByteArray::number(id);
  return {};
#else
  return qgetenv("XDG_SESSION_ID");
#endif
}

}  // namespace

QString Instancia::nombre(const std::filesystem::path& archivoAlmacen) {
  // The same folder gives the same name however it was written (relative, with "..", a link).
  std::error_code ec;
  std::filesystem::path carpeta = std::filesystem::absolute(archivoAlmacen, ec).parent_path();
  if (ec) carpeta = archivoAlmacen.parent_path();
  if (auto canonica = std::filesystem::weakly_canonical(carpeta, ec); !ec) carpeta = canonica;

  QCryptographicHash hash(QCryptographicHash::Sha256);
  hash.addData(QString::fromStdU16String(carpeta.generic_u16string()).toUtf8());
  hash.addData(QByteArrayLiteral("\n"));
  hash.addData(sesion());
  return QStringLiteral("tarvo-condominio-") + QString::fromLatin1(hash.result().toHex().left(32));
}

Instancia::Instancia(QString nombre, QObject* parent)
    : QObject(parent), m_nombre(std::move(nombre)), m_servidor(new QLocalServer(this)) {
  // Only this account may connect (on Windows the pipe's access list says so).
  m_servidor->setSocketOptions(QLocalServer::UserAccessOption);
  connect(m_servidor, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* cliente = m_servidor->nextPendingConnection()) atender(cliente);
  });
}

Instancia::~Instancia() = default;

bool Instancia::escuchar() {
  if (m_servidor->isListening()) return true;
  if (m_servidor->listen(m_nombre)) return true;
  // The socket file of a holder that was killed stays behind on POSIX systems. Only the lock's
  // holder listens, so whatever has this name is left over.
  if (m_servidor->serverError() != QAbstractSocket::AddressInUseError) return false;
  QLocalServer::removeServer(m_nombre);
  return m_servidor->listen(m_nombre);
}

QString Instancia::error() const {
  return m_servidor->errorString();
}

void Instancia::atender(QLocalSocket* cliente) {
  connect(cliente, &QLocalSocket::disconnected, cliente, &QObject::deleteLater);
  QTimer::singleShot(LIMITE_CLIENTE_MS, cliente, [cliente] {
    cliente->abort();
    cliente->deleteLater();
  });
  connect(cliente, &QLocalSocket::readyRead, this, [this, cliente] {
    if (!cliente->canReadLine()) {
      if (cliente->bytesAvailable() > static_cast<qint64>(sizeof PEDIDO)) cliente->abort();
      return;
    }
    const bool pide = cliente->readLine() == QByteArray(PEDIDO);
    if (pide) cliente->write(RESPUESTA);
    cliente->disconnectFromServer();  // once the answer is written
    if (pide) emit ventanaPedida();
  });
}

bool Instancia::pedirVentana(const QString& nombre, int limiteMs) {
#ifdef _WIN32
  // Windows lets only the program in front bring a window forward: this start, which the user
  // has just opened, gives the running program leave to do it.
  AllowSetForegroundWindow(ASFW_ANY);
#endif
  const QDeadlineTimer plazo(limiteMs);
  QLocalSocket socket;
  for (;;) {
    socket.connectToServer(nombre);
    if (socket.waitForConnected(static_cast<int>(plazo.remainingTime()))) break;
    if (plazo.hasExpired()) return false;
    socket.abort();
    QThread::msleep(static_cast<unsigned long>(
        std::min<qint64>(PAUSA_INTENTO_MS, std::max<qint64>(plazo.remainingTime(), 0))));
  }
  socket.write(PEDIDO);
  while (socket.bytesToWrite() > 0) {
    if (!socket.waitForBytesWritten(static_cast<int>(plazo.remainingTime()))) return false;
  }
  while (!socket.canReadLine()) {
    if (!socket.waitForReadyRead(static_cast<int>(plazo.remainingTime()))) return false;
  }
  return socket.readLine() == QByteArray(RESPUESTA);
}

}  // namespace host
