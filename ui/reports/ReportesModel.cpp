/*
 * Keeps one computed set of figures and turns it into the texts, rows and charts of the reports
 * screen. A change in the receipts, credits, expenses or fund movements runs recalcular, which
 * ends in presentar; a new exchange rate runs presentar alone, over the figures already kept. The
 * CSV and the window's workbook are built from those same figures, while the payments and expenses
 * sheets read the ledger again for the typed dates.
 */
#include "ui/reports/ReportesModel.h"

#include <QDir>

#include "domain/figures/Csv.h"
#include "domain/figures/Graficos.h"
#include "domain/figures/Planillas.h"
#include "ledger/Fechas.h"
#include "store/EscrituraSegura.h"
#include "ui/state/CarpetaSugerida.h"
#include "ui/state/DescargaPlanilla.h"
#include "ui/state/Formato.h"

namespace tarvo::reportes {

using estado::formato::q;
using estado::formato::usd;

namespace {

QString porciento(double pct) {
  return q(figuras::numeroPlano(pct)) + QStringLiteral("%");
}

}  // namespace

// Dereferences the current AppState, so that must exist before QML creates the model.
ReportesModel::ReportesModel(QObject* parent)
    : ReportesModel(*estado::AppState::actual(), {}, parent) {}

ReportesModel::ReportesModel(estado::AppState& estado, store::Clock reloj, QObject* parent)
    : estado::ModeloPantalla(estado, std::move(reloj), parent),
      m_tarjetas(this),
      m_flujo(this),
      m_resultado(this),
      m_diario(this),
      m_categorias(this),
      m_metodos(this),
      m_salud(this) {
  // Set before the first recalcular, which takes the window's length from here.
  m_figuras.range = figuras::RANGO_CORTO;
  for (auto senal : {&estado::Datos::recibosChanged, &estado::Datos::favorChanged,
                     &estado::Datos::gastosChanged, &estado::Datos::fondoMovsChanged})
    connect(&datos(), senal, this, &ReportesModel::recalcular);
  connect(&datos(), &estado::Datos::bcvChanged, this, &ReportesModel::presentar);
  // Must run before inicioVentana, which reads the first month of the computed figures.
  recalcular();
  m_desde = inicioVentana();
  m_hasta = q(ledger::fechaCorta(ahora()));
}

QString ReportesModel::inicioVentana() const {
  return q(ledger::fechaCorta(m_figuras.meses.front().t0));
}

// The old start is taken before the figures change, to tell whether the board typed its own date.
// If the window began on 1/7/2024 and m_desde still says so, it moves to the new start; a typed
// 15/3/2024 stays.
void ReportesModel::setRange(int range) {
  if (range == m_figuras.range || (range != figuras::RANGO_CORTO && range != figuras::RANGO_LARGO))
    return;
  const QString antes = inicioVentana();
  m_figuras.range = range;
  recalcular();
  if (m_desde == antes) {
    m_desde = inicioVentana();
    emit periodoChanged();
  }
}

void ReportesModel::recalcular() {
  ++m_calculos;
  const estado::Datos& d = datos();
  // The range argument is read from the old figures before the result replaces them.
  m_figuras = figuras::calcularFiguras(d.recibos(), d.gastos(), d.fondoMovs(), m_figuras.range,
                                       ahora(), d.favor());
  m_flujo.reemplazar(figuras::graficoFlujo(m_figuras));
  m_resultado.reemplazar(figuras::graficoResultado(m_figuras));
  m_diario.reemplazar(figuras::graficoDiario(m_figuras));

  std::vector<FilaCategoriaReporte> cats;
  cats.reserve(m_figuras.cats.size());
  for (const auto& c : m_figuras.cats)
    cats.push_back(
        {q(c.label), q(c.icon), q(c.color), c.parte, c.relleno, usd(c.suma), porciento(c.pct)});
  m_categorias.reemplazar(std::move(cats));
  m_gastoMes = usd(m_figuras.gastoMes);

  std::vector<FilaMetodoReporte> metodos;
  metodos.reserve(m_figuras.metodos.size());
  for (const auto& m : m_figuras.metodos)
    metodos.push_back({q(m.name), q(m.color), m.relleno, usd(m.suma), porciento(m.pct)});
  m_metodos.reemplazar(std::move(metodos));
  // Last, because its signal makes the view read gastoMes and hayGasto, which must be new by then.
  presentar();
}

void ReportesModel::presentar() {
  const figuras::Presentacion p = figuras::presentar(m_figuras, datos().bcv());
  std::vector<FilaCifraReporte> tarjetas;
  for (const auto& t : p.tarjetas)
    tarjetas.push_back({q(t.label), q(t.valor), q(t.sub), q(t.pildora), q(t.pildoraColor)});
  m_tarjetas.reemplazar(std::move(tarjetas));
  std::vector<FilaSaludReporte> salud;
  for (const auto& l : p.salud) salud.push_back({q(l.label), q(l.valor), q(l.color)});
  m_salud.reemplazar(std::move(salud));
  m_subtituloGasto = q(p.subtituloGasto);
  // One signal covers range, the spending texts and hayGasto; the row models are replaced before
  // it goes out.
  emit cambiado();
}

void ReportesModel::exportarCsv() {
  // The text is taken before the dialog: it is what the screen showed when the button was
  // pressed.
  const std::string texto = figuras::exportarCsv(m_figuras);
  const QString sugerido = QDir(estado::carpetaSugerida(QStandardPaths::DownloadLocation))
                               .filePath(q(figuras::nombreCsv(m_figuras.range)));
  const QString ruta = interaccion().guardarArchivo(
      QStringLiteral("Descargar los datos en CSV"), sugerido,
      QStringLiteral("CSV (*.csv);;Todos los archivos (*)"), QString());
  // A cancelled dialog leaves an earlier failure message in place.
  if (ruta.isEmpty()) return;
  // The file is replaced only when the new one reads back whole.
  const bool escrito = !store::escribirVerificado(ruta, QByteArray::fromStdString(texto));
  // Success gives an empty text, which clears the message of an earlier failure.
  const QString mensaje =
      escrito ? QString()
              : QStringLiteral(
                    "No se pudo guardar el CSV: revisa que haya espacio en el disco y "
                    "que la carpeta admita archivos.");
  if (mensaje == m_mensajeCsv) return;
  m_mensajeCsv = mensaje;
  emit mensajeCsvChanged();
}

void ReportesModel::descargarExcel() {
  const auto error = estado::descargarPlanilla(interaccion(), figuras::planillaReportes(m_figuras),
                                               figuras::nombreXlsx(m_figuras.range));
  if (!error || *error == m_mensajeExcel) return;  // cancelled, or nothing new to say
  // A saved workbook arrives here as an empty text and clears the earlier failure.
  m_mensajeExcel = *error;
  emit mensajeExcelChanged();
}

// The text is kept as typed and read only when a download is asked for. The old message goes with
// it, under the same signal.
void ReportesModel::setDesde(const QString& desde) {
  if (desde == m_desde) return;
  m_desde = desde;
  m_mensajePeriodo.clear();
  emit periodoChanged();
}

void ReportesModel::setHasta(const QString& hasta) {
  if (hasta == m_hasta) return;
  m_hasta = hasta;
  m_mensajePeriodo.clear();
  emit periodoChanged();
}

void ReportesModel::descargarPagos() {
  descargarPeriodo(true);
}

void ReportesModel::descargarGastos() {
  descargarPeriodo(false);
}

// The checks run from cheap to visible: unreadable dates stop it first, then an empty sheet, and
// only then does the save dialog open.
void ReportesModel::descargarPeriodo(bool pagos) {
  const figuras::LecturaPeriodo l =
      figuras::leerPeriodo(m_desde.toStdString(), m_hasta.toStdString());
  if (!l.periodo) {
    decirPeriodo(q(l.error));
    return;
  }
  const estado::Datos& d = datos();
  const figuras::Planilla planilla =
      pagos ? figuras::planillaPagos(d.aptos(), d.recibos(), d.favor(), *l.periodo)
            : figuras::planillaGastos(d.gastos(), *l.periodo);
  // An empty sheet is not offered: the board learns at once that the range holds nothing.
  if (planilla.filas.empty()) {
    decirPeriodo(pagos ? QStringLiteral("No hay pagos en ese período.")
                       : QStringLiteral("No hay gastos en ese período."));
    return;
  }
  const auto error = estado::descargarPlanilla(
      interaccion(), planilla, figuras::nombrePeriodo(pagos ? "pagos" : "gastos", *l.periodo));
  // No value means there is nothing to say, so the previous message stays.
  if (error) decirPeriodo(*error);
}

void ReportesModel::decirPeriodo(const QString& mensaje) {
  if (mensaje == m_mensajePeriodo) return;
  m_mensajePeriodo = mensaje;
  emit periodoChanged();
}

}  // namespace tarvo::reportes
