/*
 * Drives one month's emission from preview to receipts, annulment and PDF files. `recalcular` is
 * the hub: it runs on construction, on a change of month and on five signals of the records, and
 * fills the rows and totals the getters return. `emitir` and `anular` don't call it; they change
 * the receipts and rely on `recibosChanged` to bring the view up to date. Saving to PDF follows
 * its own path: `guardarPdf` composes a batch, the shared writer reports progress, and
 * `alTerminarPdf` closes it. That path speaks through `pdfCambiado` and `pdfTerminado`, apart from
 * `cambiado`.
 */
#include "ui/screens/EmitirModel.h"

#include <unordered_set>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>

#include "domain/documents/NombreArchivo.h"
#include "ledger/Aptos.h"
#include "ledger/Dinero.h"
#include "ledger/Emision.h"
#include "ledger/Fechas.h"
#include "ledger/Saldos.h"
#include "ui/state/CarpetaSugerida.h"
#include "ui/state/Formato.h"

namespace tarvo::pantallas {

using estado::formato::q;
using estado::formato::usd;

namespace {

/** The month's monthly receipts: what an annulment removes. */
bool delMes(const ledger::Recibo& r, const std::string& mes) {
  // Both the type and the month must match, so a receipt of another type in the same month is
  // neither counted, nor removed, nor able to block the annulment.
  return r.tipo.value() == "mensual" && r.mes.value() == mes;
}

/** Some monthly receipt of `mes` belongs to an apartment still in the list. */
bool hayRecibosDelMes(const estado::Datos& d, const std::string& mes) {
  // The ids go into a set first, so each receipt costs one lookup instead of a walk through the
  // apartments. Receipts left behind by a removed apartment don't count, which is how an emitted
  // month can still have nothing to save.
  std::unordered_set<double> ids;
  for (const auto& a : d.aptos()) ids.insert(a.id.value());
  return std::any_of(d.recibos().begin(), d.recibos().end(), [&](const ledger::Recibo& r) {
    return delMes(r, mes) && ids.count(r.aptoId.value()) > 0;
  });
}

}  // namespace

EmitirModel::~EmitirModel() {
  // Nobody is left to show how the saving ends: the state tells the board.
  if (escritor().ocupado()) escritor().setSinTestigo(true);
}

// The state and the outputs must exist before QML creates this object, since both pointers are
// dereferenced here.
EmitirModel::EmitirModel(QObject* parent)
    : EmitirModel(*estado::AppState::actual(), *impresion::Salidas::actual(), {}, parent) {}

EmitirModel::EmitirModel(estado::AppState& estado, impresion::Salidas& salidas, store::Clock reloj,
                         QObject* parent)
    : estado::ModeloPantalla(estado, std::move(reloj), parent),
      m_meses(this),
      m_conceptos(this),
      m_cuotas(this),
      m_salidas(salidas) {
  // Set before the `recalcular` at the end of the constructor, which starts from this month.
  m_mes = q(ledger::mesKey(ahora()));
  // A saving started before the screen was left goes on; this screen shows its end again.
  escritor().setSinTestigo(false);
  // Without this, a screen opened in the middle of a saving would show no progress until the
  // writer's next signal.
  if (escritor().ocupado())
    m_lineaPdf = QStringLiteral("Guardando recibos… ") + QString::number(escritor().hechos()) +
                 QStringLiteral(" de ") + QString::number(escritor().total());
  // The writer outlives the screen. With `this` as the context, Qt drops the connection when the
  // screen is destroyed, so a later signal can't reach a dead object.
  connect(&escritor(), &impresion::EscritorLote::progreso, this, [this](int hechos, int total) {
    m_lineaPdf = QStringLiteral("Guardando recibos… ") + QString::number(hechos) +
                 QStringLiteral(" de ") + QString::number(total);
    emit pdfCambiado();
  });
  connect(&escritor(), &impresion::EscritorLote::terminado, this, &EmitirModel::alTerminarPdf);
  m_etiqueta.setSingleShot(true);
  m_etiqueta.setInterval(ETIQUETA_MS);
  connect(&m_etiqueta, &QTimer::timeout, this, &EmitirModel::cambiado);
  // These are the inputs of the preview. A new input of `recalcular` needs its signal here too, or
  // the screen would keep showing old figures.
  for (auto senal :
       {&estado::Datos::gastosChanged, &estado::Datos::aptosChanged, &estado::Datos::recibosChanged,
        &estado::Datos::cfgChanged, &estado::Datos::bcvChanged})
    connect(&datos(), senal, this, &EmitirModel::recalcular);
  recalcular();
}

std::string EmitirModel::modo() const {
  return datos().cfg().repartoValor();
}

// The key is looked up in the rows on offer, so an unknown month changes nothing and emits
// nothing.
void EmitirModel::setMes(const QString& mes) {
  if (mes == m_mes) return;
  const auto& filas = m_meses.filas();
  if (std::none_of(filas.begin(), filas.end(), [&](const FilaMes& f) { return f.key == mes; }))
    return;
  m_mes = mes;
  // The "emitted" label speaks of the month just left; still running, it would seem to say that
  // the new one was emitted.
  m_etiqueta.stop();
  // While the writer is busy the progress line stays, whatever month is shown, because that saving
  // is still going on.
  if (!escritor().ocupado() && !m_lineaPdf.isEmpty()) {
    m_lineaPdf.clear();  // the last saving's result belongs to the month it saved
    emit pdfCambiado();
  }
  recalcular();
}

void EmitirModel::recalcular() {
  const estado::Datos& d = datos();
  const double now = ahora();
  std::string mes = m_mes.toStdString();
  m_meses.reemplazar(
      filasDeMeses(ledger::mesesLista(d.gastos(), now), mes, ledger::mesKey(now), m_mesIndice));
  // Taken back from `mes` after the list is built, so the getters and the rest of this method
  // speak of the same month.
  m_mes = q(mes);

  m_emitido = ledger::mesEmitido(d.recibos(), mes);
  m_sinRecibos.clear();  // said of the records and month as they were
  // An emitted month shows what its receipts billed, so the summary and the relation never
  // disagree with them when an expense of the month was added or removed afterwards.
  auto facturada = m_emitido ? ledger::emisionFacturada(d.recibos(), d.aptos(), mes)
                             : std::optional<ledger::Emision>();
  // A month not emitted, or one for which `emisionFacturada` gives nothing, is calculated from the
  // present expenses, apartments, fund percentage and mode.
  const ledger::Emision e = facturada ? std::move(*facturada)
                                      : ledger::calcularEmision(d.gastos(), d.aptos(), mes,
                                                                d.cfg().fondoPctValor(), modo());
  // The mode comes from the emission shown, not from the configuration. If a month was billed by
  // aliquot and the board later changes to "iguales", its rows still appear by aliquot.
  const std::string& modoReparto = e.modo;
  m_totalGastos = e.totalGastos;
  // Not the same test as `puedeEmitir`: expenses that add up to 0 leave this false, yet the month
  // can't be emitted because its total isn't above 0.
  m_sinGastos = e.items.empty();
  m_numAptos = static_cast<int>(d.aptos().size());
  m_relacion = documentos::relacionDe(e, mes, d.cfg().fondoPctValor());
  // The relation's own label comes first, so screen and print agree; the configured percentage
  // only fills in when the relation has none.
  m_fondoEtiqueta =
      q(m_relacion.fondoEtiqueta.empty() ? ledger::etiquetaFondo(d.cfg().fondoPctValor())
                                         : m_relacion.fondoEtiqueta);
  m_fondoValor = usd(e.fondoMonto);
  m_totalRepartir = usd(e.totalRepartir);

  std::vector<FilaConcepto> conceptos;
  for (const auto& g : e.items) conceptos.push_back({q(g.desc.value()), usd(g.monto)});
  m_conceptos.reemplazar(std::move(conceptos));

  // Any mode other than "iguales" is treated as by aliquot, the same test `subtitulo` and
  // `porQueSinRecibos` make.
  const bool porAlicuota = modoReparto != "iguales";
  std::vector<FilaCuota> cuotas;
  cuotas.reserve(e.porApto.size());
  for (const auto& c : e.porApto)
    cuotas.push_back(filaCuota(c.apto, c.monto, porAlicuota, d.bcv()));
  m_cuotas.reemplazar(std::move(cuotas));
  // Emitted last, once every field and list is in place, because this one signal makes QML read
  // all of them again.
  emit cambiado();
}

// Follows the configured mode, so for an emitted month it can differ from the mode its shares were
// billed with.
QString EmitirModel::subtitulo() const {
  return modo() == "iguales"
             ? QStringLiteral(
                   "La calculadora del condominio: gastos + fondo de reserva, divididos "
                   "en partes iguales entre todos.")
             : QStringLiteral(
                   "La calculadora del condominio: gastos + fondo de reserva, "
                   "repartidos por alícuota. Como manda la ley.");
}

QString EmitirModel::tituloResumen() const {
  return QStringLiteral("Resumen de ") + q(ledger::mesLabel(m_mes.toStdString()));
}

QString EmitirModel::textoEmitir() const {
  if (m_etiqueta.isActive()) return QStringLiteral("✓ ¡Recibos emitidos!");
  return QStringLiteral("Emitir ") + QString::number(m_numAptos) + QStringLiteral(" recibos de ") +
         q(ledger::mesLabel(m_mes.toStdString()));
}

QString EmitirModel::avisoEmitido() const {
  return QStringLiteral("✓ ") + q(ledger::mesLabel(m_mes.toStdString())) +
         QStringLiteral(" ya fue emitido — los recibos están en Cobranza");
}

// Prints the relation kept by the last `recalcular`, so the paper carries the figures on screen;
// only the profile, the rate and the time are read at this moment.
void EmitirModel::imprimirRelacion() {
  if (m_sinGastos) return;
  const estado::Datos& d = datos();
  m_salidas.cola().imprimir(documentos::relacionGastos(m_relacion, d.perfil(), d.bcv(), ahora()));
}

bool EmitirModel::emitir() {
  if (m_emitido || m_totalGastos <= 0) return false;
  estado::Datos& d = datos();
  // One instant serves both the new receipts and the credit balances applied to them.
  const double T = ahora();
  auto nuevos = ledger::emitirMes(d.recibos(), d.gastos(), d.aptos(), m_mes.toStdString(),
                                  d.cfg().fondoPctValor(), modo(), T);
  // `emitirMes` returns the whole list with the new receipts added, so an unchanged size means
  // that none was made.
  if (nuevos.size() == d.recibos().size()) {
    // Nothing was made: the board reads why, never that the month went through.
    m_sinRecibos = porQueSinRecibos();
    emit cambiado();
    return false;
  }
  // Started before the receipts change, so any refresh that change sets off already finds the
  // timer active and shows the confirmation text.
  m_etiqueta.start();
  d.setRecibos(std::move(nuevos));
  // Has to follow `setRecibos`: before it, the new receipts aren't yet among the records the
  // balances are applied to.
  d.aplicarSaldosAFavor(T);
  // Written now, not after the event: no frame may say the month was emitted before its
  // receipts are on disk. A refused write stays unsaved and is warned about as after it.
  static_cast<void>(d.escribirAhora());
  emit cambiado();
  return true;
}

// Causes are tried from the plainest to the vaguest, and the first that holds is told. Aliquots
// matter only when the mode isn't "iguales": 50, 40 and 47 would be reported as adding up to 137%,
// while in equal parts they are passed over.
QString EmitirModel::porQueSinRecibos() const {
  const estado::Datos& d = datos();
  const QString nada = QStringLiteral("No se emitió ningún recibo: ");
  if (d.aptos().empty())
    return nada + QStringLiteral("no hay apartamentos. Agréguelos en Administración.");
  if (modo() != "iguales") {
    const double suma = ledger::sumaAlicuotas(d.aptos());
    if (!ledger::alicuotasCuadran(suma))
      return nada + QStringLiteral("las alícuotas suman ") + estado::formato::monto(suma) +
             QStringLiteral("% y deben sumar 100%. Corríjalas en Administración.");
  }
  return nada + QStringLiteral(
                    "alguna cuota no sería un monto válido. Revise las alícuotas y el "
                    "porcentaje del fondo en Administración.");
}

// One receipt with anything paid on it blocks the whole month. An empty text means that nothing
// stands in the way, and `anular` relies on that.
QString EmitirModel::bloqueoAnular() const {
  const std::string mes = m_mes.toStdString();
  for (const auto& r : datos().recibos())
    if (delMes(r, mes) && ledger::abonadoR(r) > 0)
      return QStringLiteral(
          "No se puede anular: ya hay pagos registrados sobre recibos de este "
          "mes.");
  return {};
}

QString EmitirModel::preguntaAnular() const {
  const std::string mes = m_mes.toStdString();
  const auto& rs = datos().recibos();
  // Counts with the same test `anular` removes by, so the number asked about includes receipts
  // whose apartment is no longer in the list.
  const auto n = std::count_if(rs.begin(), rs.end(), [&](const auto& r) { return delMes(r, mes); });
  return QStringLiteral("¿Anular la emisión de ") + q(ledger::mesLabel(mes)) +
         QStringLiteral("? Los ") + QString::number(n) + QStringLiteral(" recibos se eliminarán.");
}

// Checks the block again by itself, since a payment may have been registered after the view asked.
bool EmitirModel::anular() {
  if (!bloqueoAnular().isEmpty()) return false;
  const std::string mes = m_mes.toStdString();
  // A copy: the records stay untouched until `setRecibos`, and a month without receipts returns
  // false with nothing written.
  auto lista = datos().recibos();
  const auto antes = lista.size();
  ledger::erase_if(lista, [&](const ledger::Recibo& r) { return delMes(r, mes); });
  if (lista.size() == antes) return false;
  datos().setRecibos(std::move(lista));
  static_cast<void>(datos().escribirAhora());
  return true;
}

void EmitirModel::guardarPdf() {
  if (!m_emitido || escritor().ocupado()) return;
  const std::string mes = m_mes.toStdString();
  const std::string etiqueta = ledger::mesLabel(mes);
  if (!hayRecibosDelMes(datos(), mes)) {
    m_lineaPdf = QStringLiteral("No hay recibos de ") + q(etiqueta) +
                 QStringLiteral(" que guardar: sus apartamentos ya no están en la lista.");
    emit pdfCambiado();
    emit pdfTerminado(m_lineaPdf, false);
    return;
  }
  // Planned without receipt numbers, just to name the folder in the chooser's title; the full plan
  // is made further down from the receipts.
  std::string carpetaMes =
      documentos::planRecibos(datos().perfil().nombreNeg(), etiqueta, {}).carpeta;
  const QString elegida = interaccion().elegirCarpeta(
      QStringLiteral("Elige dónde guardar la carpeta «") + q(carpetaMes) + QStringLiteral("»"),
      estado::carpetaSugerida(QStandardPaths::DocumentsLocation));
  // The chooser waits for the user: the month may have changed meanwhile.
  if (elegida.isEmpty() || !m_emitido || escritor().ocupado() || m_mes.toStdString() != mes) return;

  // The documents are composed here, from the records as they are now; only the painting
  // and the writing go to the worker.
  const estado::Datos& d = datos();
  auto recibos = documentos::recibosDelMes(d.aptos(), d.recibos(), mes, d.perfil(), &d.cfg(),
                                           d.bcv(), ahora());
  std::vector<std::string> nums;
  nums.reserve(recibos.size());
  // Numbers are gathered in the order of the receipts, so the names planned from them line up with
  // the documents, file by file.
  for (const auto& r : recibos) nums.push_back(r.num);
  const auto plan = documentos::planRecibos(d.perfil().nombreNeg(), etiqueta, nums);

  impresion::Lote lote;
  // A folder already named so (a second saving) is not nested in itself.
  lote.carpeta = QFileInfo(elegida).fileName() == q(plan.carpeta)
                     ? QDir::cleanPath(elegida)
                     : QDir(elegida).filePath(q(plan.carpeta));
  lote.documentos.reserve(recibos.size());
  for (auto& r : recibos) lote.documentos.push_back(std::move(r.doc));
  for (const auto& n : plan.recibos) lote.nombres << q(n);
  lote.nombreTodos = q(plan.todos);
  // Counted before the batch is moved into the writer, after which it can't be read.
  const int total = static_cast<int>(lote.documentos.size());
  // If the writer doesn't take the batch, the line keeps its former text and no progress is
  // announced.
  if (!escritor().iniciar(std::move(lote))) return;
  m_lineaPdf = QStringLiteral("Guardando recibos… 0 de ") + QString::number(total);
  emit pdfCambiado();
}

void EmitirModel::alTerminarPdf() {
  const impresion::ResultadoLote& r = escritor().resultado();
  // The line on screen keeps the plain result; the question about opening the folder is added just
  // to the signal's text, and only when the batch was complete.
  m_lineaPdf = escritor().mensaje();
  emit pdfCambiado();
  if (r.completo())
    emit pdfTerminado(m_lineaPdf + QStringLiteral("\n\n¿Abrir la carpeta?"), true);
  else
    emit pdfTerminado(m_lineaPdf, false);
}

void EmitirModel::abrirCarpetaPdf() {
  if (!escritor().carpeta().isEmpty())
    static_cast<void>(interaccion().abrir(QUrl::fromLocalFile(escritor().carpeta())));
}

}  // namespace tarvo::pantallas
