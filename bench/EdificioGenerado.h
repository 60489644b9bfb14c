#pragma once

#include <benchmark/benchmark.h>

#include <map>

#include "bench/Generador.h"

namespace bench {

/** Ten years of history: the buildings the ledger's benchmarks measure. */
inline constexpr int MESES_BENCH = 120;

/** The generated building of `aptos` apartments × MESES_BENCH months, made once per run. */
inline const Edificio& edificio(int aptos) {
  static std::map<int, Edificio> cache;
  auto it = cache.find(aptos);
  if (it == cache.end()) it = cache.emplace(aptos, generarEdificio(aptos, MESES_BENCH)).first;
  return it->second;
}

/** Reports the number of receipts and makes it the complexity's N. */
inline void porRecibos(benchmark::State& state, const Edificio& e) {
  state.counters["recibos"] = static_cast<double>(e.datos.recibos.size());
  state.SetComplexityN(static_cast<benchmark::IterationCount>(e.datos.recibos.size()));
}

}  // namespace bench
