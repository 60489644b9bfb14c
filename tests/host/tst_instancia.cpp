#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QThread>
#include <atomic>
#include <filesystem>
#include <memory>

#include "host/Instancia.h"
#include "tests/store/Ayudas.h"

namespace fs = std::filesystem;

namespace {

/** A later start's request, made on a thread of its own as from another process. */
class Pedido {
 public:
  Pedido(const QString& nombre, int limiteMs)
      : m_hilo(QThread::create([this, nombre, limiteMs] {
          m_respondido = host::Instancia::pedirVentana(nombre, limiteMs);
          m_terminado = true;
        })) {
    m_hilo->start();
  }
  ~Pedido() { m_hilo->wait(); }
  Pedido(const Pedido&) = delete;
  Pedido& operator=(const Pedido&) = delete;

  /** Waits, running this thread's events (the holder's side), until the request has ended. */
  bool terminar() {
    return pruebas::esperar([this] { return m_terminado.load(); }, 20000) && m_respondido;
  }

 private:
  std::atomic<bool> m_terminado{false};
  std::atomic<bool> m_respondido{false};
  std::unique_ptr<QThread> m_hilo;
};

// The program that holds the store hears each later start: the request arrives as one signal
// and the later start has its answer.
TEST(Instancia, TheHolderHearsEachLaterStart) {
  pruebas::Carpeta tmp;
  const QString nombre = host::Instancia::nombre(tmp / "almacen.sqlite3");
  host::Instancia instancia(nombre);
  ASSERT_TRUE(instancia.escuchar()) << instancia.error().toStdString();
  int pedidas = 0;
  QObject::connect(&instancia, &host::Instancia::ventanaPedida, [&pedidas] { ++pedidas; });

  for (int i = 1; i <= 2; ++i) {
    Pedido pedido(nombre, 10000);
    EXPECT_TRUE(pedido.terminar());
    EXPECT_EQ(pedidas, i);
  }
}

// A start a moment after the holder took the lock, before it listens: the request waits for it.
TEST(Instancia, ALaterStartWaitsForAHolderThatIsNotListeningYet) {
  pruebas::Carpeta tmp;
  const QString nombre = host::Instancia::nombre(tmp / "almacen.sqlite3");
  host::Instancia instancia(nombre);
  int pedidas = 0;
  QObject::connect(&instancia, &host::Instancia::ventanaPedida, [&pedidas] { ++pedidas; });
  Pedido pedido(nombre, 10000);
  QThread::msleep(300);
  ASSERT_TRUE(instancia.escuchar()) << instancia.error().toStdString();
  EXPECT_TRUE(pedido.terminar());
  EXPECT_EQ(pedidas, 1);
}

// Nobody listening, or a listener that never answers (a program frozen, or not ours): the later
// start has no answer once its time is up, and then tells the user instead.
TEST(Instancia, WithoutAnAnswerTheLaterStartGivesUp) {
  pruebas::Carpeta tmp;
  const QString nombre = host::Instancia::nombre(tmp / "almacen.sqlite3");
  EXPECT_FALSE(host::Instancia::pedirVentana(nombre, 300));

  QLocalServer mudo;
  ASSERT_TRUE(mudo.listen(nombre));
  Pedido pedido(nombre, 500);
  EXPECT_FALSE(pedido.terminar());
}

// A holder killed on a POSIX system leaves its socket file behind; the next holder takes the
// name over.
TEST(Instancia, TheNameLeftByAKilledHolderIsTakenOver) {
  pruebas::Carpeta tmp;
  const QString nombre = host::Instancia::nombre(tmp / "almacen.sqlite3");
  QString ruta;
  {
    QLocalServer antes;
    ASSERT_TRUE(antes.listen(nombre));
    ruta = antes.fullServerName();
  }
  if (QDir::isAbsolutePath(ruta)) {  // a file on POSIX systems; a pipe on Windows goes with it
    QFile resto(ruta);
    ASSERT_TRUE(resto.open(QIODevice::WriteOnly));
  }
  host::Instancia instancia(nombre);
  ASSERT_TRUE(instancia.escuchar()) << instancia.error().toStdString();
  Pedido pedido(nombre, 10000);
  EXPECT_TRUE(pedido.terminar());
}

// One name per data folder, however the folder is written; another folder has another name.
TEST(Instancia, TheNameFollowsTheDataFolder) {
  pruebas::Carpeta tmp;
  fs::create_directories(tmp / "a");
  fs::create_directories(tmp / "b");
  const QString a = host::Instancia::nombre(tmp / "a" / "almacen.sqlite3");
  EXPECT_EQ(host::Instancia::nombre(tmp / "b" / ".." / "a" / "almacen.sqlite3"), a);
  EXPECT_NE(host::Instancia::nombre(tmp / "b" / "almacen.sqlite3"), a);
  EXPECT_FALSE(a.contains(QLatin1Char('/')) || a.contains(QLatin1Char('\\')));
  EXPECT_TRUE(a.startsWith(QStringLiteral("tarvo-condominio-")));
}

}  // namespace
