#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "store/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace store {

namespace sqlite {
class Sentencias;
}

/**
 * The key-value store on one SQLite file: WAL journal with full sync, so a value is on disk
 * when `set` returns, and a capacity enforced by SQLite itself (max_page_count): a write that
 * would grow the file beyond it is refused with SQLITE_FULL and `set` returns false.
 *
 * A list text ("[" … "]") is kept as one row per record (table `filas`, with its count in
 * `listas`); every other text as a whole (table `kv`). Reading a list joins its rows again, so
 * every text reads back byte for byte as it was written. Replacing a list writes only the
 * rows that differ from the list last written, in one transaction: a list is read back whole
 * as of one replacement, never half of one. A store of the older form (lists as whole texts)
 * is converted when it is opened; if that fails it goes on working in its older form.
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
    /** Lists whose rows did not agree with their counts: read as far as they go, renumbered. */
    std::vector<std::string> listasReparadas;
    /** SoloLectura or SoloMemoria because the disk has no room left, not for lack of rights. */
    bool discoLleno = false;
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
  [[nodiscard]] std::optional<Filas> filas(std::string_view key) override;
  bool set(std::string_view key, std::string_view value) override;
  bool setFilas(std::string_view key, const Filas& filas) override;
  /** One transaction: every text written, or none. */
  bool setVarios(const Entradas& entradas) override;
  bool setCambio(const std::vector<Escritura>& cambio) override;
  [[nodiscard]] Fallo ultimoFallo() const override { return m_fallo; }
  bool remove(std::string_view key) override;
  [[nodiscard]] std::vector<std::string> keys() override;
  [[nodiscard]] Entradas entries(std::string_view prefijo) override;
  /** On a file, a read transaction of its own connection: the copy is read on the worker. */
  [[nodiscard]] std::unique_ptr<StoreSnapshot> snapshot(std::string_view prefijo) override;

  /** The file behind the store; empty in memory. */
  [[nodiscard]] const std::filesystem::path& archivo() const { return m_archivo; }

  /**
   * Off: lists are written as whole texts, as the older form did (kept to measure the two
   * forms against each other). Reading is the same either way.
   */
  void setListasEnFilas(bool enFilas) { m_listasEnFilas = enFilas; }

  /** Rows written (added or changed) by the last replacement of a list. */
  [[nodiscard]] std::size_t filasEscritas() const { return m_filasEscritas; }
  /**
   * Lists written whole because the file did not hold the rows expected (another program
   * changed them, or they were damaged); their rows as they were are kept in the rescue table.
   */
  [[nodiscard]] std::size_t listasReescritas() const { return m_listasReescritas; }

 private:
  SqliteStore(sqlite3* db, std::filesystem::path archivo);
  std::optional<std::string> leer(std::string_view key);
  std::optional<Filas> leerFilas(std::string_view key);
  /** Writing as well as reading; false leaves a store that refuses every write. */
  bool prepararEscritura();
  /** Lists kept as whole texts are turned into rows, all in one transaction or none. */
  void convertirListas();
  /** Runs `cambio` inside one write transaction; a failure rolls everything back. */
  template <class Cambio>
  bool transaccion(Cambio cambio);
  /**
   * The rows of `key` as stored (none when it is not kept as rows); nullopt when they are not
   * exactly the positions 0 … n-1 of its count, or cannot be read.
   */
  std::optional<Filas> filasGuardadas(std::string_view key);
  /** The list written whole, its rows as they were kept in the rescue table. */
  bool reescribirLista(std::string_view key, const Filas& filas);
  /** Forgets the rows kept when another connection has changed the file since the last look. */
  void revisarVersion();
  /**
   * Lists whose rows disagree with their count (missing, repeated or stray positions) are
   * renumbered in stored order and their counts set to the rows there are; the rows as they
   * were go to the rescue table. Returns the lists repaired.
   */
  std::vector<std::string> repararListas();
  bool escribirDiferencia(std::string_view key, const Filas& antes, const Filas& despues);
  /** The writes of one transaction; the rows they leave are kept once it commits. */
  bool escribirFilas(std::string_view key, const Filas& filas);
  /** A text; with `comoFilas` a list text goes as rows. */
  bool escribirTexto(std::string_view key, std::string_view value, bool comoFilas);

  sqlite3* m_db = nullptr;
  std::filesystem::path m_archivo;
  std::unique_ptr<sqlite::Sentencias> m_s;
  bool m_escribible = false;
  /** The file has the tables of rows (an older file opened for reading may not). */
  bool m_conFilas = false;
  bool m_listasEnFilas = true;
  std::size_t m_filasEscritas = 0;
  /** The rows of each list as last written or read for a write: what the next write compares. */
  std::map<std::string, Filas, std::less<>> m_filas;
  /** Lists written by the open transaction (rows, or none: forget the kept ones). */
  std::vector<std::pair<std::string, std::optional<Filas>>> m_pendientes;
  Fallo m_fallo = Fallo::Ninguno;
  /** The file's change counter as last seen (PRAGMA data_version). */
  std::int64_t m_version = -1;
  /** Names this run's rows in the rescue table. */
  std::string m_sello;
  std::size_t m_listasReescritas = 0;
  /** The last difference found the file other than the rows kept said. */
  bool m_desajuste = false;
};

}  // namespace store
