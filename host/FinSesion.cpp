#include "host/FinSesion.h"

#include <QSocketNotifier>

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <iterator>
#endif

namespace host {

#ifndef _WIN32
namespace {

/** What a logout or a shutdown sends to the programs of the session. */
constexpr int kSenales[] = {SIGTERM, SIGHUP};

/**
 * The writing end of the pair. A signal may arrive on any thread at any point, where almost
 * nothing may be called: the handler only writes one byte, and the event loop does the rest.
 */
volatile sig_atomic_t g_escritura = -1;
/** The handling each signal had before, given back on destruction (null: left alone). */
struct sigaction g_previas[std::size(kSenales)];
bool g_tomadas[std::size(kSenales)] = {};

void alRecibir(int) {
  const int errnoPrevio = errno;
  const char byte = 1;
  // When the pair is full a notice is already waiting: this byte may be dropped.
  [[maybe_unused]] const ssize_t n = ::write(g_escritura, &byte, 1);
  errno = errnoPrevio;
}

bool prepararExtremo(int fd) {
  return ::fcntl(fd, F_SETFD, FD_CLOEXEC) == 0 &&
         ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK) == 0;
}

}  // namespace
#endif

FinSesion::FinSesion(QObject* parent) : QObject(parent) {
#ifndef _WIN32
  int par[2];
  if (g_escritura != -1 || ::socketpair(AF_UNIX, SOCK_STREAM, 0, par) != 0) return;
  if (!prepararExtremo(par[0]) || !prepararExtremo(par[1])) {
    ::close(par[0]);
    ::close(par[1]);
    return;
  }
  m_lectura = par[0];
  g_escritura = par[1];
  m_aviso = new QSocketNotifier(m_lectura, QSocketNotifier::Read, this);
  connect(m_aviso, &QSocketNotifier::activated, this, &FinSesion::leerAviso);

  struct sigaction accion = {};
  accion.sa_handler = alRecibir;
  sigemptyset(&accion.sa_mask);
  accion.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < std::size(kSenales); ++i) {
    struct sigaction previa = {};
    if (::sigaction(kSenales[i], nullptr, &previa) != 0) continue;
    // A signal the program was started ignoring (nohup) stays ignored.
    if (previa.sa_handler == SIG_IGN) continue;
    g_tomadas[i] = ::sigaction(kSenales[i], &accion, &g_previas[i]) == 0;
  }
  m_activa = true;
#endif
}

FinSesion::~FinSesion() {
#ifndef _WIN32
  if (!m_activa) return;
  for (std::size_t i = 0; i < std::size(kSenales); ++i) {
    if (g_tomadas[i]) ::sigaction(kSenales[i], &g_previas[i], nullptr);
    g_tomadas[i] = false;
  }
  delete m_aviso;
  ::close(g_escritura);
  g_escritura = -1;
  ::close(m_lectura);
#endif
}

void FinSesion::leerAviso() {
#ifndef _WIN32
  char bytes[16];
  while (::read(m_lectura, bytes, sizeof bytes) > 0) {
  }
#endif
  if (m_emitida) return;
  m_emitida = true;
  emit terminar();
}

}  // namespace host
