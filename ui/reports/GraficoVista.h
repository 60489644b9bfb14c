#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <array>

#include "domain/figures/Graficos.h"
#include "ui/state/ModeloFilas.h"

namespace tarvo::reportes {

/** A grid line of a chart and its value label (placed by baseline point and anchor). */
struct FilaGuiaGrafico {
  double x1 = 0;
  double x2 = 0;
  double y = 0;
  double rx = 0;
  double ry = 0;
  QString texto;
  QString ancla;  // "inicio", "medio" or "fin"

  bool operator==(const FilaGuiaGrafico&) const = default;
  static auto roles() {
    return std::array{
        estado::rol<&FilaGuiaGrafico::x1>("x1"),      estado::rol<&FilaGuiaGrafico::x2>("x2"),
        estado::rol<&FilaGuiaGrafico::y>("lineaY"),   estado::rol<&FilaGuiaGrafico::rx>("rx"),
        estado::rol<&FilaGuiaGrafico::ry>("ry"),      estado::rol<&FilaGuiaGrafico::texto>("texto"),
        estado::rol<&FilaGuiaGrafico::ancla>("ancla")};
  }
};

/** A bar of a chart: its rectangle, corners, colour (token or "#RRGGBB") and tooltip. */
struct FilaBarraGrafico {
  double x = 0;
  double y = 0;
  double w = 0;
  double h = 0;
  double radio = 0;
  QString color;
  double opacidad = 1;
  QString tooltip;

  bool operator==(const FilaBarraGrafico&) const = default;
  static auto roles() {
    return std::array{estado::rol<&FilaBarraGrafico::x>("bx"),
                      estado::rol<&FilaBarraGrafico::y>("by"),
                      estado::rol<&FilaBarraGrafico::w>("bw"),
                      estado::rol<&FilaBarraGrafico::h>("bh"),
                      estado::rol<&FilaBarraGrafico::radio>("radio"),
                      estado::rol<&FilaBarraGrafico::color>("tono"),
                      estado::rol<&FilaBarraGrafico::opacidad>("opacidad"),
                      estado::rol<&FilaBarraGrafico::tooltip>("tooltip")};
  }
};

/** A text of a chart at its baseline point. */
struct FilaRotuloGrafico {
  double x = 0;
  double y = 0;
  QString texto;
  QString ancla;

  bool operator==(const FilaRotuloGrafico&) const = default;
  static auto roles() {
    return std::array{estado::rol<&FilaRotuloGrafico::x>("rx"),
                      estado::rol<&FilaRotuloGrafico::y>("ry"),
                      estado::rol<&FilaRotuloGrafico::texto>("texto"),
                      estado::rol<&FilaRotuloGrafico::ancla>("ancla")};
  }
};

/** A point of the daily line and its tooltip. */
struct FilaPuntoGrafico {
  double x = 0;
  double y = 0;
  QString tooltip;

  bool operator==(const FilaPuntoGrafico&) const = default;
  static auto roles() {
    return std::array{estado::rol<&FilaPuntoGrafico::x>("px"),
                      estado::rol<&FilaPuntoGrafico::y>("py"),
                      estado::rol<&FilaPuntoGrafico::tooltip>("tooltip")};
  }
};

// The geometry comes whole from figuras::grafico…; this object only converts it for QML,
// once per change of the figures. The view scales the fixed space to its width.
/** One chart of the reports screen in its fixed coordinate space, for the view to place. */
class GraficoVista : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Cada gráfico es de ReportesModel")
  Q_PROPERTY(double ancho READ ancho NOTIFY cambiado)
  Q_PROPERTY(double alto READ alto NOTIFY cambiado)
  Q_PROPERTY(QString nombre READ nombre NOTIFY cambiado)
  Q_PROPERTY(tarvo::estado::ModeloFilasBase* guias READ guias CONSTANT)
  Q_PROPERTY(tarvo::estado::ModeloFilasBase* barras READ barras CONSTANT)
  Q_PROPERTY(tarvo::estado::ModeloFilasBase* meses READ meses CONSTANT)
  Q_PROPERTY(tarvo::estado::ModeloFilasBase* puntos READ puntos CONSTANT)
  Q_PROPERTY(double ceroY READ ceroY NOTIFY cambiado)
  Q_PROPERTY(bool hayValorUltimo READ hayValorUltimo NOTIFY cambiado)
  Q_PROPERTY(double valorUltimoX READ valorUltimoX NOTIFY cambiado)
  Q_PROPERTY(double valorUltimoY READ valorUltimoY NOTIFY cambiado)
  Q_PROPERTY(QString valorUltimo READ valorUltimo NOTIFY cambiado)
  Q_PROPERTY(QString linea READ linea NOTIFY cambiado)
  Q_PROPERTY(QString area READ area NOTIFY cambiado)
  Q_PROPERTY(double base READ base NOTIFY cambiado)
  Q_PROPERTY(double arriba READ arriba NOTIFY cambiado)
  Q_PROPERTY(QString color READ color NOTIFY cambiado)

 public:
  explicit GraficoVista(QObject* parent = nullptr);

  [[nodiscard]] double ancho() const { return m_ancho; }
  [[nodiscard]] double alto() const { return m_alto; }
  [[nodiscard]] QString nombre() const { return m_nombre; }
  [[nodiscard]] estado::ModeloFilas<FilaGuiaGrafico>* guias() { return &m_guias; }
  [[nodiscard]] estado::ModeloFilas<FilaBarraGrafico>* barras() { return &m_barras; }
  [[nodiscard]] estado::ModeloFilas<FilaRotuloGrafico>* meses() { return &m_meses; }
  [[nodiscard]] estado::ModeloFilas<FilaPuntoGrafico>* puntos() { return &m_puntos; }
  [[nodiscard]] double ceroY() const { return m_ceroY; }
  [[nodiscard]] bool hayValorUltimo() const { return !m_valorUltimo.texto.isEmpty(); }
  [[nodiscard]] double valorUltimoX() const { return m_valorUltimo.x; }
  [[nodiscard]] double valorUltimoY() const { return m_valorUltimo.y; }
  [[nodiscard]] QString valorUltimo() const { return m_valorUltimo.texto; }
  /** The daily chart's line and area as SVG paths. */
  [[nodiscard]] QString linea() const { return m_linea; }
  [[nodiscard]] QString area() const { return m_area; }
  /** The plot's bottom, where the area's gradient ends. */
  [[nodiscard]] double base() const { return m_base; }
  /** The area's top (its highest point), where the gradient starts. */
  [[nodiscard]] double arriba() const { return m_arriba; }
  [[nodiscard]] QString color() const { return m_color; }

  void reemplazar(const figuras::GraficoBarras& g);
  void reemplazar(const figuras::GraficoDiario& g);

 signals:
  void cambiado();

 private:
  void marco(double ancho, double alto, const std::string& nombre,
             const std::vector<figuras::LineaGuia>& guias);

  double m_ancho = 0;
  double m_alto = 0;
  QString m_nombre;
  estado::ModeloFilas<FilaGuiaGrafico> m_guias;
  estado::ModeloFilas<FilaBarraGrafico> m_barras;
  estado::ModeloFilas<FilaRotuloGrafico> m_meses;
  estado::ModeloFilas<FilaPuntoGrafico> m_puntos;
  double m_ceroY = 0;
  FilaRotuloGrafico m_valorUltimo;
  QString m_linea;
  QString m_area;
  double m_base = 0;
  double m_arriba = 0;
  QString m_color;
};

}  // namespace tarvo::reportes
