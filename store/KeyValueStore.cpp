#include "store/KeyValueStore.h"

namespace store {

// Kept apart from the SQLite store: what reads a snapshot (the copies, the import fuzzer)
// links without the database.
void StoreSnapshot::recorrer(const std::function<void(std::string_view)>& clave,
                             const std::function<void(std::string_view)>& trozo) {
  for (const auto& [k, v] : read()) {
    clave(k);
    trozo(v);
  }
}

}  // namespace store
