#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "store/KeyValueStore.h"

namespace store {

using ledger::esTextoLista;
using ledger::partirLista;

/** "[" + the rows joined by "," + "]". */
[[nodiscard]] std::string unirFilas(const Filas& filas);

}  // namespace store
