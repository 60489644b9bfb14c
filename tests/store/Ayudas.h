#pragma once

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "store/Reloj.h"

namespace pruebas {

/**
 * The one application object of a test program (the program's own when it made one), in test
 * mode so no real user folder is used.
 */
inline QCoreApplication& app() {
  QStandardPaths::setTestModeEnabled(true);
  if (auto* existente = QCoreApplication::instance()) return *existente;
  static int argc = 1;
  static char nombre[] = "tarvo-pruebas";
  static char* argv[] = {nombre, nullptr};
  static QCoreApplication* a = [] {
    QStandardPaths::setTestModeEnabled(true);
    return new QCoreApplication(argc, argv);
  }();
  return *a;
}

/** Runs the event loop until `cond` holds (or a generous limit passes); returns `cond()`. */
inline bool esperar(const std::function<bool()>& cond, int limiteMs = 10000) {
  app();
  return QTest::qWaitFor(cond, limiteMs);
}

/** Lets every event already posted, and those they post, run. */
inline void vaciarEventos() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

/** A temporary folder removed with the test. */
class Carpeta {
 public:
  Carpeta() { app(); }
  [[nodiscard]] std::filesystem::path ruta() const {
    return std::filesystem::path(m_dir.path().toStdString());
  }
  [[nodiscard]] std::filesystem::path operator/(const std::string& n) const { return ruta() / n; }

 private:
  QTemporaryDir m_dir;
};

/**
 * A count the environment may raise for a longer run (`variable`, a whole number above 0);
 * `defecto` when it is absent or not such a number.
 */
inline int numeroDelEntorno(const char* variable, int defecto) {
  bool ok = false;
  const int n = qEnvironmentVariableIntValue(variable, &ok);
  return ok && n > 0 ? n : defecto;
}

inline std::string leerArchivo(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void escribirArchivo(const std::filesystem::path& p, std::string_view s) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(s.data(), static_cast<std::streamsize>(s.size()));
}

/**
 * Manual time for the backup schedule: the clock and the timer share one "now" that only the
 * test moves, so a burst of writes one second apart needs no real waiting.
 */
class TiempoManual {
 public:
  explicit TiempoManual(double inicio) : m_estado(std::make_shared<Estado>()) {
    m_estado->ahora = inicio;
  }

  [[nodiscard]] store::Clock reloj() const {
    return [e = m_estado] { return e->ahora; };
  }
  [[nodiscard]] std::unique_ptr<store::Temporizador> temporizador() const {
    return std::make_unique<Temporizador>(m_estado);
  }
  [[nodiscard]] double ahora() const { return m_estado->ahora; }

  /** Moves time forward, firing the timer when its moment is reached. */
  void avanzar(double ms) {
    m_estado->ahora += ms;
    if (m_estado->vence && m_estado->ahora >= *m_estado->vence) {
      m_estado->vence.reset();
      auto fn = std::move(m_estado->fn);
      if (fn) fn();
    }
  }

 private:
  /** The shared "now" and the pending run of the timer. */
  struct Estado {
    double ahora = 0;
    std::optional<double> vence;
    std::function<void()> fn;
  };
  /** A Temporizador that fires only when the test moves time. */
  class Temporizador final : public store::Temporizador {
   public:
    explicit Temporizador(std::shared_ptr<Estado> e) : m_e(std::move(e)) {}
    void iniciar(int ms, std::function<void()> fn) override {
      m_e->vence = m_e->ahora + ms;
      m_e->fn = std::move(fn);
    }
    void cancelar() override {
      m_e->vence.reset();
      m_e->fn = nullptr;
    }
    [[nodiscard]] bool pendiente() const override { return m_e->vence.has_value(); }

   private:
    std::shared_ptr<Estado> m_e;
  };
  std::shared_ptr<Estado> m_estado;
};

}  // namespace pruebas
