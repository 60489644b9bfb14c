#pragma once

#include <QObject>

#include "store/Reloj.h"
#include "ui/state/AppState.h"
#include "ui/state/Formato.h"

namespace tarvo::estado {

/**
 * What every screen's view-model starts from: the state it reads and replaces, and the clock
 * it reads (the state's own unless a test hands it another). Built by QML, it takes the
 * program's current state.
 */
class ModeloPantalla : public QObject {
  Q_OBJECT

 public:
  /** For QML: the program's current state and its clock. */
  explicit ModeloPantalla(QObject* parent = nullptr)
      : ModeloPantalla(*AppState::actual(), {}, parent) {}
  ModeloPantalla(AppState& estado, store::Clock reloj, QObject* parent = nullptr)
      : QObject(parent), m_estado(&estado), m_reloj(reloj ? std::move(reloj) : estado.reloj()) {}

 protected:
  [[nodiscard]] AppState& estado() const { return *m_estado; }
  [[nodiscard]] Datos& datos() const { return m_estado->datos(); }
  /** Questions, messages, files and folders asked of the person. */
  [[nodiscard]] Interaccion& interaccion() const { return m_estado->interaccion(); }
  [[nodiscard]] double ahora() const { return m_reloj(); }
  /** The bolívars of a dollar amount at the current rate: "Bs 114.155.60". */
  [[nodiscard]] QString bs(double usd) const { return formato::bs(usd, datos().bcv()); }

 private:
  AppState* m_estado;
  store::Clock m_reloj;
};

}  // namespace tarvo::estado
