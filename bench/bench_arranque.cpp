// Start-up to the first frame: reading the state from the store, building the window from
// the shell's QML and drawing it once, offscreen with the software renderer. Argument 0 is
// the sample building (an empty store); N is a generated building of N apartments × 120
// months already in the store.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QQuickWindow>
#include <QTimer>
#include <memory>

#include "bench/Generador.h"
#include "host/Aplicacion.h"
#include "ledger/Registros.h"
#include "store/Claves.h"
#include "store/SqliteStore.h"
#include "store/Store.h"
#include "ui/theme/Fuentes.h"

namespace {

// Creates the application on the first call and returns the same one afterwards. argc and argv are
// static because QApplication keeps references to them for its whole life. The platform is chosen
// before the constructor reads it, the graphics API before any window exists, and the fonts are
// loaded once the application is there.
QApplication& aplicacion() {
  static int argc = 1;
  static char nombre[] = "bench_arranque";
  static char* argv[] = {nombre, nullptr};
  static QApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    auto* a = new QApplication(argc, argv);
    tarvo::tema::cargarFuentes();
    return a;
  }();
  return *app;
}

// The store is filled once, outside the measured loop; each iteration then builds a new
// host::Aplicacion over it and runs the event loop until its window has shown a frame.
void BM_ArranqueHastaPrimerCuadro(benchmark::State& state) {
  aplicacion();
  auto kv = store::SqliteStore::enMemoria();
  store::Store::Config config;
  config.reiniciar = [] {};
  store::Store almacen(*kv, nullptr, std::move(config));
  almacen.iniciar();
  if (state.range(0) > 0) {
    auto e = bench::generarEdificio(static_cast<int>(state.range(0)), 120);
    almacen.escribirDirecto(almacen.scopedKey(store::CLAVE_APTOS),
                            ledger::escribirAptos(e.datos.aptos));
    almacen.escribirDirecto(almacen.scopedKey(store::CLAVE_GASTOS),
                            ledger::escribirGastos(e.datos.gastos));
    almacen.escribirDirecto(almacen.scopedKey(store::CLAVE_RECIBOS),
                            ledger::escribirRecibos(e.datos.recibos));
    almacen.escribirDirecto(almacen.scopedKey(store::CLAVE_FONDO),
                            ledger::escribirFondoMovs(e.datos.fondo));
    almacen.escribirDirecto(almacen.scopedKey(store::CLAVE_PERFIL),
                            ledger::escribirPerfil(e.datos.perfil));
    almacen.escribirDirecto(almacen.scopedKey(store::CLAVE_CFG), ledger::escribirCfg(e.datos.cfg));
  }

  for (auto _ : state) {
    auto aplicacion = std::make_unique<host::Aplicacion>(almacen);
    // SkipWithError does not leave the function, so the break keeps the code below from using a
    // window that was not created.
    if (!aplicacion->iniciar()) {
      state.SkipWithError("no se pudo crear la ventana");
      break;
    }
    QEventLoop espera;
    QObject::connect(aplicacion->ventana(), &QQuickWindow::frameSwapped, &espera,
                     &QEventLoop::quit);
    // Bounds the wait to ten seconds if no frame arrives. The loop is the timer's receiver, so a
    // timer still pending when the loop is destroyed has no effect.
    QTimer::singleShot(10000, &espera, &QEventLoop::quit);
    espera.exec();

    // Teardown is kept out of the measure. Without the explicit reset, the object would be
    // destroyed at the end of the scope, with the clock running again.
    state.PauseTiming();
    aplicacion.reset();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}

}  // namespace

BENCHMARK(BM_ArranqueHastaPrimerCuadro)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond);
