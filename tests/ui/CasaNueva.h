#pragma once

#include <QByteArray>
#include <QTemporaryDir>
#include <QtGlobal>

namespace tarvo::prueba {

/**
 * An empty home folder while it lives, as on a new machine: HOME points at a temporary folder
 * (no Downloads, no Documents), so the user's standard folders are never the real ones.
 */
class CasaNueva {
 public:
  CasaNueva() : m_antes(qgetenv("HOME")), m_habia(qEnvironmentVariableIsSet("HOME")) {
    qputenv("HOME", m_dir.path().toLocal8Bit());
  }
  ~CasaNueva() {
    if (m_habia) {
      qputenv("HOME", m_antes);
    } else {
      qunsetenv("HOME");
    }
  }
  CasaNueva(const CasaNueva&) = delete;
  CasaNueva& operator=(const CasaNueva&) = delete;

  [[nodiscard]] QString ruta() const { return m_dir.path(); }

 private:
  QTemporaryDir m_dir;
  QByteArray m_antes;
  bool m_habia;
};

}  // namespace tarvo::prueba
