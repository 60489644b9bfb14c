#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/Registros.h"
#include "ledger/Saldos.h"

namespace ledger {

/** One apartment of the collections list. */
struct AptoEnCobranza {
  std::size_t apto = 0;  // index in the apartment list
  double deuda = 0;      // deudaAptoTot: balances with their late surcharges
  bool vencido = false;  // some pending receipt is past its due instant
  bool parcial = false;  // some receipt is paid in part
};

/** The collections list and the figures of its header. */
struct Cobranza {
  double total = 0;  // r2 of every apartment's debt, whatever the filters
  int n = 0;         // apartments whose debt is above 0, whatever the filters
  std::vector<AptoEnCobranza> filas;
};

/** Which apartments the list shows: all of them, or only those that owe. */
enum class Pestana { todos, morosos };

/**
 * The collections list from the building's figures (`estado` in the order of `aptos`, as
 * estadoEdificio gives them). On "morosos" only debts above 0 stay; a search whose trimmed
 * text is not empty keeps the apartments whose number or owner, in lower case, contains the
 * search as typed in lower case (not trimmed: "12 " does not find "Apto 12"). Largest debt
 * first; equal debts keep the apartment order.
 */
[[nodiscard]] Cobranza listaCobranza(const std::vector<Apto>& aptos,
                                     const std::vector<EstadoApto>& estado, Pestana pestana,
                                     std::string_view busqueda);

/** The same list computed from the receipts at `now` (one pass over them). */
[[nodiscard]] Cobranza listaCobranza(const std::vector<Apto>& aptos, const Recibos& recibos,
                                     const Cfg* cfg, double now, Pestana pestana,
                                     std::string_view busqueda);

/**
 * An instant after `now` before which no overdue mark and no late surcharge of these receipts
 * changes by the clock alone: the nearest due instant still to come of a receipt with a
 * balance (overdue one millisecond later), or, while surcharges run and something is overdue,
 * the start of the next local month (when an overdue receipt may add a month of surcharge).
 * +infinity when nothing will change.
 */
[[nodiscard]] double proximoCambio(const Recibos& recibos, const Cfg* cfg, double now);

/**
 * The text in lower case, as a search compares it: ASCII, Latin-1 and Latin Extended-A
 * letters, Greek and Cyrillic ("ÁNGEL Núñez" → "ángel núñez"); other characters unchanged.
 */
[[nodiscard]] std::string minusculas(std::string_view s);

}  // namespace ledger
