/*
 * Works out what each apartment owes and turns it into the rows and texts of a collections list.
 * The work runs in three stages, each ending by calling the next: recalcular builds a card per
 * apartment, filtrar copies the cards that pass the tab and search into m_filas, and
 * actualizarSubtitulo words the total. A data change enters at the first stage, a tab or search at
 * the second and a new rate at the third. Printing and the workbook read the data directly, so tab
 * and search do not touch them.
 */
#include "ui/screens/CobranzaModel.h"

#include <unordered_map>

#include <algorithm>
#include <cmath>

#include "domain/documents/Documento.h"
#include "domain/figures/Planillas.h"
#include "ledger/Dinero.h"
#include "ledger/Fechas.h"
#include "ledger/Historial.h"
#include "ledger/Json.h"
#include "ui/state/DescargaPlanilla.h"
#include "ui/state/Formato.h"

namespace tarvo::pantallas {

using estado::formato::q;
using estado::formato::usd;

namespace {

/** The card of one apartment from its figures and its latest payment (none: null). */
FilaCobranza tarjeta(const ledger::Apto& a, const ledger::EstadoApto& e,
                     const ledger::PagoRegistrado* ultimo, bool porAlicuota, double favor) {
  // num heads the detail line, and stands in for the name when a.prop is empty.
  const QString num = estado::formato::nombre(a.num.value());
  QString detalle = num;
  if (porAlicuota)
    detalle +=
        QStringLiteral(" · alícuota ") + q(ledger::numberToString(a.ali)) + QStringLiteral("%");
  if (ultimo) {
    detalle += QStringLiteral(" · último pago: ") +
               q(ledger::fechaDiaMes(ledger::fechaDePago(ultimo->detalle))) + QStringLiteral(" (") +
               usd(ultimo->total) + QStringLiteral(")");
  } else {
    detalle += QStringLiteral(" · sin pagos registrados");
  }
  if (favor > 0) detalle += QStringLiteral(" · saldo a favor ") + usd(favor);
  // One test drives both the flag and the wording, so a card never says "al día ✓" with debe set.
  const bool debe = e.deudaTot > 0;
  return {a.id.value(),
          estado::formato::ficha(num),
          a.prop.value().empty() ? num : estado::formato::nombre(a.prop.value()),
          std::move(detalle),
          e.parcial,
          e.vencido,
          debe,
          debe ? QStringLiteral("debe ") + usd(e.deudaTot) : QStringLiteral("al día ✓")};
}

}  // namespace

// Both actual() results are dereferenced here, so the program's state and its printing outputs
// must exist before QML creates this object.
CobranzaModel::CobranzaModel(QObject* parent)
    : CobranzaModel(*estado::AppState::actual(), *impresion::Salidas::actual(), {}, parent) {}

CobranzaModel::CobranzaModel(estado::AppState& estado, impresion::Salidas& salidas,
                             store::Clock reloj, QObject* parent)
    : estado::ModeloPantalla(estado, std::move(reloj), parent),
      m_salidas(salidas),
      m_filas(this),
      m_vencimientos(this, [this] { recalcular(); }) {
  for (auto senal : {&estado::Datos::aptosChanged, &estado::Datos::recibosChanged,
                     &estado::Datos::cfgChanged, &estado::Datos::favorChanged})
    connect(&datos(), senal, this, &CobranzaModel::recalcular);
  // The cards show dollars only; bs(m_total) in the subtitle is what a new rate alters, so neither
  // debts nor rows are built again.
  connect(&datos(), &estado::Datos::bcvChanged, this, [this] {
    actualizarSubtitulo();
    emit cambiado();
  });
  // The signals only report later changes; this first run fills the list.
  recalcular();
}

void CobranzaModel::recalcular() {
  ++m_calculos;
  const estado::Datos& d = datos();
  const double now = ahora();
  const auto& aptos = d.aptos();
  // m_estado[i] must belong to aptos[i]: the loop below pairs them by position, and filtrar relies
  // on the same order.
  m_estado = ledger::estadoEdificio(d.recibos(), aptos, &d.cfg(), now);
  const bool porAlicuota = d.cfg().repartoValor() != "iguales";
  m_tarjetas.clear();
  m_tarjetas.reserve(aptos.size());
  // The few apartments with credit, summed once.
  std::unordered_map<double, double> favor;
  // An apartment may have several credits: 10 and 5.50 under one id make 15.50, and r2 is applied
  // once to the sum rather than to each part.
  for (const auto& m : d.favor()) favor[m.aptoId.value()] += m.monto.value();
  const auto ultimos = ledger::ultimosPagos(d.recibos(), d.favor());
  for (std::size_t i = 0; i < aptos.size(); ++i) {
    const double id = aptos[i].id.value();
    const auto it = favor.find(id);
    const auto ultimo = ultimos.find(id);
    m_tarjetas.push_back(tarjeta(aptos[i], m_estado[i],
                                 ultimo == ultimos.end() ? nullptr : &ultimo->second, porAlicuota,
                                 it == favor.end() ? 0 : ledger::r2(it->second)));
  }
  // The timer is armed from the same instant the debts were computed at, so no due date can fall
  // between the two.
  m_vencimientos.armar(d.recibos(), &d.cfg(), now);
  filtrar();
}

void CobranzaModel::filtrar() {
  const auto lista =
      ledger::listaCobranza(datos().aptos(), m_estado, m_pestana, m_busqueda.toStdString());
  m_total = lista.total;
  m_conDeuda = lista.n;
  std::vector<FilaCobranza> filas;
  filas.reserve(lista.filas.size());
  // f.apto is a position in the apartment list, not an id. The card is copied, since m_tarjetas
  // must stay whole for the next filter.
  for (const auto& f : lista.filas) filas.push_back(m_tarjetas[f.apto]);
  m_filas.reemplazar(std::move(filas));
  actualizarSubtitulo();
  emit cambiado();
}

// Emits nothing itself; callers emit cambiado afterwards. One debtor gives "1 apartamento.", while
// 0 or 2 take the plural.
void CobranzaModel::actualizarSubtitulo() {
  m_subtitulo =
      QStringLiteral("Por cobrar: ") + usd(m_total) + QStringLiteral(" (") + bs(m_total) +
      QStringLiteral(") en ") + QString::number(m_conDeuda) +
      (m_conDeuda == 1 ? QStringLiteral(" apartamento.") : QStringLiteral(" apartamentos."));
}

int CobranzaModel::msHastaRevision() const {
  return m_vencimientos.msHasta();
}

QString CobranzaModel::pestana() const {
  return m_pestana == ledger::Pestana::morosos ? QStringLiteral("morosos")
                                               : QStringLiteral("todos");
}

void CobranzaModel::setPestana(const QString& pestana) {
  // The text is resolved into p first, so an unknown name returns with the tab, rows and signals
  // untouched.
  ledger::Pestana p;
  if (pestana == QLatin1String("todos"))
    p = ledger::Pestana::todos;
  else if (pestana == QLatin1String("morosos"))
    p = ledger::Pestana::morosos;
  else
    return;
  if (p == m_pestana) return;
  m_pestana = p;
  filtrar();
}

void CobranzaModel::setBusqueda(const QString& busqueda) {
  if (busqueda == m_busqueda) return;
  m_busqueda = busqueda;
  filtrar();
}

QString CobranzaModel::textoTodos() const {
  // Counts m_estado rather than the rows, so a search does not lower it.
  return QStringLiteral("Todos · ") + QString::number(m_estado.size());
}

QString CobranzaModel::textoConDeuda() const {
  return QStringLiteral("Con deuda · ") + QString::number(m_conDeuda);
}

QString CobranzaModel::textoVacio() const {
  return m_pestana == ledger::Pestana::morosos ? QStringLiteral("Nada por aquí. ¡Todos al día! 🎉")
                                               : QStringLiteral("Nada por aquí. ");
}

void CobranzaModel::abrirApto(double aptoId) {
  // Asking for the apartment already open is silent, while another id replaces it without a
  // cerrarApto in between.
  if (m_abierto && m_aptoAbierto == aptoId) return;
  m_abierto = true;
  m_aptoAbierto = aptoId;
  emit aptoAbiertoChanged();
}

void CobranzaModel::cerrarApto() {
  if (!m_abierto) return;
  m_abierto = false;
  m_aptoAbierto = -1;
  emit aptoAbiertoChanged();
}

void CobranzaModel::imprimirMorosos() {
  const estado::Datos& d = datos();
  m_salidas.cola().imprimir(documentos::listaMorosos(
      documentos::listaDeudas(d.aptos(), d.recibos()), d.perfil(), d.bcv(), ahora()));
}

void CobranzaModel::descargarExcel() {
  const estado::Datos& d = datos();
  // One reading of the clock serves the figures and the file name, so both carry the same day even
  // around midnight.
  const double now = ahora();
  const auto error = estado::descargarPlanilla(
      interaccion(), figuras::planillaCobranza(d.aptos(), d.recibos(), &d.cfg(), d.favor(), now),
      figuras::nombreCobranza(now));
  if (!error || *error == m_mensajeExcel) return;  // cancelled, or nothing new to say
  // An empty text also gets here when it replaces an earlier failure, which is how the old message
  // disappears.
  m_mensajeExcel = *error;
  emit mensajeExcelChanged();
}

}  // namespace tarvo::pantallas
