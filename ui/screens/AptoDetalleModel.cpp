/*
 * Presents one apartment's account and records its payments, voids, refunds and opening balance. A
 * change in the apartments, receipts, settings, rate or credits, or another apartment id, runs
 * recalcular, which rebuilds the lists and texts from the ledger instead of patching rows. The
 * payment panel is separate state: its setters keep what was typed, and registrarPago reads it
 * when the button is pressed. Operations on the ledger hand their result to Datos, see it written
 * to disk at once, and report through mostrar or through a returned text, where empty means the
 * box has no error to show.
 */
#include "ui/screens/AptoDetalleModel.h"

#include <algorithm>
#include <cmath>

#include "domain/documents/Cobro.h"
#include "domain/documents/Documento.h"
#include "ledger/Correcciones.h"
#include "ledger/Dinero.h"
#include "ledger/Favor.h"
#include "ledger/Fechas.h"
#include "ledger/Historial.h"
#include "ledger/Json.h"
#include "ledger/Pagos.h"
#include "ledger/SaldoInicial.h"
#include "ledger/Saldos.h"
#include "ledger/Tasas.h"
#include "ui/state/AppState.h"
#include "ui/state/Formato.h"
#include "ui/state/Textos.h"

namespace tarvo::pantallas {

using estado::formato::q;
using estado::formato::usd;

namespace {

/** "Saldo anterior al …", "Extraordinaria: " + its description, or "Condominio " + its month. */
QString nombreRecibo(const ledger::Recibo& r) {
  // The opening balance is tested first because its label comes from its date, not from a type or
  // month.
  if (ledger::esSaldoInicial(r)) return q(ledger::etiquetaSaldoInicial(r.ts.value()));
  if (r.tipo.value() == "extra")
    return QStringLiteral("Extraordinaria: ") + estado::formato::nombre(r.extraDesc.value());
  return QStringLiteral("Condominio ") + q(ledger::mesLabel(r.mes.value()));
}

/** The banks a payment may come from: the country's largest, then "Otro". */
constexpr std::array<const char*, 13> kBancos{"Banco de Venezuela",
                                              "Banesco",
                                              "Mercantil",
                                              "Provincial",
                                              "BNC",
                                              "Bancamiga",
                                              "Banplus",
                                              "Bancaribe",
                                              "Banco del Tesoro",
                                              "Bicentenario",
                                              "Exterior",
                                              "Venezolano de Crédito",
                                              "Otro"};

/**
 * "Ref. 0123 · Banesco · pagado el 4/12/2026 · Bs 1.277.50 a tasa 36.50 del 4/12/2026 ·
 * $3.00 a favor".
 */
QString detalleDe(const ledger::PagoHistorial& h) {
  // Parts without data are skipped before the join, so no stray separators appear: a payment with
  // only a reference and $3.00 left over reads "Ref. 0123 · $3.00 a favor".
  const ledger::Abono& a = h.pago.detalle;
  QStringList partes;
  if (!a.ref.value().empty()) partes << QStringLiteral("Ref. ") + q(a.ref.value());
  if (!a.banco.value().empty()) partes << q(a.banco.value());
  if (a.fechaPago.present())
    partes << QStringLiteral("pagado el ") + q(ledger::fechaCorta(a.fechaPago.value()));
  if (a.pagoBs.present())
    partes << q(ledger::textoBs(a.pagoBs.value())) + QStringLiteral(" a ") +
                  q(ledger::textoTasa(a.bcv.value(), ledger::fechaDePago(a)));
  if (h.sobrante > 0) partes << usd(h.sobrante) + QStringLiteral(" a favor");
  return partes.join(QStringLiteral(" · "));
}

/** The apartment's newest monthly share: what one month adds to its debt (0 without any). */
double cuotaMensual(const ledger::Recibos& recibos, double aptoId) {
  // Extraordinary charges and other types are passed over. With >=, the later of two receipts for
  // the same month wins.
  const ledger::Recibo* ultimo = nullptr;
  for (const ledger::Recibo& r : recibos)
    if (r.aptoId.value() == aptoId && r.tipo.value() == "mensual" &&
        (!ultimo || r.mes.value() >= ultimo->mes.value()))
      ultimo = &r;
  return ultimo ? ultimo->monto.value() : 0;
}

QString hoyTexto(double now) {
  return q(ledger::fechaCorta(now));
}

}  // namespace

// Both the current AppState and the current Salidas are dereferenced, so they must exist before
// QML creates the model.
AptoDetalleModel::AptoDetalleModel(QObject* parent)
    : AptoDetalleModel(*estado::AppState::actual(), *impresion::Salidas::actual(), {}, parent) {}

AptoDetalleModel::AptoDetalleModel(estado::AppState& estado, impresion::Salidas& salidas,
                                   store::Clock reloj, QObject* parent)
    : estado::ModeloPantalla(estado, std::move(reloj), parent),
      m_salidas(salidas),
      m_pendientes(this),
      m_pagos(this),
      m_saldados(this),
      m_metodos(this) {
  // The payment methods are a fixed table, so they are filled once here and recalcular never
  // touches them.
  std::vector<FilaMetodo> metodos;
  for (const auto& m : ledger::PAY)
    metodos.push_back({q(m.key), q(m.name), q(m.icon), QColor(QRgb(m.color))});
  m_metodos.reemplazar(std::move(metodos));

  // Clears a success message after MENSAJE_MS. mostrar starts it again for each new success and
  // stops it for errors.
  m_temporizador.setSingleShot(true);
  m_temporizador.setInterval(MENSAJE_MS);
  connect(&m_temporizador, &QTimer::timeout, this, [this] {
    m_mensaje.clear();
    m_mensajeError = false;
    emit panelCambiado();
  });
  for (auto senal :
       {&estado::Datos::aptosChanged, &estado::Datos::recibosChanged, &estado::Datos::cfgChanged,
        &estado::Datos::bcvChanged, &estado::Datos::favorChanged})
    connect(&datos(), senal, this, &AptoDetalleModel::recalcular);
  connect(&estado.candado(), &estado::Candado::unlockedChanged, this,
          &AptoDetalleModel::candadoCambiado);
  connect(&estado.candado(), &estado::Candado::pinChanged, this,
          &AptoDetalleModel::candadoCambiado);
  // Fills everything once, so the properties hold consistent values before an apartment is chosen.
  recalcular();
}

void AptoDetalleModel::setAptoId(double id) {
  if (id == m_aptoId) return;
  m_aptoId = id;
  recalcular();
}

// Gives nullptr when no apartment has the id. The pointer leads into the ledger's own list, so
// look it up again after a change instead of keeping it.
const ledger::Apto* AptoDetalleModel::apto() const {
  const auto& aptos = datos().aptos();
  const auto it = std::find_if(aptos.begin(), aptos.end(),
                               [&](const ledger::Apto& a) { return a.id.value() == m_aptoId; });
  return it == aptos.end() ? nullptr : &*it;
}

// Copies the apartment's receipts and keeps, in donde, the position of each in the full ledger. If
// they sit at 1 and 4 there, donde is {1, 4}, and the receipt at 1 in the copy is the one at 4 in
// the ledger. The rows carry the ledger position because imprimirRecibo indexes the full list.
AptoDetalleModel::Propios AptoDetalleModel::propios(const ledger::Apto* a) const {
  Propios out;
  if (!a) return out;
  const auto& rs = datos().recibos();
  for (std::size_t i = 0; i < rs.size(); ++i) {
    if (rs[i].aptoId.value() != m_aptoId) continue;
    out.recibos.push_back(rs[i]);
    out.donde.push_back(i);
  }
  return out;
}

// Both texts are cleared first, so an id without an apartment leaves an empty heading instead of
// the previous one's.
void AptoDetalleModel::ponerEncabezado(const ledger::Apto* a) {
  m_titulo.clear();
  m_subtitulo.clear();
  if (!a) return;
  const auto& prop = a->prop.value();
  m_titulo = estado::formato::nombre(a->num.value()) + QStringLiteral(" · ") +
             (prop.empty() ? QStringLiteral("Sin propietario") : estado::formato::nombre(prop));
  m_subtitulo = datos().cfg().repartoValor() == "iguales"
                    ? QStringLiteral("Reparto en partes iguales")
                    : QStringLiteral("Alícuota ") + q(ledger::numberToString(a->ali.value())) +
                          QStringLiteral("%");
  const auto& tel = a->tel.value();
  m_subtitulo += QStringLiteral(" · ") +
                 (tel.empty() ? QStringLiteral("sin teléfono") : estado::formato::nombre(tel));
}

void AptoDetalleModel::ponerPendientes(const Propios& p, const ledger::Cfg* cfg, double now) {
  std::vector<FilaPendiente> pendientes;
  // k is a position in the apartment's own copy; p.donde turns it into the ledger position before
  // it goes into the row.
  for (const std::size_t k : ledger::recibosPendIdx(p.recibos, m_aptoId)) {
    const ledger::Recibo& r = p.recibos[k];
    FilaPendiente f;
    f.recibo = static_cast<int>(p.donde[k]);
    f.nombre = nombreRecibo(r);
    if (const double abonado = ledger::abonadoR(r); abonado > 0)
      f.abonado = QStringLiteral(" · abonado ") + usd(abonado);
    // The surcharge is mentioned only when above 0, so a receipt can be overdue without one. The
    // due date closes the text in both cases.
    if (ledger::vencidoR(r, cfg, now)) {
      f.vencido = QStringLiteral("⚠ Vencido");
      if (const double mora = ledger::recargo(r, cfg, now); mora > 0)
        f.vencido += QStringLiteral(" · mora +") + usd(mora);
      f.vencido += QStringLiteral(" · venció ") + q(ledger::fechaDiaMes(ledger::venceTs(r, cfg)));
    }
    f.saldo = usd(ledger::saldoTot(r, cfg, now));
    pendientes.push_back(std::move(f));
  }
  m_pendientes.reemplazar(std::move(pendientes));
}

// Here historialPagos works on the full ledger, so the positions in h.pago.recibos index rs and
// not the copy in p. The history is skipped when the apartment has no receipts and the building
// has no credit movements.
void AptoDetalleModel::ponerPagos(const Propios& p) {
  const estado::Datos& d = datos();
  const auto historial = p.recibos.empty() && d.favor().empty()
                             ? std::vector<ledger::PagoHistorial>{}
                             : ledger::historialPagos(d.recibos(), d.favor(), m_aptoId);
  const auto& rs = d.recibos();
  std::vector<FilaPago> pagos;
  pagos.reserve(historial.size());
  for (const auto& h : historial) {
    FilaPago f;
    f.ts = h.pago.ts;
    f.fecha = q(ledger::fechaCorta(ledger::fechaDePago(h.pago.detalle)));
    // A payment that touched no receipt went wholly to credit; back() below needs this case taken
    // out first.
    if (h.pago.recibos.empty()) {
      f.recibo = QStringLiteral("Saldo a favor");
    } else {
      // The row is named after the last receipt the payment reached, with the rest counted: three
      // receipts give that name and "y 2 más".
      f.recibo = nombreRecibo(rs[h.pago.recibos.back()]);
      if (h.pago.recibos.size() > 1)
        f.recibo += QStringLiteral(" y ") + QString::number(h.pago.recibos.size() - 1) +
                    QStringLiteral(" más");
    }
    f.metodo = QStringLiteral(" · ") + q(ledger::nombreMetodo(h.pago.detalle.metodo.value()));
    f.monto = QStringLiteral("+") + usd(h.total);
    f.detalle = detalleDe(h);
    // A voided payment shows its date and reason instead of a balance, and leaves parcial and
    // anulable at their defaults.
    if (h.anulada) {
      f.anulado = true;
      f.etiqueta = QStringLiteral("anulado");
      f.anulacion = QStringLiteral("Anulado el ") + q(ledger::fechaCorta(h.anulada->ts)) +
                    QStringLiteral(": ") + q(h.anulada->motivo);
    } else {
      // This is the receipt's balance now, not the one right after the payment. A payment that
      // left $10 owing reads "parcial" until a later one covers it, and from then on "saldado".
      const double saldo = h.pago.recibos.empty() ? 0 : ledger::saldoR(rs[h.pago.recibos.back()]);
      f.parcial = saldo > 0;
      f.etiqueta =
          saldo > 0 ? QStringLiteral("parcial · debe ") + usd(saldo) : QStringLiteral("saldado ✓");
      // A credit applied at an emission goes with the payment whose credit it was.
      f.anulable = !h.origen;
    }
    pagos.push_back(std::move(f));
  }
  m_pagos.reemplazar(std::move(pagos));
  // Cleared before the early return, so an apartment without history has no title. The count
  // includes voided payments, since they keep their rows.
  m_tituloPagos.clear();
  if (historial.empty()) return;
  m_tituloPagos = QStringLiteral("Historial de pagos (") + QString::number(historial.size()) +
                  QStringLiteral(")");
  if (const auto ultimo = ledger::ultimoPago(rs, d.favor(), m_aptoId))
    m_tituloPagos +=
        QStringLiteral(" · último: ") + q(ledger::fechaCorta(ledger::fechaDePago(ultimo->detalle)));
}

void AptoDetalleModel::ponerSaldados(const Propios& p) {
  // Holds positions in the apartment's copy; p.donde turns them into ledger positions when the
  // rows are built.
  std::vector<std::size_t> cerrados;
  for (std::size_t k = 0; k < p.recibos.size(); ++k)
    if (ledger::saldoR(p.recibos[k]) <= 0) cerrados.push_back(k);
  // Newest first, and only the last few.
  std::stable_sort(cerrados.begin(), cerrados.end(), [&](std::size_t x, std::size_t y) {
    // Strictly greater, as a sort needs; receipts with the same instant keep their ledger order
    // because the sort is stable.
    return p.recibos[x].ts.value() > p.recibos[y].ts.value();
  });
  // Only ever shortens. On a shorter list resize would add zeros, and each would show the first
  // receipt again.
  if (cerrados.size() > MAX_SALDADOS) cerrados.resize(MAX_SALDADOS);
  std::vector<FilaSaldado> saldados;
  for (const std::size_t k : cerrados)
    saldados.push_back({static_cast<int>(p.donde[k]), nombreRecibo(p.recibos[k]),
                        usd(p.recibos[k].monto.value()) + QStringLiteral(" ✓")});
  m_saldados.reemplazar(std::move(saldados));
}

// Rebuilds all that depends on the ledger. The instant is read once, so due dates, surcharges and
// the total debt agree even if midnight passes meanwhile. The signals go out last, when every
// field is new.
void AptoDetalleModel::recalcular() {
  const double now = ahora();
  const ledger::Cfg* cfg = &datos().cfg();
  const ledger::Apto* a = apto();
  m_existe = a != nullptr;
  const Propios p = propios(a);
  m_vencimientos.armar(p.recibos, cfg, now);

  ponerEncabezado(a);
  ponerPendientes(p, cfg, now);
  ponerPagos(p);
  ponerSaldados(p);
  // Without credit both texts are empty, including the amount formatted for an input field.
  const double favor = a ? ledger::saldoFavor(datos().favor(), m_aptoId) : 0;
  m_saldoFavor = favor > 0 ? QStringLiteral("Saldo a favor: ") + usd(favor) : QString();
  m_montoFavor = favor > 0 ? q(ledger::montoParaCampo(favor)) : QString();
  ponerReembolsos();
  ponerSaldoInicial();
  // Run again because a changed ledger may now hold the typed reference, or hold it no longer.
  revisarReferencia();

  // Set before the account text and the reminder flag, which read it. registrarPago also measures
  // its excess against this value.
  m_deuda = a ? ledger::deudaAptoTot(p.recibos, m_aptoId, cfg, now) : 0;
  m_estadoCuenta =
      m_deuda > 0 ? QStringLiteral("debe ") + usd(m_deuda) + QStringLiteral(" · ") + bs(m_deuda)
                  : QStringLiteral("al día ✓");
  // A reminder needs an apartment, a debt and a phone from which numeroWa gets a number.
  m_puedeRecordar = a && m_deuda > 0 && !estado().numeroWa(a->tel.value()).empty();
  emit cambiado();
  emit panelCambiado();  // the hint follows the rate
}

// ---- payment panel --------------------------------------------------------------------------

void AptoDetalleModel::cambioPanel() {
  // A pending question belongs to the values it was asked about. Dropping it on an edit keeps
  // confirmarPago from approving a different payment.
  m_preguntaPago.clear();
  emit panelCambiado();
}

void AptoDetalleModel::setMonto(const QString& monto) {
  if (monto == m_monto) return;
  m_monto = monto;
  cambioPanel();
}

// Codes other than USD and BS are ignored, so the panel's currency never leaves that pair. A typed
// rate is dropped with the change.
void AptoDetalleModel::setMoneda(const QString& moneda) {
  if (moneda == m_moneda || (moneda != QLatin1String("USD") && moneda != QLatin1String("BS")))
    return;
  m_moneda = moneda;
  m_tasaPago.clear();
  cambioPanel();
}

void AptoDetalleModel::setMetodo(const QString& metodo) {
  // A key the ledger does not know is ignored and the earlier method stays.
  if (metodo == m_metodo || !ledger::metodoPago(metodo.toStdString())) return;
  m_metodo = metodo;
  cambioPanel();
}

// Picks the rate for the payment's day in three steps: the current rate when the day is today,
// blank or unreadable; then the rate noted for that day; then the closest one as a proposal, with
// conocida false. The day is set only in the last two cases, which pista and avisoTasa use to
// decide whether to name it.
AptoDetalleModel::TasaPanel AptoDetalleModel::tasaPanel() const {
  const estado::Datos& d = datos();
  const auto dia = diaPago();
  if (!dia || ledger::fechaCorta(*dia) == ledger::fechaCorta(ahora()))
    return {d.bcv(), true, std::nullopt, 0};
  const ledger::TasasPorDia tasas = d.tasasPorDia();
  if (const auto t = tasas.conocida(*dia)) return {*t, true, *dia, 0};
  const ledger::TasaDeDia propuesta = tasas.cercana(*dia);
  // The proposal's own day goes along so avisoTasa can name it; a day of 0 is worded there as the
  // current rate.
  return {propuesta.tasa, false, *dia, propuesta.dia};
}

// An empty m_tasaPago means no rate of its own: the field then shows the proposed one and follows
// it when the day or the rate changes.
QString AptoDetalleModel::tasaPago() const {
  if (!m_tasaPago.isEmpty()) return m_tasaPago;
  return q(ledger::numberToString(tasaPanel().tasa));
}

void AptoDetalleModel::setTasaPago(const QString& tasa) {
  // The proposed rate typed again is no rate of the board's own.
  const QString nueva = tasa == q(ledger::numberToString(tasaPanel().tasa)) ? QString() : tasa;
  // The comparison above is between texts, so the proposed value in another spelling is kept as a
  // typed rate.
  if (nueva == m_tasaPago) return;
  m_tasaPago = nueva;
  cambioPanel();
}

// Gives nothing only when a typed rate cannot be read or fails tasaValida; the panel's own rate is
// passed on as it is. pista then stays blank and registrarPago asks for a rate.
std::optional<double> AptoDetalleModel::tasaElegida() const {
  if (m_tasaPago.isEmpty()) return tasaPanel().tasa;
  const auto t = ledger::leerNumero(m_tasaPago.trimmed().toStdString());
  if (!t || !ledger::tasaValida(*t)) return std::nullopt;
  return *t;
}

// Warns only while a rate is proposed. Once the board types one, the notice goes.
QString AptoDetalleModel::avisoTasa() const {
  if (!enBs() || !m_tasaPago.isEmpty()) return {};
  const TasaPanel t = tasaPanel();
  if (t.conocida) return {};
  // t.dia has a value here: tasaPanel leaves it empty only together with a known rate, and that
  // case has returned above.
  return QStringLiteral("No hay tasa BCV anotada del ") + q(ledger::fechaCorta(*t.dia)) +
         QStringLiteral(". Se propone ") + q(ledger::fmt(t.tasa)) +
         (t.diaPropuesta > 0 ? QStringLiteral(", la del ") + q(ledger::fechaCorta(t.diaPropuesta))
                             : QStringLiteral(", la tasa actual")) +
         QStringLiteral(": confírmela o escriba la de ese día.");
}

bool AptoDetalleModel::bloqueado() const {
  return !estado().candado().unlocked();
}

bool AptoDetalleModel::pinPorCrear() const {
  return estado().candado().pideClave();
}

bool AptoDetalleModel::desbloquear(const QString& pin) {
  return estado().candado().intentarPin(pin);
}

// Blank and unreadable dates both give nothing. Callers that must tell them apart, such as
// registrarPago, look at m_fechaPago first.
std::optional<double> AptoDetalleModel::diaPago() const {
  if (m_fechaPago.trimmed().isEmpty()) return std::nullopt;
  return ledger::leerFechaCorta(m_fechaPago.trimmed().toStdString());
}

// Empty for dollar payments and for a rate that cannot be read.
QString AptoDetalleModel::pista() const {
  if (!enBs()) return {};
  const auto tasa = tasaElegida();
  if (!tasa) return {};
  // A payment dated another day converts at that day's rate, and says which; so does a rate
  // the board typed for this payment.
  const TasaPanel t = tasaPanel();
  // With no day set, a typed rate is labelled with today's date.
  if (t.dia || !m_tasaPago.isEmpty())
    return q(ledger::pistaBs(m_monto.toStdString(), *tasa, t.dia.value_or(ahora())));
  return q(ledger::pistaBs(m_monto.toStdString(), *tasa));
}

// Does not pass through cambioPanel: a pending question about the amount stays open while the
// reference is edited.
void AptoDetalleModel::setReferencia(const QString& referencia) {
  if (referencia == m_referencia) return;
  m_referencia = referencia;
  revisarReferencia();
  emit panelCambiado();
}

void AptoDetalleModel::setBanco(const QString& banco) {
  // Accepts a name from the list, or an empty text to clear the choice.
  if (banco == m_banco || (!banco.isEmpty() && !bancos().contains(banco))) return;
  m_banco = banco;
  cambioPanel();
}

QString AptoDetalleModel::fechaPago() const {
  return m_fechaPago.isEmpty() ? hoyTexto(ahora()) : m_fechaPago;
}

// Today's date is stored as empty, which fechaPago shows as the current day each time it is read.
void AptoDetalleModel::setFechaPago(const QString& fecha) {
  // Today's date is the default: it stays "today" when the dialog is open past midnight.
  const QString nueva = fecha == hoyTexto(ahora()) ? QString() : fecha;
  if (nueva == m_fechaPago) return;
  m_fechaPago = nueva;
  m_tasaPago.clear();  // another day: its own rate
  cambioPanel();
}

QStringList AptoDetalleModel::bancos() {
  QStringList out;
  for (const char* b : kBancos) out << QString::fromUtf8(b);
  return out;
}

void AptoDetalleModel::revisarReferencia() {
  // Looked up when the reference or the records change, not on every keystroke of the panel:
  // it walks every payment of the building.
  m_avisoReferencia.clear();
  // An invalid reference gives no value and a blank one an empty text. Neither is looked up; the
  // invalid one is reported when the payment is registered.
  const auto ref = ledger::leerReferencia(m_referencia.toStdString());
  if (!ref || ref->empty()) return;
  const estado::Datos& d = datos();
  if (const auto pago = ledger::referenciaVigente(d.recibos(), d.favor(), *ref))
    m_avisoReferencia = q(ledger::avisoReferencia(*pago, d.aptos()));
}

void AptoDetalleModel::registrar() {
  registrarPago(false);
}

// Acts only while a question is open. The whole check runs again with the current values, and only
// the question itself is skipped.
void AptoDetalleModel::confirmarPago() {
  if (m_preguntaPago.isEmpty()) return;
  registrarPago(true);
}

// Checks everything before touching the ledger. Each early return leaves the typed fields as they
// are, so the board can correct one and press again. The order matters: the rate comes first
// because the amount in bolívars cannot be converted without it.
void AptoDetalleModel::registrarPago(bool confirmado) {
  m_preguntaPago.clear();
  const ledger::Apto* a = apto();
  if (!a || !debe()) return;
  estado::Datos& d = datos();
  const bool enBs = this->enBs();
  // The rate of the day the owner paid (today's: the current one), or the one the board typed
  // for this payment.
  const auto tasa = tasaElegida();
  if (!tasa)
    return mostrar(QStringLiteral("Escriba la tasa en bolívars por dólar (por ejemplo 36,50)."),
                   true);
  const double bcv = *tasa;
  // An amount that cannot be converted ends the press without a message.
  if (!ledger::montoEnUsd(m_monto.toStdString(), enBs, bcv)) return;
  const double now = ahora();
  ledger::DetallePago detalle;
  const auto ref = ledger::leerReferencia(m_referencia.toStdString());
  if (!ref) return mostrar(q(ledger::MSG_REFERENCIA_INVALIDA), true);
  detalle.ref = *ref;
  detalle.banco = m_banco.toStdString();
  // A blank date means today and needs no check. An unreadable one stops here, so the current rate
  // that tasaPanel gave for it never reaches a payment.
  if (!m_fechaPago.trimmed().isEmpty()) {
    const auto dia = diaPago();
    if (!dia) return mostrar(QStringLiteral("Escriba la fecha de pago como día/mes/año."), true);
    // The payment day is judged against now and the start of the records.
    if (const auto e = ledger::errorFechaPago(*dia, now, ledger::inicioRegistros(d.recibos())))
      return mostrar(q(*e), true);
    // Kept only when the owner paid another day than the payment is registered.
    if (ledger::fechaCorta(*dia) != ledger::fechaCorta(now)) detalle.fechaPago = *dia;
  }
  const auto pago = ledger::montoEnUsd(m_monto.toStdString(), enBs, bcv);
  // From here *pago is in dollars, whatever the currency typed.
  if (!pago) return;
  // A payment far beyond what is owed is most likely a mistyped amount: asked first.
  const double sobrante = ledger::r2(*pago - m_deuda);
  const double cuota = cuotaMensual(d.recibos(), m_aptoId);
  // Asks when the excess is above the debt plus one monthly share. With a debt of $40 and a share
  // of $25 the limit is $65: paying $120 leaves $80 and asks, paying $100 leaves $60 and goes
  // through. An apartment without monthly receipts counts a share of 0.
  if (!confirmado && sobrante > ledger::r2(m_deuda + cuota)) {
    m_preguntaPago = QStringLiteral("¿Registrar ") + usd(*pago) + QStringLiteral("? Quedarían ") +
                     usd(sobrante) +
                     QStringLiteral(" como saldo a favor, más que la deuda y una cuota juntas (") +
                     usd(ledger::r2(m_deuda + cuota)) + QStringLiteral("). Revise el monto.");
    emit panelCambiado();
    return;
  }
  // Keeps the bolívars as typed next to the dollars, so the history can show the original amount
  // with its rate.
  if (enBs)
    detalle.pagoBs = ledger::r2(ledger::leerMonto(ledger::sinMoneda(m_monto.toStdString(), true)));
  const auto r = d.registrarPagos({{m_aptoId, *pago, m_metodo.toStdString(), detalle, bcv}}, now);
  // A refusal by the ledger keeps the form filled in.
  if (r.error) return mostrar(q(*r.error), true);
  const bool guardado = r.guardado;
  // The form is emptied even when the disk write failed, so a second press finds no amount and
  // cannot record the same payment again.
  m_monto.clear();
  m_referencia.clear();
  m_avisoReferencia.clear();
  m_banco.clear();
  m_fechaPago.clear();
  m_tasaPago.clear();
  if (!guardado)
    mostrar(q(estado::MSG_PAGO_NO_GUARDADO), true);
  else if (r.sobrante > 0)
    mostrar(QStringLiteral("✓ Pago aplicado. ") + usd(r.sobrante) +
                QStringLiteral(" quedan como saldo a favor."),
            false);
  else
    mostrar(QStringLiteral("✓ Pago aplicado a los recibos más antiguos."), false);
}

// Builds one line per refund, newest first, from this apartment's refund movements.
void AptoDetalleModel::ponerReembolsos() {
  // A refund is stored as takings (negative). One refund may draw on several credits: its movements
  // follow each other with the same instant and reason.
  struct Reembolso {
    double ts = 0;
    double monto = 0;
    std::string motivo;
  };
  std::vector<Reembolso> hechos;
  for (const auto& m : datos().favor()) {
    if (m.aptoId.value() != m_aptoId || m.tipo != ledger::FAVOR_REEMBOLSO) continue;
    // Only the previous group is compared, which is enough because the parts of a refund are
    // adjacent. A refund of $30 drawn from credits of $20 and $10 arrives as -20 and -10 and
    // becomes one line of $30.
    if (!hechos.empty() && hechos.back().ts == m.ts.value() && hechos.back().motivo == m.motivo)
      hechos.back().monto = ledger::r2(hechos.back().monto + std::fabs(m.monto.value()));
    else
      hechos.push_back({m.ts.value(), std::fabs(m.monto.value()), m.motivo.value()});
  }
  m_reembolsos.clear();
  // Read backwards because the movements were collected in ledger order.
  for (auto it = hechos.rbegin(); it != hechos.rend(); ++it)
    m_reembolsos << QStringLiteral("Reembolso de ") + usd(it->monto) + QStringLiteral(" el ") +
                        q(ledger::fechaCorta(it->ts)) + QStringLiteral(": ") + q(it->motivo);
}

void AptoDetalleModel::ponerSaldoInicial() {
  const estado::Datos& d = datos();
  // The sign tells the kind: above 0 is a debt from before, below 0 a credit, 0 none.
  const double monto = ledger::saldoInicialDe(d.recibos(), d.favor(), m_aptoId);
  m_saldoInicialEditable = ledger::saldoInicialEditable(d.recibos(), d.favor(), m_aptoId);
  m_montoSaldoInicial = monto == 0 ? QString() : q(ledger::montoParaCampo(monto));
  if (monto > 0) {
    // The amount alone has no date, so the receipt is looked up for the dated label; without one,
    // a plain label is used.
    const auto r = std::find_if(d.recibos().begin(), d.recibos().end(), [&](const auto& x) {
      return x.aptoId.value() == m_aptoId && ledger::esSaldoInicial(x);
    });
    m_saldoInicial = (r != d.recibos().end() ? q(ledger::etiquetaSaldoInicial(r->ts.value()))
                                             : QStringLiteral("Saldo anterior")) +
                     QStringLiteral(": ") + usd(monto);
  } else if (monto < 0) {
    m_saldoInicial = QStringLiteral("Saldo a favor al empezar: ") + usd(-monto);
  } else {
    m_saldoInicial = QStringLiteral("Sin saldo anterior");
  }
}

// Returns the error for the box to show, or an empty text when it can close. A failed disk write
// also returns empty, since mostrar already says it.
QString AptoDetalleModel::fijarSaldoInicial(const QString& monto) {
  if (!apto()) return {};
  // A minus sign before the amount makes it a credit; blank is none.
  QString t = monto.trimmed();
  // The sign is taken off before the currency mark and put back on the value at the end: "-$20" is
  // read as 20 and becomes -20.
  const bool credito = t.startsWith(QLatin1Char('-'));
  if (credito) t = t.mid(1).trimmed();
  t = q(std::string(ledger::sinMoneda(t.toStdString(), false))).trimmed();
  double valor = 0;
  // Blank stays at 0, which stands for no opening balance, and so does a lone minus sign.
  if (!t.isEmpty()) {
    const auto n = ledger::leerNumero(t.toStdString());
    // One minus has already been removed, so a number still below 0, as in "--5", is refused.
    if (!n || *n < 0)
      return QStringLiteral("Escriba el saldo anterior en dólares (o 0 si no tenía).");
    valor = credito ? -*n : *n;
  }
  estado::Datos& d = datos();
  // Kept on its day when it is corrected; a new one is dated before the first emission.
  double fecha = ledger::fechaSaldoInicialDefecto(d.recibos(), ahora());
  // An opening receipt that already exists overrides the default date with its own.
  for (const auto& r : d.recibos())
    if (r.aptoId.value() == m_aptoId && ledger::esSaldoInicial(r)) fecha = r.ts.value();
  auto r =
      ledger::fijarSaldosIniciales(d.recibos(), d.favor(), {{m_aptoId, valor}}, fecha, ahora());
  if (r.error) return q(*r.error);
  // Saving the same balance again writes nothing and shows no message.
  if (!r.recibosCambiados && !r.favorCambiado) return {};
  // Each list is replaced only if it changed, and both are in place before the single write to
  // disk.
  if (r.recibosCambiados) d.setRecibos(std::move(r.recibos));
  if (r.favorCambiado) d.setFavor(std::move(r.favor));
  if (!d.escribirAhora())
    mostrar(
        QStringLiteral("⚠️ El saldo anterior NO se guardó: el disco está lleno o el archivo "
                       "de datos no se puede modificar. Se ve en pantalla, pero se perderá "
                       "si cierras la app sin liberar espacio."),
        true);
  else
    mostrar(QStringLiteral("✓ Saldo anterior guardado."), false);
  return {};
}

// The amount is always read as dollars, whatever currency the payment panel has. As in
// fijarSaldoInicial, the returned text is the box's error.
QString AptoDetalleModel::reembolsar(const QString& monto, const QString& motivo) {
  if (!apto()) return {};
  if (bloqueado()) return QStringLiteral("Escriba el PIN para reembolsar.");
  const auto usdTecleado = ledger::montoEnUsd(monto.toStdString(), false, datos().bcv());
  estado::Datos& d = datos();
  // An unreadable amount is passed as 0, so the refusal comes from the ledger.
  auto r = ledger::reembolsarFavor(d.favor(), m_aptoId, usdTecleado.value_or(0),
                                   motivo.toStdString(), ahora());
  if (r.error) return q(*r.error);
  // Relies on reembolsarFavor having refused that 0: past the error check the typed amount must
  // have a value.
  const double devuelto = ledger::r2(*usdTecleado);
  d.setFavor(std::move(r.favor));
  // Done either way: the box closes, so a second press cannot give the money back twice.
  if (!d.escribirAhora())
    mostrar(
        QStringLiteral("⚠️ El reembolso NO se guardó: el disco está lleno o el archivo de "
                       "datos no se puede modificar. Se ve en pantalla, pero se perderá si "
                       "cierras la app sin liberar espacio."),
        true);
  else
    mostrar(QStringLiteral("✓ Reembolso registrado: ") + usd(devuelto) + QStringLiteral("."),
            false);
  return {};
}

// Finds the payment by the exact instant its row carries. Credits applied at an emission are
// skipped, as they are not voided on their own; without a match the question is empty.
QString AptoDetalleModel::preguntaAnular(double ts) const {
  const estado::Datos& d = datos();
  for (const auto& h : ledger::historialPagos(d.recibos(), d.favor(), m_aptoId)) {
    if (h.pago.ts != ts || h.origen) continue;
    QString pago = usd(h.total) + QStringLiteral(" del ") + q(ledger::fechaCorta(ts)) +
                   QStringLiteral(" (") + q(ledger::nombreMetodo(h.pago.detalle.metodo.value()));
    if (!h.pago.detalle.ref.value().empty())
      pago += QStringLiteral(", ref. ") + q(h.pago.detalle.ref.value());
    return QStringLiteral("¿Anular el pago de ") + pago +
           QStringLiteral(
               ")? La deuda del apartamento sube en lo que ese pago cubrió, y el pago "
               "queda en el historial como anulado. Escriba el motivo.");
  }
  return {};
}

// The payment is identified by its instant within this apartment. Errors, a failed write among
// them, come back as text for the box; only success goes to mostrar.
QString AptoDetalleModel::anularPago(double ts, const QString& motivo) {
  if (bloqueado()) return QStringLiteral("Escriba el PIN para anular un pago.");
  estado::Datos& d = datos();
  auto r = ledger::anularPago(d.recibos(), d.favor(), m_aptoId, ts, motivo.toStdString(), ahora());
  if (r.error) return q(*r.error);
  // Compared before the move below empties r.favor. A different number of movements is the sign
  // that the credits changed.
  const bool conFavor = r.favor.size() != d.favor().size();
  d.setRecibos(std::move(r.recibos), r.cambiados);
  if (conFavor) d.setFavor(std::move(r.favor));
  // The void is already in Datos at this point; only its write to disk failed.
  if (!d.escribirAhora()) return q(estado::MSG_PAGO_NO_GUARDADO);
  mostrar(QStringLiteral("✓ Pago anulado."), false);
  return {};
}

// Stopping the timer matters when an error follows a success: the earlier countdown would
// otherwise wipe the error. Starting it again gives each new success its full time.
void AptoDetalleModel::mostrar(QString mensaje, bool error) {
  m_mensaje = std::move(mensaje);
  m_mensajeError = error;
  // A payment that was not saved stays said while the dialog is open.
  if (error)
    m_temporizador.stop();
  else
    m_temporizador.start();
  emit panelCambiado();
}

// ---- reminder and printing ------------------------------------------------------------------

void AptoDetalleModel::recordar() {
  const ledger::Apto* a = apto();
  // m_puedeRecordar was worked out by recalcular and already covers the debt and the phone.
  if (!a || !m_puedeRecordar) return;
  const estado::Datos& d = datos();
  estado().abrirWA(a->tel.value(), documentos::waCobro(*a, d.recibos(), d.perfil(), d.bcv(),
                                                       ledger::saldoFavor(d.favor(), m_aptoId)));
}

// Takes a position in the full ledger, as the pending and settled rows carry it.
void AptoDetalleModel::imprimirRecibo(int recibo) {
  const ledger::Apto* a = apto();
  const estado::Datos& d = datos();
  const auto& rs = d.recibos();
  // The negative check comes before the cast, which would turn -1 into a huge position.
  if (!a || recibo < 0 || static_cast<std::size_t>(recibo) >= rs.size()) return;
  const ledger::Recibo& r = rs[static_cast<std::size_t>(recibo)];
  // The list may have shifted since the row was made; a position that now belongs to another
  // apartment prints nothing.
  if (r.aptoId.value() != m_aptoId) return;
  m_salidas.cola().imprimir(documentos::reciboCondominio(
      *a, r, d.perfil(), &d.cfg(), documentos::deudaAnterior(rs, *a, r), d.bcv(), ahora(),
      ledger::saldoFavor(d.favor(), m_aptoId)));
}

}  // namespace tarvo::pantallas
