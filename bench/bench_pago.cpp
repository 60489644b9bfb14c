// One payment registered from the apartment dialog on a large building (1,000 apartments ×
// 120 months, about 79,000 receipts), end to end: the dialog's "Registrar" (reading the
// amount, aplicarPago over the whole list, the new list made current, the dialog's figures
// computed again) and the list written to the store on disk, durably, before the call
// returns (goal < 100 ms). BM_PagoPorPartes takes the same path by hand and times each part:
// the ledger's payment, the change of the list, the write (JSON text + SQLite,
// synchronous=FULL).

#include <benchmark/benchmark.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <memory>

#include "bench/EdificioEnAlmacen.h"
#include "ledger/Pagos.h"
#include "ledger/Saldos.h"
#include "store/Claves.h"
#include "store/SqliteStore.h"
#include "store/Store.h"
#include "ui/screens/AptoDetalleModel.h"
#include "ui/state/AppState.h"

namespace {

#if defined(__GLIBC__)
// Large blocks stay in the heap, as the program sets it up before anything is allocated.
const bool g_mallocComoElPrograma = [] {
  mallopt(M_MMAP_THRESHOLD, 1 << 30);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  return true;
}();
#endif

/** The large building in a store file of its own, the state read from it, and its debtor. */
struct Grande : bench::EdificioEnAlmacen {
  Grande() : EdificioEnAlmacen("bench_pago", 1000, 120) {
    // The apartment that owes the most: a payment of a cent leaves it owing.
    const auto& d = estado->datos();
    const auto figuras = ledger::estadoEdificio(d.recibos(), d.aptos(), &d.cfg(), ahora);
    const auto mayor =
        std::max_element(figuras.begin(), figuras.end(),
                         [](const auto& x, const auto& y) { return x.deudaTot < y.deudaTot; });
    aptoId = d.aptos()[static_cast<std::size_t>(mayor - figuras.begin())].id.value();
  }

  double aptoId = 0;
};

Grande& grande() {
  static Grande g;
  return g;
}

/** "Registrar" pressed until the list is durably in the store and the message is set. */
void BM_PagoRegistrado(benchmark::State& state) {
  auto& g = grande();
  tarvo::AptoDetalleModel vm(*g.estado, {});
  vm.setAptoId(g.aptoId);
  if (!vm.debe()) state.SkipWithError("el apartamento no debe nada");
  for (auto _ : state) {
    g.ahora += 1000;
    vm.setMonto(QStringLiteral("0.01"));
    vm.registrar();
    if (vm.mensajeError() || !vm.monto().isEmpty()) state.SkipWithError("no se registró");
  }
  state.counters["recibos"] = static_cast<double>(g.estado->datos().recibos().size());
}
BENCHMARK(BM_PagoRegistrado)->Unit(benchmark::kMillisecond);

/**
 * The same path taken by hand, each part timed: the ledger's payment (a new list), the new
 * list made current (the dialog computes its figures again on the change), the write of the
 * list as JSON text into the SQLite file, durably. Counters are milliseconds per payment.
 */
void BM_PagoPorPartes(benchmark::State& state) {
  using Reloj = std::chrono::steady_clock;
  const auto ms = [](Reloj::time_point a, Reloj::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
  };
  auto& g = grande();
  auto& d = g.estado->datos();
  tarvo::AptoDetalleModel vm(*g.estado, {});
  vm.setAptoId(g.aptoId);
  double ledger = 0;
  double cambio = 0;
  double escritura = 0;
  for (auto _ : state) {
    g.ahora += 1000;
    const auto t0 = Reloj::now();
    auto r = ledger::aplicarPago(d.recibos(), g.aptoId, 0.01, "pm", &d.cfg(), g.ahora, d.bcv());
    const auto t1 = Reloj::now();
    d.setRecibos(std::move(r.recibos));
    const auto t2 = Reloj::now();
    if (!d.escribirAhora()) state.SkipWithError("escritura rechazada");
    const auto t3 = Reloj::now();
    ledger += ms(t0, t1);
    cambio += ms(t1, t2);
    escritura += ms(t2, t3);
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["ledger_ms"] = ledger / n;
  state.counters["cambio_ms"] = cambio / n;
  state.counters["escritura_ms"] = escritura / n;
  state.counters["MB"] = static_cast<double>(ledger::escribirRecibos(d.recibos()).size()) / 1e6;
}
BENCHMARK(BM_PagoPorPartes)->Unit(benchmark::kMillisecond);

}  // namespace
