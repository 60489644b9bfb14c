/*
 * Paints the decorative items of the interface with QPainter. Icons and the logo are first written
 * as SVG text with the colour inside and then rendered by one shared helper, while the gradients,
 * the glow and the dashed outline are drawn directly. The property setters follow one pattern: an
 * unchanged value returns early, otherwise the value is stored, the change signal is emitted and a
 * repaint is requested. Painting happens later and reads the stored values afresh.
 */
#include "ui/theme/Pintados.h"

#include "ui/theme/IconPaths.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSvgRenderer>

#include <cmath>
#include <numbers>

namespace tarvo::tema {
namespace {

// A block of flats under a pitched roof, with a T cut out of its front (even-odd fill).
constexpr const char* kMarcaLogo =
    "M12 1.6 22.4 9.2V21a1.4 1.4 0 0 1-1.4 1.4H3A1.4 1.4 0 0 1 1.6 21V9.2z"
    "M6.6 10.6v3.2h3.7v6.6h3.4v-6.6h3.7v-3.2z";

// Parses the document on each call and draws nothing when it does not parse. Keeping the aspect
// ratio fits the square view box into the target: in a 40 × 24 item the drawing is 24 × 24.
void pintarSvg(QPainter* painter, const QByteArray& svg, const QRectF& destino) {
  QSvgRenderer renderer(svg);
  if (!renderer.isValid()) return;
  renderer.setAspectRatioMode(Qt::KeepAspectRatio);
  renderer.render(painter, destino);
}

}  // namespace

// ---- TrazoIcono ---------------------------------------------------------------------------

TrazoIcono::TrazoIcono(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
}

void TrazoIcono::setName(const QString& name) {
  // The early return keeps a binding that delivers the same value from causing a signal and a
  // repaint.
  if (name == m_name) return;
  m_name = name;
  emit nameChanged();
  update();
}

void TrazoIcono::setStrokeWidth(qreal width) {
  if (qFuzzyCompare(width, m_strokeWidth)) return;
  m_strokeWidth = width;
  emit strokeWidthChanged();
  update();
}

void TrazoIcono::setColor(const QColor& color) {
  if (color == m_color) return;
  m_color = color;
  emit colorChanged();
  update();
}

bool TrazoIcono::known() const {
  // Depends on the name alone, which is why nameChanged can serve as its change signal too.
  return buscarIcono(m_name.toStdString()) != nullptr;
}

void TrazoIcono::paint(QPainter* painter) {
  // The temporary string only has to last for the lookup, since the result points into the static
  // icon table.
  const Icono* icono = buscarIcono(m_name.toStdString());
  if (icono == nullptr || width() <= 0 || height() <= 0) return;
  painter->setRenderHint(QPainter::Antialiasing);
  pintarSvg(painter, svgIcono(*icono, m_color, m_strokeWidth), boundingRect());
}

// ---- MarcaLogo ----------------------------------------------------------------------------

MarcaLogo::MarcaLogo(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
}

void MarcaLogo::setColor(const QColor& color) {
  if (color == m_color) return;
  m_color = color;
  emit colorChanged();
  update();
}

void MarcaLogo::paint(QPainter* painter) {
  const QByteArray svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 24 24\" width=\"24\" "
      "height=\"24\"><path fill-rule=\"evenodd\" fill=\"" +
      m_color.name(QColor::HexRgb).toLatin1() + "\" fill-opacity=\"" +
      QByteArray::number(m_color.alphaF()) + "\" d=\"" + QByteArray(kMarcaLogo) + "\"/></svg>";
  painter->setRenderHint(QPainter::Antialiasing);
  pintarSvg(painter, svg, boundingRect());
}

// ---- FondoAcento --------------------------------------------------------------------------

FondoAcento::FondoAcento(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
}

void FondoAcento::setRadius(qreal radius) {
  if (qFuzzyCompare(radius, m_radius)) return;
  m_radius = radius;
  emit changed();
  update();
}

void FondoAcento::setAngle(qreal angle) {
  if (qFuzzyCompare(angle, m_angle)) return;
  m_angle = angle;
  emit changed();
  update();
}

void FondoAcento::setFrom(const QColor& color) {
  if (color == m_from) return;
  m_from = color;
  // One signal covers all four properties, so a change to one makes bindings on the others
  // evaluate again as well.
  emit changed();
  update();
}

void FondoAcento::setTo(const QColor& color) {
  if (color == m_to) return;
  m_to = color;
  emit changed();
  update();
}

void FondoAcento::paint(QPainter* painter) {
  const QRectF caja = boundingRect();
  // CSS gradient line: through the centre, pointing at `angle` (0° up, clockwise), long
  // enough that the corners on its perpendiculars get the end colours.
  const double a = m_angle * std::numbers::pi / 180.0;
  // Screen y grows downwards, hence the minus sign. For 135° on a 200 × 100 item the direction is
  // about (0.707, 0.707) and the length 212.1, so the line runs from (25, -25) to (175, 125).
  const QPointF dir(std::sin(a), -std::cos(a));
  const double largo = std::abs(caja.width() * dir.x()) + std::abs(caja.height() * dir.y());
  const QPointF centro = caja.center();
  QLinearGradient degradado(centro - dir * (largo / 2), centro + dir * (largo / 2));
  degradado.setColorAt(0, m_from);
  degradado.setColorAt(1, m_to);
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setPen(Qt::NoPen);
  painter->setBrush(degradado);
  // Caps the radius at half the shorter side: 50 on a 200 × 60 item becomes 30, a pill shape.
  const qreal r = std::min({m_radius, caja.width() / 2, caja.height() / 2});
  painter->drawRoundedRect(caja, r, r);
}

// ---- Resplandor ---------------------------------------------------------------------------

Resplandor::Resplandor(QQuickItem* parent) : QQuickPaintedItem(parent) {}

void Resplandor::setColor(const QColor& color) {
  if (color == m_color) return;
  m_color = color;
  emit colorChanged();
  update();
}

void Resplandor::paint(QPainter* painter) {
  QColor centro = m_color;
  centro.setAlphaF(0.13f);
  QColor borde = m_color;
  // The outer stop keeps the same red, green and blue, so the glow fades in strength without
  // shifting in hue.
  borde.setAlpha(0);
  // A unit circle at the origin; the brush transform below gives it its real place and size.
  QRadialGradient degradado(QPointF(0, 0), 1);
  degradado.setColorAt(0, centro);
  degradado.setColorAt(0.6, borde);
  degradado.setColorAt(1, borde);
  QBrush pincel(degradado);
  QTransform t;
  // Points are scaled first and then moved, so the offset stays in pixels. On a 1000 × 800 item
  // the centre is (820, -96), and the glow ends 312 px below it, at y 216.
  t.translate(width() * 0.82, -height() * 0.12);
  t.scale(1100, 520);
  pincel.setTransform(t);
  painter->fillRect(boundingRect(), pincel);
}

// ---- BordeDiscontinuo --------------------------------------------------------------------

BordeDiscontinuo::BordeDiscontinuo(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
}

void BordeDiscontinuo::setRadius(qreal radius) {
  if (qFuzzyCompare(radius, m_radius)) return;
  m_radius = radius;
  emit changed();
  update();
}

void BordeDiscontinuo::setColor(const QColor& color) {
  if (color == m_color) return;
  m_color = color;
  emit changed();
  update();
}

void BordeDiscontinuo::paint(QPainter* painter) {
  QPen pluma(m_color, 1);
  // Dash lengths count in pen widths, here 1.
  pluma.setDashPattern({3, 3});
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setPen(pluma);
  painter->setBrush(Qt::NoBrush);
  // Half a pixel inwards puts the 1 px line fully inside the item: at width 100 the path runs from
  // 0.5 to 99.5 and the stroke covers 0 to 1 and 99 to 100. The radius shrinks by the same half
  // pixel.
  const QRectF caja = boundingRect().adjusted(0.5, 0.5, -0.5, -0.5);
  const qreal r = std::min({m_radius - 0.5, caja.width() / 2, caja.height() / 2});
  painter->drawRoundedRect(caja, r, r);
}

}  // namespace tarvo::tema
