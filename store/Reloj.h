#pragma once

#include <functional>
#include <memory>

namespace store {

/** Epoch milliseconds of the current instant; tests pass a fixed or stepping clock. */
using Clock = std::function<double()>;

/** The system clock in epoch milliseconds. */
[[nodiscard]] Clock relojSistema();

/** A one-shot timer that the backup schedule restarts; tests replace it with a manual one. */
class Temporizador {
 public:
  virtual ~Temporizador() = default;
  /** Cancels a pending run, if any, and runs `fn` once `ms` milliseconds from now. */
  virtual void iniciar(int ms, std::function<void()> fn) = 0;
  virtual void cancelar() = 0;
  [[nodiscard]] virtual bool pendiente() const = 0;
};

/** A Temporizador on a QTimer of the calling thread. */
[[nodiscard]] std::unique_ptr<Temporizador> temporizadorQt();

}  // namespace store
