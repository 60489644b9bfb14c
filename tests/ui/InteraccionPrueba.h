#pragma once

#include <QObject>
#include <QString>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "ui/state/Interaccion.h"

namespace tarvo::prueba {

/**
 * The person at the screen as a test plays them: every question is answered with `acepta`,
 * every file or folder question by `respuesta` or else with the next of `archivos` (nothing
 * chosen when none is left), and everything asked or opened is recorded. QML tests reach it as
 * `interaccion`.
 */
class InteraccionPrueba : public QObject, public estado::Interaccion {
  Q_OBJECT
  Q_PROPERTY(bool acepta MEMBER acepta)
  Q_PROPERTY(QString ultimoTexto READ ultimoTexto NOTIFY mostrado)
  Q_PROPERTY(int mostrados READ mostrados NOTIFY mostrado)

 public:
  /** One file or folder question: which ("abrir", "guardar", "carpeta"), its title, where. */
  struct Pedido {
    QString que;
    QString titulo;
    QString donde;
    QString filtro;
    QString sufijo;
  };

  [[nodiscard]] QString ultimoTexto() const { return m_ultimoTexto; }
  [[nodiscard]] int mostrados() const { return m_mostrados; }
  /** Forgets what was shown and asked, and answers no again. */
  Q_INVOKABLE void reiniciar();

  void mensaje(const QString& texto) override;
  bool confirmar(const QString& pregunta) override;
  QString abrirArchivo(const QString& titulo, const QString& desde, const QString& filtro) override;
  QString guardarArchivo(const QString& titulo, const QString& sugerido, const QString& filtro,
                         const QString& sufijo) override;
  QString elegirCarpeta(const QString& titulo, const QString& desde) override;
  bool abrir(const QUrl& direccion) override;

  /** The answer to every question. */
  bool acepta = false;
  /** The answers to the next file or folder questions, in order. */
  std::deque<QString> archivos;
  /** When set, what answers every file or folder question instead of `archivos`. */
  std::function<QString(const Pedido&)> respuesta;
  /** Every file or folder question asked, in order. */
  std::vector<Pedido> pedidos;
  /** Every address opened outside the window, in order, as text. */
  std::vector<std::string> abiertas;
  /** Whether opening an address works. */
  bool abre = true;

 signals:
  void mostrado(const QString& texto);

 private:
  void anotar(const QString& texto);
  QString responder(Pedido pedido);

  QString m_ultimoTexto;
  int m_mostrados = 0;
};

}  // namespace tarvo::prueba
