#include "store/SqliteStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <optional>
#include <system_error>
#include <utility>

#include "store/Filas.h"

namespace store {

namespace {

constexpr const char* SQL_TABLA =
    "CREATE TABLE IF NOT EXISTS kv (k TEXT PRIMARY KEY NOT NULL, v TEXT NOT NULL)";
// Lists kept as rows: the count of each list, and its rows by position (0, 1, …). A row is
// known by its list and position, which can never repeat. Rows of a damaged list, as they were
// before it was repaired, are kept in `filas_rescatadas`.
constexpr const char* SQL_TABLAS_FILAS =
    "CREATE TABLE IF NOT EXISTS listas (k TEXT PRIMARY KEY NOT NULL, n INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS filas (k TEXT NOT NULL, pos INTEGER NOT NULL, v TEXT NOT NULL,"
    " PRIMARY KEY (k, pos)) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS filas_rescatadas (sello TEXT NOT NULL, k TEXT NOT NULL,"
    " pos INTEGER NOT NULL, v TEXT NOT NULL)";
// The rows of every list against its count: a list is sound when its rows are exactly the
// positions 0 … n-1. An older file's table has no key, so a position may repeat there.
constexpr const char* SQL_FORMA_LISTAS =
    "SELECT k, count(*), count(DISTINCT pos), min(pos), max(pos) FROM filas GROUP BY k";
constexpr const char* SQL_CUENTAS = "SELECT k, n FROM listas";
constexpr const char* SQL_FILAS_CON_CLAVE =
    "SELECT count(*) FROM pragma_table_info('filas') WHERE pk > 0";
constexpr const char* SQL_HAY_FILAS =
    "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN ('listas', 'filas')";
constexpr const char* SQL_GET = "SELECT v FROM kv WHERE k = ?1";
constexpr const char* SQL_SET =
    "INSERT INTO kv (k, v) VALUES (?1, ?2) ON CONFLICT (k) DO UPDATE SET v = excluded.v";
constexpr const char* SQL_REMOVE = "DELETE FROM kv WHERE k = ?1";
// A prefix is the range [prefix, prefix with its last byte raised); texts compare as bytes.
constexpr const char* SQL_ENTRIES =
    "SELECT k, v FROM kv WHERE k >= ?1 AND (?2 IS NULL OR k < ?2) ORDER BY k";
constexpr const char* SQL_LISTAS =
    "SELECT k FROM listas WHERE k >= ?1 AND (?2 IS NULL OR k < ?2) ORDER BY k";
constexpr const char* SQL_ES_LISTA = "SELECT n FROM listas WHERE k = ?1";
constexpr const char* SQL_FILAS = "SELECT v FROM filas WHERE k = ?1 ORDER BY pos";
constexpr const char* SQL_FILAS_POS = "SELECT pos, v FROM filas WHERE k = ?1 ORDER BY pos";
constexpr const char* SQL_PONER_LISTA =
    "INSERT INTO listas (k, n) VALUES (?1, ?2) ON CONFLICT (k) DO UPDATE SET n = excluded.n";
constexpr const char* SQL_QUITAR_LISTA = "DELETE FROM listas WHERE k = ?1";
constexpr const char* SQL_QUITAR_FILAS = "DELETE FROM filas WHERE k = ?1";
constexpr const char* SQL_INSERTAR_FILA = "INSERT INTO filas (k, pos, v) VALUES (?1, ?2, ?3)";
constexpr const char* SQL_CAMBIAR_FILA = "UPDATE filas SET v = ?3 WHERE k = ?1 AND pos = ?2";
constexpr const char* SQL_BORRAR_FILAS =
    "DELETE FROM filas WHERE k = ?1 AND pos >= ?2 AND pos < ?3";
// Positions cannot repeat even for a moment: the rows move out of the way (to negative
// positions) and then to their places.
constexpr const char* SQL_APARTAR_FILAS =
    "UPDATE filas SET pos = -1 - (pos + ?3) WHERE k = ?1 AND pos >= ?2";
constexpr const char* SQL_COLOCAR_FILAS =
    "UPDATE filas SET pos = -1 - pos WHERE k = ?1 AND pos < 0";
constexpr const char* SQL_RESCATAR_FILAS =
    "INSERT INTO filas_rescatadas (sello, k, pos, v) SELECT ?2, k, pos, v FROM filas WHERE k = ?1";
constexpr const char* SQL_VERSION = "PRAGMA data_version";
constexpr const char* SQL_TEXTOS_LISTA =
    "SELECT k, v FROM kv WHERE length(v) >= 2 AND substr(v, 1, 1) = '[' AND substr(v, -1, 1) = ']'";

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

/** SQLite takes file names in UTF-8 on every system. */
std::string rutaUtf8(const std::filesystem::path& p) {
  const std::u8string u = p.u8string();
  return std::string(u.begin(), u.end());
}

bool exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

KeyValueStore::Fallo falloDe(sqlite3* db);

/** Outcome of setting up a connection. */
struct Preparacion {
  bool ok = true;
  bool danado = false;
  std::string error;
  /** The disk had no room for what opening needs (the journal, the shared-memory file). */
  bool lleno = false;
};

/** Less than this free beside the store and it cannot even open for writing. */
constexpr std::uintmax_t ESPACIO_MINIMO = std::uintmax_t{1} << 20;

/** The folder of the store has (almost) no room left. */
bool sinEspacio(const std::filesystem::path& archivo) {
  std::error_code ec;
  const auto carpeta =
      archivo.has_parent_path() ? archivo.parent_path() : std::filesystem::path(".");
  const auto info = std::filesystem::space(carpeta, ec);
  return !ec && info.available < ESPACIO_MINIMO;
}

bool codigoDeDano(int rc) {
  const int primario = rc & 0xFF;
  return primario == SQLITE_NOTADB || primario == SQLITE_CORRUPT || primario == SQLITE_FORMAT;
}

Preparacion fallo(sqlite3* db, bool danado) {
  return {false, danado, sqlite3_errmsg(db), falloDe(db) == KeyValueStore::Fallo::Lleno};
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
  // A file that can only be read keeps the tables it has; the lists are then read as they are.
  exec(db, SQL_TABLAS_FILAS);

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

bool hayTablasDeFilas(sqlite3* db) {
  sqlite3_stmt* st = nullptr;
  bool hay = false;
  if (sqlite3_prepare_v2(db, SQL_HAY_FILAS, -1, &st, nullptr) == SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW) {
    hay = sqlite3_column_int(st, 0) == 2;
  }
  sqlite3_finalize(st);
  return hay;
}

/** Full when SQLite says so, or when the system said the disk has no room left. */
KeyValueStore::Fallo falloDe(sqlite3* db) {
  const int primario = sqlite3_errcode(db) & 0xFF;
  if (primario == SQLITE_FULL) return KeyValueStore::Fallo::Lleno;
#ifdef ENOSPC
  if (primario == SQLITE_IOERR && sqlite3_system_errno(db) == ENOSPC) {
    return KeyValueStore::Fallo::Lleno;
  }
#endif
  return KeyValueStore::Fallo::Otro;
}

}  // namespace

/** The prepared statements of one connection, each prepared the first time it is used. */
class Sentencias {
 public:
  explicit Sentencias(sqlite3* db) : m_db(db) {}
  ~Sentencias() {
    for (auto& [sql, st] : m_st) sqlite3_finalize(st);
  }
  Sentencias(const Sentencias&) = delete;
  Sentencias& operator=(const Sentencias&) = delete;

  /** A statement in use: reset and unbound again when it goes out of scope. */
  class Uso {
   public:
    explicit Uso(sqlite3_stmt* st) : m_st(st) {}
    ~Uso() {
      if (!m_st) return;
      sqlite3_reset(m_st);
      sqlite3_clear_bindings(m_st);
    }
    Uso(Uso&& o) noexcept : m_st(std::exchange(o.m_st, nullptr)) {}
    Uso(const Uso&) = delete;
    Uso& operator=(const Uso&) = delete;
    Uso& operator=(Uso&&) = delete;
    explicit operator bool() const { return m_st != nullptr; }
    sqlite3_stmt* operator*() const { return m_st; }

   private:
    sqlite3_stmt* m_st;
  };

  /** `sql` (one of the texts above) ready to bind; empty when it cannot be prepared. */
  Uso operator()(const char* sql) {
    for (auto& [texto, st] : m_st) {
      if (texto == sql) return Uso(st);
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK) {
      sqlite3_finalize(st);
      return Uso(nullptr);
    }
    m_st.emplace_back(sql, st);
    return Uso(st);
  }

  /** Runs a statement that returns no rows, binding (key, number, text) when given. */
  bool ejecutar(const char* sql, std::string_view k, std::int64_t n = 0, std::int64_t m = 0,
                int numeros = 0, std::optional<std::string_view> texto = std::nullopt) {
    Uso st = (*this)(sql);
    if (!st) return false;
    bindTexto(*st, 1, k);
    if (numeros >= 1) sqlite3_bind_int64(*st, 2, n);
    if (numeros >= 2) sqlite3_bind_int64(*st, 3, m);
    if (texto) bindTexto(*st, 2, *texto);
    return sqlite3_step(*st) == SQLITE_DONE;
  }

  /**
   * The rows of the list `k` handed to `trozo` as "[", row, ",", row, …, "]"; false when `k`
   * is not kept as rows (nothing handed out) or a read fails midway.
   */
  bool recorrerLista(std::string_view k, const std::function<void(std::string_view)>& trozo) {
    {
      Uso es = (*this)(SQL_ES_LISTA);
      if (!es) return false;
      bindTexto(*es, 1, k);
      if (sqlite3_step(*es) != SQLITE_ROW) return false;
    }
    Uso st = (*this)(SQL_FILAS);
    if (!st) return false;
    bindTexto(*st, 1, k);
    trozo("[");
    bool primera = true;
    int paso = SQLITE_ROW;
    while ((paso = sqlite3_step(*st)) == SQLITE_ROW) {
      if (!primera) trozo(",");
      primera = false;
      trozo(columnaTexto(*st, 0));
    }
    trozo("]");
    return paso == SQLITE_DONE;
  }

  /**
   * Every key that begins with `prefijo` in byte order, whole texts and lists alike; a text
   * stored both ways (an older program wrote it whole afterwards) is read as the whole text.
   * A read error ends the walk.
   */
  void recorrer(std::string_view prefijo, bool conFilas,
                const std::function<void(std::string_view)>& clave,
                const std::function<void(std::string_view)>& trozo) {
    Uso kv = (*this)(SQL_ENTRIES);
    if (!kv) return;
    bindPrefijo(*kv, prefijo);
    std::optional<Uso> listas;
    if (conFilas) {
      listas.emplace((*this)(SQL_LISTAS));
      if (!*listas) return;
      bindPrefijo(**listas, prefijo);
    }
    int pasoKv = sqlite3_step(*kv);
    int pasoLista = listas ? sqlite3_step(**listas) : SQLITE_DONE;
    std::vector<std::string> nombresLista;
    // The list keys are gathered first: reading a list's rows uses statements of its own.
    while (pasoLista == SQLITE_ROW) {
      nombresLista.emplace_back(columnaTexto(**listas, 0));
      pasoLista = sqlite3_step(**listas);
    }
    if (pasoLista != SQLITE_DONE) return;
    std::size_t i = 0;
    while (pasoKv == SQLITE_ROW || i < nombresLista.size()) {
      const bool tomaKv = pasoKv == SQLITE_ROW &&
                          (i == nombresLista.size() || columnaTexto(*kv, 0) <= nombresLista[i]);
      if (tomaKv) {
        const std::string_view k = columnaTexto(*kv, 0);
        if (i < nombresLista.size() && k == nombresLista[i]) ++i;
        clave(k);
        trozo(columnaTexto(*kv, 1));
        pasoKv = sqlite3_step(*kv);
        continue;
      }
      if (pasoKv != SQLITE_ROW && pasoKv != SQLITE_DONE) return;
      const std::string& k = nombresLista[i++];
      clave(k);
      if (!recorrerLista(k, trozo)) return;
    }
  }

  /** `recorrer` gathered into whole texts. */
  Entradas entradas(std::string_view prefijo, bool conFilas) {
    Entradas out;
    recorrer(
        prefijo, conFilas,
        [&](std::string_view k) { out.emplace_back(std::string(k), std::string()); },
        [&](std::string_view t) { out.back().second.append(t); });
    return out;
  }

 private:
  sqlite3* m_db;
  std::vector<std::pair<const char*, sqlite3_stmt*>> m_st;
};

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

bool SqliteStore::prepararEscritura() {
  m_conFilas = hayTablasDeFilas(m_db);
  // Every statement a write needs, prepared now: a file whose tables have another shape is
  // not a store of ours.
  for (const char* sql : {SQL_GET, SQL_SET, SQL_REMOVE, SQL_ENTRIES}) {
    if (!(*m_s)(sql)) return false;
  }
  if (m_conFilas) {
    for (const char* sql :
         {SQL_LISTAS, SQL_ES_LISTA, SQL_FILAS, SQL_PONER_LISTA, SQL_QUITAR_LISTA, SQL_QUITAR_FILAS,
          SQL_INSERTAR_FILA, SQL_CAMBIAR_FILA, SQL_BORRAR_FILAS, SQL_APARTAR_FILAS,
          SQL_COLOCAR_FILAS, SQL_RESCATAR_FILAS, SQL_VERSION, SQL_FILAS_POS}) {
      if (!(*m_s)(sql)) return false;
    }
  }
  m_escribible = true;
  return true;
}

template <class Cambio>
bool SqliteStore::transaccion(Cambio cambio) {
  m_pendientes.clear();
  m_fallo = Fallo::Ninguno;
  if (exec(m_db, "BEGIN IMMEDIATE")) {
    // The write lock is held from here: no other program can commit until this one ends.
    if (m_conFilas) revisarVersion();
    if (cambio() && exec(m_db, "COMMIT")) {
      // The rows kept for each list written become the caller's.
      for (auto& [k, filas] : m_pendientes) {
        if (!filas) {
          m_filas.erase(k);
          continue;
        }
        Filas& kept = m_filas[k];
        if (kept.size() != filas->size()) {
          kept = std::move(*filas);
          continue;
        }
        // Only the rows that are other objects are touched.
        for (std::size_t i = 0; i < kept.size(); ++i) {
          if (kept[i] != (*filas)[i]) kept[i] = (*filas)[i];
        }
      }
      m_pendientes.clear();
      return true;
    }
  }
  m_fallo = falloDe(m_db);
  // A refused write (full, I/O error) undoes the whole change, so later writes commit alone.
  if (!sqlite3_get_autocommit(m_db)) exec(m_db, "ROLLBACK");
  // What the file holds is read again before the next write of the lists it touched.
  for (const auto& p : m_pendientes) m_filas.erase(p.first);
  m_pendientes.clear();
  return false;
}

void SqliteStore::convertirListas() {
  if (!m_escribible) return;
  Sentencias& s = *m_s;
  transaccion([&] {
    std::vector<std::string> convertidas;
    {
      auto textos = s(SQL_TEXTOS_LISTA);
      if (!textos) return false;
      int paso = SQLITE_ROW;
      while ((paso = sqlite3_step(*textos)) == SQLITE_ROW) {
        const std::string_view k = columnaTexto(*textos, 0);
        const std::string_view v = columnaTexto(*textos, 1);
        if (!esTextoLista(v)) continue;
        const auto filas = partirLista(v);
        // A whole text beside rows of the same key was written later (by an older program):
        // it takes their place.
        if (!s.ejecutar(SQL_QUITAR_FILAS, k)) return false;
        for (std::size_t i = 0; i < filas.size(); ++i) {
          auto ins = s(SQL_INSERTAR_FILA);
          bindTexto(*ins, 1, k);
          sqlite3_bind_int64(*ins, 2, static_cast<std::int64_t>(i));
          bindTexto(*ins, 3, filas[i]);
          if (sqlite3_step(*ins) != SQLITE_DONE) return false;
        }
        if (!s.ejecutar(SQL_PONER_LISTA, k, static_cast<std::int64_t>(filas.size()), 0, 1)) {
          return false;
        }
        convertidas.emplace_back(k);
      }
      if (paso != SQLITE_DONE) return false;
    }
    for (const auto& k : convertidas) {
      if (!s.ejecutar(SQL_REMOVE, k)) return false;
    }
    return true;
  });
}

std::vector<std::string> SqliteStore::repararListas() {
  std::vector<std::string> reparadas;
  if (!m_escribible || !m_conFilas) return reparadas;
  struct Forma {
    std::int64_t filas = 0, distintas = 0, menor = 0, mayor = -1;
    std::optional<std::int64_t> n;
  };
  std::map<std::string, Forma, std::less<>> formas;
  bool conClave = false;
  {
    auto leer = [&](const char* sql, auto fila) {
      sqlite3_stmt* st = nullptr;
      bool ok = sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr) == SQLITE_OK;
      int paso = SQLITE_ROW;
      while (ok && (paso = sqlite3_step(st)) == SQLITE_ROW) fila(st);
      sqlite3_finalize(st);
      return ok && paso == SQLITE_DONE;
    };
    const bool leido = leer(SQL_FILAS_CON_CLAVE,
                            [&](sqlite3_stmt* st) { conClave = sqlite3_column_int(st, 0) == 2; }) &&
                       leer(SQL_FORMA_LISTAS,
                            [&](sqlite3_stmt* st) {
                              Forma& f = formas[std::string(columnaTexto(st, 0))];
                              f.filas = sqlite3_column_int64(st, 1);
                              f.distintas = sqlite3_column_int64(st, 2);
                              f.menor = sqlite3_column_int64(st, 3);
                              f.mayor = sqlite3_column_int64(st, 4);
                            }) &&
                       leer(SQL_CUENTAS, [&](sqlite3_stmt* st) {
                         formas[std::string(columnaTexto(st, 0))].n = sqlite3_column_int64(st, 1);
                       });
    if (!leido) return reparadas;
  }
  for (const auto& [k, f] : formas) {
    const bool sana =
        f.n && f.filas == *f.n &&
        (f.filas == 0 || (f.distintas == f.filas && f.menor == 0 && f.mayor == f.filas - 1));
    if (!sana) reparadas.push_back(k);
  }
  if (conClave && reparadas.empty()) return reparadas;

  const auto ejecutar = [&](const char* sql, std::string_view k = {}) {
    sqlite3_stmt* st = nullptr;
    bool ok = sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr) == SQLITE_OK;
    if (ok && sqlite3_bind_parameter_count(st) >= 1) bindTexto(st, 1, k);
    if (ok && sqlite3_bind_parameter_count(st) >= 2) bindTexto(st, 2, m_sello);
    ok = ok && sqlite3_step(st) == SQLITE_DONE;
    sqlite3_finalize(st);
    return ok;
  };
  const bool ok = transaccion([&] {
    for (const auto& k : reparadas) {
      if (!m_s->ejecutar(SQL_RESCATAR_FILAS, k, 0, 0, 0, m_sello)) return false;
    }
    if (!conClave) {
      // A table of an older version, without a key: rebuilt with one, every list numbered in
      // its stored order (a repeated position keeps the order its rows were written in).
      if (!exec(m_db,
                "CREATE TABLE filas_nuevas (k TEXT NOT NULL, pos INTEGER NOT NULL, v TEXT NOT NULL,"
                " PRIMARY KEY (k, pos)) WITHOUT ROWID;"
                "INSERT INTO filas_nuevas (k, pos, v) SELECT k,"
                " row_number() OVER (PARTITION BY k ORDER BY pos, rowid) - 1, v FROM filas;"
                "DROP TABLE filas;"
                "ALTER TABLE filas_nuevas RENAME TO filas")) {
        return false;
      }
    } else {
      for (const auto& k : reparadas) {
        if (!ejecutar("CREATE TEMP TABLE IF NOT EXISTS renumeradas (pos INTEGER, v TEXT)") ||
            !ejecutar("DELETE FROM temp.renumeradas") ||
            !ejecutar("INSERT INTO temp.renumeradas SELECT row_number() OVER (ORDER BY pos) - 1,"
                      " v FROM filas WHERE k = ?1",
                      k) ||
            !ejecutar("DELETE FROM filas WHERE k = ?1", k) ||
            !ejecutar("INSERT INTO filas (k, pos, v) SELECT ?1, pos, v FROM temp.renumeradas", k)) {
          return false;
        }
      }
    }
    for (const auto& k : reparadas) {
      // A whole text of the same key is what reads back: its stray rows go (they are in the
      // rescue table). Otherwise the list is what its rows hold.
      const bool texto = [&] {
        auto st = (*m_s)(SQL_GET);
        bindTexto(*st, 1, k);
        return sqlite3_step(*st) == SQLITE_ROW;
      }();
      if (texto) {
        if (!m_s->ejecutar(SQL_QUITAR_FILAS, k) || !m_s->ejecutar(SQL_QUITAR_LISTA, k))
          return false;
      } else if (!m_s->ejecutar(SQL_PONER_LISTA, k, formas[k].filas, 0, 1)) {
        return false;
      }
    }
    return true;
  });
  if (!ok) reparadas.clear();
  // The statements prepared before the table was rebuilt are prepared again when next used.
  m_s = std::make_unique<Sentencias>(m_db);
  return reparadas;
}

std::unique_ptr<SqliteStore> SqliteStore::enMemoria(std::int64_t capacidadBytes) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  std::unique_ptr<SqliteStore> s(new SqliteStore(db, {}));
  if (!configurar(db, false, capacidadBytes).ok || !s->prepararEscritura()) {
    // Only an allocation failure gets here; the store then refuses every read and write.
    s->m_escribible = false;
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
    if (exec(db, "SELECT count(*) FROM kv") && (*s->m_s)(SQL_GET)) {
      s->m_conFilas = hayTablasDeFilas(db);
      return s;
    }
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
    if (prep.ok && !s->prepararEscritura()) {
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
    if (sqlite3_db_readonly(a.store->m_db, "main") == 1) {
      a.store->m_escribible = false;
      a.estado = Estado::SoloLectura;
    } else {
      a.store->m_sello = std::string(sello);
      a.store->convertirListas();
      a.listasReparadas = a.store->repararListas();
    }
    return a;
  }
  a.error = prep.error;
  a.discoLleno = prep.lleno || sinEspacio(archivo);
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
