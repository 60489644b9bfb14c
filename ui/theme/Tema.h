#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace tarvo::tema {

/** The active palette (dark or light), the fixed colours, the type families and the timings. */
class Tema : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

  // The stored theme text ("dark", "light", or anything else). The shell binds it to its
  // `theme` state; "light" selects the light palette, every other value the dark one.
  Q_PROPERTY(QString theme READ theme WRITE setTheme NOTIFY themeChanged)
  Q_PROPERTY(bool dark READ dark NOTIFY themeChanged)

  Q_PROPERTY(QColor bg READ bg NOTIFY themeChanged)
  Q_PROPERTY(QColor card READ card NOTIFY themeChanged)
  Q_PROPERTY(QColor surface2 READ surface2 NOTIFY themeChanged)
  Q_PROPERTY(QColor line READ line NOTIFY themeChanged)
  Q_PROPERTY(QColor text READ text NOTIFY themeChanged)
  Q_PROPERTY(QColor text2 READ text2 NOTIFY themeChanged)
  Q_PROPERTY(QColor text3 READ text3 NOTIFY themeChanged)
  Q_PROPERTY(QColor text4 READ text4 NOTIFY themeChanged)
  Q_PROPERTY(QColor accent READ accent NOTIFY themeChanged)
  Q_PROPERTY(QColor warm READ warm NOTIFY themeChanged)
  Q_PROPERTY(QColor green READ green NOTIFY themeChanged)
  // The two layers of the card shadow, each {dy, blur, color} in px.
  Q_PROPERTY(QVariantList sh2 READ sh2 NOTIFY themeChanged)

  Q_PROPERTY(QColor gradientFrom READ gradientFrom CONSTANT)
  Q_PROPERTY(QColor gradientTo READ gradientTo CONSTANT)
  Q_PROPERTY(QColor ink READ ink CONSTANT)
  Q_PROPERTY(QColor danger READ danger CONSTANT)
  Q_PROPERTY(QColor success READ success CONSTANT)
  // The end of the "settle" button's green gradient, and WhatsApp's own green.
  Q_PROPERTY(QColor successTo READ successTo CONSTANT)
  Q_PROPERTY(QColor whatsapp READ whatsapp CONSTANT)
  Q_PROPERTY(QColor accentTint READ accentTint CONSTANT)
  Q_PROPERTY(QColor white READ white CONSTANT)
  Q_PROPERTY(QColor backdrop READ backdrop CONSTANT)

  Q_PROPERTY(QString fuenteCuerpo READ fuenteCuerpo CONSTANT)
  Q_PROPERTY(QString fuenteTitulos READ fuenteTitulos CONSTANT)

  // CSS "ease" as a QML Easing.Bezier curve, and the durations of the kit in ms.
  Q_PROPERTY(QVariantList ease READ ease CONSTANT)
  Q_PROPERTY(int duracionFondo READ duracionFondo CONSTANT)
  Q_PROPERTY(int duracionHover READ duracionHover CONSTANT)
  Q_PROPERTY(int duracionPop READ duracionPop CONSTANT)
  Q_PROPERTY(int duracionPantalla READ duracionPantalla CONSTANT)

  Q_PROPERTY(QStringList iconos READ iconos CONSTANT)

 public:
  explicit Tema(QObject* parent = nullptr);

  [[nodiscard]] QString theme() const { return m_theme; }
  void setTheme(const QString& theme);
  [[nodiscard]] bool dark() const { return m_theme != QLatin1String("light"); }

  [[nodiscard]] QColor bg() const;
  [[nodiscard]] QColor card() const;
  [[nodiscard]] QColor surface2() const;
  [[nodiscard]] QColor line() const;
  [[nodiscard]] QColor text() const;
  [[nodiscard]] QColor text2() const;
  [[nodiscard]] QColor text3() const;
  [[nodiscard]] QColor text4() const;
  [[nodiscard]] QColor accent() const;
  [[nodiscard]] QColor warm() const;
  [[nodiscard]] QColor green() const;
  [[nodiscard]] QVariantList sh2() const;

  [[nodiscard]] static QColor gradientFrom() { return QColor(0x6B, 0x8C, 0xAF); }
  [[nodiscard]] static QColor gradientTo() { return QColor(0x8F, 0xAA, 0xC6); }
  [[nodiscard]] static QColor ink() { return QColor(0x0B, 0x10, 0x18); }
  [[nodiscard]] static QColor danger() { return QColor(0xE5, 0x48, 0x4D); }
  [[nodiscard]] static QColor success() { return QColor(0x2E, 0xD8, 0xA3); }
  [[nodiscard]] static QColor successTo() { return QColor(0x26, 0xB9, 0x8B); }
  [[nodiscard]] static QColor whatsapp() { return QColor(0x25, 0xD3, 0x66); }
  [[nodiscard]] static QColor accentTint() {
    return QColor::fromRgbF(107 / 255.f, 140 / 255.f, 175 / 255.f, 0.12f);
  }
  [[nodiscard]] static QColor white() { return QColor(0xFF, 0xFF, 0xFF); }
  [[nodiscard]] static QColor backdrop() { return QColor::fromRgbF(0, 0, 0, 0.55f); }

  [[nodiscard]] QString fuenteCuerpo() const { return m_fuenteCuerpo; }
  [[nodiscard]] QString fuenteTitulos() const { return m_fuenteTitulos; }

  [[nodiscard]] static QVariantList ease() { return {0.25, 0.1, 0.25, 1.0, 1.0, 1.0}; }
  [[nodiscard]] static int duracionFondo() { return 300; }
  [[nodiscard]] static int duracionHover() { return 180; }
  [[nodiscard]] static int duracionPop() { return 200; }
  [[nodiscard]] static int duracionPantalla() { return 350; }

  [[nodiscard]] static QStringList iconos();

  /// The point size that draws `px` device-independent pixels (fonts take whole pixels
  /// only, and sizes such as 13.5 px are common): font.pointSize: Tema.pt(13.5).
  [[nodiscard]] Q_INVOKABLE static qreal pt(qreal px);

  /// `color` with its alpha replaced by `alfa` (0–255), e.g. tinte(Tema.danger, 0x1A).
  [[nodiscard]] Q_INVOKABLE static QColor tinte(const QColor& color, int alfa);
  /// The current value of a theme token given by name ("green", "accent", …); any other
  /// value is read as a colour (a QColor or a colour text such as "#E5484D").
  [[nodiscard]] Q_INVOKABLE QColor resolver(const QVariant& color) const;

 signals:
  void themeChanged();

 private:
  QString m_theme = QStringLiteral("dark");
  QString m_fuenteCuerpo;
  QString m_fuenteTitulos;
};

}  // namespace tarvo::tema
