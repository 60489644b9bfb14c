#pragma once

#include "ui/state/Interaccion.h"

namespace host {

/**
 * The desktop's answers: Qt's message boxes and file dialogs, and the system's handler for
 * folders and web addresses. The boxes need the widgets application the program runs under;
 * without one nothing is shown, no question is accepted and no file is chosen.
 */
class InteraccionEscritorio final : public tarvo::estado::Interaccion {
 public:
  void mensaje(const QString& texto) override;
  bool confirmar(const QString& pregunta) override;
  QString abrirArchivo(const QString& titulo, const QString& desde, const QString& filtro) override;
  QString guardarArchivo(const QString& titulo, const QString& sugerido, const QString& filtro,
                         const QString& sufijo) override;
  QString elegirCarpeta(const QString& titulo, const QString& desde) override;
  bool abrir(const QUrl& direccion) override;
};

}  // namespace host
