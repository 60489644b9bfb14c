#pragma once

#include <QtQml/qqmlregistration.h>
#include <QByteArray>
#include <QString>
#include <array>
#include <functional>

#include "domain/figures/Figuras.h"
#include "ui/reports/GraficoVista.h"
#include "ui/state/ModeloFilas.h"
#include "ui/state/ModeloPantalla.h"

namespace tarvo::reportes {

/** A figure tile: its label, value, sub-line and, when the change is known, its pill. */
struct FilaCifraReporte {
  QString etiqueta;
  QString valor;
  QString sub;
  QString pildora;      // "▲ +50%"; empty without a change
  QString pildoraTono;  // "green" or "#E5484D"

  bool operator==(const FilaCifraReporte&) const = default;
  static auto roles() {
    return std::array{estado::rol<&FilaCifraReporte::etiqueta>("etiqueta"),
                      estado::rol<&FilaCifraReporte::valor>("valor"),
                      estado::rol<&FilaCifraReporte::sub>("sub"),
                      estado::rol<&FilaCifraReporte::pildora>("pildora"),
                      estado::rol<&FilaCifraReporte::pildoraTono>("pildoraTono")};
  }
};

/** An expense category of the current month: its segment, its bar and its texts. */
struct FilaCategoriaReporte {
  QString etiqueta;
  QString icono;
  QString tono;
  double parte = 0;    // share of the month's spending, 0..1
  double relleno = 0;  // against the largest category, 0..1
  QString monto;       // "$120.00"
  QString pct;         // "35%"

  bool operator==(const FilaCategoriaReporte&) const = default;
  static auto roles() {
    return std::array{estado::rol<&FilaCategoriaReporte::etiqueta>("etiqueta"),
                      estado::rol<&FilaCategoriaReporte::icono>("icono"),
                      estado::rol<&FilaCategoriaReporte::tono>("tono"),
                      estado::rol<&FilaCategoriaReporte::parte>("parte"),
                      estado::rol<&FilaCategoriaReporte::relleno>("relleno"),
                      estado::rol<&FilaCategoriaReporte::monto>("monto"),
                      estado::rol<&FilaCategoriaReporte::pct>("pct")};
  }
};

/** A payment method of the current month. */
struct FilaMetodoReporte {
  QString nombre;
  QString tono;
  double relleno = 0;  // against the largest method, 0..1
  QString monto;
  QString pct;

  bool operator==(const FilaMetodoReporte&) const = default;
  static auto roles() {
    return std::array{estado::rol<&FilaMetodoReporte::nombre>("nombre"),
                      estado::rol<&FilaMetodoReporte::tono>("tono"),
                      estado::rol<&FilaMetodoReporte::relleno>("relleno"),
                      estado::rol<&FilaMetodoReporte::monto>("monto"),
                      estado::rol<&FilaMetodoReporte::pct>("pct")};
  }
};

/** A line of the health summary; `tono` is a theme token or "#RRGGBB". */
struct FilaSaludReporte {
  QString etiqueta;
  QString valor;
  QString tono;

  bool operator==(const FilaSaludReporte&) const = default;
  static auto roles() {
    return std::array{estado::rol<&FilaSaludReporte::etiqueta>("etiqueta"),
                      estado::rol<&FilaSaludReporte::valor>("valor"),
                      estado::rol<&FilaSaludReporte::tono>("tono")};
  }
};

// The figures (figuras::calcularFiguras) and the three charts' geometry are computed once per
// change of the receipts, expenses, fund movements or window, and kept; a new rate only
// rewrites the texts in bolívars. Reads never compute. The window starts at 6 months in every
// new model, so the screen opens on 6 months each time.
/** The reports screen `ReportesCondo`: tiles, charts, breakdowns, health and the CSV export. */
class ReportesModel : public estado::ModeloPantalla {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int range READ range WRITE setRange NOTIFY cambiado)
  Q_PROPERTY(tarvo::estado::ModeloFilasBase* tarjetas READ tarjetas CONSTANT)
  Q_PROPERTY(tarvo::reportes::GraficoVista* flujo READ flujo CONSTANT)
  Q_PROPERTY(tarvo::reportes::GraficoVista* resultado READ resultado CONSTANT)
  Q_PROPERTY(tarvo::reportes::GraficoVista* diario READ diario CONSTANT)
  Q_PROPERTY(QString subtituloGasto READ subtituloGasto NOTIFY cambiado)
  Q_PROPERTY(bool hayGasto READ hayGasto NOTIFY cambiado)
  Q_PROPERTY(QString gastoMes READ gastoMes NOTIFY cambiado)
  Q_PROPERTY(tarvo::estado::ModeloFilasBase* categorias READ categorias CONSTANT)
  Q_PROPERTY(tarvo::estado::ModeloFilasBase* metodos READ metodos CONSTANT)
  Q_PROPERTY(tarvo::estado::ModeloFilasBase* salud READ salud CONSTANT)
  Q_PROPERTY(QString mensajeCsv READ mensajeCsv NOTIFY mensajeCsvChanged)
  Q_PROPERTY(QString mensajeExcel READ mensajeExcel NOTIFY mensajeExcelChanged)
  Q_PROPERTY(QString desde READ desde WRITE setDesde NOTIFY periodoChanged)
  Q_PROPERTY(QString hasta READ hasta WRITE setHasta NOTIFY periodoChanged)
  Q_PROPERTY(QString mensajePeriodo READ mensajePeriodo NOTIFY periodoChanged)

 public:
  /** For QML: the program's state and its clock. */
  explicit ReportesModel(QObject* parent = nullptr);
  ReportesModel(estado::AppState& estado, store::Clock reloj, QObject* parent = nullptr);

  [[nodiscard]] int range() const { return m_figuras.range; }
  /** 6 or 12 months; any other value is ignored. */
  void setRange(int range);
  [[nodiscard]] estado::ModeloFilas<FilaCifraReporte>* tarjetas() { return &m_tarjetas; }
  [[nodiscard]] GraficoVista* flujo() { return &m_flujo; }
  [[nodiscard]] GraficoVista* resultado() { return &m_resultado; }
  [[nodiscard]] GraficoVista* diario() { return &m_diario; }
  /** "Dic · composición del gasto por categoría" */
  [[nodiscard]] QString subtituloGasto() const { return m_subtituloGasto; }
  /** The current month has spending above 0 (the stacked bar and its lines show). */
  [[nodiscard]] bool hayGasto() const { return m_figuras.gastoMes > 0; }
  /** "$1.234.50", the month's spending. */
  [[nodiscard]] QString gastoMes() const { return m_gastoMes; }
  [[nodiscard]] estado::ModeloFilas<FilaCategoriaReporte>* categorias() { return &m_categorias; }
  [[nodiscard]] estado::ModeloFilas<FilaMetodoReporte>* metodos() { return &m_metodos; }
  [[nodiscard]] estado::ModeloFilas<FilaSaludReporte>* salud() { return &m_salud; }
  /** The figures now shown. */
  [[nodiscard]] const figuras::Figuras& figuras() const { return m_figuras; }
  /** Why the last CSV could not be saved, in Spanish; empty once one is saved. */
  [[nodiscard]] QString mensajeCsv() const { return m_mensajeCsv; }
  /** Why the last workbook of the window could not be saved; empty once one is saved. */
  [[nodiscard]] QString mensajeExcel() const { return m_mensajeExcel; }
  /**
   * The payments' and expenses' range as typed, d/m/yyyy. It starts on the first day of the
   * window's first month (and follows the window until the board types another) and ends today.
   */
  [[nodiscard]] QString desde() const { return m_desde; }
  void setDesde(const QString& desde);
  [[nodiscard]] QString hasta() const { return m_hasta; }
  void setHasta(const QString& hasta);
  /**
   * What the last payments' or expenses' download said: a date that cannot be read, a range
   * with nothing in it, a failed write; empty once one is saved or the range is edited.
   */
  [[nodiscard]] QString mensajePeriodo() const { return m_mensajePeriodo; }
  /** How many times the figures were computed (once per change, never per read). */
  [[nodiscard]] int calculos() const { return m_calculos; }

  /**
   * "⬇ CSV": offers the window's figures as "TARVO-condominio-reportes-6meses.csv" in the
   * Downloads folder (carpetaSugerida) through the save dialog and writes the file whole. A
   * cancelled dialog writes nothing; a failed write leaves the earlier file as it was and says
   * so in mensajeCsv.
   */
  Q_INVOKABLE void exportarCsv();

  /**
   * "Descargar Excel": the window's figures (figuras::planillaReportes) as
   * "TARVO-condominio-reportes-6meses.xlsx", through the save dialog, written whole.
   */
  Q_INVOKABLE void descargarExcel();
  /**
   * "Descargar pagos": the payments of the range (figuras::planillaPagos) as
   * "TARVO-condominio-pagos-2025-03-01-a-2025-03-31.xlsx". Dates that cannot be read, or a
   * range without payments, are said in mensajePeriodo and no dialog opens.
   */
  Q_INVOKABLE void descargarPagos();
  /** "Descargar gastos": as descargarPagos, with the expenses of the range's months. */
  Q_INVOKABLE void descargarGastos();

 signals:
  void cambiado();
  void mensajeCsvChanged();
  void mensajeExcelChanged();
  void periodoChanged();

 private:
  void recalcular();
  void presentar();
  /** "1/10/2024": the first day of the window. */
  [[nodiscard]] QString inicioVentana() const;
  void descargarPeriodo(bool pagos);
  void decirPeriodo(const QString& mensaje);

  figuras::Figuras m_figuras;
  int m_calculos = 0;
  estado::ModeloFilas<FilaCifraReporte> m_tarjetas;
  GraficoVista m_flujo;
  GraficoVista m_resultado;
  GraficoVista m_diario;
  estado::ModeloFilas<FilaCategoriaReporte> m_categorias;
  estado::ModeloFilas<FilaMetodoReporte> m_metodos;
  estado::ModeloFilas<FilaSaludReporte> m_salud;
  QString m_subtituloGasto;
  QString m_gastoMes;
  QString m_mensajeCsv;
  QString m_mensajeExcel;
  QString m_desde;
  QString m_hasta;
  QString m_mensajePeriodo;
};

}  // namespace tarvo::reportes
