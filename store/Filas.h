#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "store/KeyValueStore.h"

namespace store {

/** A text kept as rows: at least two bytes, "[" first and "]" last. */
[[nodiscard]] bool esTextoLista(std::string_view texto);

/**
 * The rows of a list text: what lies between the commas that are outside strings, objects and
 * arrays. Joined again with unirFilas the rows give back the text byte for byte, whatever the
 * text holds ("[]" has no rows).
 */
[[nodiscard]] std::vector<std::string_view> partirLista(std::string_view texto);

/** "[" + the rows joined by "," + "]". */
[[nodiscard]] std::string unirFilas(const Filas& filas);

}  // namespace store
