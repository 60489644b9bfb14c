/*
 * Keeps the fund's balance, its texts and its movement rows derived from the shared data, and
 * turns the typed form into new movements. Changes go one way: registrar and eliminar hand over a
 * whole new list and have it written, without touching the figures, while recalcular rebuilds the
 * figures and rows on the data's change signals. registrar repeats the checks of montoListo and
 * bloqueoRegistrar itself, so it holds even if the view did not ask first.
 */
#include "ui/screens/FondoModel.h"

#include <QVariantMap>
#include <algorithm>

#include "ledger/Dinero.h"
#include "ledger/Fechas.h"
#include "ledger/Pagos.h"
#include "ledger/Texto.h"
#include "ui/state/Formato.h"

namespace tarvo::pantallas {

using estado::formato::q;
using estado::formato::usd;

namespace {

const QString kEgreso = QStringLiteral("egreso");
const QString kIngreso = QStringLiteral("ingreso");

}  // namespace

// The pointer is dereferenced at once, so AppState::actual() must already be set when QML creates
// the model.
FondoModel::FondoModel(QObject* parent) : FondoModel(*estado::AppState::actual(), {}, parent) {}

FondoModel::FondoModel(estado::AppState& estado, store::Clock reloj, QObject* parent)
    : estado::ModeloPantalla(estado, std::move(reloj), parent), m_movimientos(this) {
  for (auto senal : {&estado::Datos::fondoMovsChanged, &estado::Datos::recibosChanged,
                     &estado::Datos::bcvChanged})
    connect(&datos(), senal, this, &FondoModel::recalcular);
  // The signals only report later changes; the first figures have to be computed here.
  recalcular();
}

// ---- screen state -------------------------------------------------------------------------

QVariantList FondoModel::tipos() const {
  // The order must match tipoIndice, which gives 0 for egreso and 1 for ingreso.
  return {QVariantMap{{"valor", kEgreso}, {"texto", QStringLiteral("− Egreso (emergencia/obra)")}},
          QVariantMap{{"valor", kIngreso}, {"texto", QStringLiteral("+ Ingreso (aporte extra)")}}};
}

void FondoModel::setTipo(const QString& tipo) {
  if (tipo == m_tipo || (tipo != kEgreso && tipo != kIngreso)) return;
  m_tipo = tipo;
  emit tipoChanged();
}

QString FondoModel::marcador() const {
  return m_tipo == kEgreso ? QStringLiteral("Ej: Reparación bomba de agua")
                           : QStringLiteral("Ej: Donación, rifa del edificio");
}

void FondoModel::setDescripcion(const QString& v) {
  if (v == m_descripcion) return;
  m_descripcion = v;
  emit descripcionChanged();
}

void FondoModel::setMonto(const QString& v) {
  if (v == m_monto) return;
  m_monto = v;
  emit montoChanged();
}

// ---- figures and list ---------------------------------------------------------------------

void FondoModel::recalcular() {
  const estado::Datos& d = datos();
  // The balance is kept as a number besides its text because bloqueoRegistrar compares amounts
  // with it.
  m_balance = ledger::fondoAcumulado(d.recibos(), d.fondoMovs());
  m_saldo = usd(m_balance);
  const QString aportes =
      QStringLiteral("aportes cobrados: ") + usd(ledger::aportesCobrados(d.recibos()));
  const QString enBs = bs(m_balance);
  m_detalle = enBs.isEmpty() ? aportes : enBs + QStringLiteral(" · ") + aportes;

  std::vector<FilaMovimiento> filas;
  filas.reserve(d.fondoMovs().size());
  for (const auto& m : d.fondoMovs()) {
    // A type other than "egreso" is shown as an inflow, with the plus sign.
    const bool egreso = m.tipo.value() == "egreso";
    filas.push_back({m.id.value(), egreso, egreso ? QStringLiteral("📤") : QStringLiteral("📥"),
                     q(m.desc.value()), q(ledger::fechaCorta(m.ts)),
                     (egreso ? QStringLiteral("−") : QStringLiteral("+")) + usd(m.monto)});
  }
  m_movimientos.reemplazar(std::move(filas));
  emit cifrasChanged();
}

// ---- operations ---------------------------------------------------------------------------

std::optional<double> FondoModel::montoListo() const {
  const double monto = ledger::leerMonto(ledger::sinMoneda(m_monto.toStdString(), false));
  // Written as a negated comparison so that NaN is refused too; a description of blanks alone
  // trims to empty and is refused as well.
  if (!(monto > 0) || ledger::recortar(m_descripcion.toStdString()).empty()) return std::nullopt;
  return monto;
}

QString FondoModel::bloqueoRegistrar() const {
  const auto monto = montoListo();
  // An outflow equal to the balance passes: with 94.92 in the fund, 94.92 is accepted and 95 is
  // refused. An inflow is not compared with the balance.
  if (!monto || m_tipo != kEgreso || *monto <= m_balance) return {};
  return QStringLiteral("El fondo solo tiene ") + usd(m_balance) +
         QStringLiteral(". No puedes egresar más de eso.");
}

bool FondoModel::registrar() {
  const auto monto = montoListo();
  if (!monto || !bloqueoRegistrar().isEmpty()) return false;
  // One reading of the clock, taken before the list is built, dates the movement.
  const double now = ahora();
  ledger::FondoMov m;
  m.id = datos().nuevoId();
  m.ts = now;
  m.tipo = m_tipo.toStdString();
  m.desc = std::string(ledger::recortar(m_descripcion.toStdString()));
  m.monto = *monto;

  // This refers to the stored list, so the new one is built apart, with the new movement first and
  // the earlier ones after it in their order.
  const auto& antes = datos().fondoMovs();
  std::vector<ledger::FondoMov> lista;
  lista.reserve(antes.size() + 1);
  lista.push_back(std::move(m));
  lista.insert(lista.end(), antes.begin(), antes.end());
  datos().setFondoMovs(std::move(lista));
  // Written now, as every change a screen confirms: no frame shows it before it is on disk.
  static_cast<void>(datos().escribirAhora());

  // The fields are emptied only now because the movement was built from them; going through the
  // setters lets the view hear of it.
  setDescripcion({});
  setMonto({});
  return true;
}

bool FondoModel::eliminar(double id) {
  auto lista = datos().fondoMovs();
  const auto antes = lista.size();
  // Ids are compared as exact doubles, and every movement with this id goes. An unchanged size
  // means there was no match, so nothing is stored or written.
  std::erase_if(lista, [id](const ledger::FondoMov& m) { return m.id.value() == id; });
  if (lista.size() == antes) return false;
  datos().setFondoMovs(std::move(lista));
  // The result is dropped: true from this method means that the movement left the list, not that
  // the write succeeded.
  static_cast<void>(datos().escribirAhora());
  return true;
}

QString FondoModel::preguntaEliminar() const {
  return QStringLiteral("¿Eliminar este movimiento del fondo? Esta acción no se puede deshacer.");
}

}  // namespace tarvo::pantallas
