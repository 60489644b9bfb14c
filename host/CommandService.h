#pragma once

#include <QObject>
#include <QString>
#include <QThread>
#include <QVariant>
#include <QVariantMap>
#include <filesystem>
#include <functional>
#include <optional>

#include "store/BackupService.h"

namespace host {

/** The answer to a command called by name: a value (ok) or a failure text. */
struct CommandResult {
  bool ok = false;
  QVariant value;
  QString error;
};

/**
 * The native command service: backup_write, backup_read, backup_list and backup_delete run
 * one at a time, in call order, on one worker thread, so the interface thread never waits on
 * the disk. Results come back to the caller's thread (the thread of `ctx`) through its event
 * loop; a result whose `ctx` was destroyed meanwhile is dropped. Commands still queued when
 * the service is destroyed are carried out first (the copy made on closing is finished).
 */
class CommandService final : public QObject, public store::BackupService {
  Q_OBJECT

 public:
  /** Gives the backup folder; resolved anew by every command. nullopt: no data folder. */
  using Carpeta = std::function<std::optional<std::filesystem::path>()>;

  /** How long closing waits for the queued commands before it gives up on them. */
  static constexpr int ESPERA_CIERRE_MS = 5000;

  /** The service on the user's backup folder (application data/com.tarvo.condominio/copias). */
  explicit CommandService(QObject* parent = nullptr);
  explicit CommandService(Carpeta carpeta, QObject* parent = nullptr);
  ~CommandService() override;

  /**
   * Calls a command by name with named arguments, as the interface's bridge does: text
   * arguments `name` and `contents`. A missing or non-text argument or an unknown command
   * fails with a text naming them. Values: null, the file's text, or the list of names.
   */
  void invoke(const QString& command, const QVariantMap& args, QObject* ctx,
              std::function<void(CommandResult)> hecho);

  void write(std::string name, std::function<std::string()> contents, QObject* ctx,
             Hecho hecho) override;
  /** backup_write with a text at hand. */
  void write(std::string name, std::string contents, QObject* ctx, Hecho hecho);
  void read(std::string name, QObject* ctx,
            std::function<void(store::Result<std::string>)> hecho) override;
  void list(QObject* ctx,
            std::function<void(store::Result<std::vector<std::string>>)> hecho) override;
  void remove(std::string name, QObject* ctx, Hecho hecho) override;
  /** Reads the file and runs `aceptar` on the worker thread. */
  void verify(std::string name, std::function<bool(std::string_view)> aceptar, QObject* ctx,
              Hecho hecho) override;

 private:
  /** Queues `trabajo` on the worker; its result is handed to `hecho` on `ctx`'s thread. */
  template <class T>
  void encolar(std::function<store::Result<T>()> trabajo, QObject* ctx,
               std::function<void(store::Result<T>)> hecho);
  void enviar(std::function<void()> trabajo);

  Carpeta m_carpeta;
  QThread m_hilo;
  QObject* m_trabajador;  // lives on m_hilo
};

}  // namespace host
