#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/Registros.h"

namespace ledger {

/**
 * One record of a list in its stored form, shared between the versions of the list it has not
 * changed in: a list of rows is written by writing the rows that differ.
 */
using Fila = std::shared_ptr<const std::string>;
using Filas = std::vector<Fila>;

/** A text kept as rows: at least two bytes, "[" first and "]" last. */
[[nodiscard]] bool esTextoLista(std::string_view texto);

/**
 * The rows of a list text: what lies between the commas that are outside strings, objects and
 * arrays. A row that cannot close as JSON (an open brace or quote, a stray bracket) ends at the
 * next "," followed by "{", where the writer begins each record, so it never swallows the rows
 * after it. Joined again with "," inside "[" … "]" the rows give back the text byte for byte,
 * whatever the text holds ("[]" has no rows).
 */
[[nodiscard]] std::vector<std::string_view> partirLista(std::string_view texto);
/** The same split of a list's inside (the text without its brackets). */
[[nodiscard]] std::vector<std::string_view> partirFilas(std::string_view dentro);

/** The stored form of one record: the list's whole text is "[" + rows joined by "," + "]". */
[[nodiscard]] std::string textoRegistro(const Apto& r);
[[nodiscard]] std::string textoRegistro(const Gasto& r);
[[nodiscard]] std::string textoRegistro(const Recibo& r);
[[nodiscard]] std::string textoRegistro(const FondoMov& r);
[[nodiscard]] std::string textoRegistro(const MovFavor& r);

/** One row per record. */
template <class L>
[[nodiscard]] Filas filasDe(const L& v) {
  Filas out;
  out.reserve(v.size());
  for (const auto& r : v) out.push_back(std::make_shared<const std::string>(textoRegistro(r)));
  return out;
}

namespace detalle {
/** Records `desde`… of a block both lists hold: the same records, with nothing to compare. */
template <class R>
std::size_t compartidosDesde(const std::vector<R>&, const std::vector<R>&, std::size_t,
                             std::size_t) {
  return 0;
}
template <class R>
std::size_t compartidosDesde(const Lista<R>& a, const Lista<R>& b, std::size_t desde,
                             std::size_t hasta) {
  constexpr std::size_t K = Lista<R>::kBloque;
  if (desde % K != 0 || !a.mismoBloque(b, desde / K)) return 0;
  return std::min(K, hasta - desde);
}
}  // namespace detalle

/**
 * The rows of `despues` from the rows of `antes` (`filas`, one per record of `antes`): a record
 * written as the same text keeps its row, only the others are written again. Records are
 * matched by position when the lengths agree, otherwise by the common beginning and end (an
 * emission adds at the end; an annulment takes one block out). Rows that do not match
 * `antes` in number are all written anew. Where both lists share a block of records
 * (`Lista`), its rows are kept without comparing them, so a payment or an emission on a long
 * list compares only the blocks it wrote.
 */
template <class L>
void renovarFilas(Filas& filas, const L& antes, const L& despues) {
  const auto nueva = [](const auto& r) {
    return std::make_shared<const std::string>(textoRegistro(r));
  };
  if (filas.size() != antes.size()) {
    filas = filasDe(despues);
    return;
  }
  const std::size_t menor = std::min(antes.size(), despues.size());
  // The common beginning (all of it when the lengths agree, each position against itself).
  const bool mismoLargo = antes.size() == despues.size();
  std::size_t inicio = 0;
  while (inicio < menor) {
    if (const std::size_t n = detalle::compartidosDesde(antes, despues, inicio, menor)) {
      inicio += n;
    } else if (mismoTexto(antes[inicio], despues[inicio])) {
      ++inicio;
    } else if (mismoLargo) {
      filas[inicio] = nueva(despues[inicio]);
      ++inicio;
    } else {
      break;
    }
  }
  if (mismoLargo) return;
  std::size_t fin = 0;
  while (fin < menor - inicio &&
         mismoTexto(antes[antes.size() - 1 - fin], despues[despues.size() - 1 - fin])) {
    ++fin;
  }
  Filas out;
  out.reserve(despues.size());
  out.insert(out.end(), filas.begin(), filas.begin() + static_cast<std::ptrdiff_t>(inicio));
  for (std::size_t i = inicio; i < despues.size() - fin; ++i) out.push_back(nueva(despues[i]));
  out.insert(out.end(), filas.end() - static_cast<std::ptrdiff_t>(fin), filas.end());
  filas = std::move(out);
}

/**
 * renovarFilas when the change is known: only the records at `cambiados` differ from `antes`
 * (same length), as a payment reports them. Otherwise as renovarFilas.
 */
template <class L>
void renovarFilas(Filas& filas, const L& antes, const L& despues,
                  const std::vector<std::size_t>& cambiados) {
  if (filas.size() != antes.size() || antes.size() != despues.size()) {
    renovarFilas(filas, antes, despues);
    return;
  }
  for (const std::size_t i : cambiados) {
    if (i < despues.size())
      filas[i] = std::make_shared<const std::string>(textoRegistro(despues[i]));
  }
}

}  // namespace ledger
