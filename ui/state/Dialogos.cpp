/*
 * Forwards both calls unchanged to the interaction service; when that is SinInteraccion, messages
 * show nothing and questions are answered no.
 */
#include "ui/state/Dialogos.h"

#include "ui/state/AppState.h"
#include "ui/state/Interaccion.h"

namespace tarvo::estado {

Dialogos* Dialogos::create(QQmlEngine*, QJSEngine*) {
  return AppState::paraQml(&AppState::dialogos);
}

void Dialogos::mensaje(const QString& texto) {
  m_interaccion.mensaje(texto);
}

bool Dialogos::confirmar(const QString& texto) {
  return m_interaccion.confirmar(texto);
}

}  // namespace tarvo::estado
