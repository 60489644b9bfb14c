#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "store/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace store {

/**
 * The key-value store on one SQLite file: WAL journal with full sync, so a value is on disk
 * when `set` returns, and a capacity enforced by SQLite itself (max_page_count): a write that
 * would grow the file beyond it is refused with SQLITE_FULL and `set` returns false.
 */
class SqliteStore final : public KeyValueStore {
 public:
  /** Generous enough for many large buildings; tests pass a small one. */
  static constexpr std::int64_t CAPACIDAD_DEFECTO = std::int64_t{512} << 20;

  enum class Estado {
    Normal,
    /** The file was damaged: it was moved aside (see `apartado`) and an empty store opened. */
    Recuperado,
    /** The file can be read but not written (no permission, read-only disk): nothing is saved. */
    SoloLectura,
    /** No file could be opened at all: the store lives in memory for this run. */
    SoloMemoria,
  };

  /** What opening the store found. `store` is never null. */
  struct Apertura {
    std::unique_ptr<SqliteStore> store;
    Estado estado = Estado::Normal;
    /** Where a damaged file was moved to (Recuperado). */
    std::filesystem::path apartado;
    /** SQLite's description of what went wrong (Recuperado, SoloMemoria). */
    std::string error;
  };

  /**
   * Opens (or creates, with its folders) the store at `archivo`. A file that is not a sound
   * SQLite database is renamed to `archivo` + ".danado-" + `sello` (its -wal and -shm files
   * with it) and a new empty store takes its place; it is never deleted, so it stays for
   * recovery. A file that can be read but not written is opened for reading only
   * (SoloLectura). A file that cannot be opened for other reasons (locked, no permission) is
   * left alone and the run uses a store in memory.
   */
  [[nodiscard]] static Apertura abrir(const std::filesystem::path& archivo, std::string_view sello,
                                      std::int64_t capacidadBytes = CAPACIDAD_DEFECTO);

  /** The store at `archivo` opened for reading only; null when it cannot be read. */
  [[nodiscard]] static std::unique_ptr<SqliteStore> abrirLectura(
      const std::filesystem::path& archivo);

  /** A store in memory (nothing survives the process), with the same capacity rule. */
  [[nodiscard]] static std::unique_ptr<SqliteStore> enMemoria(
      std::int64_t capacidadBytes = CAPACIDAD_DEFECTO);

  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  [[nodiscard]] std::optional<std::string> get(std::string_view key) override;
  bool set(std::string_view key, std::string_view value) override;
  bool remove(std::string_view key) override;
  [[nodiscard]] std::vector<std::string> keys() override;
  [[nodiscard]] Entradas entries(std::string_view prefijo) override;
  /** On a file, a read transaction of its own connection: the copy is read on the worker. */
  [[nodiscard]] std::unique_ptr<StoreSnapshot> snapshot(std::string_view prefijo) override;

  /** The file behind the store; empty in memory. */
  [[nodiscard]] const std::filesystem::path& archivo() const { return m_archivo; }

 private:
  SqliteStore(sqlite3* db, std::filesystem::path archivo);
  bool prepararSentencias();
  /** Only the reading statements: writing is then refused. */
  bool prepararLectura();

  sqlite3* m_db = nullptr;
  std::filesystem::path m_archivo;
  sqlite3_stmt* m_get = nullptr;
  sqlite3_stmt* m_set = nullptr;
  sqlite3_stmt* m_remove = nullptr;
  sqlite3_stmt* m_keys = nullptr;
  sqlite3_stmt* m_entries = nullptr;
};

}  // namespace store
