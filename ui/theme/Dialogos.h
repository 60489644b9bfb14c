#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

namespace tarvo::tema {

// Both boxes block like their web namesakes `alert` and `confirm`, so a handler reads
//
//     if (Dialogos.confirmar("¿Eliminar este gasto?")) vista.eliminar(id)
//
// Tests set `respuestaFija` to Aceptar or Rechazar: no box is shown, the prompt answers at
// once, and `ultimoTexto` / `mostrados` record what would have been asked.
/** The platform's message box and confirmation prompt, with a seam for tests. */
class Dialogos : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(
      Respuesta respuestaFija READ respuestaFija WRITE setRespuestaFija NOTIFY respuestaFijaChanged)
  Q_PROPERTY(QString ultimoTexto READ ultimoTexto NOTIFY mostrado)
  Q_PROPERTY(int mostrados READ mostrados NOTIFY mostrado)

 public:
  enum Respuesta { Preguntar, Aceptar, Rechazar };
  Q_ENUM(Respuesta)

  explicit Dialogos(QObject* parent = nullptr);

  /// Shows `texto` with one "Aceptar" button and returns when it is closed.
  Q_INVOKABLE void mensaje(const QString& texto);
  /// Asks `texto` with "Aceptar" and "Cancelar"; true only when the user accepts.
  Q_INVOKABLE bool confirmar(const QString& texto);

  [[nodiscard]] Respuesta respuestaFija() const { return m_respuestaFija; }
  void setRespuestaFija(Respuesta respuesta);
  [[nodiscard]] QString ultimoTexto() const { return m_ultimoTexto; }
  [[nodiscard]] int mostrados() const { return m_mostrados; }
  /// Forgets what was asked (tests call it between cases).
  Q_INVOKABLE void reiniciar();

 signals:
  void respuestaFijaChanged();
  void mostrado(const QString& texto);

 private:
  void anotar(const QString& texto);

  Respuesta m_respuestaFija = Preguntar;
  QString m_ultimoTexto;
  int m_mostrados = 0;
};

}  // namespace tarvo::tema
