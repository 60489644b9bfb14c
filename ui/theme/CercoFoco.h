#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QQuickItem>

class QQuickWindow;

namespace tarvo::tema {

/**
 * Keeps Tab and Shift+Tab inside `area` while it is shown (a dialog): Tab past its last
 * control comes back to its first, Shift+Tab before its first goes to its last, and a focus
 * left on the area itself or behind it enters at either end. A layer above the area (a
 * select's list) keeps its own keys.
 *   CercoFoco { area: dialogo }
 */
class CercoFoco : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* area READ area WRITE setArea NOTIFY areaChanged)

 public:
  explicit CercoFoco(QObject* parent = nullptr);

  [[nodiscard]] QQuickItem* area() const { return m_area; }
  void setArea(QQuickItem* area);

 signals:
  void areaChanged();

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void vigilarVentana();
  [[nodiscard]] QQuickItem* primero() const;
  [[nodiscard]] QQuickItem* ultimo() const;
  [[nodiscard]] bool dentro(const QQuickItem* item) const;

  QPointer<QQuickItem> m_area;
  QPointer<QQuickWindow> m_ventana;
};

}  // namespace tarvo::tema
