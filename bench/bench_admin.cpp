// One keystroke in an apartment's field of the administration screen on a 1,000-apartment
// building (one of the generated large buildings, its store on disk): the edit made current
// (the list copied with the field changed, Datos told, one row of the table changed) and the
// list written as the event ends (JSON text + SQLite, durably). BM_TeclaApto is both, as the
// board feels it; BM_TeclaAptoPorPartes times each part. Goal: a keystroke well inside a
// frame (16 ms).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <chrono>
#include <memory>

#include "bench/EdificioEnAlmacen.h"
#include "store/Claves.h"
#include "store/SqliteStore.h"
#include "store/Store.h"
#include "ui/setup/AdminModel.h"
#include "ui/state/AppState.h"

namespace {

/** The large building in a store file of its own, the state read from it, and the screen. */
struct Grande : bench::EdificioEnAlmacen {
  Grande() : EdificioEnAlmacen("bench_admin", 1000, 12) {
    vm = std::make_unique<tarvo::ajustes::AdminModel>(*estado, store::Clock{});
    // An apartment in the middle of the list.
    aptoId = estado->datos().aptos()[500].id.value();
  }

  std::unique_ptr<tarvo::ajustes::AdminModel> vm;
  double aptoId = 0;
};

Grande& grande() {
  static Grande g;
  return g;
}

/** The owner's name typed one letter more each time, until the list is durably stored. */
void BM_TeclaApto(benchmark::State& state) {
  auto& g = grande();
  QString nombre = QStringLiteral("María");
  for (auto _ : state) {
    nombre += QLatin1Char(nombre.size() > 40 ? 'a' : 'b');
    if (nombre.size() > 60) nombre.truncate(5);
    g.vm->setApto(g.aptoId, QStringLiteral("prop"), nombre);
    QCoreApplication::processEvents();  // the write made after the event
  }
  state.counters["aptos"] = static_cast<double>(g.estado->datos().aptos().size());
}
BENCHMARK(BM_TeclaApto)->Unit(benchmark::kMillisecond);

/**
 * The same keystroke by parts: the edit made current (list copy, Datos, the table's row) and
 * the write of the list (JSON text and SQLite). Counters are milliseconds per keystroke, and
 * the stored list's size.
 */
void BM_TeclaAptoPorPartes(benchmark::State& state) {
  using Reloj = std::chrono::steady_clock;
  const auto ms = [](Reloj::time_point a, Reloj::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
  };
  auto& g = grande();
  auto& d = g.estado->datos();
  double cambio = 0;
  double escritura = 0;
  int i = 0;
  for (auto _ : state) {
    const auto t0 = Reloj::now();
    g.vm->setApto(g.aptoId, QStringLiteral("ali"), QString::number(++i % 7));
    const auto t1 = Reloj::now();
    if (!d.escribirAhora()) state.SkipWithError("escritura rechazada");
    const auto t2 = Reloj::now();
    cambio += ms(t0, t1);
    escritura += ms(t1, t2);
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["cambio_ms"] = cambio / n;
  state.counters["escritura_ms"] = escritura / n;
  state.counters["KB"] = static_cast<double>(ledger::escribirAptos(d.aptos()).size()) / 1e3;
}
BENCHMARK(BM_TeclaAptoPorPartes)->Unit(benchmark::kMillisecond);

}  // namespace
