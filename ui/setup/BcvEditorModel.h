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
  Q_PROPERTY(QString diaAnterior READ diaAnterior WRITE setDiaAnterior NOTIFY anteriorChanged)
  Q_PROPERTY(QString tasaAnterior READ tasaAnterior WRITE setTasaAnterior NOTIFY anteriorChanged)
  Q_PROPERTY(QString mensajeAnterior READ mensajeAnterior NOTIFY anteriorChanged)
  Q_PROPERTY(bool errorAnterior READ errorAnterior NOTIFY anteriorChanged)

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

  /** The past day whose rate the board types ("d/m/yyyy"). */
  [[nodiscard]] QString diaAnterior() const { return m_diaAnterior; }
  void setDiaAnterior(const QString& dia);
  /** That day's rate as typed. */
  [[nodiscard]] QString tasaAnterior() const { return m_tasaAnterior; }
  void setTasaAnterior(const QString& tasa);
  /** What saving a past day's rate did, or why not. */
  [[nodiscard]] QString mensajeAnterior() const { return m_mensajeAnterior; }
  [[nodiscard]] bool errorAnterior() const { return m_errorAnterior; }
  /**
   * "Guardar tasa del día": the rate of a past day (rounded to the cent, as the current one)
   * goes into the history with when it was typed; payments dated that day convert at it. The
   * current rate is not touched. True when it was taken and saved.
   */
  Q_INVOKABLE bool guardarTasaAnterior();

 signals:
  void textoChanged();
  void estadoChanged();
  /** The rate changed, and its history with it. */
  void historialChanged();
  void anteriorChanged();

 private:
  void ponerTexto(double rate);

  QTimer m_guardada;
  QString m_texto;
  QString m_diaAnterior;
  QString m_tasaAnterior;
  QString m_mensajeAnterior;
  bool m_errorAnterior = false;
};

}  // namespace tarvo::ajustes
