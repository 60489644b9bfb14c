#include "store/BloqueoAlmacen.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLockFile>
#include <QString>
#include <system_error>

namespace store {

namespace {

/**
 * How old a lock file with nothing readable in it must be to count as stale. Its maker writes
 * it right after making it, so one that is still unreadable after this long was left by a start
 * killed in between; a younger one may be a start at work at this very moment.
 */
constexpr qint64 ILEGIBLE_VENCIDO_MS = 2000;

QString aQt(const std::filesystem::path& p) {
  return QString::fromStdU16String(p.u16string());
}

}  // namespace

BloqueoAlmacen::BloqueoAlmacen(const std::filesystem::path& archivoAlmacen)
    : m_ruta(rutaPara(archivoAlmacen)), m_lock(std::make_unique<QLockFile>(aQt(m_ruta))) {
  // Held for the whole process: only a lock whose process is gone is stale, never an old one.
  m_lock->setStaleLockTime(0);
}

// QLockFile's destructor releases the lock (it removes the file it holds).
BloqueoAlmacen::~BloqueoAlmacen() = default;

std::filesystem::path BloqueoAlmacen::rutaPara(const std::filesystem::path& archivoAlmacen) {
  std::filesystem::path ruta = archivoAlmacen;
  ruta += ".lock";
  return ruta;
}

BloqueoAlmacen::Resultado BloqueoAlmacen::tomar() {
  if (m_lock->isLocked()) return Resultado::Tomado;
  std::error_code ec;
  if (m_ruta.has_parent_path()) std::filesystem::create_directories(m_ruta.parent_path(), ec);
  // A stale lock (its process gone) is removed and taken here by QLockFile itself.
  if (m_lock->tryLock(0)) return Resultado::Tomado;
  if (m_lock->error() != QLockFile::LockFailedError) return Resultado::SinBloqueo;

  // A file that names no process: QLockFile cannot tell whether it is stale and would keep
  // every later start out. It goes once it is old enough, or it was released meanwhile. The
  // removal is refused while a live process holds the file open.
  if (!m_lock->getLockInfo(nullptr, nullptr, nullptr)) {
    const QFileInfo archivo(aQt(m_ruta));
    const QDateTime cambio = archivo.lastModified();
    const bool vencido = cambio.isValid() &&
                         qAbs(cambio.msecsTo(QDateTime::currentDateTime())) > ILEGIBLE_VENCIDO_MS;
    if (!archivo.exists() || (vencido && m_lock->removeStaleLockFile())) {
      if (m_lock->tryLock(0)) return Resultado::Tomado;
      if (m_lock->error() != QLockFile::LockFailedError) return Resultado::SinBloqueo;
    }
  }
  return Resultado::Ocupado;
}

bool BloqueoAlmacen::tomado() const {
  return m_lock->isLocked();
}

std::int64_t BloqueoAlmacen::pidDelDueno() const {
  qint64 pid = 0;
  if (!m_lock->getLockInfo(&pid, nullptr, nullptr)) return 0;
  return pid;
}

}  // namespace store
