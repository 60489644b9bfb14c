#include "ledger/Rescate.h"

#include "ledger/Filas.h"

namespace ledger {

namespace {

template <class L, class Leer>
ListaRescatada<L> rescatar(std::string_view json, Leer leer) {
  ListaRescatada<L> out;
  std::string_view dentro = json;
  // Only a list has rows; any other text is set aside whole.
  if (dentro.empty() || dentro.front() != '[') {
    if (!dentro.empty()) out.apartadas.push_back({0, std::string(json)});
    return out;
  }
  dentro.remove_prefix(1);
  if (!dentro.empty() && dentro.back() == ']') dentro.remove_suffix(1);
  std::string una;
  std::size_t pos = 0;
  for (const std::string_view fila : partirFilas(dentro)) {
    una.assign("[");
    una.append(fila);
    una.push_back(']');
    const auto leida = leer(una);
    if (leida && leida->size() == 1) {
      out.lista.push_back((*leida)[0]);
    } else {
      out.apartadas.push_back({pos, std::string(fila)});
    }
    ++pos;
  }
  return out;
}

}  // namespace

ListaRescatada<std::vector<Apto>> rescatarAptos(std::string_view json) {
  return rescatar<std::vector<Apto>>(json, leerAptos);
}
ListaRescatada<std::vector<Gasto>> rescatarGastos(std::string_view json) {
  return rescatar<std::vector<Gasto>>(json, leerGastos);
}
ListaRescatada<Recibos> rescatarRecibos(std::string_view json) {
  return rescatar<Recibos>(json, leerRecibos);
}
ListaRescatada<std::vector<FondoMov>> rescatarFondoMovs(std::string_view json) {
  return rescatar<std::vector<FondoMov>>(json, leerFondoMovs);
}
ListaRescatada<std::vector<MovFavor>> rescatarMovsFavor(std::string_view json) {
  return rescatar<std::vector<MovFavor>>(json, leerMovsFavor);
}

}  // namespace ledger
