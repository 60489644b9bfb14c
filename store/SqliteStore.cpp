#include "store/SqliteStore.h"

#include <sqlite3.h>

#include <system_error>

namespace store {

namespace {

constexpr const char* SQL_TABLA =
    "CREATE TABLE IF NOT EXISTS kv (k TEXT PRIMARY KEY NOT NULL, v TEXT NOT NULL)";
constexpr const char* SQL_GET = "SELECT v FROM kv WHERE k = ?1";
constexpr const char* SQL_SET =
    "INSERT INTO kv (k, v) VALUES (?1, ?2) ON CONFLICT (k) DO UPDATE SET v = excluded.v";
constexpr const char* SQL_REMOVE = "DELETE FROM kv WHERE k = ?1";
constexpr const char* SQL_KEYS = "SELECT k FROM kv";
// A prefix is the range [prefix, prefix with its last byte raised); texts compare as bytes.
constexpr const char* SQL_ENTRIES =
    "SELECT k, v FROM kv WHERE k >= ?1 AND (?2 IS NULL OR k < ?2) ORDER BY k";

std::string_view columnaTexto(sqlite3_stmt* st, int col) {
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
  const int n = sqlite3_column_bytes(st, col);
  return p ? std::string_view(p, static_cast<std::size_t>(n)) : std::string_view();
}

void bindTexto(sqlite3_stmt* st, int idx, std::string_view s) {
  sqlite3_bind_text64(st, idx, s.data(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

/** Binds the bounds of the prefix range to ?1 and ?2. */
void bindPrefijo(sqlite3_stmt* st, std::string_view prefijo) {
  bindTexto(st, 1, prefijo);
  std::string tope(prefijo);
  while (!tope.empty() && static_cast<unsigned char>(tope.back()) == 0xFF) tope.pop_back();
  if (tope.empty()) {
    sqlite3_bind_null(st, 2);
  } else {
    tope.back() = static_cast<char>(static_cast<unsigned char>(tope.back()) + 1);
    bindTexto(st, 2, tope);
  }
}

/** Steps a statement whose rows are (key, text), starting with the result of a first step. */
Entradas recoger(sqlite3_stmt* st, int paso) {
  Entradas out;
  while (paso == SQLITE_ROW) {
    out.emplace_back(std::string(columnaTexto(st, 0)), std::string(columnaTexto(st, 1)));
    paso = sqlite3_step(st);
  }
  return out;
}

/** SQLite takes file names in UTF-8 on every system. */
std::string rutaUtf8(const std::filesystem::path& p) {
  const std::u8string u = p.u8string();
  return std::string(u.begin(), u.end());
}

bool exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

/** Outcome of setting up a connection. */
struct Preparacion {
  bool ok = true;
  bool danado = false;
  std::string error;
};

bool codigoDeDano(int rc) {
  const int primario = rc & 0xFF;
  return primario == SQLITE_NOTADB || primario == SQLITE_CORRUPT || primario == SQLITE_FORMAT;
}

Preparacion fallo(sqlite3* db, bool danado) {
  return {false, danado, sqlite3_errmsg(db)};
}

/**
 * Journal, sync, integrity and capacity. A file that is not SQLite, or whose pages do not hold
 * together (a truncated copy), is reported as damaged; busy or unreadable files are not.
 */
Preparacion configurar(sqlite3* db, bool enArchivo, std::int64_t capacidad) {
  sqlite3_busy_timeout(db, 5000);
  sqlite3_extended_result_codes(db, 1);
  if (enArchivo) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &st, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(st);
    const bool wal = rc == SQLITE_ROW && columnaTexto(st, 0) == "wal";
    sqlite3_finalize(st);
    if (!wal) return fallo(db, codigoDeDano(sqlite3_errcode(db)));
    if (!exec(db, "PRAGMA synchronous=FULL") || !exec(db, "PRAGMA journal_size_limit=33554432")) {
      return fallo(db, codigoDeDano(sqlite3_errcode(db)));
    }
    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(st);
    const bool sano = rc == SQLITE_ROW && columnaTexto(st, 0) == "ok";
    const int codigo = sqlite3_errcode(db);
    sqlite3_finalize(st);
    if (!sano) {
      // quick_check answers with rows describing the damage, or fails with a damage code.
      const bool danado = rc == SQLITE_ROW || codigoDeDano(codigo);
      Preparacion p = fallo(db, danado);
      if (rc == SQLITE_ROW) p.error = "quick_check: la base de datos esta danada";
      return p;
    }
  }
  if (!exec(db, SQL_TABLA)) return fallo(db, codigoDeDano(sqlite3_errcode(db)));

  sqlite3_stmt* st = nullptr;
  std::int64_t pagina = 4096;
  if (sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &st, nullptr) == SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW) {
    pagina = sqlite3_column_int64(st, 0);
  }
  sqlite3_finalize(st);
  const std::int64_t paginas =
      std::max<std::int64_t>(1, capacidad / std::max<std::int64_t>(1, pagina));
  const std::string pragma = "PRAGMA max_page_count=" + std::to_string(paginas);
  if (!exec(db, pragma.c_str())) return fallo(db, false);
  return {};
}

/** The first free name among `base`, `base`-2, `base`-3, … */
std::filesystem::path nombreLibre(const std::filesystem::path& base) {
  std::error_code ec;
  std::filesystem::path p = base;
  for (int n = 2; std::filesystem::exists(p, ec) || ec; ++n) {
    p = base;
    p += "-";
    p += std::to_string(n);
    if (n > 1000) break;
  }
  return p;
}

/** Reads a snapshot pinned by a read transaction of a connection of its own. */
class SnapshotSqlite final : public StoreSnapshot {
 public:
  SnapshotSqlite(sqlite3* db, sqlite3_stmt* st, int primerPaso)
      : m_db(db), m_st(st), m_paso(primerPaso) {}
  ~SnapshotSqlite() override {
    sqlite3_finalize(m_st);
    exec(m_db, "COMMIT");
    sqlite3_close_v2(m_db);
  }
  [[nodiscard]] Entradas read() override {
    Entradas out = recoger(m_st, m_paso);
    m_paso = SQLITE_DONE;
    return out;
  }

 private:
  sqlite3* m_db;
  sqlite3_stmt* m_st;
  int m_paso;
};

/** A copy taken at once. */
class SnapshotCopia final : public StoreSnapshot {
 public:
  explicit SnapshotCopia(Entradas e) : m_e(std::move(e)) {}
  [[nodiscard]] Entradas read() override { return std::move(m_e); }

 private:
  Entradas m_e;
};

}  // namespace

std::unique_ptr<StoreSnapshot> KeyValueStore::snapshot(std::string_view prefijo) {
  return std::make_unique<SnapshotCopia>(entries(prefijo));
}

SqliteStore::SqliteStore(sqlite3* db, std::filesystem::path archivo)
    : m_db(db), m_archivo(std::move(archivo)) {}

SqliteStore::~SqliteStore() {
  for (sqlite3_stmt* st : {m_get, m_set, m_remove, m_keys, m_entries}) sqlite3_finalize(st);
  sqlite3_close_v2(m_db);
}

bool SqliteStore::prepararLectura() {
  return sqlite3_prepare_v3(m_db, SQL_GET, -1, SQLITE_PREPARE_PERSISTENT, &m_get, nullptr) ==
             SQLITE_OK &&
         sqlite3_prepare_v3(m_db, SQL_KEYS, -1, SQLITE_PREPARE_PERSISTENT, &m_keys, nullptr) ==
             SQLITE_OK &&
         sqlite3_prepare_v3(m_db, SQL_ENTRIES, -1, SQLITE_PREPARE_PERSISTENT, &m_entries,
                            nullptr) == SQLITE_OK;
}

bool SqliteStore::prepararSentencias() {
  return sqlite3_prepare_v3(m_db, SQL_GET, -1, SQLITE_PREPARE_PERSISTENT, &m_get, nullptr) ==
             SQLITE_OK &&
         sqlite3_prepare_v3(m_db, SQL_SET, -1, SQLITE_PREPARE_PERSISTENT, &m_set, nullptr) ==
             SQLITE_OK &&
         sqlite3_prepare_v3(m_db, SQL_REMOVE, -1, SQLITE_PREPARE_PERSISTENT, &m_remove, nullptr) ==
             SQLITE_OK &&
         sqlite3_prepare_v3(m_db, SQL_KEYS, -1, SQLITE_PREPARE_PERSISTENT, &m_keys, nullptr) ==
             SQLITE_OK &&
         sqlite3_prepare_v3(m_db, SQL_ENTRIES, -1, SQLITE_PREPARE_PERSISTENT, &m_entries,
                            nullptr) == SQLITE_OK;
}

std::unique_ptr<SqliteStore> SqliteStore::enMemoria(std::int64_t capacidadBytes) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  std::unique_ptr<SqliteStore> s(new SqliteStore(db, {}));
  if (!configurar(db, false, capacidadBytes).ok || !s->prepararSentencias()) {
    // Only an allocation failure gets here; the store then refuses every read and write.
  }
  return s;
}

std::unique_ptr<SqliteStore> SqliteStore::abrirLectura(const std::filesystem::path& archivo) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(archivo, ec)) return nullptr;
  // Read-only first; when the journal can't be shared without writing (WAL beside a folder that
  // can't be written), the file is read as it stands, without its journal.
  std::string uri = "file:";
  for (const unsigned char c : rutaUtf8(archivo)) {
    if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7F) {
      static const char* kHex = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 0xF];
    } else {
      uri += static_cast<char>(c);
    }
  }
  for (const std::string& ruta : {uri + "?mode=ro", uri + "?mode=ro&immutable=1"}) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(ruta.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) !=
        SQLITE_OK) {
      sqlite3_close_v2(db);
      continue;
    }
    sqlite3_busy_timeout(db, 5000);
    std::unique_ptr<SqliteStore> s(new SqliteStore(db, archivo));
    if (exec(db, "SELECT count(*) FROM kv") && s->prepararLectura()) return s;
  }
  return nullptr;
}

SqliteStore::Apertura SqliteStore::abrir(const std::filesystem::path& archivo,
                                         std::string_view sello, std::int64_t capacidadBytes) {
  std::error_code ec;
  if (archivo.has_parent_path()) std::filesystem::create_directories(archivo.parent_path(), ec);

  // Returns the open store, or the reason it could not be opened.
  auto intentar = [&](Preparacion& prep) -> std::unique_ptr<SqliteStore> {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(rutaUtf8(archivo).c_str(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
      prep = {false, codigoDeDano(rc), db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
      sqlite3_close_v2(db);
      return nullptr;
    }
    // Until the file is known to be sound, closing must not checkpoint or delete its
    // journal: the newest writes of a damaged file may be there, and they are set aside too.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    prep = configurar(db, true, capacidadBytes);
    std::unique_ptr<SqliteStore> s(new SqliteStore(db, archivo));
    if (prep.ok && !s->prepararSentencias()) {
      // A table "kv" of another shape: not a store of ours.
      prep = fallo(db, true);
    }
    if (!prep.ok) return nullptr;
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return s;
  };

  Apertura a;
  Preparacion prep;
  a.store = intentar(prep);
  if (a.store) {
    if (sqlite3_db_readonly(a.store->m_db, "main") == 1) a.estado = Estado::SoloLectura;
    return a;
  }
  a.error = prep.error;
  if (!prep.danado) {
    if ((a.store = abrirLectura(archivo))) {
      a.estado = Estado::SoloLectura;
      return a;
    }
  }

  if (prep.danado) {
    std::filesystem::path apartado = archivo;
    apartado += ".danado-" + std::string(sello);
    apartado = nombreLibre(apartado);
    std::filesystem::rename(archivo, apartado, ec);
    if (!ec) {
      // The journal belongs to the damaged file: left beside a new file it could be replayed
      // into it, so it moves too.
      for (const char* sufijo : {"-wal", "-shm", "-journal"}) {
        std::filesystem::path de = archivo, a2 = apartado;
        de += sufijo;
        a2 += sufijo;
        if (std::filesystem::exists(de, ec)) std::filesystem::rename(de, a2, ec);
      }
      a.apartado = apartado;
      a.store = intentar(prep);
      if (a.store) {
        a.estado = Estado::Recuperado;
        return a;
      }
      a.error = prep.error;
    }
  }
  a.estado = Estado::SoloMemoria;
  a.store = enMemoria(capacidadBytes);
  return a;
}

std::optional<std::string> SqliteStore::get(std::string_view key) {
  if (!m_get) return std::nullopt;
  bindTexto(m_get, 1, key);
  std::optional<std::string> out;
  if (sqlite3_step(m_get) == SQLITE_ROW) out = std::string(columnaTexto(m_get, 0));
  sqlite3_reset(m_get);
  sqlite3_clear_bindings(m_get);
  return out;
}

bool SqliteStore::set(std::string_view key, std::string_view value) {
  if (!m_set) return false;
  bindTexto(m_set, 1, key);
  bindTexto(m_set, 2, value);
  const int rc = sqlite3_step(m_set);
  sqlite3_reset(m_set);
  sqlite3_clear_bindings(m_set);
  // A refused statement outside an explicit transaction is rolled back by SQLite; should a
  // transaction remain open after an I/O error, end it so later writes commit on their own.
  if (!sqlite3_get_autocommit(m_db)) exec(m_db, "ROLLBACK");
  return rc == SQLITE_DONE;
}

bool SqliteStore::remove(std::string_view key) {
  if (!m_remove) return false;
  bindTexto(m_remove, 1, key);
  const int rc = sqlite3_step(m_remove);
  sqlite3_reset(m_remove);
  sqlite3_clear_bindings(m_remove);
  if (!sqlite3_get_autocommit(m_db)) exec(m_db, "ROLLBACK");
  return rc == SQLITE_DONE;
}

std::vector<std::string> SqliteStore::keys() {
  std::vector<std::string> out;
  if (!m_keys) return out;
  while (sqlite3_step(m_keys) == SQLITE_ROW) out.emplace_back(columnaTexto(m_keys, 0));
  sqlite3_reset(m_keys);
  return out;
}

Entradas SqliteStore::entries(std::string_view prefijo) {
  if (!m_entries) return {};
  bindPrefijo(m_entries, prefijo);
  Entradas out = recoger(m_entries, sqlite3_step(m_entries));
  sqlite3_reset(m_entries);
  sqlite3_clear_bindings(m_entries);
  return out;
}

std::unique_ptr<StoreSnapshot> SqliteStore::snapshot(std::string_view prefijo) {
  if (m_archivo.empty() || sqlite3_threadsafe() == 0) return KeyValueStore::snapshot(prefijo);
  // WAL lets a second connection keep reading the state of one instant while this one goes
  // on writing, so the calling thread only starts the read; the rows are read on the worker.
  sqlite3* db = nullptr;
  sqlite3_stmt* st = nullptr;
  bool ok = sqlite3_open_v2(rutaUtf8(m_archivo).c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) ==
            SQLITE_OK;
  if (ok) {
    sqlite3_busy_timeout(db, 5000);
    ok = exec(db, "PRAGMA query_only=1") && exec(db, "BEGIN") &&
         sqlite3_prepare_v2(db, SQL_ENTRIES, -1, &st, nullptr) == SQLITE_OK;
  }
  if (ok) {
    bindPrefijo(st, prefijo);
    const int paso = sqlite3_step(st);  // the read transaction, and so the snapshot, begins here
    if (paso == SQLITE_ROW || paso == SQLITE_DONE) {
      return std::make_unique<SnapshotSqlite>(db, st, paso);
    }
  }
  sqlite3_finalize(st);
  sqlite3_close_v2(db);
  return KeyValueStore::snapshot(prefijo);
}

}  // namespace store
