#include "ui/screens/HomeModel.h"

#include <algorithm>

#include "ledger/Dinero.h"
#include "ledger/Emision.h"
#include "ledger/Fechas.h"
#include "ledger/Pagos.h"
#include "ledger/Saldos.h"
#include "ui/shell/AppState.h"

namespace tarvo {

namespace {

constexpr std::size_t kDeudoresVisibles = 5;

QString q(const std::string& s) {
  return QString::fromStdString(s);
}

QString f(double v) {
  return q(ledger::fmt(v));
}

/** The tile of a debtor: the number without its first "Apto " ("Apto 12" → "12"). */
QString tile(QString num) {
  const qsizetype i = num.indexOf(QStringLiteral("Apto "));
  if (i >= 0) num.remove(i, 5);
  return num;
}

}  // namespace

DeudoresModel::DeudoresModel(QObject* parent)
    : FilasModel({"aptoId", "tile", "nombre", "pendientes", "badge"}, parent) {}

HomeModel::HomeModel(QObject* parent)
    : HomeModel(*AppState::create(nullptr, nullptr), {}, parent) {}

HomeModel::HomeModel(AppState& estado, store::Clock now, QObject* parent)
    : QObject(parent), m_estado(&estado), m_deudores(this) {
  m_now = now ? std::move(now) : store::Clock([e = m_estado] { return e->ahora(); });
  for (auto senal : {&AppState::aptosChanged, &AppState::gastosChanged, &AppState::recibosChanged,
                     &AppState::fondoMovsChanged, &AppState::perfilChanged, &AppState::bcvChanged})
    connect(m_estado, senal, this, &HomeModel::refrescar);
  refrescar();
}

void HomeModel::refrescar() {
  ++m_calculos;
  const AppState& e = *m_estado;
  const double now = m_now();
  const double bcv = e.bcv();
  const std::string mes = ledger::mesKey(now);
  const QString label = q(ledger::mesLabel(mes));

  const std::string& nombre = e.perfil().nombre;
  m_titulo = (nombre.empty() ? QStringLiteral("Tu condominio") : q(nombre)) + QStringLiteral(" 🏢");
  m_subtitulo =
      QStringLiteral("Tasa BCV: Bs ") + f(bcv) + QStringLiteral(" / $ · se edita en Administrador");
  m_mes = q(mes);

  const double gastosMes = ledger::totalGastosMes(e.gastos(), mes);
  m_gastosLabel = QStringLiteral("Gastos de ") + label;
  m_gastosValor = QStringLiteral("$") + f(gastosMes);
  m_gastosSub = QStringLiteral("Bs ") + f(gastosMes * bcv);

  // One walk over the receipts gives every apartment's debt and pending count.
  const auto& aptos = e.aptos();
  const auto estado = ledger::estadoEdificio(e.recibos(), aptos, &e.cfg(), now);
  double total = 0;
  std::vector<std::size_t> morosos;
  for (std::size_t i = 0; i < aptos.size(); ++i) {
    total += estado[i].deuda;
    if (estado[i].deuda > 0) morosos.push_back(i);
  }
  m_cantMorosos = static_cast<int>(morosos.size());
  m_porCobrarValor = QStringLiteral("$") + f(ledger::r2(total));
  m_porCobrarSub = QString::number(m_cantMorosos) +
                   (m_cantMorosos == 1 ? QStringLiteral(" apto") : QStringLiteral(" aptos")) +
                   QStringLiteral(" con deuda");

  const double fondo = ledger::fondoAcumulado(e.recibos(), e.fondoMovs());
  m_fondoValor = QStringLiteral("$") + f(fondo);
  m_fondoSub = QStringLiteral("Bs ") + f(fondo * bcv);

  m_recordatorioVisible = gastosMes > 0 && !ledger::mesEmitido(e.recibos(), mes);
  m_recordatorioTexto = QStringLiteral("📄 ") + label + QStringLiteral(" tiene $") + f(gastosMes) +
                        QStringLiteral(" en gastos y aún no has emitido los recibos.");

  // Largest debt first; equal debts keep the order of the apartment list.
  std::stable_sort(morosos.begin(), morosos.end(),
                   [&](std::size_t a, std::size_t b) { return estado[a].deuda > estado[b].deuda; });
  if (morosos.size() > kDeudoresVisibles) morosos.resize(kDeudoresVisibles);
  std::vector<FilasModel::Fila> filas;
  for (std::size_t i : morosos) {
    const ledger::Apto& a = aptos[i];
    const QString num = q(a.num);
    filas.push_back(
        {a.id.value(), tile(num), a.prop.value().empty() ? num : q(a.prop),
         QString::number(estado[i].pendientes) + QStringLiteral(" recibo(s) pendiente(s)"),
         QStringLiteral("debe $") + f(estado[i].deuda)});
  }
  m_deudores.reemplazar(std::move(filas));
  emit cambiado();
}

void HomeModel::emitir() {
  m_estado->go(QStringLiteral("emitir"));
}

void HomeModel::verCobranza() {
  m_estado->go(QStringLiteral("cobranza"));
}

}  // namespace tarvo
