/*
 * Turns the figures of a bar chart or a daily chart into the rows and values a view shows. Both
 * overloads of reemplazar start with marco for the size, the name and the guide lines, then fill
 * what belongs to their own chart and leave the other chart's data as it was. cambiado is emitted
 * last, so its listeners find everything replaced.
 */
#include "ui/reports/GraficoVista.h"

#include <algorithm>

#include "ui/state/Formato.h"

namespace tarvo::reportes {

using estado::formato::q;

namespace {

QString ancla(figuras::Ancla a) {
  switch (a) {
    case figuras::Ancla::inicio:
      return QStringLiteral("inicio");
    case figuras::Ancla::fin:
      return QStringLiteral("fin");
    case figuras::Ancla::medio:
      break;
  }
  // Reached by medio and by a value outside the enum.
  return QStringLiteral("medio");
}

FilaRotuloGrafico rotulo(const figuras::Rotulo& r) {
  return {r.x, r.y, q(r.texto), ancla(r.ancla)};
}

}  // namespace

GraficoVista::GraficoVista(QObject* parent)
    : QObject(parent), m_guias(this), m_barras(this), m_meses(this), m_puntos(this) {}

void GraficoVista::marco(double ancho, double alto, const std::string& nombre,
                         const std::vector<figuras::LineaGuia>& guias) {
  m_ancho = ancho;
  m_alto = alto;
  m_nombre = q(nombre);
  std::vector<FilaGuiaGrafico> filas;
  filas.reserve(guias.size());
  for (const auto& g : guias)
    filas.push_back(
        {g.x1, g.x2, g.y, g.rotulo.x, g.rotulo.y, q(g.rotulo.texto), ancla(g.rotulo.ancla)});
  m_guias.reemplazar(std::move(filas));
}

void GraficoVista::reemplazar(const figuras::GraficoBarras& g) {
  marco(g.ancho, g.alto, g.nombre, g.guias);
  std::vector<FilaBarraGrafico> barras;
  barras.reserve(g.barras.size());
  for (const auto& b : g.barras)
    barras.push_back({b.x, b.y, b.w, b.h, b.radio, q(b.color), b.opacidad, q(b.tooltip)});
  m_barras.reemplazar(std::move(barras));
  std::vector<FilaRotuloGrafico> meses;
  meses.reserve(g.meses.size());
  for (const auto& m : g.meses) meses.push_back(rotulo(m));
  m_meses.reemplazar(std::move(meses));
  m_ceroY = g.ceroY;
  // Without a last value the label is emptied, so the previous chart's doesn't stay.
  m_valorUltimo = g.valorUltimo ? rotulo(*g.valorUltimo) : FilaRotuloGrafico{};
  emit cambiado();
}

void GraficoVista::reemplazar(const figuras::GraficoDiario& g) {
  marco(g.ancho, g.alto, g.nombre, g.guias);
  std::vector<FilaPuntoGrafico> puntos;
  puntos.reserve(g.puntos.size());
  // Finds the smallest y, the highest point on screen: a base of 200 with points at 150, 80 and
  // 120 gives 80. Without points it stays at the base.
  m_arriba = g.base;
  for (const auto& p : g.puntos) {
    puntos.push_back({p.x, p.y, q(p.tooltip)});
    m_arriba = std::min(m_arriba, p.y);
  }
  m_puntos.reemplazar(std::move(puntos));
  m_linea = q(g.linea);
  m_area = q(g.area);
  m_base = g.base;
  m_color = q(g.color);
  emit cambiado();
}

}  // namespace tarvo::reportes
