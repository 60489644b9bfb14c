#pragma once

#include <cstdint>

#include "ledger/Aptos.h"

namespace bench {

/**
 * A large, realistic building for benchmarks and whole-building tests: `aptos` apartments
 * (towers of PB + floors + PH), `meses` months of expenses each emitted (alternating aliquot
 * and equal modes), an extraordinary charge every year, most receipts paid on time, some
 * paid in part or late (surcharges capitalised), surcharges active, fund movements.
 * The result depends only on the arguments. `now` is the month after the last one emitted.
 */
struct Edificio {
  ledger::DatosEdificio datos;
  double now = 0;
};

[[nodiscard]] Edificio generarEdificio(int aptos, int meses, std::uint64_t semilla = 1);

}  // namespace bench
