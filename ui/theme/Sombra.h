#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QImage>
#include <QQuickItem>

namespace tarvo::tema {

// Drawn in every scene-graph backend (software included) as a 9-patch of a pre-blurred
// rounded rectangle. The item covers the shape grown by `blur` on every side; the shape
// itself (corner radius `radius`) is the item's rectangle inset by `blur`.
/** One layer of a box shadow (offset it by moving the item). */
class Sombra : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY changed)
  Q_PROPERTY(qreal blur READ blur WRITE setBlur NOTIFY changed)
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)

 public:
  explicit Sombra(QQuickItem* parent = nullptr);

  [[nodiscard]] qreal radius() const { return m_radius; }
  void setRadius(qreal radius);
  [[nodiscard]] qreal blur() const { return m_blur; }
  void setBlur(qreal blur);
  [[nodiscard]] QColor color() const { return m_color; }
  void setColor(const QColor& color);

  /// The 9-patch source: square, corners of `esquina()` px, a 1 px stretchable middle.
  [[nodiscard]] static QImage parche(int radius, int blur, const QColor& color);

 signals:
  void changed();

 protected:
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

 private:
  qreal m_radius = 0;
  qreal m_blur = 0;
  QColor m_color = Qt::transparent;
  bool m_texturaVieja = true;
};

}  // namespace tarvo::tema
