#include "ui/screens/AptoDetalleModel.h"

#include <algorithm>
#include <cmath>

#include "domain/documents/Cobro.h"
#include "domain/documents/Documento.h"
#include "ledger/Dinero.h"
#include "ledger/Fechas.h"
#include "ledger/Json.h"
#include "ledger/Pagos.h"
#include "ledger/Saldos.h"
#include "ui/state/Formato.h"
#include "ui/state/Textos.h"

namespace tarvo::pantallas {

using estado::formato::q;
using estado::formato::usd;

namespace {

/** "Extraordinaria: " + its description, or "Condominio " + its month. */
QString nombreRecibo(const ledger::Recibo& r) {
  if (r.tipo.value() == "extra")
    return QStringLiteral("Extraordinaria: ") + estado::formato::nombre(r.extraDesc.value());
  return QStringLiteral("Condominio ") + q(ledger::mesLabel(r.mes.value()));
}

/** How many payment parts the apartment's receipts hold. */
std::size_t abonosDe(const ledger::Recibos& recibos, double aptoId) {
  std::size_t n = 0;
  for (const auto& r : recibos)
    if (r.aptoId.value() == aptoId) n += r.abonos.size();
  return n;
}

}  // namespace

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
  std::vector<FilaMetodo> metodos;
  for (const auto& m : ledger::PAY)
    metodos.push_back({q(m.key), q(m.name), q(m.icon), QColor(QRgb(m.color))});
  m_metodos.reemplazar(std::move(metodos));

  m_temporizador.setSingleShot(true);
  m_temporizador.setInterval(MENSAJE_MS);
  connect(&m_temporizador, &QTimer::timeout, this, [this] {
    m_mensaje.clear();
    m_mensajeError = false;
    emit panelCambiado();
  });
  for (auto senal : {&estado::Datos::aptosChanged, &estado::Datos::recibosChanged,
                     &estado::Datos::cfgChanged, &estado::Datos::bcvChanged})
    connect(&datos(), senal, this, &AptoDetalleModel::recalcular);
  recalcular();
}

void AptoDetalleModel::setAptoId(double id) {
  if (id == m_aptoId) return;
  m_aptoId = id;
  recalcular();
}

const ledger::Apto* AptoDetalleModel::apto() const {
  const auto& aptos = datos().aptos();
  const auto it = std::find_if(aptos.begin(), aptos.end(),
                               [&](const ledger::Apto& a) { return a.id.value() == m_aptoId; });
  return it == aptos.end() ? nullptr : &*it;
}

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
  for (const std::size_t k : ledger::recibosPendIdx(p.recibos, m_aptoId)) {
    const ledger::Recibo& r = p.recibos[k];
    FilaPendiente f;
    f.recibo = static_cast<int>(p.donde[k]);
    f.nombre = nombreRecibo(r);
    if (const double abonado = ledger::abonadoR(r); abonado > 0)
      f.abonado = QStringLiteral(" · abonado ") + usd(abonado);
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

void AptoDetalleModel::ponerPagos(const Propios& p) {
  const auto partes = ledger::pagosDeApto(p.recibos, m_aptoId);
  std::vector<FilaPago> pagos;
  pagos.reserve(partes.size());
  for (const auto& parte : partes) {
    const ledger::Recibo& r = p.recibos[parte.recibo];
    const double saldo = ledger::saldoR(r);
    pagos.push_back(
        {q(ledger::fechaCorta(parte.abono.ts.value())), nombreRecibo(r),
         QStringLiteral(" · ") + q(ledger::nombreMetodo(parte.abono.metodo.value())),
         QStringLiteral("+") + usd(parte.abono.monto.value()),
         saldo > 0 ? QStringLiteral("parcial · debe ") + usd(saldo) : QStringLiteral("saldado ✓"),
         saldo > 0});
  }
  m_pagos.reemplazar(std::move(pagos));
  m_tituloPagos = partes.empty()
                      ? QString()
                      : QStringLiteral("Historial de pagos (") + QString::number(partes.size()) +
                            QStringLiteral(") · último: ") +
                            q(ledger::fechaCorta(partes.front().abono.ts.value()));
}

void AptoDetalleModel::ponerSaldados(const Propios& p) {
  std::vector<std::size_t> cerrados;
  for (std::size_t k = 0; k < p.recibos.size(); ++k)
    if (ledger::saldoR(p.recibos[k]) <= 0) cerrados.push_back(k);
  // Newest first, and only the last few.
  std::stable_sort(cerrados.begin(), cerrados.end(), [&](std::size_t x, std::size_t y) {
    return p.recibos[x].ts.value() > p.recibos[y].ts.value();
  });
  if (cerrados.size() > MAX_SALDADOS) cerrados.resize(MAX_SALDADOS);
  std::vector<FilaSaldado> saldados;
  for (const std::size_t k : cerrados)
    saldados.push_back({static_cast<int>(p.donde[k]), nombreRecibo(p.recibos[k]),
                        usd(p.recibos[k].monto.value()) + QStringLiteral(" ✓")});
  m_saldados.reemplazar(std::move(saldados));
}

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

  m_deuda = a ? ledger::deudaAptoTot(p.recibos, m_aptoId, cfg, now) : 0;
  m_estadoCuenta =
      m_deuda > 0 ? QStringLiteral("debe ") + usd(m_deuda) + QStringLiteral(" · ") + bs(m_deuda)
                  : QStringLiteral("al día ✓");
  m_puedeRecordar = a && m_deuda > 0 && !estado().numeroWa(a->tel.value()).empty();
  emit cambiado();
  emit panelCambiado();  // the hint follows the rate
}

// ---- payment panel --------------------------------------------------------------------------

void AptoDetalleModel::setMonto(const QString& monto) {
  if (monto == m_monto) return;
  m_monto = monto;
  emit panelCambiado();
}

void AptoDetalleModel::setMoneda(const QString& moneda) {
  if (moneda == m_moneda || (moneda != QLatin1String("USD") && moneda != QLatin1String("BS")))
    return;
  m_moneda = moneda;
  emit panelCambiado();
}

void AptoDetalleModel::setMetodo(const QString& metodo) {
  if (metodo == m_metodo || !ledger::metodoPago(metodo.toStdString())) return;
  m_metodo = metodo;
  emit panelCambiado();
}

QString AptoDetalleModel::pista() const {
  if (m_moneda != QLatin1String("BS")) return {};
  return q(ledger::pistaBs(m_monto.toStdString(), datos().bcv()));
}

void AptoDetalleModel::registrar() {
  const ledger::Apto* a = apto();
  if (!a || !debe()) return;
  estado::Datos& d = datos();
  const double bcv = d.bcv();
  const auto pago = ledger::montoEnUsd(m_monto.toStdString(), m_moneda == QLatin1String("BS"), bcv);
  if (!pago) return;
  auto r = ledger::aplicarPago(d.recibos(), m_aptoId, *pago, m_metodo.toStdString(), &d.cfg(),
                               ahora(), bcv);
  // The ledger hands the list back untouched when a figure would not be finite.
  if (abonosDe(r.recibos, m_aptoId) == abonosDe(d.recibos(), m_aptoId)) return;

  d.setRecibos(std::move(r.recibos), r.cambiados);
  // Written now, not after the event: the message must say whether the payment is saved.
  const bool guardado = d.escribirAhora();
  m_monto.clear();
  if (!guardado)
    mostrar(q(estado::MSG_PAGO_NO_GUARDADO), true);
  else if (r.sobrante > 0)
    mostrar(QStringLiteral("✓ Pago aplicado. Sobraron ") + usd(r.sobrante) +
                QStringLiteral(" (deuda cubierta)."),
            false);
  else
    mostrar(QStringLiteral("✓ Pago aplicado a los recibos más antiguos."), false);
}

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
  if (!a || !m_puedeRecordar) return;
  const estado::Datos& d = datos();
  estado().abrirWA(a->tel.value(), documentos::waCobro(*a, d.recibos(), d.perfil(), d.bcv()));
}

void AptoDetalleModel::imprimirRecibo(int recibo) {
  const ledger::Apto* a = apto();
  const estado::Datos& d = datos();
  const auto& rs = d.recibos();
  if (!a || recibo < 0 || static_cast<std::size_t>(recibo) >= rs.size()) return;
  const ledger::Recibo& r = rs[static_cast<std::size_t>(recibo)];
  if (r.aptoId.value() != m_aptoId) return;
  m_salidas.cola().imprimir(documentos::reciboCondominio(
      *a, r, d.perfil(), &d.cfg(), documentos::deudaAnterior(rs, *a, r), d.bcv(), ahora()));
}

}  // namespace tarvo::pantallas
