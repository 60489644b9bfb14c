#include "ui/screens/EmitirModel.h"

#include <algorithm>

#include "ledger/Dinero.h"
#include "ledger/Emision.h"
#include "ledger/Fechas.h"
#include "ledger/Saldos.h"
#include "ui/state/Formato.h"

namespace tarvo {

using formato::q;
using formato::usd;

namespace {

/** The month's monthly receipts: what an annulment removes. */
bool delMes(const ledger::Recibo& r, const std::string& mes) {
  return r.tipo.value() == "mensual" && r.mes.value() == mes;
}

}  // namespace

EmitirModel::EmitirModel(QObject* parent) : EmitirModel(*AppState::actual(), {}, parent) {}

EmitirModel::EmitirModel(AppState& estado, store::Clock now, QObject* parent)
    : ModeloPantalla(estado, std::move(now), parent),
      m_meses(this),
      m_conceptos(this),
      m_cuotas(this) {
  m_mes = q(ledger::mesKey(ahora()));
  m_etiqueta.setSingleShot(true);
  m_etiqueta.setInterval(ETIQUETA_MS);
  connect(&m_etiqueta, &QTimer::timeout, this, &EmitirModel::cambiado);
  for (auto senal : {&Datos::gastosChanged, &Datos::aptosChanged, &Datos::recibosChanged,
                     &Datos::cfgChanged, &Datos::bcvChanged})
    connect(&datos(), senal, this, &EmitirModel::recalcular);
  recalcular();
}

std::string EmitirModel::modo() const {
  return datos().cfg().repartoValor();
}

void EmitirModel::setMes(const QString& mes) {
  if (mes == m_mes) return;
  const auto& filas = m_meses.filas();
  if (std::none_of(filas.begin(), filas.end(), [&](const FilaMes& f) { return f.key == mes; }))
    return;
  m_mes = mes;
  m_etiqueta.stop();
  recalcular();
}

void EmitirModel::recalcular() {
  const Datos& d = datos();
  const double now = ahora();
  std::string mes = m_mes.toStdString();
  m_meses.reemplazar(
      filasDeMeses(ledger::mesesLista(d.gastos(), now), mes, ledger::mesKey(now), m_mesIndice));
  m_mes = q(mes);

  const std::string modoReparto = modo();
  const auto e =
      ledger::calcularEmision(d.gastos(), d.aptos(), mes, d.cfg().fondoPctValor(), modoReparto);
  m_totalGastos = e.totalGastos;
  m_sinGastos = e.items.empty();
  m_numAptos = static_cast<int>(d.aptos().size());
  m_emitido = ledger::mesEmitido(d.recibos(), mes);
  m_fondoEtiqueta = q(ledger::etiquetaFondo(d.cfg().fondoPctValor()));
  m_fondoValor = usd(e.fondoMonto);
  m_totalRepartir = usd(e.totalRepartir);
  m_relacion = documentos::relacionDe(e, mes, d.cfg().fondoPctValor());

  std::vector<FilaConcepto> conceptos;
  for (const auto& g : e.items) conceptos.push_back({q(g.desc.value()), usd(g.monto)});
  m_conceptos.reemplazar(std::move(conceptos));

  const bool porAlicuota = modoReparto != "iguales";
  std::vector<FilaCuota> cuotas;
  cuotas.reserve(e.porApto.size());
  for (const auto& c : e.porApto)
    cuotas.push_back(filaCuota(c.apto, c.monto, porAlicuota, d.bcv()));
  m_cuotas.reemplazar(std::move(cuotas));
  emit cambiado();
}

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

void EmitirModel::imprimirRelacion() {
  if (m_sinGastos) return;
  const Datos& d = datos();
  estado().impresion().imprimir(
      documentos::relacionGastos(m_relacion, d.perfil(), d.bcv(), ahora()));
}

bool EmitirModel::emitir() {
  if (m_emitido || m_totalGastos <= 0) return false;
  Datos& d = datos();
  auto nuevos = ledger::emitirMes(d.recibos(), d.gastos(), d.aptos(), m_mes.toStdString(),
                                  d.cfg().fondoPctValor(), modo(), ahora());
  m_etiqueta.start();
  // With no apartments nothing is made: only the label says the month went through.
  if (nuevos.size() != d.recibos().size()) d.setRecibos(std::move(nuevos));
  emit cambiado();
  return true;
}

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
  const auto n = std::count_if(rs.begin(), rs.end(), [&](const auto& r) { return delMes(r, mes); });
  return QStringLiteral("¿Anular la emisión de ") + q(ledger::mesLabel(mes)) +
         QStringLiteral("? Los ") + QString::number(n) + QStringLiteral(" recibos se eliminarán.");
}

bool EmitirModel::anular() {
  if (!bloqueoAnular().isEmpty()) return false;
  const std::string mes = m_mes.toStdString();
  auto lista = datos().recibos();
  const auto antes = lista.size();
  std::erase_if(lista, [&](const ledger::Recibo& r) { return delMes(r, mes); });
  if (lista.size() == antes) return false;
  datos().setRecibos(std::move(lista));
  return true;
}

}  // namespace tarvo
