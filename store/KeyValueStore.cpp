/*
 * Gives a store that only handles whole texts under single keys the rest of its interface. Lists
 * of rows are joined into text; a change of several values goes from setCambio to setVarios, which
 * writes key by key and restores on a refusal. Snapshots copy the entries at once, so later writes
 * don't reach them.
 */
#include "store/KeyValueStore.h"

#include "store/Filas.h"

namespace store {

namespace {

/** A copy taken at once. */
class SnapshotCopia final : public StoreSnapshot {
 public:
  explicit SnapshotCopia(Entradas e) : m_e(std::move(e)) {}
  // Hands the entries over by moving them, so a second read gives an empty list.
  [[nodiscard]] Entradas read() override { return std::move(m_e); }

 private:
  Entradas m_e;
};

}  // namespace

std::unique_ptr<StoreSnapshot> KeyValueStore::snapshot(std::string_view prefijo) {
  return std::make_unique<SnapshotCopia>(entries(prefijo));
}

std::optional<Filas> KeyValueStore::filas(std::string_view) {
  return std::nullopt;
}

bool KeyValueStore::setFilas(std::string_view key, const Filas& filas) {
  return set(key, unirFilas(filas));
}

// Kept apart from the SQLite store: what reads a snapshot (the copies, the import fuzzer)
// links without the database.
void StoreSnapshot::recorrer(const std::function<void(std::string_view)>& clave,
                             const std::function<void(std::string_view)>& trozo) {
  for (const auto& [k, v] : read()) {
    clave(k);
    trozo(v);
  }
}

bool KeyValueStore::setCambio(const std::vector<Escritura>& cambio) {
  Entradas entradas;
  entradas.reserve(cambio.size());
  for (const auto& e : cambio)
    entradas.emplace_back(e.clave, e.filas ? unirFilas(*e.filas) : e.texto);
  return setVarios(entradas);
}

bool KeyValueStore::setVarios(const Entradas& entradas) {
  std::vector<std::pair<std::string_view, std::optional<std::string>>> previos;
  previos.reserve(entradas.size());
  for (const auto& [k, v] : entradas) {
    std::optional<std::string> antes = get(k);
    if (!set(k, v)) {
      // Undone newest first, so a key given twice ends with its text from before the change: the
      // second write restores the first's text, then the first restores the original.
      for (auto it = previos.rbegin(); it != previos.rend(); ++it) {
        if (it->second) {
          set(it->first, *it->second);
        } else {
          remove(it->first);
        }
      }
      return false;
    }
    previos.emplace_back(k, std::move(antes));
  }
  return true;
}

}  // namespace store
