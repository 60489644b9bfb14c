/*
 * Turns the building's records into the finished texts the home screen shows. The constructor ties
 * refrescar to the changes of the records it reads and runs it once, so the texts exist before the
 * first read. Each run reads the clock once, derives the figures, the reminder and the debtor
 * rows, and ends with the one signal that the changing properties share. The two buttons only
 * navigate.
 */
#include "ui/screens/HomeModel.h"

#include <algorithm>

#include "ledger/Dinero.h"
#include "ledger/Emision.h"
#include "ledger/Fechas.h"
#include "ledger/Pagos.h"
#include "ledger/Saldos.h"
#include "ui/state/Formato.h"
#include "ui/state/Textos.h"

namespace tarvo::pantallas {

using estado::formato::q;
using estado::formato::usd;

namespace {

constexpr std::size_t kDeudoresVisibles = 5;

}  // namespace

// AppState::actual() is dereferenced here, so the program's state must exist before QML creates
// this object.
HomeModel::HomeModel(QObject* parent) : HomeModel(*estado::AppState::actual(), {}, parent) {}

HomeModel::HomeModel(estado::AppState& estado, store::Clock reloj, QObject* parent)
    : estado::ModeloPantalla(estado, std::move(reloj), parent), m_deudores(this) {
  for (auto senal : {&estado::Datos::aptosChanged, &estado::Datos::gastosChanged,
                     &estado::Datos::recibosChanged, &estado::Datos::fondoMovsChanged,
                     &estado::Datos::perfilChanged, &estado::Datos::bcvChanged})
    connect(&datos(), senal, this, &HomeModel::refrescar);
  refrescar();
}

void HomeModel::refrescar() {
  ++m_calculos;
  const estado::Datos& e = datos();
  const double now = ahora();
  // Month and debts come from the same `now`, so one run cannot mix two months when midnight
  // passes.
  const std::string mes = ledger::mesKey(now);
  const QString label = q(ledger::mesLabel(mes));

  const std::string& nombre = e.perfil().nombre;
  m_titulo = (nombre.empty() ? q(estado::TITULO_SIN_NOMBRE) : estado::formato::nombre(nombre)) +
             QStringLiteral(" 🏢");
  m_subtitulo = QStringLiteral("Tasa BCV: Bs ") + estado::formato::monto(e.bcv()) +
                QStringLiteral(" / $ · se edita en Administrador");
  m_mes = q(mes);

  const double gastosMes = ledger::totalGastosMes(e.gastos(), mes);
  m_gastosEtiqueta = QStringLiteral("Gastos de ") + label;
  m_gastosValor = usd(gastosMes);
  m_gastosSub = bs(gastosMes);

  // One walk over the receipts gives every apartment's debt and pending count.
  const auto& aptos = e.aptos();
  // `estado` runs parallel to `aptos`: the rows below use one index for both.
  const auto estado = ledger::estadoEdificio(e.recibos(), aptos, &e.cfg(), now);
  const auto deudas = ledger::totalAdeudado(estado, /*conRecargos=*/false);
  m_cantMorosos = deudas.aptos;
  m_porCobrarValor = usd(deudas.total);
  m_porCobrarSub = QString::number(m_cantMorosos) +
                   (m_cantMorosos == 1 ? QStringLiteral(" apto") : QStringLiteral(" aptos")) +
                   QStringLiteral(" con deuda");

  const double fondo = ledger::fondoAcumulado(e.recibos(), e.fondoMovs());
  m_fondoValor = usd(fondo);
  m_fondoSub = bs(fondo);

  // The text is built either way; this flag alone decides whether it shows.
  m_recordatorioVisible = gastosMes > 0 && !ledger::mesEmitido(e.recibos(), mes);
  m_recordatorioTexto = QStringLiteral("📄 ") + label + QStringLiteral(" tiene ") + usd(gastosMes) +
                        QStringLiteral(" en gastos y aún no has emitido los recibos.");

  auto morosos = ledger::porDeudaMayor(estado, /*soloDeudores=*/true);
  // The guard matters: resizing a shorter list would pad it with index 0 and show the first
  // apartment as a debtor. With 8 debtors, 5 rows appear while m_cantMorosos stays 8.
  if (morosos.size() > kDeudoresVisibles) morosos.resize(kDeudoresVisibles);
  std::vector<FilaDeudor> filas;
  for (std::size_t i : morosos) {
    const ledger::Apto& a = aptos[i];
    const QString num = q(a.num.value());
    filas.push_back(
        {a.id.value(), estado::formato::ficha(num),
         a.prop.value().empty() ? num : q(a.prop.value()),
         QString::number(estado[i].pendientes) + QStringLiteral(" recibo(s) pendiente(s)"),
         QStringLiteral("debe ") + usd(estado[i].deuda)});
  }
  m_deudores.reemplazar(std::move(filas));
  // Emitted last, so a handler finds the texts and the rows from the same run.
  emit cambiado();
}

void HomeModel::emitir() {
  estado().navegacion().go(QStringLiteral("emitir"));
}

void HomeModel::verCobranza() {
  estado().navegacion().go(QStringLiteral("cobranza"));
}

}  // namespace tarvo::pantallas
