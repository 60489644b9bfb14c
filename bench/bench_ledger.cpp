// The ledger on large buildings: N apartments × 120 months of emissions and payments.
// Arguments are the number of apartments; every figure is per operation.

#include <benchmark/benchmark.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <map>
#include <numeric>

#include "bench/EdificioGenerado.h"
#include "ledger/Emision.h"
#include "ledger/Fechas.h"
#include "ledger/Filas.h"
#include "ledger/Lote.h"
#include "ledger/Pagos.h"
#include "ledger/Saldos.h"

using namespace ledger;

namespace {

using bench::edificio;
using bench::porRecibos;

void BM_LeerRecibos(benchmark::State& state) {
  const auto& e = edificio(static_cast<int>(state.range(0)));
  const std::string json = escribirRecibos(e.datos.recibos);
  for (auto _ : state) {
    auto r = leerRecibos(json);
    benchmark::DoNotOptimize(r);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(json.size()));
  state.counters["MB"] = static_cast<double>(json.size()) / 1e6;
  porRecibos(state, e);
}

// Writing into a buffer the program keeps (as the shell does for each stored list).
void BM_EscribirRecibos(benchmark::State& state) {
  const auto& e = edificio(static_cast<int>(state.range(0)));
  std::string s;
  for (auto _ : state) {
    escribirRecibos(e.datos.recibos, s);
    benchmark::DoNotOptimize(s.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(s.size()));
  porRecibos(state, e);
}

// Writing into new memory every time: on a machine where first touching memory is slow
// (virtual machines) this is dominated by page faults, not by the writer.
void BM_EscribirRecibosMemoriaNueva(benchmark::State& state) {
  const auto& e = edificio(static_cast<int>(state.range(0)));
  std::size_t bytes = 0;
  for (auto _ : state) {
    auto s = escribirRecibos(e.datos.recibos);
    bytes = s.size();
    benchmark::DoNotOptimize(s);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
  porRecibos(state, e);
}

// The collections screen: every apartment's debt with surcharges and overdue flag, sorted by
// debt, largest first.
void BM_Cobranza(benchmark::State& state) {
  const auto& e = edificio(static_cast<int>(state.range(0)));
  const auto& d = e.datos;
  for (auto _ : state) {
    auto estado = estadoEdificio(d.recibos, d.aptos, &d.cfg, e.now);
    std::vector<std::size_t> orden(estado.size());
    std::iota(orden.begin(), orden.end(), 0);
    std::stable_sort(orden.begin(), orden.end(), [&](std::size_t a, std::size_t b) {
      return estado[a].deudaTot > estado[b].deudaTot;
    });
    double total = 0;
    for (const auto& s : estado) total += s.deudaTot;
    benchmark::DoNotOptimize(total);
    benchmark::DoNotOptimize(orden.data());
  }
  porRecibos(state, e);
}

// The home dashboard: the month's expenses, what is owed without surcharges, the five
// largest debtors with their pending counts, the fund and whether the month was emitted.
void BM_Inicio(benchmark::State& state) {
  const auto& e = edificio(static_cast<int>(state.range(0)));
  const auto& d = e.datos;
  const std::string mes = mesKey(e.now);
  for (auto _ : state) {
    const double gastosMes = totalGastosMes(d.gastos, mes);
    auto estado = estadoEdificio(d.recibos, d.aptos, &d.cfg, e.now);
    double porCobrar = 0;
    std::vector<std::size_t> morosos;
    for (std::size_t i = 0; i < estado.size(); ++i) {
      porCobrar += estado[i].deuda;
      if (estado[i].deuda > 0) morosos.push_back(i);
    }
    std::stable_sort(morosos.begin(), morosos.end(), [&](std::size_t a, std::size_t b) {
      return estado[a].deuda > estado[b].deuda;
    });
    if (morosos.size() > 5) morosos.resize(5);
    const double fondo = fondoAcumulado(d.recibos, d.fondo);
    const bool emitido = mesEmitido(d.recibos, mes);
    benchmark::DoNotOptimize(gastosMes + porCobrar + fondo + emitido);
    benchmark::DoNotOptimize(morosos.data());
  }
  porRecibos(state, e);
}

// One payment: apply it and write the new list's stored form.
void BM_Pago(benchmark::State& state) {
  const auto& e = edificio(static_cast<int>(state.range(0)));
  const auto& d = e.datos;
  const double aptoId = d.aptos[d.aptos.size() / 2].id;
  std::string json;
  for (auto _ : state) {
    auto res = aplicarPago(d.recibos, aptoId, 150, "pm", &d.cfg, e.now, 92.47);
    escribirRecibos(res.recibos, json);
    benchmark::DoNotOptimize(json.data());
  }
  porRecibos(state, e);
}

// The sure credits of a large statement registered at once: 20,000 payments of Bs 150 spread
// over every apartment of the 1,000-apartment building, as one batch (one pass over the
// receipts; registering them one after another took 26 to 35 s). Argument: the payments.
void BM_LotePagos(benchmark::State& state) {
  const auto& e = edificio(1000);
  const auto& d = e.datos;
  std::vector<PagoLote> lote;
  for (std::int64_t k = 0; k < state.range(0); ++k) {
    PagoLote p;
    p.aptoId = d.aptos[static_cast<std::size_t>(k) % d.aptos.size()].id;
    p.usd = r2(150 / 92.47);
    p.metodo = "pm";
    p.detalle.pagoBs = 150;
    p.bcv = 92.47;
    lote.push_back(std::move(p));
  }
  for (auto _ : state) {
    auto res = registrarPagos(d.recibos, d.favor, lote, &d.cfg, e.now);
    if (res.error) state.SkipWithError(res.error->c_str());
    benchmark::DoNotOptimize(res.recibos.size());
  }
  state.counters["pagos"] = static_cast<double>(lote.size());
  porRecibos(state, e);
}

void BM_FondoAcumulado(benchmark::State& state) {
  const auto& e = edificio(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(fondoAcumulado(e.datos.recibos, e.datos.fondo));
  porRecibos(state, e);
}

void tamanos(benchmark::internal::Benchmark* b) {
  b->Arg(100)
      ->Arg(250)
      ->Arg(500)
      ->Arg(1000)
      ->Unit(benchmark::kMillisecond)
      ->Complexity(benchmark::oN);
}

}  // namespace

BENCHMARK(BM_LeerRecibos)->Apply(tamanos);

// A receipts list kept whole whose second row is an open brace: the rows are cut around it.
void BM_PartirListaRota(benchmark::State& state) {
  const auto& e = edificio(static_cast<int>(state.range(0)));
  std::string json = escribirRecibos(e.datos.recibos);
  json.insert(json.find(",{") + 1, "{,");
  for (auto _ : state) {
    auto filas = partirLista(json);
    benchmark::DoNotOptimize(filas);
  }
  state.counters["MB"] = static_cast<double>(json.size()) / 1e6;
}
BENCHMARK(BM_PartirListaRota)->Arg(1000)->Unit(benchmark::kMillisecond);

// A text made to break at every row (each opens an array it never closes): read row by row it
// would cost the text once per row; it stays within a few readings of the text.
void BM_PartirListaRotaEnCadaFila(benchmark::State& state) {
  std::string json = "[";
  for (std::int64_t i = 0; i < state.range(0); ++i) json += i ? R"(,{"a":[1)" : R"({"a":[1)";
  json += "]";
  for (auto _ : state) {
    auto filas = partirLista(json);
    benchmark::DoNotOptimize(filas);
  }
  state.counters["MB"] = static_cast<double>(json.size()) / 1e6;
}
BENCHMARK(BM_PartirListaRotaEnCadaFila)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EscribirRecibos)->Apply(tamanos);
BENCHMARK(BM_EscribirRecibosMemoriaNueva)->Apply(tamanos);
BENCHMARK(BM_Cobranza)->Apply(tamanos);
BENCHMARK(BM_Inicio)->Apply(tamanos);
BENCHMARK(BM_Pago)->Apply(tamanos);
BENCHMARK(BM_FondoAcumulado)->Apply(tamanos);
BENCHMARK(BM_LotePagos)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // Memory freed by one list is kept for the next instead of being handed back to the system
  // and faulted in again (slow on virtual machines), so the figures are the readers' and
  // writers' own work. The program leaves glibc as it is: it writes no whole list any more.
  mallopt(M_MMAP_THRESHOLD, 1 << 30);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
#endif
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
