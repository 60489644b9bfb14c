/*
 * Supplies QML with a palette that follows the theme text, plus font families, icon names and size
 * and colour helpers. Palette getters cache nothing: each picks its dark or light value through
 * dark() when read, so a theme change only has to store the text and emit themeChanged() for
 * bindings to read again. The font families are set once, in the constructor, matching their
 * CONSTANT properties.
 */
#include "ui/theme/Tema.h"

#include "ui/theme/Fuentes.h"
#include "ui/theme/IconPaths.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVariantMap>

namespace tarvo::tema {
namespace {

QColor rgba(int r, int g, int b, double a) {
  // Channels are given as 0–255 but alpha as a 0–1 fraction, so 0.07 means 7% opacity.
  return QColor::fromRgbF(r / 255.0, g / 255.0, b / 255.0, a);
}

QVariantMap capa(double dy, double blur, const QColor& color) {
  return {
      {QStringLiteral("dy"), dy}, {QStringLiteral("blur"), blur}, {QStringLiteral("color"), color}};
}

}  // namespace

Tema::Tema(QObject* parent) : QObject(parent) {
  const Familias familias = cargarFuentes();
  m_fuenteCuerpo = familias.cuerpo;
  m_fuenteTitulos = familias.titulos;
}

void Tema::setTheme(const QString& theme) {
  // Texts are compared, not palettes: setting the same text again emits nothing, while going from
  // "dark" to another non-"light" text still notifies although the colours stay the same.
  if (theme == m_theme) return;
  m_theme = theme;
  emit themeChanged();
}

QColor Tema::bg() const {
  return dark() ? QColor(0x0A, 0x0E, 0x14) : QColor(0xEE, 0xF1, 0xF6);
}
QColor Tema::card() const {
  return dark() ? QColor(0x0F, 0x15, 0x20) : QColor(0xFF, 0xFF, 0xFF);
}
QColor Tema::surface2() const {
  return dark() ? QColor(0x16, 0x1E, 0x2B) : QColor(0xF4, 0xF7, 0xFB);
}
QColor Tema::line() const {
  // The dark value is translucent white and so takes on the surface beneath it; the light one is
  // opaque.
  return dark() ? rgba(255, 255, 255, 0.07) : QColor(0xE3, 0xE9, 0xF1);
}
QColor Tema::text() const {
  return dark() ? QColor(0xF4, 0xF7, 0xFB) : QColor(0x0E, 0x16, 0x22);
}
QColor Tema::text2() const {
  return dark() ? QColor(0xAE, 0xB9, 0xC7) : QColor(0x45, 0x51, 0x5F);
}
QColor Tema::text3() const {
  return dark() ? QColor(0x6B, 0x76, 0x88) : QColor(0x6B, 0x77, 0x88);
}
QColor Tema::text4() const {
  return dark() ? QColor(0x46, 0x50, 0x60) : QColor(0x9A, 0xA6, 0xB5);
}
QColor Tema::accent() const {
  return dark() ? QColor(0x6B, 0x8C, 0xAF) : QColor(0x4A, 0x6B, 0x8C);
}
QColor Tema::warm() const {
  return dark() ? QColor(0xF5, 0xA6, 0x23) : QColor(0xC7, 0x84, 0x1A);
}
QColor Tema::green() const {
  return dark() ? QColor(0x2E, 0xD8, 0xA3) : QColor(0x0F, 0xA9, 0x7C);
}

QVariantList Tema::sh2() const {
  if (dark()) return {capa(2, 4, rgba(0, 0, 0, 0.3)), capa(12, 32, rgba(0, 0, 0, 0.42))};
  return {capa(1, 3, rgba(16, 26, 40, 0.06)), capa(12, 32, rgba(16, 26, 40, 0.10))};
}

QStringList Tema::iconos() {
  QStringList nombres;
  for (const Icono& icono : ICON_PATHS) nombres << QString::fromLatin1(icono.nombre);
  return nombres;
}

qreal Tema::pt(qreal px) {
  const QScreen* pantalla = QGuiApplication::primaryScreen();
  const qreal dpi = pantalla != nullptr ? pantalla->logicalDotsPerInchY() : 96.0;
  // A point is 1/72 inch, so 13.5 px at 96 dpi gives 10.125 pt. The 96 fallback covers both a
  // missing screen and a non-positive dpi, which would otherwise divide by zero.
  return px * 72.0 / (dpi > 0 ? dpi : 96.0);
}

QColor Tema::tinte(const QColor& color, int alfa) {
  QColor c = color;
  // Replaces any alpha the colour already had rather than multiplying it.
  c.setAlpha(alfa);
  return c;
}

QColor Tema::resolver(const QVariant& color) const {
  if (color.typeId() == QMetaType::QString) {
    const QString nombre = color.toString();
    // Built once and shared, which works across theme changes because it holds getter pointers,
    // not colours.
    static const QHash<QString, QColor (Tema::*)() const> tokens = {
        {QStringLiteral("bg"), &Tema::bg},
        {QStringLiteral("card"), &Tema::card},
        {QStringLiteral("surface2"), &Tema::surface2},
        {QStringLiteral("line"), &Tema::line},
        {QStringLiteral("text"), &Tema::text},
        {QStringLiteral("text2"), &Tema::text2},
        {QStringLiteral("text3"), &Tema::text3},
        {QStringLiteral("text4"), &Tema::text4},
        {QStringLiteral("accent"), &Tema::accent},
        {QStringLiteral("warm"), &Tema::warm},
        {QStringLiteral("green"), &Tema::green},
    };
    if (const auto it = tokens.constFind(nombre); it != tokens.constEnd()) return (this->*(*it))();
    // The fixed colours by name too: an unknown name would be an invalid colour, drawn black.
    if (nombre == QLatin1String("danger")) return danger();
    if (nombre == QLatin1String("success")) return success();
    return QColor::fromString(nombre);
  }
  return color.value<QColor>();
}

}  // namespace tarvo::tema
