// The collections screen on large buildings: N apartments × 120 months. The list's figures
// (every apartment's debt with surcharges, overdue and partial flags and last payment, then
// the tab, the search and the order), a change of search over kept figures, and the screen's
// view-model computing everything again (figures, every card's texts, the rows, the clock).

#include <benchmark/benchmark.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <QCoreApplication>
#include <map>
#include <memory>

#include "bench/EdificioGenerado.h"
#include "ledger/Cobranza.h"
#include "ledger/Saldos.h"
#include "store/SqliteStore.h"
#include "store/Store.h"
#include "ui/screens/CobranzaModel.h"
#include "ui/state/AppState.h"

using namespace ledger;

namespace {

using bench::edificio;
using bench::porRecibos;

// What the screen computes when the receipts change: one walk over them, then the list.
void BM_ListaCobranza(benchmark::State& state) {
  const auto& e = edificio(static_cast<int>(state.range(0)));
  const auto& d = e.datos;
  for (auto _ : state) {
    auto c = listaCobranza(d.aptos, estadoEdificio(d.recibos, d.aptos, &d.cfg, e.now),
                           Pestana::todos, "");
    benchmark::DoNotOptimize(c.filas.data());
  }
  porRecibos(state, e);
}

// A keystroke in the search: the kept figures filtered and sorted again.
void BM_BuscarCobranza(benchmark::State& state) {
  const auto& e = edificio(static_cast<int>(state.range(0)));
  const auto& d = e.datos;
  const auto estado = estadoEdificio(d.recibos, d.aptos, &d.cfg, e.now);
  for (auto _ : state) {
    auto c = listaCobranza(d.aptos, estado, Pestana::todos, "a-1");
    benchmark::DoNotOptimize(c.filas.data());
  }
  porRecibos(state, e);
}

/** The program's state in memory holding the building, and the screen's view-model on it. */
struct Pantalla {
  static tarvo::estado::AppState::Config config(double now) {
    tarvo::estado::AppState::Config c;
    c.reloj = [now] { return now; };
    return c;
  }

  explicit Pantalla(const bench::Edificio& e)
      : kv(store::SqliteStore::enMemoria()),
        almacen(*kv, nullptr, store::Store::Config{}),
        estado(almacen, config(e.now)) {
    auto& d = estado.datos();
    d.setCfg(e.datos.cfg);
    d.setAptos(e.datos.aptos);
    d.setRecibos(e.datos.recibos);
    modelo = std::make_unique<tarvo::pantallas::CobranzaModel>(estado, salidas, store::Clock{});
  }
  std::unique_ptr<store::KeyValueStore> kv;
  store::Store almacen;
  tarvo::estado::AppState estado;
  tarvo::impresion::Salidas salidas{estado.datos(), nullptr};
  std::unique_ptr<tarvo::pantallas::CobranzaModel> modelo;
};

Pantalla& pantalla(int aptos) {
  static std::map<int, std::unique_ptr<Pantalla>> cache;
  auto& p = cache[aptos];
  if (!p) p = std::make_unique<Pantalla>(edificio(aptos));
  return *p;
}

// The view-model after a change of receipts: figures, every card's texts, rows, timer.
void BM_ModeloCobranza(benchmark::State& state) {
  auto& p = pantalla(static_cast<int>(state.range(0)));
  for (auto _ : state) p.modelo->recalcular();
  state.counters["filas"] = p.modelo->filas()->rowCount();
  porRecibos(state, edificio(static_cast<int>(state.range(0))));
}

// The view-model after a keystroke: two searches in turn (the rows replaced each time).
void BM_ModeloBusqueda(benchmark::State& state) {
  auto& p = pantalla(static_cast<int>(state.range(0)));
  bool buscar = false;
  for (auto _ : state) {
    buscar = !buscar;
    p.modelo->setBusqueda(buscar ? QStringLiteral("a-1") : QString());
  }
  porRecibos(state, edificio(static_cast<int>(state.range(0))));
}

void tamanos(benchmark::internal::Benchmark* b) {
  b->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

}  // namespace

BENCHMARK(BM_ListaCobranza)->Apply(tamanos);
BENCHMARK(BM_BuscarCobranza)->Apply(tamanos);
BENCHMARK(BM_ModeloCobranza)->Apply(tamanos);
BENCHMARK(BM_ModeloBusqueda)->Apply(tamanos);

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // Freed memory is kept for the next list, so the figures are the work, not page faults.
  mallopt(M_MMAP_THRESHOLD, 1 << 30);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
#endif
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
