#include <gtest/gtest.h>

#include <QProcess>
#include <QThread>
#include <random>

#include "ledger/Json.h"
#include "store/Respaldo.h"
#include "store/SqliteStore.h"
#include "tests/store/Ayudas.h"

namespace fs = std::filesystem;

std::string valorEscrito(int r, int i);  // shared with the writer (crash_escritor.cpp)
std::vector<std::string> listaEscrita(int r, int i);

namespace {

std::string textoLista(int r, int i) {
  std::string t = "[";
  const auto filas = listaEscrita(r, i);
  for (std::size_t k = 0; k < filas.size(); ++k) {
    if (k > 0) t += ',';
    t += filas[k];
  }
  return t + "]";
}

/** Every complete line of the writer's output: the writes that had returned. */
std::vector<int> confirmadas(const QByteArray& salida) {
  std::vector<int> out;
  const qsizetype fin = salida.lastIndexOf('\n');
  if (fin < 0) return out;
  for (const QByteArray& linea : salida.left(fin).split('\n')) out.push_back(linea.toInt());
  return out;
}

TEST(Crash, NothingThatWasWrittenIsLostWhenTheProcessIsKilled) {
  pruebas::Carpeta tmp;
  std::mt19937 azar(20250314);
  std::uniform_int_distribution<int> espera(20, 220);
  std::vector<std::vector<int>> escritas;
  int copiasVistas = 0;

  // TARVO_RONDAS_CRASH asks for a longer run than the suite's.
  const int rondas = pruebas::numeroDelEntorno("TARVO_RONDAS_CRASH", 30);
  for (int ronda = 0; ronda < rondas; ++ronda) {
    SCOPED_TRACE("ronda " + std::to_string(ronda));
    QProcess escritor;
    escritor.start(QString::fromUtf8(TARVO_ESCRITOR),
                   {QString::fromStdString(tmp.ruta().string()), QString::number(ronda)});
    ASSERT_TRUE(escritor.waitForStarted());
    // Wait for the first confirmed write, then a random moment more.
    ASSERT_TRUE(escritor.waitForReadyRead(10000)) << escritor.readAllStandardError().toStdString();
    QThread::msleep(static_cast<unsigned long>(espera(azar)));
    escritor.kill();  // SIGKILL
    ASSERT_TRUE(escritor.waitForFinished(10000));
    ASSERT_EQ(escritor.exitStatus(), QProcess::CrashExit);
    escritas.push_back(confirmadas(escritor.readAllStandardOutput()));
    ASSERT_FALSE(escritas.back().empty());

    auto a = store::SqliteStore::abrir(tmp / "almacen.sqlite3", "x");
    ASSERT_EQ(a.estado, store::SqliteStore::Estado::Normal) << a.error;
    for (int r = 0; r <= ronda; ++r) {
      for (int i : escritas[r]) {
        const auto v = a.store->get("condo_r" + std::to_string(r) + "_" + std::to_string(i));
        ASSERT_EQ(v, valorEscrito(r, i)) << "ronda " << r << ", escritura " << i;
      }
    }
    // The list kept as rows is whole as of one replacement: the last one announced, or the
    // next one when the kill came between its commit and its announcement.
    const int ultima = escritas.back().back();
    const auto lista = a.store->get("condo_lista");
    ASSERT_TRUE(lista == textoLista(ronda, ultima) || lista == textoLista(ronda, ultima + 1))
        << lista.value_or("(ninguna)");
    a.store.reset();

    // Copies are renamed into place whole: every one parses, the newest included.
    if (fs::exists(tmp / "copias")) {
      for (const auto& e : fs::directory_iterator(tmp / "copias")) {
        const std::string nombre = e.path().filename().string();
        if (nombre.rfind(store::PREFIJO_COPIA, 0) != 0) continue;
        const auto j = ledger::parseJson(pruebas::leerArchivo(e.path()));
        ASSERT_TRUE(j && j->find("data") && j->find("data")->isObject()) << nombre;
        ++copiasVistas;
      }
    }
  }
  EXPECT_GT(copiasVistas, 0);
}

}  // namespace
