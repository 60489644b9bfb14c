#pragma once

// What the SQLite store's files share: the statements' texts, binding and reading helpers, the
// prepared statements of a connection and the write transaction.

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "store/SqliteStore.h"

namespace store::sqlite {

inline constexpr const char* SQL_TABLA =
    "CREATE TABLE IF NOT EXISTS kv (k TEXT PRIMARY KEY NOT NULL, v TEXT NOT NULL)";
// Lists kept as rows: the count of each list, and its rows by position (0, 1, …). A row is
// known by its list and position, which can never repeat. Rows of a damaged list, as they were
// before it was repaired, are kept in `filas_rescatadas`.
inline constexpr const char* SQL_TABLAS_FILAS =
    "CREATE TABLE IF NOT EXISTS listas (k TEXT PRIMARY KEY NOT NULL, n INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS filas (k TEXT NOT NULL, pos INTEGER NOT NULL, v TEXT NOT NULL,"
    " PRIMARY KEY (k, pos)) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS filas_rescatadas (sello TEXT NOT NULL, k TEXT NOT NULL,"
    " pos INTEGER NOT NULL, v TEXT NOT NULL)";
// The rows of every list against its count: a list is sound when its rows are exactly the
// positions 0 … n-1. An older file's table has no key, so a position may repeat there.
inline constexpr const char* SQL_FORMA_LISTAS =
    "SELECT k, count(*), count(DISTINCT pos), min(pos), max(pos) FROM filas GROUP BY k";
inline constexpr const char* SQL_CUENTAS = "SELECT k, n FROM listas";
inline constexpr const char* SQL_FILAS_CON_CLAVE =
    "SELECT count(*) FROM pragma_table_info('filas') WHERE pk > 0";
inline constexpr const char* SQL_HAY_FILAS =
    "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN ('listas', 'filas')";
inline constexpr const char* SQL_GET = "SELECT v FROM kv WHERE k = ?1";
inline constexpr const char* SQL_SET =
    "INSERT INTO kv (k, v) VALUES (?1, ?2) ON CONFLICT (k) DO UPDATE SET v = excluded.v";
inline constexpr const char* SQL_REMOVE = "DELETE FROM kv WHERE k = ?1";
// A prefix is the range [prefix, prefix with its last byte raised); texts compare as bytes.
inline constexpr const char* SQL_ENTRIES =
    "SELECT k, v FROM kv WHERE k >= ?1 AND (?2 IS NULL OR k < ?2) ORDER BY k";
inline constexpr const char* SQL_LISTAS =
    "SELECT k FROM listas WHERE k >= ?1 AND (?2 IS NULL OR k < ?2) ORDER BY k";
inline constexpr const char* SQL_ES_LISTA = "SELECT n FROM listas WHERE k = ?1";
inline constexpr const char* SQL_FILAS = "SELECT v FROM filas WHERE k = ?1 ORDER BY pos";
inline constexpr const char* SQL_FILAS_POS = "SELECT pos, v FROM filas WHERE k = ?1 ORDER BY pos";
inline constexpr const char* SQL_PONER_LISTA =
    "INSERT INTO listas (k, n) VALUES (?1, ?2) ON CONFLICT (k) DO UPDATE SET n = excluded.n";
inline constexpr const char* SQL_QUITAR_LISTA = "DELETE FROM listas WHERE k = ?1";
inline constexpr const char* SQL_QUITAR_FILAS = "DELETE FROM filas WHERE k = ?1";
inline constexpr const char* SQL_INSERTAR_FILA =
    "INSERT INTO filas (k, pos, v) VALUES (?1, ?2, ?3)";
inline constexpr const char* SQL_CAMBIAR_FILA = "UPDATE filas SET v = ?3 WHERE k = ?1 AND pos = ?2";
inline constexpr const char* SQL_BORRAR_FILAS =
    "DELETE FROM filas WHERE k = ?1 AND pos >= ?2 AND pos < ?3";
// Positions cannot repeat even for a moment: the rows move out of the way (to negative
// positions) and then to their places.
inline constexpr const char* SQL_APARTAR_FILAS =
    "UPDATE filas SET pos = -1 - (pos + ?3) WHERE k = ?1 AND pos >= ?2";
inline constexpr const char* SQL_COLOCAR_FILAS =
    "UPDATE filas SET pos = -1 - pos WHERE k = ?1 AND pos < 0";
inline constexpr const char* SQL_RESCATAR_FILAS =
    "INSERT INTO filas_rescatadas (sello, k, pos, v) SELECT ?2, k, pos, v FROM filas WHERE k = ?1";
inline constexpr const char* SQL_VERSION = "PRAGMA data_version";
inline constexpr const char* SQL_TEXTOS_LISTA =
    "SELECT k, v FROM kv WHERE length(v) >= 2 AND substr(v, 1, 1) = '[' AND substr(v, -1, 1) = ']'";

std::string_view columnaTexto(sqlite3_stmt* st, int col);
void bindTexto(sqlite3_stmt* st, int idx, std::string_view s);
/** Binds the bounds of the prefix range to ?1 and ?2. */
void bindPrefijo(sqlite3_stmt* st, std::string_view prefijo);
/** SQLite takes file names in UTF-8 on every system. */
std::string rutaUtf8(const std::filesystem::path& p);
bool exec(sqlite3* db, const char* sql);
/** Full when SQLite says so, or when the system said the disk has no room left. */
KeyValueStore::Fallo falloDe(sqlite3* db);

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
  Uso operator()(const char* sql);

  /** Runs a statement that returns no rows, binding (key, number, text) when given. */
  bool ejecutar(const char* sql, std::string_view k, std::int64_t n = 0, std::int64_t m = 0,
                int numeros = 0, std::optional<std::string_view> texto = std::nullopt);

  /**
   * The rows of the list `k` handed to `trozo` as "[", row, ",", row, …, "]"; false when `k`
   * is not kept as rows (nothing handed out) or a read fails midway.
   */
  bool recorrerLista(std::string_view k, const std::function<void(std::string_view)>& trozo);

  /**
   * Every key that begins with `prefijo` in byte order, whole texts and lists alike; a text
   * stored both ways (an older program wrote it whole afterwards) is read as the whole text.
   * A read error ends the walk.
   */
  void recorrer(std::string_view prefijo, bool conFilas,
                const std::function<void(std::string_view)>& clave,
                const std::function<void(std::string_view)>& trozo);

  /** `recorrer` gathered into whole texts. */
  Entradas entradas(std::string_view prefijo, bool conFilas);

 private:
  sqlite3* m_db;
  std::vector<std::pair<const char*, sqlite3_stmt*>> m_st;
};

}  // namespace store::sqlite

namespace store {

template <class Cambio>
bool SqliteStore::transaccion(Cambio cambio) {
  m_pendientes.clear();
  m_fallo = Fallo::Ninguno;
  if (sqlite::exec(m_db, "BEGIN IMMEDIATE")) {
    // The write lock is held from here: no other program can commit until this one ends.
    if (m_conFilas) revisarVersion();
    if (cambio() && sqlite::exec(m_db, "COMMIT")) {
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
  m_fallo = sqlite::falloDe(m_db);
  // A refused write (full, I/O error) undoes the whole change, so later writes commit alone.
  if (!sqlite3_get_autocommit(m_db)) sqlite::exec(m_db, "ROLLBACK");
  // What the file holds is read again before the next write of the lists it touched.
  for (const auto& p : m_pendientes) m_filas.erase(p.first);
  m_pendientes.clear();
  return false;
}

}  // namespace store
