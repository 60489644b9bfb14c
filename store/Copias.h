#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "store/BackupService.h"
#include "store/KeyValueStore.h"
#include "store/Reloj.h"
#include "store/Respaldo.h"

namespace store {

/**
 * The automatic backup copies: the snapshot of every "condo_" key, the copy written through
 * the backup service and read back, the pruning to BACKUP_KEEP, the 4000 ms schedule, and the
 * listing and reading that the copies panel uses. Without a service copies are off: doBackup
 * answers false and scheduleBackup does nothing. Lives on the interface thread; the snapshot is
 * pinned there and read, composed and written on the service's thread.
 */
class Copias : public QObject {
  Q_OBJECT

 public:
  Copias(KeyValueStore& kv, BackupService* servicio, Clock reloj,
         std::unique_ptr<Temporizador> temporizador = temporizadorQt(),
         int demoraMs = BACKUP_DEMORA_MS, QObject* parent = nullptr);
  ~Copias() override;

  /** True when the backup service is there (the copies panel is shown only then). */
  [[nodiscard]] bool disponibles() const { return m_servicio != nullptr; }

  /** Every key beginning with "condo_" with its text exactly as stored. */
  [[nodiscard]] Entradas snapshotData() const;

  /**
   * Writes a copy of the store as it is now, named after the local time of this call, then
   * lists the folder and deletes the oldest copies beyond BACKUP_KEEP without waiting for
   * them (never the copy just written: see copiasSobrantes). `hecho` (optional) receives true
   * only when the copy was written, read back from the disk as that copy (esCopiaDe) and the
   * folder listed; a copy that does not read back answers false and prunes nothing. `retenidos`
   * are values the store refused: the copy holds them in place of the stored texts.
   */
  void doBackup(std::function<void(bool)> hecho = {}, Entradas retenidos = {});

  /**
   * A copy of the store as it is now under a name of its own (`nombre`), never pruned: the
   * store as it was before something replaced a value that could not be read. `retenidos`
   * take the place of the stored texts of their keys; `apartadas`, when there are any, follow
   * the data (a rescue copy, contenidoRescate).
   */
  void copiaNombrada(std::string nombre, std::function<void(bool)> hecho, Entradas retenidos = {},
                     std::vector<Apartada> apartadas = {});

  /** A copy BACKUP_DEMORA_MS after the last request; each request restarts the wait. */
  void scheduleBackup();
  /** Forgets a scheduled copy (the interface is going away; its own copy takes the place). */
  void cancelarPendiente();
  [[nodiscard]] bool hayPendiente() const;

  /** The automatic copies in the folder, newest first; nullopt when the folder can't be read. */
  void listar(std::function<void(std::optional<std::vector<std::string>>)> hecho);
  /** The text of one copy; nullopt when it cannot be read. */
  void leer(const std::string& nombre, std::function<void(std::optional<std::string>)> hecho);

 signals:
  /** An automatic copy was saved and read back (scheduled or "Respaldar ahora"): the list changed.
   */
  void copiaGuardada();

 private:
  /** Reads the copy just written back, then prunes the folder; `responder` gets the outcome. */
  void verificarYPodar(const std::string& nombre, double ts, std::function<void(bool)> responder);

  KeyValueStore& m_kv;
  BackupService* m_servicio;
  Clock m_reloj;
  std::unique_ptr<Temporizador> m_temporizador;
  int m_demoraMs;
};

}  // namespace store
