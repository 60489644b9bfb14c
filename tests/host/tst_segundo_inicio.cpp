#include <gtest/gtest.h>
#include <signal.h>

#include <QElapsedTimer>
#include <QProcess>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "store/BloqueoAlmacen.h"
#include "store/Claves.h"
#include "store/SqliteStore.h"
#include "tests/host/Programa.h"
#include "tests/store/Ayudas.h"

namespace fs = std::filesystem;

namespace {

// The program open on its data, and started once more (a double click on its icon): the second
// start asks the open one for its window and ends at once, and the open one goes on. Closed,
// the open one lets go of its data, and the next start takes it.
TEST(SegundoInicio, AsksTheOpenProgramForItsWindowAndEnds) {
  pruebas::Carpeta tmp;
  const fs::path archivo = pruebas::carpetaDatosPrograma(tmp.ruta()) / "almacen.sqlite3";
  QProcess primero;
  pruebas::prepararPrograma(primero, QString::fromUtf8(TARVO_PROGRAMA), tmp.ruta());
  primero.start();
  ASSERT_TRUE(primero.waitForStarted());
  // At work once its first frame is drawn: the values read are written back, the configuration
  // last. Read once the file is open in its journal mode, so the reading never meets the
  // opening.
  std::optional<std::string> cfg;
  ASSERT_TRUE(pruebas::esperar(
      [&] {
        if (fs::exists(fs::path(archivo) += "-wal")) {
          if (auto s = store::SqliteStore::abrirLectura(archivo)) cfg = s->get(store::CLAVE_CFG);
        }
        return cfg.has_value() || primero.state() == QProcess::NotRunning;
      },
      60000));
  ASSERT_TRUE(cfg.has_value()) << primero.readAllStandardError().toStdString();
  EXPECT_TRUE(fs::exists(store::BloqueoAlmacen::rutaPara(archivo)));

  QProcess segundo;
  pruebas::prepararPrograma(segundo, QString::fromUtf8(TARVO_PROGRAMA), tmp.ruta());
  QElapsedTimer reloj;
  reloj.start();
  segundo.start();
  ASSERT_TRUE(segundo.waitForFinished(30000));
  const std::string error = segundo.readAllStandardError().toStdString();
  EXPECT_EQ(segundo.exitStatus(), QProcess::NormalExit) << error;
  EXPECT_EQ(segundo.exitCode(), 0) << error;
  EXPECT_NE(error.find("se trajo su ventana al frente"), std::string::npos) << error;
  std::printf("el segundo inicio terminó en %lld ms\n", static_cast<long long>(reloj.elapsed()));
  EXPECT_EQ(primero.state(), QProcess::Running);

  ASSERT_EQ(::kill(static_cast<pid_t>(primero.processId()), SIGTERM), 0);
  ASSERT_TRUE(primero.waitForFinished(30000));
  EXPECT_EQ(primero.exitCode(), 0) << primero.readAllStandardError().toStdString();
  EXPECT_FALSE(fs::exists(store::BloqueoAlmacen::rutaPara(archivo)));
  store::BloqueoAlmacen siguiente(archivo);
  EXPECT_EQ(siguiente.tomar(), store::BloqueoAlmacen::Resultado::Tomado);
}

}  // namespace
