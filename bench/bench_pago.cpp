// One payment registered from the apartment dialog on a large building (1,000 apartments ×
// 120 months, about 79,000 receipts), end to end: the dialog's "Registrar" (reading the
// amount, aplicarPago over the whole list, the new list made current, the dialog's figures
// computed again) and the list written to the store on disk, durably, before the call
// returns (goal < 100 ms). BM_PagoPorPartes takes the same path by hand and times each part:
// the ledger's payment, the change of the list, the write (JSON text + SQLite,
// synchronous=FULL). BM_PagoConDetalleYAnulacion registers a payment with its details and
// reverses it, each durable (goal < 20 ms each).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <memory>

#include "bench/EdificioDeudor.h"
#include "ledger/Pagos.h"
#include "ledger/Saldos.h"
#include "store/Claves.h"
#include "store/SqliteStore.h"
#include "store/Store.h"
#include "ui/screens/AptoDetalleModel.h"
#include "ui/state/AppState.h"

namespace {

/** The large building in a store file of its own, the state read from it, and its debtor. */
struct Grande : bench::EdificioDeudor {
  Grande() : EdificioDeudor("bench_pago") {}
};

Grande& grande() {
  static Grande g;
  return g;
}

/** "Registrar" pressed until the list is durably in the store and the message is set. */
void BM_PagoRegistrado(benchmark::State& state) {
  bench::registrarPagos(state, grande());
}
BENCHMARK(BM_PagoRegistrado)->Unit(benchmark::kMillisecond);

/**
 * A payment with its details (reference, bank, day paid, amount in bolívars) registered from
 * the dialog, then reversed from its history row with a reason; each durable before it
 * returns. Counters are milliseconds per payment and per reversal.
 */
void BM_PagoConDetalleYAnulacion(benchmark::State& state) {
  using Reloj = std::chrono::steady_clock;
  const auto ms = [](Reloj::time_point a, Reloj::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
  };
  auto& g = grande();
  tarvo::impresion::Salidas salidas(g.estado->datos(), nullptr);
  tarvo::pantallas::AptoDetalleModel vm(*g.estado, salidas, [&g] { return g.ahora; });
  vm.setAptoId(g.aptoId);
  if (!vm.debe()) state.SkipWithError("el apartamento no debe nada");
  double pago = 0;
  double anulacion = 0;
  int k = 0;
  for (auto _ : state) {
    g.ahora += 1000;
    vm.setMoneda(QStringLiteral("BS"));
    vm.setMonto(QStringLiteral("10"));
    vm.setReferencia(QString::number(10000000 + ++k));
    vm.setBanco(QStringLiteral("Banesco"));
    const double ts = g.ahora;  // the payment's instant names it for the reversal
    const auto t0 = Reloj::now();
    vm.registrar();
    const auto t1 = Reloj::now();
    if (vm.mensajeError()) state.SkipWithError("no se registró");
    g.ahora += 1000;
    const auto t2 = Reloj::now();
    if (const QString e = vm.anularPago(ts, QStringLiteral("Prueba")); !e.isEmpty())
      state.SkipWithError(e.toStdString().c_str());
    const auto t3 = Reloj::now();
    pago += ms(t0, t1);
    anulacion += ms(t2, t3);
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["pago_ms"] = pago / n;
  state.counters["anulacion_ms"] = anulacion / n;
}
BENCHMARK(BM_PagoConDetalleYAnulacion)->Unit(benchmark::kMillisecond);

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
  tarvo::impresion::Salidas salidas(g.estado->datos(), nullptr);
  tarvo::pantallas::AptoDetalleModel vm(*g.estado, salidas, {});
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
