#include <gtest/gtest.h>
#include <signal.h>

#include <QProcess>
#include <QThread>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "ledger/Json.h"
#include "ledger/Registros.h"
#include "store/Claves.h"
#include "store/Respaldo.h"
#include "store/SqliteStore.h"
#include "store/Store.h"
#include "tests/host/Programa.h"
#include "tests/store/Ayudas.h"

namespace fs = std::filesystem;

namespace {

/** What the board saw confirmed, from the lines of the program's output. */
struct Confirmado {
  std::set<double> gastos;
  std::set<std::string> emisiones;
  std::set<std::pair<double, double>> pagos;     // apartment, instant
  std::set<std::pair<double, double>> favor;     // apartment, instant of the payment
  std::set<std::pair<double, double>> anulados;  // apartment, instant of the payment
  std::set<double> fondo;
  std::set<double> borrando;  // expenses whose deletion began: there or not
  std::set<double> borrados;  // expenses whose deletion was confirmed
  int ventanas = 0;           // later starts of the program that asked for the window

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
      if (p.size() == 4 && p[1] == "favor") favor.emplace(p[2].toDouble(), p[3].toDouble());
      if (p.size() == 4 && p[1] == "anulado") anulados.emplace(p[2].toDouble(), p[3].toDouble());
      if (p.size() == 3 && p[1] == "borrando") borrando.insert(p[2].toDouble());
      if (p.size() == 3 && p[1] == "borrado") borrados.insert(p[2].toDouble());
      if (p.size() == 2 && p[1] == "ventana") ++ventanas;
      if (p[0] != "ok") ADD_FAILURE() << "línea inesperada: " << linea.toStdString();
    }
  }

  [[nodiscard]] std::size_t total() const {
    return gastos.size() + emisiones.size() + pagos.size() + fondo.size() + borrados.size() +
           anulados.size();
  }
};

/**
 * A building value read back as the program reads it: absent before the first write-back (a
 * kill during the first start), and otherwise readable.
 */
template <class Leer>
auto leerValor(store::Store& almacen, std::string_view clave, Leer leer) {
  const auto texto = almacen.texto(almacen.scopedKey(clave));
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
  const auto favor = leerValor(almacen, store::CLAVE_FAVOR, ledger::leerMovsFavor);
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
  // A payment's credit and a reversal are whole or absent: a surplus only beside its payment,
  // a reversal on every receipt its payment reached.
  std::set<std::pair<double, double>> sobrantes;
  for (const auto& m : favor)
    if (m.tipo.value() == "sobrante") sobrantes.emplace(m.aptoId.value(), m.pagoTs.value());
  for (const auto& s : sobrantes)
    EXPECT_TRUE(abonos.count(s)) << "saldo a favor sin su pago: apto " << s.first;
  for (const auto& f : c.favor)
    EXPECT_TRUE(sobrantes.count(f)) << "saldo a favor del apto " << f.first << " perdido";
  std::set<std::pair<double, double>> reversos;  // apartment, payment reversed
  for (const auto& r : recibos)
    for (const auto& ab : r.abonos)
      if (ab.anula.present() && !ab.origen.present())
        reversos.emplace(r.aptoId.value(), ab.anula.value());
  for (const auto& an : c.anulados)
    EXPECT_TRUE(reversos.count(an)) << "anulación del pago del apto " << an.first << " perdida";
  for (const auto& r : recibos) {
    for (const auto& ab : r.abonos) {
      if (ab.anula.present() || !reversos.count({r.aptoId.value(), ab.ts.value()})) continue;
      const bool conSuReverso = std::any_of(r.abonos.begin(), r.abonos.end(), [&](const auto& x) {
        return x.anula.present() && x.anula.value() == ab.ts.value();
      });
      EXPECT_TRUE(conSuReverso) << "anulación a medias del pago del apto " << r.aptoId.value();
    }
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

/** Starts the child that works the screens on the data folder `carpeta`, with its seed. */
void iniciarEscritor(QProcess& escritor, const fs::path& carpeta, unsigned semilla) {
  escritor.start(QString::fromUtf8(TARVO_PROGRAMA_CRASH),
                 {QString::fromStdString(carpeta.string()), QString::number(semilla)});
}

/**
 * The real program started on the data folder under `base` while a writer child holds it: it
 * ends at once, after the child answered its request for the window (without opening the store,
 * which it would then keep open with its window until it is closed).
 */
void segundoInicio(const fs::path& base) {
  QProcess programa;
  pruebas::prepararPrograma(programa, QString::fromUtf8(TARVO_PROGRAMA), base);
  programa.start();
  ASSERT_TRUE(programa.waitForStarted());
  ASSERT_TRUE(programa.waitForFinished(30000)) << "el segundo inicio no terminó";
  const std::string error = programa.readAllStandardError().toStdString();
  EXPECT_EQ(programa.exitStatus(), QProcess::NormalExit) << error;
  EXPECT_EQ(programa.exitCode(), 0) << error;
  EXPECT_NE(error.find("se trajo su ventana al frente"), std::string::npos) << error;
}

// The program's screens are worked in a child process (expenses added and deleted, emissions,
// payments, fund movements, through their view-models, on a store file with its copies) and
// the child is killed with SIGKILL at a random moment, round after round on the same store. Every
// change whose confirmation the board could have seen is still there after the kill, the store
// opens normally and every copy reads. The lock each child leaves behind does not keep the next
// one out. Now and then, while the child works, the real program is started on the same data: it
// asks the child for its window and ends. TARVO_RONDAS_APP asks for more rounds; TARVO_SEMILLA
// repeats a run's moments.
TEST(CrashPrograma, EveryConfirmedChangeSurvivesAKill) {
  pruebas::Carpeta tmp;
  const fs::path carpeta = pruebas::carpetaDatosPrograma(tmp.ruta());
  fs::create_directories(carpeta);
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
  int segundos = 0;
  for (int ronda = 0; ronda < rondas; ++ronda) {
    SCOPED_TRACE("ronda " + std::to_string(ronda) + ", semilla " + std::to_string(semilla));
    QProcess programa;
    iniciarEscritor(programa, carpeta, static_cast<unsigned>(azar()));
    ASSERT_TRUE(programa.waitForStarted());
    const bool conSegundo = ronda % 6 == 1;
    if (enElInicio(azar) && !conSegundo) {
      QThread::msleep(static_cast<unsigned long>(espera(azar) / 4));
    } else {
      ASSERT_TRUE(programa.waitForReadyRead(20000))
          << programa.readAllStandardError().toStdString();
      if (conSegundo) {
        segundoInicio(tmp.ruta());
        ++segundos;
        if (HasFailure()) return;
      }
      QThread::msleep(static_cast<unsigned long>(espera(azar)));
    }
    programa.kill();  // SIGKILL
    ASSERT_TRUE(programa.waitForFinished(10000));
    ASSERT_EQ(programa.exitStatus(), QProcess::CrashExit)
        << programa.readAllStandardError().toStdString();
    confirmado.leer(programa.readAllStandardOutput());

    comprobarAlmacen(carpeta / "almacen.sqlite3", confirmado);
    comprobarCopias(carpeta / "copias", copiasVistas);
    if (HasFailure()) return;
  }
  std::printf(
      "%zu cambios confirmados (%zu gastos, %zu emisiones, %zu pagos, %zu movimientos del fondo, "
      "%zu gastos borrados), %d lecturas de copias, %d segundos inicios\n",
      confirmado.total(), confirmado.gastos.size(), confirmado.emisiones.size(),
      confirmado.pagos.size(), confirmado.fondo.size(), confirmado.borrados.size(), copiasVistas,
      segundos);
  EXPECT_GT(confirmado.gastos.size(), 0u);
  EXPECT_GT(confirmado.emisiones.size(), 0u);
  EXPECT_GT(confirmado.pagos.size(), 0u);
  EXPECT_GT(confirmado.fondo.size(), 0u);
  EXPECT_GT(confirmado.borrados.size(), 0u);
  EXPECT_GT(confirmado.anulados.size(), 0u);
  EXPECT_GT(confirmado.favor.size(), 0u);
  EXPECT_GT(copiasVistas, 0);
  EXPECT_EQ(confirmado.ventanas, segundos);
}

// Two writers started at the same moment on one store (a double click): one takes the lock and
// works, the other finds it taken and leaves before opening the store, confirming nothing. The
// one at work is then killed, and every list reads back whole with everything it confirmed.
TEST(CrashPrograma, OfTwoWritersStartedAtOnceOneWorksAndTheOtherLeaves) {
  pruebas::Carpeta tmp;
  const fs::path carpeta = tmp / "datos";
  const int rondas = std::max(1, pruebas::numeroDelEntorno("TARVO_RONDAS_APP", 25) / 5);
  std::mt19937 azar(std::random_device{}());
  std::uniform_int_distribution<int> espera(0, 300);

  Confirmado confirmado;
  for (int ronda = 0; ronda < rondas; ++ronda) {
    SCOPED_TRACE("ronda " + std::to_string(ronda));
    QProcess a;
    QProcess b;
    iniciarEscritor(a, carpeta, static_cast<unsigned>(azar()));
    iniciarEscritor(b, carpeta, static_cast<unsigned>(azar()));
    ASSERT_TRUE(a.waitForStarted());
    ASSERT_TRUE(b.waitForStarted());
    ASSERT_TRUE(pruebas::esperar(
        [&] { return a.state() == QProcess::NotRunning || b.state() == QProcess::NotRunning; },
        20000));
    QProcess& fuera = a.state() == QProcess::NotRunning ? a : b;
    QProcess& dentro = &fuera == &a ? b : a;
    EXPECT_EQ(fuera.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(fuera.exitCode(), 4) << fuera.readAllStandardError().toStdString();
    EXPECT_TRUE(fuera.readAllStandardOutput().isEmpty());

    ASSERT_TRUE(dentro.waitForReadyRead(20000)) << dentro.readAllStandardError().toStdString();
    QThread::msleep(static_cast<unsigned long>(espera(azar)));
    EXPECT_EQ(dentro.state(), QProcess::Running) << dentro.readAllStandardError().toStdString();
    dentro.kill();  // SIGKILL
    ASSERT_TRUE(dentro.waitForFinished(10000));
    confirmado.leer(dentro.readAllStandardOutput());
    comprobarAlmacen(carpeta / "almacen.sqlite3", confirmado);
    if (HasFailure()) return;
  }
  EXPECT_GT(confirmado.total(), 0u);
}

/** Every entry under `carpeta` with its size and the time of its last change. */
std::map<std::string, std::pair<std::uintmax_t, std::int64_t>> foto(const fs::path& carpeta) {
  // Without exceptions: until the writer has stopped, a file may go while it is looked at.
  std::map<std::string, std::pair<std::uintmax_t, std::int64_t>> entradas;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(carpeta, ec), fin; !ec && it != fin; it.increment(ec)) {
    std::error_code ecArchivo;
    const std::uintmax_t tamano = it->is_regular_file(ecArchivo) ? it->file_size(ecArchivo) : 0;
    const auto cambio = it->last_write_time(ecArchivo);
    entradas[fs::relative(it->path(), carpeta, ecArchivo).generic_string()] = {
        tamano, static_cast<std::int64_t>(cambio.time_since_epoch().count())};
  }
  if (ec) entradas["?"] = {0, 0};
  return entradas;
}

// The real program started on a store whose writer is stopped in the middle of its work (it
// holds the lock but cannot answer, as a program frozen behind a locked screen): it tells the
// user that the program is already open and changes nothing in the data folder, not a byte and
// not a file. The writer then goes on, and after its kill every list reads back whole.
TEST(CrashPrograma, ALaterStartOfTheProgramLeavesTheDataFolderAlone) {
  pruebas::Carpeta tmp;
  const fs::path carpeta = pruebas::carpetaDatosPrograma(tmp.ruta());
  fs::create_directories(carpeta);
  QProcess escritor;
  iniciarEscritor(escritor, carpeta, std::random_device{}());
  ASSERT_TRUE(escritor.waitForStarted());
  ASSERT_TRUE(escritor.waitForReadyRead(20000)) << escritor.readAllStandardError().toStdString();
  const auto pid = static_cast<pid_t>(escritor.processId());
  ASSERT_EQ(::kill(pid, SIGSTOP), 0);
  // Stopped: the folder stands still.
  auto antes = foto(carpeta);
  ASSERT_TRUE(pruebas::esperar(
      [&] {
        QThread::msleep(100);
        auto ahora = foto(carpeta);
        std::swap(antes, ahora);
        return antes == ahora;
      },
      10000));
  ASSERT_TRUE(antes.count("almacen.sqlite3") && antes.count("almacen.sqlite3.lock"));

  QProcess programa;
  pruebas::prepararPrograma(programa, QString::fromUtf8(TARVO_PROGRAMA), tmp.ruta());
  programa.start();
  ASSERT_TRUE(programa.waitForStarted());
  QByteArray error;
  const bool aviso = pruebas::esperar(
      [&] {
        error += programa.readAllStandardError();
        return error.contains("Usa la ventana que ya está abierta") ||
               programa.state() == QProcess::NotRunning;
      },
      30000);
  EXPECT_TRUE(aviso && programa.state() == QProcess::Running)  // the message stays on screen
      << error.toStdString();
  EXPECT_EQ(foto(carpeta), antes);
  programa.kill();
  programa.waitForFinished(10000);

  ASSERT_EQ(::kill(pid, SIGCONT), 0);
  QThread::msleep(300);
  escritor.kill();  // SIGKILL
  ASSERT_TRUE(escritor.waitForFinished(10000));
  Confirmado confirmado;
  confirmado.leer(escritor.readAllStandardOutput());
  comprobarAlmacen(carpeta / "almacen.sqlite3", confirmado);
}

}  // namespace
