/*
 * Watches the key presses of the window that holds the area and moves the focus itself on Tab,
 * consuming the key so that the window does not take its own step. The event filter follows the
 * area: setting another area, or the area changing window, moves it. Each key press works out the
 * ends from the current focus chain, so controls may come and go while the dialog is open.
 */
#include "ui/theme/CercoFoco.h"

#include <QKeyEvent>
#include <QQuickWindow>

namespace tarvo::tema {

CercoFoco::CercoFoco(QObject* parent) : QObject(parent) {}

void CercoFoco::setArea(QQuickItem* area) {
  if (area == m_area) return;
  if (m_area) disconnect(m_area, nullptr, this, nullptr);
  m_area = area;
  if (m_area) connect(m_area, &QQuickItem::windowChanged, this, &CercoFoco::vigilarVentana);
  // An area already in a window sends no windowChanged, so its window is looked up at once.
  vigilarVentana();
  emit areaChanged();
}

void CercoFoco::vigilarVentana() {
  QQuickWindow* ventana = m_area ? m_area->window() : nullptr;
  if (ventana == m_ventana) return;
  if (m_ventana) m_ventana->removeEventFilter(this);
  m_ventana = ventana;
  if (m_ventana) m_ventana->installEventFilter(this);
}

bool CercoFoco::dentro(const QQuickItem* item) const {
  for (const QQuickItem* p = item; p != nullptr; p = p->parentItem())
    if (p == m_area) return true;
  return false;
}

// Needs a non-null area, which eventFilter checks first. The result is null when the chain's next
// stop after the area lies outside it, as when no control inside takes the focus.
QQuickItem* CercoFoco::primero() const {
  QQuickItem* item = m_area->nextItemInFocusChain(true);
  return item != nullptr && item != m_area.data() && dentro(item) ? item : nullptr;
}

QQuickItem* CercoFoco::ultimo() const {
  QQuickItem* ultimo = primero();
  // The chain goes round the whole window; the area's part of it is never this long.
  for (int n = 0; ultimo != nullptr && n < 10000; ++n) {
    QQuickItem* siguiente = ultimo->nextItemInFocusChain(true);
    // Stops where the chain leaves the area, stays put or comes round to the first control, so a
    // lone control is both first and last.
    if (siguiente == nullptr || siguiente == ultimo || !dentro(siguiente) || siguiente == primero())
      break;
    ultimo = siguiente;
  }
  return ultimo;
}

bool CercoFoco::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() != QEvent::KeyPress || objeto != m_ventana || !m_area || !m_area->isVisible())
    return false;
  const auto* tecla = static_cast<QKeyEvent*>(evento);
  if (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  // Shift+Tab can arrive as Backtab or as Tab with the Shift modifier, so both are accepted.
  const bool atras = tecla->key() == Qt::Key_Backtab ||
                     (tecla->key() == Qt::Key_Tab && (tecla->modifiers() & Qt::ShiftModifier));
  if (!atras && tecla->key() != Qt::Key_Tab) return false;

  QQuickItem* foco = m_ventana->activeFocusItem();
  const bool enArea = foco != nullptr && foco != m_area.data() && dentro(foco);
  // Another layer over the page (a select's open list) is not ours to guard.
  if (!enArea && foco != nullptr && foco != m_area.data() && m_area->parentItem() != nullptr) {
    // A focus under the area's own parent but outside the area belongs to a neighbouring layer and
    // keeps its Tab. Without that shared ancestor it counts as behind the area and is brought in
    // below.
    for (const QQuickItem* p = foco; p != nullptr; p = p->parentItem())
      if (p == m_area->parentItem()) return false;
  }

  QQuickItem* destino = nullptr;
  if (enArea) {
    QQuickItem* siguiente = foco->nextItemInFocusChain(!atras);
    // With controls A, B and C, Tab on B goes to C; on C the next stop lies outside, so it wraps
    // to A. Shift+Tab on A wraps to C.
    destino = siguiente != nullptr && siguiente != foco && dentro(siguiente)
                  ? siguiente
                  : (atras ? ultimo() : primero());
  } else {
    destino = atras ? ultimo() : primero();
  }
  // With nothing to focus inside, the key goes on to the window.
  if (destino == nullptr) return false;
  destino->forceActiveFocus(atras ? Qt::BacktabFocusReason : Qt::TabFocusReason);
  return true;
}

}  // namespace tarvo::tema
