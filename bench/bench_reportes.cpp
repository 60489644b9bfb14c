// The reports screen on large buildings: N apartments × 120 months. One iteration is one
// drawing: every figure of the window, the three charts, the tiles' texts and the CSV text.
// Arguments: apartments, window months.

#include <benchmark/benchmark.h>

#include <map>

#include "bench/Generador.h"
#include "domain/figures/Csv.h"
#include "domain/figures/Figuras.h"
#include "domain/figures/Graficos.h"

namespace {

constexpr int kMeses = 120;

const bench::Edificio& edificio(int aptos) {
  static std::map<int, bench::Edificio> cache;
  auto it = cache.find(aptos);
  if (it == cache.end()) it = cache.emplace(aptos, bench::generarEdificio(aptos, kMeses)).first;
  return it->second;
}

void BM_Reportes(benchmark::State& state) {
  const auto& e = edificio(static_cast<int>(state.range(0)));
  const int range = static_cast<int>(state.range(1));
  for (auto _ : state) {
    const auto f = tarvo::figuras::calcularFiguras(e.datos.recibos, e.datos.gastos, e.datos.fondo,
                                                   range, e.now);
    auto p = tarvo::figuras::presentar(f, 92.47);
    auto flujo = tarvo::figuras::graficoFlujo(f);
    auto resultado = tarvo::figuras::graficoResultado(f);
    auto diario = tarvo::figuras::graficoDiario(f);
    auto csv = tarvo::figuras::exportarCsv(f);
    benchmark::DoNotOptimize(p);
    benchmark::DoNotOptimize(flujo);
    benchmark::DoNotOptimize(resultado);
    benchmark::DoNotOptimize(diario);
    benchmark::DoNotOptimize(csv);
  }
  state.counters["recibos"] = static_cast<double>(e.datos.recibos.size());
  state.counters["gastos"] = static_cast<double>(e.datos.gastos.size());
}

}  // namespace

BENCHMARK(BM_Reportes)
    ->ArgsProduct({{100, 1000}, {tarvo::figuras::RANGO_CORTO, tarvo::figuras::RANGO_LARGO}})
    ->Unit(benchmark::kMillisecond);
