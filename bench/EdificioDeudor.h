#pragma once

#include <benchmark/benchmark.h>

#include <QString>
#include <algorithm>

#include "bench/EdificioEnAlmacen.h"
#include "ledger/Saldos.h"
#include "ui/screens/AptoDetalleModel.h"

namespace bench {

/** A 1,000 × 120 building in a store file, the state read from it, and its largest debtor. */
struct EdificioDeudor : EdificioEnAlmacen {
  explicit EdificioDeudor(const char* programa) : EdificioEnAlmacen(programa, 1000, 120) {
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

/** "Registrar" pressed with a cent, once per iteration, until the list is durably stored. */
inline void registrarPagos(benchmark::State& state, EdificioDeudor& g) {
  tarvo::impresion::Salidas salidas(g.estado->datos(), nullptr);
  tarvo::pantallas::AptoDetalleModel vm(*g.estado, salidas, {});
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

}  // namespace bench
