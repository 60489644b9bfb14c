#include "store/SqliteStore.h"

#include <algorithm>

#include "store/Filas.h"
#include "store/internal/Sqlite.h"

namespace store {

using namespace sqlite;

namespace {

/** Reads a snapshot pinned by a read transaction of a connection of its own. */
class SnapshotSqlite final : public StoreSnapshot {
 public:
  SnapshotSqlite(sqlite3* db, std::string prefijo, bool conFilas)
      : m_db(db),
        m_s(std::make_unique<Sentencias>(db)),
        m_prefijo(std::move(prefijo)),
        m_conFilas(conFilas) {}
  ~SnapshotSqlite() override {
    m_s.reset();
    exec(m_db, "COMMIT");
    sqlite3_close_v2(m_db);
  }
  [[nodiscard]] Entradas read() override { return m_s->entradas(m_prefijo, m_conFilas); }
  void recorrer(const std::function<void(std::string_view)>& clave,
                const std::function<void(std::string_view)>& trozo) override {
    m_s->recorrer(m_prefijo, m_conFilas, clave, trozo);
  }

 private:
  sqlite3* m_db;
  std::unique_ptr<Sentencias> m_s;
  std::string m_prefijo;
  bool m_conFilas;
};

}  // namespace

SqliteStore::SqliteStore(sqlite3* db, std::filesystem::path archivo)
    : m_db(db), m_archivo(std::move(archivo)), m_s(std::make_unique<Sentencias>(db)) {}

SqliteStore::~SqliteStore() {
  m_s.reset();
  sqlite3_close_v2(m_db);
}

std::optional<std::string> SqliteStore::leer(std::string_view key) {
  {
    auto st = (*m_s)(SQL_GET);
    if (!st) return std::nullopt;
    bindTexto(*st, 1, key);
    if (sqlite3_step(*st) == SQLITE_ROW) return std::string(columnaTexto(*st, 0));
  }
  if (!m_conFilas) return std::nullopt;
  if (m_escribible) revisarVersion();
  if (const auto it = m_filas.find(key); it != m_filas.end()) return unirFilas(it->second);
  std::string out;
  if (!m_s->recorrerLista(key, [&out](std::string_view t) { out.append(t); })) {
    return std::nullopt;
  }
  return out;
}

std::optional<std::string> SqliteStore::get(std::string_view key) {
  // A value too large for the memory left reads as unreadable, like a failed read.
  try {
    return leer(key);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<Filas> SqliteStore::leerFilas(std::string_view key) {
  if (!m_conFilas) return std::nullopt;
  {
    // A whole text under the key is what `get` reads: it has no rows.
    auto st = (*m_s)(SQL_GET);
    if (!st) return std::nullopt;
    bindTexto(*st, 1, key);
    if (sqlite3_step(*st) != SQLITE_DONE) return std::nullopt;
  }
  if (m_escribible) revisarVersion();
  if (const auto it = m_filas.find(key); it != m_filas.end()) return it->second;
  {
    auto es = (*m_s)(SQL_ES_LISTA);
    if (!es) return std::nullopt;
    bindTexto(*es, 1, key);
    if (sqlite3_step(*es) != SQLITE_ROW) return std::nullopt;
  }
  auto st = (*m_s)(SQL_FILAS);
  if (!st) return std::nullopt;
  bindTexto(*st, 1, key);
  Filas out;
  int paso = SQLITE_ROW;
  while ((paso = sqlite3_step(*st)) == SQLITE_ROW) {
    out.push_back(std::make_shared<const std::string>(columnaTexto(*st, 0)));
  }
  if (paso != SQLITE_DONE) return std::nullopt;
  return out;
}

std::optional<Filas> SqliteStore::filas(std::string_view key) {
  try {
    return leerFilas(key);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<Filas> SqliteStore::filasGuardadas(std::string_view key) {
  Filas out;
  std::int64_t n = 0;
  {
    auto es = (*m_s)(SQL_ES_LISTA);
    if (!es) return std::nullopt;
    bindTexto(*es, 1, key);
    const int paso = sqlite3_step(*es);
    if (paso == SQLITE_DONE) return out;  // not a list kept as rows: no rows to compare
    if (paso != SQLITE_ROW) return std::nullopt;
    // The stored count is only compared, never used to size anything: a damaged count must
    // not ask for memory the file could never fill.
    n = sqlite3_column_int64(*es, 0);
  }
  auto st = (*m_s)(SQL_FILAS_POS);
  if (!st) return std::nullopt;
  bindTexto(*st, 1, key);
  int paso = SQLITE_ROW;
  while ((paso = sqlite3_step(*st)) == SQLITE_ROW) {
    // Rows must be exactly the positions 0 … n-1: anything else is a damaged list.
    if (sqlite3_column_int64(*st, 0) != static_cast<std::int64_t>(out.size())) return std::nullopt;
    out.push_back(std::make_shared<const std::string>(columnaTexto(*st, 1)));
  }
  if (paso != SQLITE_DONE || static_cast<std::int64_t>(out.size()) != n) return std::nullopt;
  return out;
}

bool SqliteStore::escribirDiferencia(std::string_view key, const Filas& antes,
                                     const Filas& despues) {
  Sentencias& s = *m_s;
  const auto iguales = [](const Fila& a, const Fila& b) { return a == b || *a == *b; };
  // Every statement must touch exactly the rows the rows kept say are there: a row missing
  // from the file, or one more, means the file is not what this list was written as.
  const auto tocadas = [&](std::int64_t esperadas) {
    if (sqlite3_changes64(m_db) == static_cast<sqlite3_int64>(esperadas)) return true;
    m_desajuste = true;
    return false;
  };
  const auto poner = [&](const char* sql, std::size_t pos, const Fila& f) {
    auto st = s(sql);
    if (!st) return false;
    bindTexto(*st, 1, key);
    sqlite3_bind_int64(*st, 2, static_cast<std::int64_t>(pos));
    bindTexto(*st, 3, *f);
    ++m_filasEscritas;
    return sqlite3_step(*st) == SQLITE_DONE && tocadas(1);
  };
  if (antes.size() == despues.size()) {
    for (std::size_t i = 0; i < despues.size(); ++i) {
      if (!iguales(antes[i], despues[i]) && !poner(SQL_CAMBIAR_FILA, i, despues[i])) return false;
    }
    return true;
  }
  // Another length: what the two lists share at the beginning and at the end stays; the rows
  // between are replaced and the end moves to its new positions.
  const std::size_t menor = std::min(antes.size(), despues.size());
  std::size_t inicio = 0;
  while (inicio < menor && iguales(antes[inicio], despues[inicio])) ++inicio;
  std::size_t fin = 0;
  while (fin < menor - inicio &&
         iguales(antes[antes.size() - 1 - fin], despues[despues.size() - 1 - fin])) {
    ++fin;
  }
  const auto finAntes = static_cast<std::int64_t>(antes.size() - fin);
  const auto desplazamiento =
      static_cast<std::int64_t>(despues.size()) - static_cast<std::int64_t>(antes.size());
  if (!s.ejecutar(SQL_BORRAR_FILAS, key, static_cast<std::int64_t>(inicio), finAntes, 2) ||
      !tocadas(finAntes - static_cast<std::int64_t>(inicio))) {
    return false;
  }
  if (fin > 0) {
    const auto n = static_cast<std::int64_t>(fin);
    if (!s.ejecutar(SQL_APARTAR_FILAS, key, finAntes, desplazamiento, 2) || !tocadas(n) ||
        !s.ejecutar(SQL_COLOCAR_FILAS, key) || !tocadas(n)) {
      return false;
    }
  }
  for (std::size_t i = inicio; i < despues.size() - fin; ++i) {
    if (!poner(SQL_INSERTAR_FILA, i, despues[i])) return false;
  }
  return true;
}

bool SqliteStore::reescribirLista(std::string_view key, const Filas& filas) {
  // The rows as they were stay in the rescue table; the list is written whole.
  if (!m_s->ejecutar(SQL_RESCATAR_FILAS, key, 0, 0, 0, m_sello) ||
      !m_s->ejecutar(SQL_QUITAR_FILAS, key)) {
    return false;
  }
  ++m_listasReescritas;
  for (std::size_t i = 0; i < filas.size(); ++i) {
    auto st = (*m_s)(SQL_INSERTAR_FILA);
    if (!st) return false;
    bindTexto(*st, 1, key);
    sqlite3_bind_int64(*st, 2, static_cast<std::int64_t>(i));
    bindTexto(*st, 3, *filas[i]);
    ++m_filasEscritas;
    if (sqlite3_step(*st) != SQLITE_DONE) return false;
  }
  return true;
}

void SqliteStore::revisarVersion() {
  auto st = (*m_s)(SQL_VERSION);
  if (!st || sqlite3_step(*st) != SQLITE_ROW) {
    m_filas.clear();
    return;
  }
  const std::int64_t version = sqlite3_column_int64(*st, 0);
  // Another connection (another program on the same file) committed since the last look:
  // the rows kept from earlier writes may no longer be what the file holds.
  if (version != m_version) m_filas.clear();
  m_version = version;
}

bool SqliteStore::setFilas(std::string_view key, const Filas& filas) {
  if (!m_escribible) return false;
  return transaccion([&] { return escribirFilas(key, filas); });
}

bool SqliteStore::escribirFilas(std::string_view key, const Filas& filas) {
  // Without the tables of rows (a full disk kept them from being made) lists stay whole.
  if (!m_conFilas || !m_listasEnFilas) return escribirTexto(key, unirFilas(filas), false);
  // What the file holds now: this transaction's own earlier write of the key, else the rows
  // kept from the last write, else the rows read from the file.
  std::optional<Filas> leidas;
  const Filas* previas = nullptr;
  for (auto p = m_pendientes.rbegin(); p != m_pendientes.rend() && !previas; ++p) {
    if (p->first != key) continue;
    if (!p->second) leidas.emplace();
    previas = p->second ? &*p->second : &*leidas;
  }
  if (!previas) {
    if (const auto it = m_filas.find(key); it != m_filas.end()) {
      previas = &it->second;
    } else if ((leidas = filasGuardadas(key))) {
      previas = &*leidas;
    }
  }
  m_filasEscritas = 0;
  if (!m_s->ejecutar(SQL_REMOVE, key)) return false;
  bool escrita = false;
  if (previas) {
    // A difference that finds the file other than expected is undone and the list written
    // whole instead.
    if (!exec(m_db, "SAVEPOINT lista")) return false;
    m_desajuste = false;
    escrita = escribirDiferencia(key, *previas, filas);
    // A refusal (a full disk) ends the transaction as it is, its reason kept; only rows other
    // than expected lead to the whole list.
    if (!escrita && !m_desajuste) return false;
    if (!escrita && !exec(m_db, "ROLLBACK TO lista")) return false;
    if (!exec(m_db, "RELEASE lista")) return false;
  }
  if (!escrita) {
    m_filasEscritas = 0;
    if (!reescribirLista(key, filas)) return false;
  }
  if (!m_s->ejecutar(SQL_PONER_LISTA, key, static_cast<std::int64_t>(filas.size()), 0, 1)) {
    return false;
  }
  m_pendientes.emplace_back(std::string(key), filas);
  return true;
}

bool SqliteStore::escribirTexto(std::string_view key, std::string_view value, bool comoFilas) {
  if (comoFilas && m_conFilas && m_listasEnFilas && esTextoLista(value)) {
    Filas filas;
    for (const std::string_view f : partirLista(value)) {
      filas.push_back(std::make_shared<const std::string>(f));
    }
    return escribirFilas(key, filas);
  }
  m_pendientes.emplace_back(std::string(key), std::nullopt);
  auto st = (*m_s)(SQL_SET);
  bindTexto(*st, 1, key);
  bindTexto(*st, 2, value);
  return sqlite3_step(*st) == SQLITE_DONE &&
         (!m_conFilas ||
          (m_s->ejecutar(SQL_QUITAR_FILAS, key) && m_s->ejecutar(SQL_QUITAR_LISTA, key)));
}

bool SqliteStore::set(std::string_view key, std::string_view value) {
  if (!m_escribible) return false;
  return transaccion([&] { return escribirTexto(key, value, true); });
}

bool SqliteStore::setVarios(const Entradas& entradas) {
  if (!m_escribible) return false;
  return transaccion([&] {
    for (const auto& [k, v] : entradas) {
      if (!escribirTexto(k, v, true)) return false;
    }
    return true;
  });
}

bool SqliteStore::setCambio(const std::vector<Escritura>& cambio) {
  if (!m_escribible) return false;
  return transaccion([&] {
    for (const auto& e : cambio) {
      if (!(e.filas ? escribirFilas(e.clave, *e.filas) : escribirTexto(e.clave, e.texto, true)))
        return false;
    }
    return true;
  });
}

bool SqliteStore::remove(std::string_view key) {
  if (!m_escribible) return false;
  return transaccion([&] {
    m_pendientes.emplace_back(std::string(key), std::nullopt);
    return m_s->ejecutar(SQL_REMOVE, key) &&
           (!m_conFilas ||
            (m_s->ejecutar(SQL_QUITAR_FILAS, key) && m_s->ejecutar(SQL_QUITAR_LISTA, key)));
  });
}

std::vector<std::string> SqliteStore::keys() {
  std::vector<std::string> out;
  m_s->recorrer(
      "", m_conFilas, [&out](std::string_view k) { out.emplace_back(k); }, [](std::string_view) {});
  return out;
}

Entradas SqliteStore::entries(std::string_view prefijo) {
  return m_s->entradas(prefijo, m_conFilas);
}

std::unique_ptr<StoreSnapshot> SqliteStore::snapshot(std::string_view prefijo) {
  if (m_archivo.empty() || sqlite3_threadsafe() == 0) return KeyValueStore::snapshot(prefijo);
  // WAL lets a second connection keep reading the state of one instant while this one goes
  // on writing, so the calling thread only starts the read; the rows are read on the worker.
  sqlite3* db = nullptr;
  bool ok = sqlite3_open_v2(rutaUtf8(m_archivo).c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) ==
            SQLITE_OK;
  if (ok) {
    sqlite3_busy_timeout(db, 5000);
    // The read transaction, and so the snapshot, begins with the first read.
    ok =
        exec(db, "PRAGMA query_only=1") && exec(db, "BEGIN") && exec(db, "SELECT count(*) FROM kv");
  }
  if (ok) return std::make_unique<SnapshotSqlite>(db, std::string(prefijo), m_conFilas);
  sqlite3_close_v2(db);
  return KeyValueStore::snapshot(prefijo);
}

}  // namespace store
