// The spreadsheet downloads on large buildings: N apartments × 120 months. Composed: the
// collections workbook (every apartment) and a year of payments (one row per payment, from
// every apartment's history). Written: that year of payments as an .xlsx file, whole and
// verified, into a temporary folder. Argument: apartments.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>
#include <map>

#include "bench/Generador.h"
#include "domain/figures/Planillas.h"
#include "ledger/Fechas.h"
#include "store/hojas/Hojas.h"

namespace {

constexpr int kMeses = 120;

const bench::Edificio& edificio(int aptos) {
  static std::map<int, bench::Edificio> cache;
  auto it = cache.find(aptos);
  if (it == cache.end()) it = cache.emplace(aptos, bench::generarEdificio(aptos, kMeses)).first;
  return it->second;
}

/** The twelve months before the building's `now`. */
tarvo::figuras::Periodo unAnio(double now) {
  const ledger::FechaLocal f = ledger::aLocal(now);
  return {ledger::desdeLocal(f.anio - 1, f.mes, 1), ledger::desdeLocal(f.anio, f.mes, 0)};
}

void BM_PlanillaCobranza(benchmark::State& state) {
  const auto& e = edificio(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto p = tarvo::figuras::planillaCobranza(e.datos.aptos, e.datos.recibos, &e.datos.cfg,
                                              e.datos.favor, e.now);
    benchmark::DoNotOptimize(p);
  }
}

void BM_PlanillaPagosAnio(benchmark::State& state) {
  const auto& e = edificio(static_cast<int>(state.range(0)));
  std::size_t filas = 0;
  for (auto _ : state) {
    auto p =
        tarvo::figuras::planillaPagos(e.datos.aptos, e.datos.recibos, e.datos.favor, unAnio(e.now));
    filas = p.filas.size();
    benchmark::DoNotOptimize(p);
  }
  state.counters["filas"] = static_cast<double>(filas);
}

void BM_EscribirPagosAnio(benchmark::State& state) {
  const auto& e = edificio(static_cast<int>(state.range(0)));
  const auto p =
      tarvo::figuras::planillaPagos(e.datos.aptos, e.datos.recibos, e.datos.favor, unAnio(e.now));
  QTemporaryDir dir;
  const QString ruta = QDir(dir.path()).filePath(QStringLiteral("pagos.xlsx"));
  for (auto _ : state) {
    const QString error = tarvo::hojas::escribirPlanilla(ruta, p);
    if (!error.isEmpty()) state.SkipWithError(error.toStdString().c_str());
  }
  state.counters["filas"] = static_cast<double>(p.filas.size());
}

}  // namespace

BENCHMARK(BM_PlanillaCobranza)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlanillaPagosAnio)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EscribirPagosAnio)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
