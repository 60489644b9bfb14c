#include "ui/theme/FocoVista.h"

#include <QQuickWindow>
#include <QTimer>
#include <algorithm>

namespace tarvo::tema {

namespace {

// Whether `item` lies inside `ancestro` (itself included).
bool dentro(const QQuickItem* item, const QQuickItem* ancestro) {
  for (const QQuickItem* p = item; p != nullptr; p = p->parentItem())
    if (p == ancestro) return true;
  return false;
}

qreal real(const QQuickItem* item, const char* nombre) {
  return item->property(nombre).toReal();
}

}  // namespace

FocoVista::FocoVista(QObject* parent) : QObject(parent) {}

void FocoVista::setVista(QQuickItem* vista) {
  if (vista == m_vista) return;
  if (m_vista) disconnect(m_vista, nullptr, this, nullptr);
  disconnect(m_conexionHijos);
  m_vista = vista;
  m_contenido = contenido();
  if (m_vista) connect(m_vista, &QQuickItem::windowChanged, this, &FocoVista::conectarVentana);
  if (m_contenido)
    m_conexionHijos =
        connect(m_contenido, &QQuickItem::childrenChanged, this, &FocoVista::programarOrden);
  conectarVentana();
  programarOrden();
  emit vistaChanged();
}

void FocoVista::setMargen(qreal margen) {
  if (qFuzzyCompare(margen, m_margen)) return;
  m_margen = margen;
  emit margenChanged();
}

QQuickItem* FocoVista::contenido() const {
  return m_vista ? m_vista->property("contentItem").value<QQuickItem*>() : nullptr;
}

void FocoVista::conectarVentana() {
  QQuickWindow* ventana = m_vista ? m_vista->window() : nullptr;
  if (ventana == m_ventana) return;
  disconnect(m_conexionVentana);
  m_ventana = ventana;
  if (!ventana) return;
  // Once at the change and once more after the turn of the event loop: a list nested in this
  // view scrolls on the same change, and the item's place is final only after it did.
  m_conexionVentana = connect(ventana, &QQuickWindow::activeFocusItemChanged, this, [this] {
    seguir();
    QTimer::singleShot(0, this, &FocoVista::seguir);
  });
}

void FocoVista::programarOrden() {
  if (m_ordenPendiente) return;
  m_ordenPendiente = true;
  QTimer::singleShot(0, this, [this] {
    m_ordenPendiente = false;
    ordenar();
  });
}

void FocoVista::ordenar() {
  if (!m_contenido) return;
  const QList<QQuickItem*> hijos = m_contenido->childItems();
  QList<QQuickItem*> orden = hijos;
  std::stable_sort(orden.begin(), orden.end(), [](const QQuickItem* a, const QQuickItem* b) {
    if (a->y() != b->y()) return a->y() < b->y();
    return a->x() < b->x();
  });
  if (orden == hijos) return;
  for (qsizetype i = 1; i < orden.size(); ++i) orden[i]->stackAfter(orden[i - 1]);
}

void FocoVista::seguir() {
  if (!m_vista || !m_contenido || !m_ventana) return;
  QQuickItem* foco = m_ventana->activeFocusItem();
  if (foco == nullptr || foco == m_contenido || !dentro(foco, m_contenido)) return;
  // The rows may have moved since they were ordered (a row added at the top): the next Tab
  // goes by their places now.
  ordenar();

  const QRectF caja = foco->mapRectToItem(m_contenido, QRectF(0, 0, foco->width(), foco->height()));
  const qreal alto = m_vista->height();
  const qreal actual = real(m_vista, "contentY");
  const qreal arriba = caja.top() - m_margen;
  const qreal abajo = caja.bottom() + m_margen;
  qreal nuevo = actual;
  if (arriba < actual)
    nuevo = arriba;
  else if (abajo > actual + alto)
    nuevo = std::min(arriba, abajo - alto);  // a control taller than the view shows its top

  const qreal minimo = real(m_vista, "originY") - real(m_vista, "topMargin");
  const qreal maximo = std::max(minimo, real(m_vista, "originY") + real(m_vista, "contentHeight") +
                                            real(m_vista, "bottomMargin") - alto);
  nuevo = std::clamp(nuevo, minimo, maximo);
  if (qFuzzyCompare(nuevo + 1, actual + 1)) return;
  m_vista->setProperty("contentY", nuevo);
  emit desplazado();
}

}  // namespace tarvo::tema
