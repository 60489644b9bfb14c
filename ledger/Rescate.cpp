/*
 * Recovers what it can from a damaged list by reading each row separately with the ordinary list
 * readers. The text form is cut into rows by partirFilas, the Filas form already has them, and
 * both feed a Lector that sorts each row into `lista` or `apartadas`. The public functions only
 * pair a record type with its reader.
 */
#include "ledger/Rescate.h"

#include "ledger/Filas.h"

namespace ledger {

namespace {

/** Reads rows one at a time, each as a list of one record. */
template <class L, class Leer>
class Lector {
 public:
  explicit Lector(Leer leer) : m_leer(leer) {}
  /** The row's record is kept, or the row set aside whole at `pos`. */
  void fila(std::string_view fila, std::size_t pos) {
    // The readers accept only lists, so the row gets its own brackets; the buffer is reused from
    // row to row.
    m_una.assign("[");
    m_una.append(fila);
    m_una.push_back(']');
    const auto leida = m_leer(m_una);
    // A successful read is not enough: the list readers skip elements that are not objects, so "7"
    // reads as an empty list, and "{},{}" reads as two records. Both are set aside.
    if (leida && leida->size() == 1) {
      m_out.lista.push_back((*leida)[0]);
    } else {
      apartar(fila, pos);
    }
  }
  void apartar(std::string_view texto, std::size_t pos) {
    m_out.apartadas.push_back({pos, std::string(texto)});
  }
  // Moves the result out, so it is called once, after the last row.
  ListaRescatada<L> resultado() { return std::move(m_out); }

 private:
  Leer m_leer;
  std::string m_una;
  ListaRescatada<L> m_out;
};

template <class L, class Leer>
ListaRescatada<L> rescatar(std::string_view json, Leer leer) {
  Lector<L, Leer> lector(leer);
  std::string_view dentro = json;
  // Only a list has rows; any other text is set aside whole.
  if (dentro.empty() || dentro.front() != '[') {
    // An empty text yields nothing at all, not even a row set aside.
    if (!dentro.empty()) lector.apartar(json, 0);
    return lector.resultado();
  }
  dentro.remove_prefix(1);
  if (!dentro.empty() && dentro.back() == ']') dentro.remove_suffix(1);
  std::size_t pos = 0;
  // pos advances for kept rows too, so a set-aside position refers to the stored list.
  for (const std::string_view fila : partirFilas(dentro)) lector.fila(fila, pos++);
  return lector.resultado();
}

template <class L, class Leer>
ListaRescatada<L> rescatar(const Filas& filas, Leer leer) {
  Lector<L, Leer> lector(leer);
  for (std::size_t pos = 0; pos < filas.size(); ++pos) lector.fila(*filas[pos], pos);
  return lector.resultado();
}

}  // namespace

ListaRescatada<std::vector<Apto>> rescatarAptos(std::string_view json) {
  return rescatar<std::vector<Apto>>(json, leerAptos);
}
ListaRescatada<std::vector<Gasto>> rescatarGastos(std::string_view json) {
  return rescatar<std::vector<Gasto>>(json, leerGastos);
}
// Each row is a separate leerRecibos call with its own map, so rescued receipts do not share equal
// relations as those of a whole read do.
ListaRescatada<Recibos> rescatarRecibos(std::string_view json) {
  return rescatar<Recibos>(json, leerRecibos);
}
ListaRescatada<std::vector<FondoMov>> rescatarFondoMovs(std::string_view json) {
  return rescatar<std::vector<FondoMov>>(json, leerFondoMovs);
}
ListaRescatada<std::vector<MovFavor>> rescatarMovsFavor(std::string_view json) {
  return rescatar<std::vector<MovFavor>>(json, leerMovsFavor);
}

ListaRescatada<std::vector<Apto>> rescatarAptos(const Filas& filas) {
  return rescatar<std::vector<Apto>>(filas, leerAptos);
}
ListaRescatada<std::vector<Gasto>> rescatarGastos(const Filas& filas) {
  return rescatar<std::vector<Gasto>>(filas, leerGastos);
}
ListaRescatada<Recibos> rescatarRecibos(const Filas& filas) {
  return rescatar<Recibos>(filas, leerRecibos);
}
ListaRescatada<std::vector<FondoMov>> rescatarFondoMovs(const Filas& filas) {
  return rescatar<std::vector<FondoMov>>(filas, leerFondoMovs);
}
ListaRescatada<std::vector<MovFavor>> rescatarMovsFavor(const Filas& filas) {
  return rescatar<std::vector<MovFavor>>(filas, leerMovsFavor);
}

}  // namespace ledger
