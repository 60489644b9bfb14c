#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "store/BloqueoAlmacen.h"
#include "tests/store/Ayudas.h"

namespace fs = std::filesystem;
using Resultado = store::BloqueoAlmacen::Resultado;

namespace {

/**
 * Another process on the store file `archivo`, as another start of the program: "quedarse"
 * keeps the lock until its input is closed, "salir" ends at once. Returns the line it wrote
 * (what the lock said).
 */
std::string iniciarOtro(QProcess& otro, const fs::path& archivo, const QString& modo) {
  otro.start(QString::fromUtf8(TARVO_AYUDANTE_BLOQUEO),
             {QString::fromStdU16String(archivo.u16string()), modo});
  if (!otro.waitForStarted()) return "no arrancó";
  while (!otro.canReadLine()) {
    if (!otro.waitForReadyRead(20000)) {
      return "sin respuesta: " + otro.readAllStandardError().toStdString();
    }
  }
  return otro.readLine().trimmed().toStdString();
}

/** Another process that only tries the lock and ends: what it found. */
std::string probarOtro(const fs::path& archivo) {
  QProcess otro;
  const std::string dicho = iniciarOtro(otro, archivo, QStringLiteral("salir"));
  otro.waitForFinished(20000);
  return dicho;
}

TEST(BloqueoAlmacen, TheLockFileLiesBesideTheStore) {
  EXPECT_EQ(store::BloqueoAlmacen::rutaPara(fs::path("datos") / "almacen.sqlite3"),
            fs::path("datos") / "almacen.sqlite3.lock");
}

// Held by this process: another process is refused, and so is another lock object here.
TEST(BloqueoAlmacen, ALockHeldHereKeepsAnotherProcessOut) {
  pruebas::Carpeta tmp;
  const fs::path archivo = tmp / "almacen.sqlite3";
  store::BloqueoAlmacen bloqueo(archivo);
  ASSERT_EQ(bloqueo.tomar(), Resultado::Tomado);
  EXPECT_TRUE(bloqueo.tomado());
  EXPECT_TRUE(fs::exists(bloqueo.ruta()));

  EXPECT_EQ(probarOtro(archivo), "ocupado " + std::to_string(QCoreApplication::applicationPid()));
  store::BloqueoAlmacen otro(archivo);
  EXPECT_EQ(otro.tomar(), Resultado::Ocupado);
  EXPECT_FALSE(otro.tomado());
  EXPECT_EQ(bloqueo.tomar(), Resultado::Tomado);  // taking it again where it is held is no change
}

// Held by another process: this one is refused and learns who holds it; once the holder ends
// normally, the lock is free again.
TEST(BloqueoAlmacen, ALockHeldByAnotherProcessKeepsThisOneOutUntilItEnds) {
  pruebas::Carpeta tmp;
  const fs::path archivo = tmp / "almacen.sqlite3";
  QProcess duenno;
  ASSERT_EQ(iniciarOtro(duenno, archivo, QStringLiteral("quedarse")), "tomado");

  store::BloqueoAlmacen bloqueo(archivo);
  EXPECT_EQ(bloqueo.tomar(), Resultado::Ocupado);
  EXPECT_EQ(bloqueo.pidDelDueno(), duenno.processId());
  EXPECT_EQ(probarOtro(archivo), "ocupado " + std::to_string(duenno.processId()));

  duenno.closeWriteChannel();  // it ends normally
  ASSERT_TRUE(duenno.waitForFinished(20000));
  EXPECT_EQ(duenno.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(duenno.exitCode(), 0);
  EXPECT_FALSE(fs::exists(bloqueo.ruta()));
  EXPECT_EQ(bloqueo.tomar(), Resultado::Tomado);
}

// A process that ends normally leaves no lock behind, and the next process takes it.
TEST(BloqueoAlmacen, TheLockIsReleasedOnANormalEnd) {
  pruebas::Carpeta tmp;
  const fs::path archivo = tmp / "almacen.sqlite3";
  EXPECT_EQ(probarOtro(archivo), "tomado");
  EXPECT_FALSE(fs::exists(store::BloqueoAlmacen::rutaPara(archivo)));
  EXPECT_EQ(probarOtro(archivo), "tomado");
  {
    store::BloqueoAlmacen bloqueo(archivo);
    ASSERT_EQ(bloqueo.tomar(), Resultado::Tomado);
  }
  EXPECT_FALSE(fs::exists(store::BloqueoAlmacen::rutaPara(archivo)));
  EXPECT_EQ(probarOtro(archivo), "tomado");
}

// A holder killed outright (SIGKILL, a crash, the power) leaves its lock file, naming a process
// that is gone: the next start takes it over, round after round, another process as well as
// this one.
TEST(BloqueoAlmacen, ALockLeftByAKilledProcessIsTakenByTheNextStart) {
  pruebas::Carpeta tmp;
  const fs::path archivo = tmp / "almacen.sqlite3";
  for (int ronda = 0; ronda < 3; ++ronda) {
    SCOPED_TRACE("ronda " + std::to_string(ronda));
    QProcess duenno;
    ASSERT_EQ(iniciarOtro(duenno, archivo, QStringLiteral("quedarse")), "tomado");
    duenno.kill();
    ASSERT_TRUE(duenno.waitForFinished(20000));
    ASSERT_TRUE(fs::exists(store::BloqueoAlmacen::rutaPara(archivo)));  // left behind

    if (ronda % 2 == 0) {
      EXPECT_EQ(probarOtro(archivo), "tomado");
    } else {
      store::BloqueoAlmacen bloqueo(archivo);
      EXPECT_EQ(bloqueo.tomar(), Resultado::Tomado);
    }
  }
}

// A lock file that names no process (its maker was killed between making it and writing it):
// while it is young a start may be writing it now, and it keeps others out; once it is a few
// seconds old it is stale.
TEST(BloqueoAlmacen, AnEmptyLockFileIsStaleOnceItIsOld) {
  pruebas::Carpeta tmp;
  const fs::path archivo = tmp / "almacen.sqlite3";
  const fs::path ruta = store::BloqueoAlmacen::rutaPara(archivo);
  pruebas::escribirArchivo(ruta, "");
  store::BloqueoAlmacen bloqueo(archivo);
  EXPECT_EQ(bloqueo.tomar(), Resultado::Ocupado);
  EXPECT_EQ(bloqueo.pidDelDueno(), 0);

  fs::last_write_time(ruta, fs::file_time_type::clock::now() - std::chrono::minutes(1));
  EXPECT_EQ(bloqueo.tomar(), Resultado::Tomado);
  EXPECT_EQ(probarOtro(archivo), "ocupado " + std::to_string(QCoreApplication::applicationPid()));
}

// The same file emptied while its holder lives, and old: it still keeps others out, since the
// holder keeps the file locked by the system as long as it has it open.
TEST(BloqueoAlmacen, ALiveHoldersLockIsNeverTakenEvenWhenItReadsAsEmpty) {
  pruebas::Carpeta tmp;
  const fs::path archivo = tmp / "almacen.sqlite3";
  const fs::path ruta = store::BloqueoAlmacen::rutaPara(archivo);
  QProcess duenno;
  ASSERT_EQ(iniciarOtro(duenno, archivo, QStringLiteral("quedarse")), "tomado");
  {
    std::ofstream vaciar(ruta, std::ios::binary | std::ios::trunc);  // refused on Windows
  }
  std::error_code ec;
  fs::last_write_time(ruta, fs::file_time_type::clock::now() - std::chrono::minutes(1), ec);

  store::BloqueoAlmacen bloqueo(archivo);
  EXPECT_EQ(bloqueo.tomar(), Resultado::Ocupado);
  EXPECT_TRUE(fs::exists(ruta));
  duenno.closeWriteChannel();
  ASSERT_TRUE(duenno.waitForFinished(20000));
}

// The first start of all: the data folder is made with the lock.
TEST(BloqueoAlmacen, TheStoresFolderIsMadeWhenMissing) {
  pruebas::Carpeta tmp;
  const fs::path archivo = tmp / "a" / "b" / "almacen.sqlite3";
  store::BloqueoAlmacen bloqueo(archivo);
  EXPECT_EQ(bloqueo.tomar(), Resultado::Tomado);
  EXPECT_TRUE(fs::is_directory(tmp / "a" / "b"));
  EXPECT_TRUE(fs::exists(bloqueo.ruta()));
}

// A folder nobody may write in: no lock can be made and none is held; the store's own opening
// then decides (read-only).
TEST(BloqueoAlmacen, AFolderThatCannotBeWrittenGivesNoLock) {
  pruebas::Carpeta tmp;
  const fs::path carpeta = tmp / "solo-lectura";
  fs::create_directories(carpeta);
  fs::permissions(carpeta, fs::perms::owner_read | fs::perms::owner_exec);
  const bool escribible = [&] {
    pruebas::escribirArchivo(carpeta / "prueba", "x");
    std::error_code ec;
    return fs::remove(carpeta / "prueba", ec);
  }();
  if (!escribible) {
    store::BloqueoAlmacen bloqueo(carpeta / "almacen.sqlite3");
    EXPECT_EQ(bloqueo.tomar(), Resultado::SinBloqueo);
    EXPECT_FALSE(bloqueo.tomado());
  }
  fs::permissions(carpeta, fs::perms::owner_all);
  if (escribible) GTEST_SKIP() << "this user writes in any folder (root)";
}

}  // namespace
