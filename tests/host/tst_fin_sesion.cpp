#include <gtest/gtest.h>
#include <signal.h>

#include <QDateTime>
#include <QProcess>
#include <optional>
#include <ostream>
#include <string>

#include "ledger/Json.h"
#include "store/BloqueoAlmacen.h"
#include "store/Claves.h"
#include "store/Respaldo.h"
#include "store/SqliteStore.h"
#include "tests/host/Programa.h"
#include "tests/store/Ayudas.h"

namespace fs = std::filesystem;

namespace {

struct Senal {
  int numero;
  const char* nombre;
};

void PrintTo(const Senal& s, std::ostream* os) {
  *os << s.nombre;
}

/** The program, started as a user would on a data folder of its own, with no screen. */
class FinSesion : public ::testing::TestWithParam<Senal> {
 protected:
  void SetUp() override {
    pruebas::prepararPrograma(m_programa, QString::fromUtf8(TARVO_PROGRAMA), m_tmp.ruta());
  }

  [[nodiscard]] fs::path carpeta() const { return pruebas::carpetaDatosPrograma(m_tmp.ruta()); }

  pruebas::Carpeta m_tmp;
  QProcess m_programa;
};

// After its first frame the program writes the sample building to the new store and asks for
// a copy four seconds later. The session ends before that copy: the signal closes the program
// as closing its window would, so it ends normally and the copy made on quitting holds what
// the store holds. Killed by the signal instead, it would leave no copy at all.
TEST_P(FinSesion, ClosesAsTheWindowDoesWithTheLastCopy) {
  m_programa.start();
  ASSERT_TRUE(m_programa.waitForStarted());
  std::optional<std::string> cfg;
  ASSERT_TRUE(pruebas::esperar(
      [&] {
        // Read once the program has the file open in its journal mode (the journal is
        // there), so the reading never meets the opening; the configuration is the last
        // value of the write-back.
        const fs::path archivo = carpeta() / "almacen.sqlite3";
        if (fs::exists(fs::path(archivo) += "-wal")) {
          if (auto s = store::SqliteStore::abrirLectura(archivo)) cfg = s->get(store::CLAVE_CFG);
        }
        return cfg.has_value() || m_programa.state() == QProcess::NotRunning;
      },
      60000));
  ASSERT_TRUE(cfg.has_value()) << m_programa.readAllStandardError().toStdString();

  const double senal = static_cast<double>(QDateTime::currentMSecsSinceEpoch());
  ASSERT_EQ(::kill(static_cast<pid_t>(m_programa.processId()), GetParam().numero), 0);
  ASSERT_TRUE(m_programa.waitForFinished(30000));
  EXPECT_EQ(m_programa.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(m_programa.exitCode(), 0) << m_programa.readAllStandardError().toStdString();
  // Ended normally, it let go of its data: the next start finds no lock.
  EXPECT_FALSE(fs::exists(store::BloqueoAlmacen::rutaPara(carpeta() / "almacen.sqlite3")));

  auto a = store::SqliteStore::abrir(carpeta() / "almacen.sqlite3", "x");
  ASSERT_EQ(a.estado, store::SqliteStore::Estado::Normal) << a.error;
  const auto aptos = a.store->get(store::CLAVE_APTOS);
  ASSERT_TRUE(aptos.has_value());
  EXPECT_EQ(a.store->get(store::CLAVE_CFG), cfg);

  // The copy made on quitting: composed after the signal, read back whole.
  ASSERT_TRUE(fs::exists(carpeta() / "copias"));
  int despues = 0;
  for (const auto& e : fs::directory_iterator(carpeta() / "copias")) {
    const std::string nombre = e.path().filename().string();
    if (nombre.rfind(store::PREFIJO_COPIA, 0) != 0) continue;
    const std::string texto = pruebas::leerArchivo(e.path());
    const auto j = ledger::parseJson(texto);
    ASSERT_TRUE(j && j->find("ts") && j->find("ts")->isNumber()) << nombre;
    if (j->find("ts")->asNumber() < senal) continue;
    ++despues;
    const auto data = store::leerCopia(texto);
    ASSERT_TRUE(data.has_value()) << nombre;
    EXPECT_NE(
        std::find(data->begin(), data->end(), std::pair{std::string(store::CLAVE_APTOS), *aptos}),
        data->end())
        << nombre;
  }
  EXPECT_EQ(despues, 1);
}

INSTANTIATE_TEST_SUITE_P(Senales, FinSesion,
                         ::testing::Values(Senal{SIGTERM, "SIGTERM"}, Senal{SIGHUP, "SIGHUP"}),
                         [](const auto& caso) { return std::string(caso.param.nombre); });

}  // namespace
