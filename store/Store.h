#pragma once

#include <QObject>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/Json.h"
#include "ledger/Tasas.h"
#include "store/BackupService.h"
#include "store/Copias.h"
#include "store/KeyValueStore.h"
#include "store/Reloj.h"
#include "store/Respaldo.h"

namespace store {

/** One entry of the registry of buildings. */
struct Edificio {
  std::string id;
  std::string nombre;
  /** Other members a stored entry had, written back after id and nombre. */
  ledger::Json::Object extra;

  friend bool operator==(const Edificio& a, const Edificio& b) {
    return a.id == b.id && a.nombre == b.nombre;
  }
};

/** The outcome of an export or an import, with the message the backup card shows. */
struct Aviso {
  bool ok = false;
  std::string_view mensaje;
};

/** A file or a copy read and checked whole, not yet written. */
struct Restauracion {
  /** The application keys with their texts, in the file's order. */
  Entradas claves;
  /** The buildings it holds, with their names. */
  std::vector<Edificio> edificios;
  /** When the file was made (epoch ms); NaN when it does not say. */
  double fecha = 0;
};

/** The outcome of reading and checking a file: what it brings back, or why it is refused. */
struct Revision {
  std::shared_ptr<Restauracion> datos;
  std::string_view mensaje;
};

/**
 * The application's store: JSON and plain values under "condo_" keys, building scopes, the
 * registry of buildings with its start-up reading, the automatic copies, restore, export and
 * import. Used from the interface thread only. The store outlives restarts: the application
 * rebuilds its state and calls `iniciar` again, which resets everything that belongs to a run.
 */
class Store : public QObject {
  Q_OBJECT

 public:
  struct Config {
    Clock reloj = relojSistema();
    /** Discards the interface's state and runs the start sequence again (called queued). */
    std::function<void()> reiniciar;
    /** The timer of scheduled copies; a QTimer when null. */
    std::unique_ptr<Temporizador> temporizador;
    int demoraCopiaMs = BACKUP_DEMORA_MS;
    int demoraReinicioImportarMs = REINICIO_IMPORTAR_MS;
    /** The file could only be opened for reading: nothing is written, no copy is made. */
    bool soloLectura = false;
  };

  /** `servicio` may be null: the program then runs without automatic copies. */
  Store(KeyValueStore& kv, BackupService* servicio, Config config, QObject* parent = nullptr);
  ~Store() override;

  /**
   * The start-up reading: the registry (migrated from the single-building layout when it is
   * absent, not JSON, not a list or empty; entries without a usable id repaired or left out)
   * and the active building. Also forgets the state of
   * the previous run: a scheduled copy and the storage-full warning already shown.
   */
  void iniciar();

  // ---- values -------------------------------------------------------------------------

  /** The JSON value under `key`; `fallback` when absent, not JSON or unreadable. */
  [[nodiscard]] ledger::Json get(std::string_view key, const ledger::Json& fallback) const;
  /** The text under `key` exactly as stored (either form). */
  [[nodiscard]] std::optional<std::string> texto(std::string_view key) const;
  /** The rows of a list kept as rows, each as stored (KeyValueStore::filas). */
  [[nodiscard]] std::optional<Filas> filas(std::string_view key) const;

  /**
   * Writes the compact JSON form of `value`. Accepted: a copy is scheduled. Refused (store
   * full): the value is kept as unsaved and written again before every later write and on
   * closing; a copy holding every unsaved value is made at once and, when it has answered,
   * storageFull tells whether it was saved. On a read-only store a refused value is kept the
   * same way, without copy or warning. Returns whether the store accepted it.
   */
  bool set(std::string_view key, const ledger::Json& value);
  /** `set` for a value already in compact JSON form (the ledger's record writers). */
  bool setJson(std::string_view key, std::string json);
  /**
   * `setJson` of a list given as its records' rows, shared with the list written before: only
   * the rows that changed are written. A refused list waits as its whole text, like any value.
   */
  bool setFilas(std::string_view key, const Filas& filas);
  /**
   * Several values as one change (KeyValueStore::setCambio): a payment's receipts and the
   * credit it left are on disk together or not at all. Refused, each value waits unsaved as
   * after `set`, and the copy and warning follow once.
   */
  bool setCambio(const std::vector<Escritura>& cambio);

  /** Values the store refused and that are still to be written. */
  [[nodiscard]] bool haySinGuardar() const { return !m_sinGuardar.empty(); }
  /** Writes the unsaved values again; true when none is left. */
  bool reintentar();
  [[nodiscard]] bool soloLectura() const { return m_soloLectura; }

  /**
   * Before a value that could not be read is replaced: a copy of the store as it is now,
   * named "tarvo-rescate-" + local stamp + ".json" (never pruned). Its data holds `retenidos`
   * (what will be written in place of the unreadable values) and the pieces that could not be
   * read follow as `apartadas`. `hecho` gets the name, or nothing when the copy could not be
   * written.
   */
  void copiaDeRescate(std::function<void(std::optional<std::string>)> hecho,
                      Entradas retenidos = {}, std::vector<Apartada> apartadas = {});
  /** The same copy named "tarvo-seguridad-" + local stamp + ".json": before a restore. */
  void copiaDeSeguridad(std::function<void(std::optional<std::string>)> hecho);

  /** A direct write: plain values and the registry; no copy, no warning. */
  bool escribirDirecto(std::string_view key, std::string_view texto);
  bool remove(std::string_view key);

  /** A building key (unscoped) with its new text, or without one to remove it. */
  struct CambioClave {
    std::string_view key;
    std::optional<std::string_view> texto;
  };
  /**
   * Changes several of the active building's keys as one: each is written or removed
   * directly, in order. When the store refuses one, the keys already changed get their
   * previous texts back and false is returned, so the building is never left half changed.
   * On success an unsaved value still waiting under one of those keys is dropped: it would
   * otherwise be written over the change at the next retry.
   */
  [[nodiscard]] bool cambiarClavesEdificio(std::initializer_list<CambioClave> cambios);

  // ---- buildings ----------------------------------------------------------------------

  /** `key` in the active building's scope: unchanged for "principal", else key + "@" + id. */
  [[nodiscard]] std::string scopedKey(std::string_view key) const;
  [[nodiscard]] const std::vector<Edificio>& edificios() const { return m_edificios; }
  [[nodiscard]] const std::string& edificioActivo() const { return m_activo; }

  /** Makes `lista` the registry and writes it directly (failures ignored). */
  void guardarEdificios(std::vector<Edificio> lista);
  /** Writes `id` as the active building and restarts. */
  void cambiarEdificio(std::string_view id);
  /** Adds a building named `nombre` (trimmed), id "ed" + base 36 of now, and switches to it. */
  std::string agregarEdificio(std::string_view nombre);
  /**
   * Removes the active building's six keys and its registry entry and switches to the first
   * remaining building. False, and nothing changes, when one building or none is registered.
   */
  bool eliminarEdificioActivo();
  /**
   * The active building is the one agregarEdificio just added in this run, and its wizard has
   * not finished (olvidarNuevo): the wizard may offer to go back.
   */
  [[nodiscard]] bool esNuevo() const { return !m_nuevo.empty() && m_nuevo == m_activo; }
  /** The new building's wizard finished: it is a building like the others from now on. */
  void olvidarNuevo() { m_nuevo.clear(); }
  /**
   * Leaves the building just added for the one it was added from, and restarts. The new one's
   * keys and registry entry are removed as the next start begins, when nothing of its run can
   * write any more: nothing of it stays. False, and nothing changes, unless esNuevo.
   */
  bool volverDelNuevo();
  /**
   * The registry follows the active profile's name: a non-empty name that differs from the
   * registry's replaces it. An empty name keeps the registry's.
   */
  void actualizarNombreEdificio(std::string_view nombrePerfil);

  // ---- global keys --------------------------------------------------------------------

  /**
   * condo_bcv; 92.47 when absent, not a number, or not a rate the conversions can use
   * (ledger::tasaValida: 0, negative, below a cent, not finite). The stored text is left as
   * it is.
   */
  [[nodiscard]] double bcv() const;
  /** condo_bcv_hist: the rates set before, each with its instant; empty when absent or unreadable.
   */
  [[nodiscard]] ledger::HistorialTasas historialTasas() const;
  /** condo_theme, "dark" when absent or not a text. */
  [[nodiscard]] std::string tema() const;

  // ---- copies, restore, export and import ---------------------------------------------

  [[nodiscard]] Copias& copias() { return *m_copias; }

  /** The interface is going away (window closing): a copy at once, not waited for. */
  void alDescargar();
  /** Ends the run: the unloading copy, then the application's restart. */
  void reiniciar();

  /** The exported file of the whole store as it is now. */
  [[nodiscard]] std::optional<Exportacion> exportar() const;
  /**
   * Writes the exported file to `destino` (replaced whole, never half-written); reported
   * exported only when the file then reads back from the disk exactly as written.
   */
  [[nodiscard]] Aviso exportarA(const std::filesystem::path& destino) const;
  /**
   * exportarA as a task for another thread: the store is read here and now (a snapshot), the
   * file is composed, written and read back when the task runs, away from the window.
   */
  [[nodiscard]] std::function<Aviso()> tareaExportar(std::filesystem::path destino) const;

  /**
   * Reads and checks a file or a copy whole (any thread, touches no store): every value as
   * leerValor reads it, the buildings it holds (its registry's entries; without a registry, the
   * buildings its keys belong to, named by their profiles) and its date. A refusal carries the
   * message that says why; nothing is ever written by the check.
   */
  [[nodiscard]] static Revision revisar(std::string texto, bool esCopia);
  /**
   * `revisar` of an exported file. Only a regular file is read, and only up to
   * IMPORTAR_MAXIMO_BYTES: a larger one is refused with MSG_IMPORTAR_GRANDE before it is read.
   */
  [[nodiscard]] static Revision revisarArchivo(const std::filesystem::path& archivo);

  /**
   * Brings a checked file or copy back as one change. First a copy of the store as it is now,
   * "tarvo-seguridad-" + local stamp + ".json" (never pruned), written and read back; without it
   * (no copies service, a read-only store, a failed write) nothing is written. Then the file's
   * values and the registry, all or none: the file's entries followed by the current ones it
   * does not hold, whose keys stay untouched. The active building is the file's when it names
   * one. `hecho` gets the message (MSG_IMPORTADO, or why nothing changed); a success restarts
   * REINICIO_IMPORTAR_MS later.
   */
  void restaurar(std::shared_ptr<Restauracion> datos, std::function<void(Aviso)> hecho);

 signals:
  /**
   * A write was refused by a full store and the copy made for it has answered: `copiaGuardada`
   * tells whether the unsaved values are safe in it. Emitted once per run for each answer
   * (the first saved copy, the first failed one).
   */
  void storageFull(bool copiaGuardada);

 private:
  /** `json` was refused: kept unsaved, and saved in a copy at once when the store is full. */
  bool retener(std::string_view key, std::string json);
  /** The unsaved value of `key`, if any, is dropped: the key has just been written anew. */
  void olvidarSinGuardar(std::string_view key);
  KeyValueStore& m_kv;
  Clock m_reloj;
  std::function<void()> m_reiniciar;
  int m_demoraReinicioImportarMs;
  Copias* m_copias;
  std::vector<Edificio> m_edificios;
  std::string m_activo{"principal"};
  // The building agregarEdificio added in this run and the one it was added from; the one to
  // remove at the next start (volverDelNuevo).
  std::string m_nuevo;
  std::string m_anterior;
  std::string m_descartar;
  bool m_soloLectura = false;
  /** Refused values by key, in the order they were refused. */
  Entradas m_sinGuardar;
  bool m_avisoCopiaGuardada = false;
  bool m_avisoCopiaFallida = false;
};

/** The compact JSON of a registry. */
[[nodiscard]] std::string escribirEdificios(const std::vector<Edificio>& lista);

}  // namespace store
