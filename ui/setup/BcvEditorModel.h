#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QStringList>
#include <QTimer>

#include "ui/state/ModeloPantalla.h"

namespace tarvo::ajustes {

// The field's text is read with tasaEditor against the current rate on every change: valid
// when it rounds to a rate above 0, changed when that rounded rate differs from the current
// one. Saving (the enabled button, or Enter even when nothing changed) stores the rounded rate
// through Datos::updateBcv, puts its shortest form in the field (36.5, not 36.50) and says
// "✓ Tasa guardada" for 1,800 ms or until the next keystroke; text that is not valid is
// replaced by the current rate and nothing is saved.
/** The exchange-rate editor `BcvEditor`: the rate field and its save button. */
class BcvEditorModel : public estado::ModeloPantalla {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString texto READ texto WRITE setTexto NOTIFY textoChanged)
  Q_PROPERTY(bool guardada READ guardada NOTIFY estadoChanged)
  Q_PROPERTY(bool cambiada READ cambiada NOTIFY estadoChanged)
  Q_PROPERTY(bool habilitado READ habilitado NOTIFY estadoChanged)
  Q_PROPERTY(QString etiqueta READ etiqueta NOTIFY estadoChanged)
  Q_PROPERTY(QStringList historial READ historial NOTIFY historialChanged)

 public:
  /** How long the button says "✓ Tasa guardada". */
  static constexpr int GUARDADA_MS = 1800;
  /** How many rates the history lists before saying how many older ones there are. */
  static constexpr std::size_t HISTORIAL_VISIBLE = 6;

  /** For QML: the program's state. */
  explicit BcvEditorModel(QObject* parent = nullptr);
  BcvEditorModel(estado::AppState& estado, store::Clock reloj, QObject* parent = nullptr);

  [[nodiscard]] QString texto() const { return m_texto; }
  /** What the board types: it replaces the text and ends the just-saved state. */
  void setTexto(const QString& texto);
  /** The rate was just saved (for 1,800 ms, or until the next keystroke). */
  [[nodiscard]] bool guardada() const { return m_guardada.isActive(); }
  /** The text reads as a valid rate that differs from the current one. */
  [[nodiscard]] bool cambiada() const;
  [[nodiscard]] bool habilitado() const { return guardada() || cambiada(); }
  /** "✓ Tasa guardada", "Guardar tasa" or "Sin cambios". */
  [[nodiscard]] QString etiqueta() const;
  /** The rates set before, newest first (ledger::lineasHistorialTasas); empty until a change. */
  [[nodiscard]] QStringList historial() const;

  /**
   * The button or Enter: saves the text's rate rounded to the cent, even when unchanged. Text
   * that is not a valid rate gets the current rate back and nothing is saved; false then.
   */
  Q_INVOKABLE bool guardar();

 signals:
  void textoChanged();
  void estadoChanged();
  /** The rate changed, and its history with it. */
  void historialChanged();

 private:
  void ponerTexto(double rate);

  QTimer m_guardada;
  QString m_texto;
};

}  // namespace tarvo::ajustes
