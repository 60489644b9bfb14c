/*
 * Supplies the current time in epoch milliseconds and a restartable one-shot timer on Qt's event
 * loop. The timer holds one callback at a time, which a new start replaces and a cancel drops.
 */
#include "store/Reloj.h"

#include <QTimer>
#include <chrono>

namespace store {

Clock relojSistema() {
  return [] {
    using namespace std::chrono;
    return static_cast<double>(
        duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
  };
}

namespace {

/** Temporizador on a single-shot QTimer. */
class TemporizadorQt final : public Temporizador {
 public:
  TemporizadorQt() {
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
      // Moved out before it runs, so the callback may call iniciar again: the new function is
      // neither cleared afterwards nor written over the one running.
      auto fn = std::move(m_fn);
      m_fn = nullptr;
      if (fn) fn();
    });
  }
  void iniciar(int ms, std::function<void()> fn) override {
    m_fn = std::move(fn);
    m_timer.start(ms);
  }
  void cancelar() override {
    m_timer.stop();
    m_fn = nullptr;
  }
  [[nodiscard]] bool pendiente() const override { return m_timer.isActive(); }

 private:
  QTimer m_timer;
  std::function<void()> m_fn;
};

}  // namespace

std::unique_ptr<Temporizador> temporizadorQt() {
  return std::make_unique<TemporizadorQt>();
}

}  // namespace store
