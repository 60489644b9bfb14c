#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/Filas.h"
#include "ledger/Registros.h"

namespace ledger {

/** A row of a stored list that is not one record of the list's kind: where it was, its text. */
struct FilaApartada {
  std::size_t pos = 0;
  std::string texto;

  bool operator==(const FilaApartada&) const = default;
};

/** What could be read of a stored list that does not read whole. */
template <class L>
struct ListaRescatada {
  /** Every row that is one record of the kind, in the stored order. */
  L lista;
  /** Every other row (not JSON, not an object, cut short), with its position. */
  std::vector<FilaApartada> apartadas;
};

// A damaged list read row by row, so one bad record never costs the others: a stray comma in
// the third receipt sets that receipt aside and keeps the rest. A text cut short (its closing
// bracket lost) is read as far as its rows go. A text that is not a list at all (it does not
// begin with "[") has no records: it is set aside whole, as row 0.
[[nodiscard]] ListaRescatada<std::vector<Apto>> rescatarAptos(std::string_view json);
[[nodiscard]] ListaRescatada<std::vector<Gasto>> rescatarGastos(std::string_view json);
[[nodiscard]] ListaRescatada<Recibos> rescatarRecibos(std::string_view json);
[[nodiscard]] ListaRescatada<std::vector<FondoMov>> rescatarFondoMovs(std::string_view json);
[[nodiscard]] ListaRescatada<std::vector<MovFavor>> rescatarMovsFavor(std::string_view json);

// The same for a list kept as rows: each stored row is read alone, and one that is not a record
// of the kind is set aside whole with its position, whatever it holds.
[[nodiscard]] ListaRescatada<std::vector<Apto>> rescatarAptos(const Filas& filas);
[[nodiscard]] ListaRescatada<std::vector<Gasto>> rescatarGastos(const Filas& filas);
[[nodiscard]] ListaRescatada<Recibos> rescatarRecibos(const Filas& filas);
[[nodiscard]] ListaRescatada<std::vector<FondoMov>> rescatarFondoMovs(const Filas& filas);
[[nodiscard]] ListaRescatada<std::vector<MovFavor>> rescatarMovsFavor(const Filas& filas);

}  // namespace ledger
