#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QQuickPaintedItem>
#include <QString>

namespace tarvo::tema {

/** Draws one line icon of ICON_PATHS scaled to the item; an unknown name draws nothing. */
class TrazoIcono : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
  Q_PROPERTY(qreal strokeWidth READ strokeWidth WRITE setStrokeWidth NOTIFY strokeWidthChanged)
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
  Q_PROPERTY(bool known READ known NOTIFY nameChanged)

 public:
  explicit TrazoIcono(QQuickItem* parent = nullptr);
  void paint(QPainter* painter) override;

  [[nodiscard]] QString name() const { return m_name; }
  void setName(const QString& name);
  [[nodiscard]] qreal strokeWidth() const { return m_strokeWidth; }
  void setStrokeWidth(qreal width);
  [[nodiscard]] QColor color() const { return m_color; }
  void setColor(const QColor& color);
  [[nodiscard]] bool known() const;

 signals:
  void nameChanged();
  void strokeWidthChanged();
  void colorChanged();

 private:
  QString m_name;
  qreal m_strokeWidth = 2;
  QColor m_color = Qt::black;
};

/** The product's logo mark: one filled shape, fitted into the item without distortion. */
class MarcaLogo : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

 public:
  explicit MarcaLogo(QQuickItem* parent = nullptr);
  void paint(QPainter* painter) override;

  [[nodiscard]] QColor color() const { return m_color; }
  void setColor(const QColor& color);

 signals:
  void colorChanged();

 private:
  QColor m_color = Qt::black;
};

/** A rounded rectangle filled with a linear gradient at a CSS angle (135° = to bottom right). */
class FondoAcento : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY changed)
  Q_PROPERTY(qreal angle READ angle WRITE setAngle NOTIFY changed)
  Q_PROPERTY(QColor from READ from WRITE setFrom NOTIFY changed)
  Q_PROPERTY(QColor to READ to WRITE setTo NOTIFY changed)

 public:
  explicit FondoAcento(QQuickItem* parent = nullptr);
  void paint(QPainter* painter) override;

  [[nodiscard]] qreal radius() const { return m_radius; }
  void setRadius(qreal radius);
  [[nodiscard]] qreal angle() const { return m_angle; }
  void setAngle(qreal angle);
  [[nodiscard]] QColor from() const { return m_from; }
  void setFrom(const QColor& color);
  [[nodiscard]] QColor to() const { return m_to; }
  void setTo(const QColor& color);

 signals:
  void changed();

 private:
  qreal m_radius = 0;
  qreal m_angle = 135;
  QColor m_from{0x6B, 0x8C, 0xAF};
  QColor m_to{0x8F, 0xAA, 0xC6};
};

// An elliptical radial gradient of 1100 × 520 px centred at 82 % of the width and 12 % of
// the height above the top edge, from `color` at 13 % strength to transparent at 60 % of
// the radius.
/** The glow behind the window's content. */
class Resplandor : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

 public:
  explicit Resplandor(QQuickItem* parent = nullptr);
  void paint(QPainter* painter) override;

  [[nodiscard]] QColor color() const { return m_color; }
  void setColor(const QColor& color);

 signals:
  void colorChanged();

 private:
  QColor m_color{0x6B, 0x8C, 0xAF};
};

/** A rounded rectangle outline drawn with a dashed 1 px line (CSS `border: 1px dashed`). */
class BordeDiscontinuo : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY changed)
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)

 public:
  explicit BordeDiscontinuo(QQuickItem* parent = nullptr);
  void paint(QPainter* painter) override;

  [[nodiscard]] qreal radius() const { return m_radius; }
  void setRadius(qreal radius);
  [[nodiscard]] QColor color() const { return m_color; }
  void setColor(const QColor& color);

 signals:
  void changed();

 private:
  qreal m_radius = 0;
  QColor m_color = Qt::black;
};

}  // namespace tarvo::tema
