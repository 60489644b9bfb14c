#pragma once

#include <QtQml/qqmlregistration.h>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickItem>

class QQuickWindow;

namespace tarvo::tema {

/**
 * Keeps keyboard work inside a scrolling view (a ListView or a Flickable) in reading order and
 * in sight. Tab follows the order of the view's children, and a list adds the rows it builds
 * while scrolling at the end of them: the children are put back in the order of their
 * position, top to bottom and left to right. The item that takes the focus inside the view is
 * scrolled into sight, `margen` px from the edge; desplazado() says that the view moved.
 *   FocoVista { vista: lista }
 */
class FocoVista : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* vista READ vista WRITE setVista NOTIFY vistaChanged)
  Q_PROPERTY(qreal margen READ margen WRITE setMargen NOTIFY margenChanged)

 public:
  explicit FocoVista(QObject* parent = nullptr);

  [[nodiscard]] QQuickItem* vista() const { return m_vista; }
  void setVista(QQuickItem* vista);
  [[nodiscard]] qreal margen() const { return m_margen; }
  void setMargen(qreal margen);

  /** Puts the children of the view's content in reading order (done by itself; for tests). */
  Q_INVOKABLE void ordenar();

 signals:
  void vistaChanged();
  void margenChanged();
  void desplazado();

 private:
  void conectarVentana();
  void programarOrden();
  void seguir();
  [[nodiscard]] QQuickItem* contenido() const;

  QPointer<QQuickItem> m_vista;
  QPointer<QQuickItem> m_contenido;
  QPointer<QQuickWindow> m_ventana;
  QMetaObject::Connection m_conexionVentana;
  QMetaObject::Connection m_conexionHijos;
  qreal m_margen = 16;
  bool m_ordenPendiente = false;
};

}  // namespace tarvo::tema
