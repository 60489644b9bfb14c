/*
 * Finds a line icon by name in the static table and turns its primitives into the text of an SVG
 * document. The lookup result is what the SVG builder takes as input, once the caller has ruled
 * out a null pointer.
 */
#include "ui/theme/IconPaths.h"

#include <algorithm>

namespace tarvo::tema {

const Icono* buscarIcono(std::string_view nombre) {
  const auto it = std::find_if(ICON_PATHS.begin(), ICON_PATHS.end(),
                               [&](const Icono& icono) { return icono.nombre == nombre; });
  // The pointer leads into the constexpr table, so it stays valid for the whole run and must not
  // be deleted.
  return it == ICON_PATHS.end() ? nullptr : &*it;
}

QByteArray svgIcono(const Icono& icono, const QColor& color, double grosor) {
  // HexRgb leaves the alpha out, so opacity travels in its own attribute: opaque red gives #ff0000
  // with stroke-opacity 1.
  QByteArray svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 24 24\" width=\"24\" "
      "height=\"24\" fill=\"none\" stroke=\"" +
      color.name(QColor::HexRgb).toLatin1() + "\" stroke-opacity=\"" +
      QByteArray::number(color.alphaF()) + "\" stroke-width=\"" + QByteArray::number(grosor) +
      "\" stroke-linecap=\"round\" stroke-linejoin=\"round\">";
  for (const Primitiva& p : icono.primitivas) {
    switch (p.tipo) {
      case Primitiva::Tipo::Ruta:
        svg += "<path d=\"" + QByteArray(p.d) + "\"/>";
        break;
      case Primitiva::Tipo::Circulo:
        svg += "<circle cx=\"" + QByteArray::number(p.x) + "\" cy=\"" + QByteArray::number(p.y) +
               "\" r=\"" + QByteArray::number(p.r) + "\"/>";
        break;
      case Primitiva::Tipo::Rect:
        svg += "<rect x=\"" + QByteArray::number(p.x) + "\" y=\"" + QByteArray::number(p.y) +
               "\" width=\"" + QByteArray::number(p.w) + "\" height=\"" + QByteArray::number(p.h) +
               "\" rx=\"" + QByteArray::number(p.r) + "\"/>";
        break;
    }
  }
  svg += "</svg>";
  return svg;
}

}  // namespace tarvo::tema
