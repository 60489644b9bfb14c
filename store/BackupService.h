#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class QObject;

namespace store {

/** The failure of a command: a text that the interface never shows. */
struct Fallo {
  std::string texto;
};

/** A command's success value or its failure. */
template <class T>
using Result = std::variant<T, Fallo>;

/** The failure of a file that reads back but is not the copy that was written. */
inline constexpr std::string_view COPIA_ILEGIBLE = "la copia leida no es la que se escribio";

template <class T>
[[nodiscard]] bool esExito(const Result<T>& r) {
  return r.index() == 0;
}

/**
 * The four commands of the backup folder. Calls return at once; each result arrives later on
 * the thread of `ctx`, and is dropped when `ctx` no longer exists by then (or is null).
 * Commands are carried out one at a time in call order, so a list that follows a write sees
 * the written file.
 */
class BackupService {
 public:
  virtual ~BackupService() = default;

  using Hecho = std::function<void(Result<std::monostate>)>;

  /**
   * backup_write with contents produced on the service's own thread, after the name has been
   * accepted: a large copy is composed off the interface thread.
   */
  virtual void write(std::string name, std::function<std::string()> contents, QObject* ctx,
                     Hecho hecho) = 0;
  virtual void read(std::string name, QObject* ctx,
                    std::function<void(Result<std::string>)> hecho) = 0;
  virtual void list(QObject* ctx, std::function<void(Result<std::vector<std::string>>)> hecho) = 0;
  virtual void remove(std::string name, QObject* ctx, Hecho hecho) = 0;

  /**
   * Reads the file back from the disk and fails unless `aceptar` takes its text: how a copy is
   * known to be saved. The default reads through `read` and checks on `ctx`'s thread; a service
   * with its own thread checks there, so a large copy is never parsed on the interface thread.
   */
  virtual void verify(std::string name, std::function<bool(std::string_view)> aceptar, QObject* ctx,
                      Hecho hecho) {
    read(std::move(name), ctx,
         [aceptar = std::move(aceptar), hecho = std::move(hecho)](Result<std::string> r) {
           if (!hecho) return;
           if (!esExito(r)) return hecho(std::get<Fallo>(std::move(r)));
           if (!aceptar(std::get<0>(r))) return hecho(Fallo{std::string(COPIA_ILEGIBLE)});
           hecho(std::monostate{});
         });
  }
};

}  // namespace store
