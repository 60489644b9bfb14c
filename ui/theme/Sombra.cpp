/*
 * Draws a soft shadow as nine stretched pieces of one small blurred image. The setters mark the
 * texture as stale; the next scene-graph update then fetches an image for the rounded radius, blur
 * and colour, from a shared cache or freshly built, and uploads it. Resizing the item only moves
 * the pieces and reuses the texture.
 */
#include "ui/theme/Sombra.h"

#include <QCache>
#include <QMutex>
#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

#include <cmath>
#include <memory>
#include <vector>

namespace tarvo::tema {
namespace {

/** The scene-graph node of one shadow: owns the texture its nine patches share. */
class NodoSombra : public QSGNode {
 public:
  // The image nodes only borrow this texture, so it has to live as long as they draw with it.
  std::unique_ptr<QSGTexture> textura;
  // Corner size of the texture now held, in its pixels; it must change together with the texture,
  // as the source rectangles are cut by it.
  int esquina = 0;
};

int esquinaDe(int radius, int blur) {
  // Outer margin of blur, then the radius, then blur again inside the shape. Radius 12 and blur 20
  // give 52.
  return 2 * blur + radius;
}

// Separable Gaussian blur of an 8-bit coverage buffer, sigma = blur / 2 (CSS box-shadow).
std::vector<float> desenfocar(const std::vector<float>& entrada, int lado, int blur) {
  // Also keeps a zero sigma out of the division below.
  if (blur <= 0) return entrada;
  const double sigma = blur / 2.0;
  // The kernel reaches three sigmas to each side: blur 20 gives sigma 10, r 30 and 61 weights.
  const int r = static_cast<int>(std::ceil(sigma * 3));
  std::vector<float> nucleo(2 * r + 1);
  float suma = 0;
  for (int i = -r; i <= r; ++i) {
    nucleo[i + r] = static_cast<float>(std::exp(-(i * i) / (2 * sigma * sigma)));
    suma += nucleo[i + r];
  }
  // Weights that add up to 1 leave evenly covered areas at their value.
  for (float& v : nucleo) v /= suma;
  std::vector<float> temp(entrada.size()), salida(entrada.size());
  auto en = [&](const std::vector<float>& b, int x, int y) {
    return (x < 0 || y < 0 || x >= lado || y >= lado) ? 0.f : b[y * lado + x];
  };
  // Rows first into temp, then columns from temp: with r 30 that is 122 reads per pixel instead of
  // 61 × 61.
  for (int y = 0; y < lado; ++y)
    for (int x = 0; x < lado; ++x) {
      float acc = 0;
      for (int i = -r; i <= r; ++i) acc += nucleo[i + r] * en(entrada, x + i, y);
      temp[y * lado + x] = acc;
    }
  for (int y = 0; y < lado; ++y)
    for (int x = 0; x < lado; ++x) {
      float acc = 0;
      for (int i = -r; i <= r; ++i) acc += nucleo[i + r] * en(temp, x, y + i);
      salida[y * lado + x] = acc;
    }
  return salida;
}

}  // namespace

Sombra::Sombra(QQuickItem* parent) : QQuickItem(parent) {
  // Without this flag the scene graph does not call updatePaintNode.
  setFlag(ItemHasContents, true);
}

void Sombra::setRadius(qreal radius) {
  if (qFuzzyCompare(radius, m_radius)) return;
  m_radius = radius;
  m_texturaVieja = true;
  emit changed();
  update();
}

void Sombra::setBlur(qreal blur) {
  if (qFuzzyCompare(blur, m_blur)) return;
  m_blur = blur;
  m_texturaVieja = true;
  emit changed();
  update();
}

void Sombra::setColor(const QColor& color) {
  if (color == m_color) return;
  m_color = color;
  // The colour is baked into the image, so it needs a new texture just as radius and blur do.
  m_texturaVieja = true;
  emit changed();
  update();
}

QImage Sombra::parche(int radius, int blur, const QColor& color) {
  static QMutex mutex;
  static QCache<QString, QImage> cache(64);
  const QString clave = QStringLiteral("%1/%2/%3").arg(radius).arg(blur).arg(color.rgba());
  // The cache is shared by all shadows, and updates may run on render threads. The lock is held
  // while building too, so a second request for the same key waits and finds the image ready.
  QMutexLocker lock(&mutex);
  if (const QImage* hecha = cache.object(clave)) return *hecha;

  const int k = esquinaDe(radius, blur);
  // Two corners plus one middle pixel: corner 52 gives 105, with the shape drawn from 20 to 85
  // when blur is 20.
  const int lado = 2 * k + 1;
  QImage forma(lado, lado, QImage::Format_Alpha8);
  forma.fill(0);
  {
    // The inner scope ends the painter before the pixels are read.
    QPainter p(&forma);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawRoundedRect(QRectF(blur, blur, lado - 2 * blur, lado - 2 * blur), radius, radius);
  }
  std::vector<float> cobertura(static_cast<size_t>(lado) * lado);
  for (int y = 0; y < lado; ++y)
    for (int x = 0; x < lado; ++x) cobertura[y * lado + x] = forma.constScanLine(y)[x] / 255.f;
  cobertura = desenfocar(cobertura, lado, blur);

  QImage imagen(lado, lado, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < lado; ++y) {
    auto* fila = reinterpret_cast<QRgb*>(imagen.scanLine(y));
    for (int x = 0; x < lado; ++x) {
      const float a = cobertura[y * lado + x] * static_cast<float>(color.alphaF());
      // The format expects premultiplied colours. Coverage 0.5 with colour alpha 0.4 gives 0.2,
      // stored as alpha 51.
      fila[x] = qPremultiply(
          qRgba(color.red(), color.green(), color.blue(), static_cast<int>(std::lround(a * 255))));
    }
  }
  // The cache owns this copy, which shares its pixels with the returned image; each entry costs 1,
  // so 64 fit.
  cache.insert(clave, new QImage(imagen));
  return imagen;
}

QSGNode* Sombra::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
  auto* nodo = static_cast<NodoSombra*>(old);
  if (width() <= 0 || height() <= 0 || m_color.alpha() == 0) {
    // Deleting the node also frees its nine children and the texture; a later visible state starts
    // again from a null node.
    delete nodo;
    return nullptr;
  }
  const int radius = static_cast<int>(std::lround(m_radius));
  const int blur = static_cast<int>(std::lround(m_blur));
  if (nodo == nullptr) {
    nodo = new NodoSombra;
    for (int i = 0; i < 9; ++i) nodo->appendChildNode(window()->createImageNode());
    // A new node has no texture yet, even if the properties have not changed since the last
    // upload.
    m_texturaVieja = true;
  }
  if (m_texturaVieja) {
    nodo->textura.reset(window()->createTextureFromImage(parche(radius, blur, m_color)));
    nodo->esquina = esquinaDe(radius, blur);
    m_texturaVieja = false;
  }
  const qreal k = nodo->esquina;
  // When the item is smaller than two corners, the corners shrink to meet in the middle.
  const qreal kx = std::min(k, width() / 2), ky = std::min(k, height() / 2);
  // With corner 52 a width of 300 gives 0, 52, 248, 300; a width of 80 gives 0, 40, 40, 80 and an
  // empty middle.
  const qreal xs[4] = {0, kx, width() - kx, width()};
  const qreal ys[4] = {0, ky, height() - ky, height()};
  // Cuts in the texture, the same for both axes as it is square: 0, 52, 53, 105. They use the full
  // k even when the drawn corners shrink.
  const qreal us[4] = {0, k, k + 1, 2 * k + 1};
  int i = 0;
  for (QSGNode* hijo = nodo->firstChild(); hijo != nullptr; hijo = hijo->nextSibling(), ++i) {
    auto* parte = static_cast<QSGImageNode*>(hijo);
    // Children run row by row: i = 5 is column 2, row 1, the right edge.
    const int c = i % 3, f = i / 3;
    parte->setTexture(nodo->textura.get());
    parte->setFiltering(QSGTexture::Linear);
    parte->setRect(QRectF(xs[c], ys[f], xs[c + 1] - xs[c], ys[f + 1] - ys[f]));
    parte->setSourceRect(QRectF(us[c], us[f], us[c + 1] - us[c], us[f + 1] - us[f]));
  }
  return nodo;
}

}  // namespace tarvo::tema
