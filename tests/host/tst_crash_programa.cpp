#include <gtest/gtest.h>

#include <QProcess>
#include <QThread>
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ledger/Json.h"
#include "ledger/Registros.h"
#include "store/Claves.h"
#include "store/Respaldo.h"
#include "store/SqliteStore.h"
#include "store/Store.h"
#include "tests/store/Ayudas.h"

namespace fs = std::filesystem;

namespace {

/** What the board saw confirmed, from the lines of the program's output. */
struct Confirmado {
  std::set<double> gastos;
  std::set<std::string> emisiones;
  std::set<std::pair<double, double>> pagos;  // apartment, instant
  std::set<double> fondo;
  std::set<double> borrando;  // expenses whose deletion began: there or not
  std::set<double> borrados;  // expenses whose deletion was confirmed

  /** Takes every complete line; the last one may have been cut by the kill. */
  void leer(const QByteArray& salida) {
    const qsizetype fin = salida.lastIndexOf('\n');
    if (fin < 0) return;
    for (const QByteArray& linea : salida.left(fin).split('\n')) {
      const QList<QByteArray> p = linea.split(' ');
      if (p.size() == 3 && p[1] == "gasto") gastos.insert(p[2].toDouble());
      if (p.size() == 3 && p[1] == "emision") emisiones.insert(p[2].toStdString());
      if (p.size() == 4 && p[1] == "pago") pagos.emplace(p[2].toDouble(), p[3].toDouble());
      if (p.size() == 3 && p[1] == "fondo") fondo.insert(p[2].toDouble());
      if (p.size() == 3 && p[1] == "borrando") borrando.insert(p[2].toDouble());
      if (p.size() == 3 && p[1] == "borrado") borrados.insert(p[2].toDouble());
      if (p[0] != "ok") ADD_FAILURE() << "línea inesperada: " << linea.toStdString();
    }
  }

  [[nodiscard]] std::size_t total() const {
    return gastos.size() + emisiones.size() + pagos.size() + fondo.size() + borrados.size();
  }
};

/**
 * A building value read back as the program reads it: absent before the first write-back (a
 * kill during the first start), and otherwise readable.
 */
template <class Leer>
auto leerValor(store::Store& almacen, std::string_view clave, Leer leer) {
  const auto texto = almacen.getTexto(almacen.scopedKey(clave));
  auto v = leer(texto.value_or("[]"));
  if (texto) {
    EXPECT_TRUE(v.has_value()) << clave << " no se puede leer";
  }
  return v.value_or(typename decltype(v)::value_type{});
}

/** The store opens as the program opens it and holds everything confirmed. */
void comprobarAlmacen(const fs::path& archivo, const Confirmado& c) {
  auto a = store::SqliteStore::abrir(archivo, "x");
  ASSERT_EQ(a.estado, store::SqliteStore::Estado::Normal) << a.error;
  store::Store almacen(*a.store, nullptr, store::Store::Config{});
  almacen.iniciar();
  const auto aptos = leerValor(almacen, store::CLAVE_APTOS, ledger::leerAptos);
  const auto gastos = leerValor(almacen, store::CLAVE_GASTOS, ledger::leerGastos);
  const auto recibos = leerValor(almacen, store::CLAVE_RECIBOS, ledger::leerRecibos);
  const auto fondo = leerValor(almacen, store::CLAVE_FONDO, ledger::leerFondoMovs);
  leerValor(almacen, store::CLAVE_PERFIL, ledger::leerPerfil);
  leerValor(almacen, store::CLAVE_CFG, ledger::leerCfg);

  std::set<double> idsGastos;
  for (const auto& g : gastos) idsGastos.insert(g.id.value());
  std::set<std::pair<double, std::string>> mensuales;  // apartment, month
  std::set<std::pair<double, double>> abonos;          // apartment, instant
  for (const auto& r : recibos) {
    if (r.tipo.value() == "mensual") mensuales.emplace(r.aptoId.value(), r.mes.value());
    for (const auto& ab : r.abonos) abonos.emplace(r.aptoId.value(), ab.ts.value());
  }
  for (double id : c.gastos) {
    if (c.borrando.count(id)) continue;  // its deletion began: there or not
    EXPECT_TRUE(idsGastos.count(id)) << "gasto " << id << " perdido";
  }
  for (double id : c.borrados) EXPECT_FALSE(idsGastos.count(id)) << "gasto " << id << " volvió";
  std::set<double> idsFondo;
  for (const auto& m : fondo) idsFondo.insert(m.id.value());
  for (double id : c.fondo) EXPECT_TRUE(idsFondo.count(id)) << "movimiento " << id << " perdido";
  for (const auto& mes : c.emisiones) {
    for (const auto& apto : aptos) {
      EXPECT_TRUE(mensuales.count({apto.id.value(), mes}))
          << "recibo de " << mes << " del apto " << apto.num.value() << " perdido";
    }
  }
  for (const auto& p : c.pagos) {
    EXPECT_TRUE(abonos.count(p)) << "pago del apto " << p.first << " en " << p.second << " perdido";
  }
}

/** Every automatic copy in the folder reads as a copy with its data; no rescue copy was needed. */
void comprobarCopias(const fs::path& carpeta, int& vistas) {
  if (!fs::exists(carpeta)) return;
  for (const auto& e : fs::directory_iterator(carpeta)) {
    const std::string nombre = e.path().filename().string();
    EXPECT_NE(nombre.rfind(store::PREFIJO_RESCATE, 0), 0u) << nombre;
    if (nombre.rfind(store::PREFIJO_COPIA, 0) != 0) continue;
    const std::string texto = pruebas::leerArchivo(e.path());
    const auto j = ledger::parseJson(texto);
    ASSERT_TRUE(j && j->find("data") && j->find("data")->isObject()) << nombre;
    ASSERT_TRUE(store::leerCopia(texto).has_value()) << nombre;
    ++vistas;
  }
}

// The program's screens are worked in a child process (expenses added and deleted, emissions,
// payments, fund movements, through their view-models, on a store file with its copies) and
// the child is killed with SIGKILL at a random moment, round after round on the same store. Every
// change whose confirmation the board could have seen is still there after the kill, the store
// opens normally and every copy reads. TARVO_RONDAS_APP asks for more rounds; TARVO_SEMILLA repeats
// a run's moments.
TEST(CrashPrograma, EveryConfirmedChangeSurvivesAKill) {
  pruebas::Carpeta tmp;
  const int rondas = pruebas::numeroDelEntorno("TARVO_RONDAS_APP", 25);
  bool conSemilla = false;
  const unsigned dada = qgetenv("TARVO_SEMILLA").toUInt(&conSemilla);
  const unsigned semilla = conSemilla ? dada : std::random_device{}();
  std::printf("semilla %u (TARVO_SEMILLA=%u la repite), %d rondas\n", semilla, semilla, rondas);
  std::fflush(stdout);
  std::mt19937 azar(semilla);
  // Most kills come once the board is at work; some during the start, while the state read
  // from the store is written back.
  std::bernoulli_distribution enElInicio(1.0 / 7);
  std::uniform_int_distribution<int> espera(0, 400);

  Confirmado confirmado;
  int copiasVistas = 0;
  for (int ronda = 0; ronda < rondas; ++ronda) {
    SCOPED_TRACE("ronda " + std::to_string(ronda) + ", semilla " + std::to_string(semilla));
    QProcess programa;
    programa.start(QString::fromUtf8(TARVO_PROGRAMA_CRASH),
                   {QString::fromStdString(tmp.ruta().string()), QString::number(azar())});
    ASSERT_TRUE(programa.waitForStarted());
    if (enElInicio(azar)) {
      QThread::msleep(static_cast<unsigned long>(espera(azar) / 4));
    } else {
      ASSERT_TRUE(programa.waitForReadyRead(20000))
          << programa.readAllStandardError().toStdString();
      QThread::msleep(static_cast<unsigned long>(espera(azar)));
    }
    programa.kill();  // SIGKILL
    ASSERT_TRUE(programa.waitForFinished(10000));
    ASSERT_EQ(programa.exitStatus(), QProcess::CrashExit)
        << programa.readAllStandardError().toStdString();
    confirmado.leer(programa.readAllStandardOutput());

    comprobarAlmacen(tmp / "almacen.sqlite3", confirmado);
    comprobarCopias(tmp / "copias", copiasVistas);
    if (HasFailure()) return;
  }
  std::printf(
      "%zu cambios confirmados (%zu gastos, %zu emisiones, %zu pagos, %zu movimientos del fondo, "
      "%zu gastos borrados), %d lecturas de copias\n",
      confirmado.total(), confirmado.gastos.size(), confirmado.emisiones.size(),
      confirmado.pagos.size(), confirmado.fondo.size(), confirmado.borrados.size(), copiasVistas);
  EXPECT_GT(confirmado.gastos.size(), 0u);
  EXPECT_GT(confirmado.emisiones.size(), 0u);
  EXPECT_GT(confirmado.pagos.size(), 0u);
  EXPECT_GT(confirmado.fondo.size(), 0u);
  EXPECT_GT(confirmado.borrados.size(), 0u);
  EXPECT_GT(copiasVistas, 0);
}

}  // namespace
