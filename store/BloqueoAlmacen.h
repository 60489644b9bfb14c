#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

class QLockFile;

namespace store {

/**
 * One program per store: a lock file beside the store's file (`almacen.sqlite3.lock`), taken
 * before the store opens and held while the process lives. Two programs on one store would each
 * keep their own cache of it and undo each other's lists; a second start finds the lock taken
 * and leaves the store alone.
 *
 * The file names the process that holds it (its id, its program, the machine and the boot). A
 * lock whose process is gone (killed, crashed, a power cut) is stale and the next start takes
 * it over; a lock held by a live process is never taken, however old it is. The file is removed
 * when the object is destroyed, so a normal end of the process releases it. QLockFile does the
 * work; the operating system's own lock on the open file keeps a live holder's file from being
 * removed (a file lock on POSIX systems, the open handle on Windows).
 */
class BloqueoAlmacen {
 public:
  enum class Resultado {
    /** This process holds the lock until the object is destroyed. */
    Tomado,
    /** Another live process holds it (or this same process, through another object). */
    Ocupado,
    /**
     * The lock file cannot be made (a read-only folder, missing permissions, a full disk):
     * nobody holds it. The store's own opening then decides (it opens read-only, or in memory).
     */
    SinBloqueo,
  };

  /** The lock of the store at `archivoAlmacen`; nothing is taken yet. */
  explicit BloqueoAlmacen(const std::filesystem::path& archivoAlmacen);
  /** Releases the lock when it is held: the lock file is removed. */
  ~BloqueoAlmacen();
  BloqueoAlmacen(const BloqueoAlmacen&) = delete;
  BloqueoAlmacen& operator=(const BloqueoAlmacen&) = delete;

  /**
   * Tries once, without waiting. The store's folder is made when it is missing. A stale lock
   * is taken over; a lock file with nothing readable in it (its process was killed between
   * making it and writing it) counts as stale once it is a few seconds old.
   */
  Resultado tomar();

  [[nodiscard]] bool tomado() const;
  /** The process that holds the lock, as its file says; 0 when there is none or it is unknown. */
  [[nodiscard]] std::int64_t pidDelDueno() const;
  /** The lock file. */
  [[nodiscard]] const std::filesystem::path& ruta() const { return m_ruta; }

  /** `archivoAlmacen` with ".lock" added: the lock file of that store. */
  [[nodiscard]] static std::filesystem::path rutaPara(const std::filesystem::path& archivoAlmacen);

 private:
  std::filesystem::path m_ruta;
  std::unique_ptr<QLockFile> m_lock;
};

}  // namespace store
