/*
 * Runs the expenses form and the list of one month's expenses, with its total and the warning for
 * a month already emitted. recalcularLista derives the offered months, the rows and the figures
 * from the shared data and m_mes, and runs at construction, on a change of month and on the data's
 * change signals. agregar serves both new expenses and edits: a nonzero m_editando, set by editar
 * and cleared by cancelarEdicion, decides which. Changes replace the whole stored list and are
 * written at once.
 */
#include "ui/screens/GastosModel.h"

#include <algorithm>
#include <cmath>

#include "ledger/Correcciones.h"
#include "ledger/Dinero.h"
#include "ledger/Emision.h"
#include "ledger/Fechas.h"
#include "ledger/Texto.h"
#include "ui/state/Formato.h"

namespace tarvo::pantallas {

using estado::formato::q;
using estado::formato::usd;

namespace {

const QString kUsd = QStringLiteral("USD");
const QString kBs = QStringLiteral("BS");

/** "Diciembre de 2026" at the head of a sentence. */
QString alInicio(QString texto) {
  // The guard is needed because an empty string has no first character to replace.
  if (!texto.isEmpty()) texto[0] = texto[0].toUpper();
  return texto;
}

}  // namespace

GastosModel::GastosModel(QObject* parent) : GastosModel(*estado::AppState::actual(), {}, parent) {}

GastosModel::GastosModel(estado::AppState& estado, store::Clock reloj, QObject* parent)
    : estado::ModeloPantalla(estado, std::move(reloj), parent),
      m_meses(this),
      m_categorias(this),
      m_gastos(this) {
  // Once the current month is emitted, a new expense belongs to the next month to be billed.
  const std::string actual = ledger::mesKey(ahora());
  // If March is already emitted and April is the month to be billed, the screen opens on April;
  // with no month to be billed it stays on March.
  const std::string porEmitir = ledger::mesPorEmitir(datos().recibos());
  m_mes =
      q(ledger::mesEmitido(datos().recibos(), actual) && !porEmitir.empty() ? porEmitir : actual);
  connect(&datos(), &estado::Datos::gastosChanged, this, &GastosModel::recalcularLista);
  connect(&datos(), &estado::Datos::recibosChanged, this, &GastosModel::recalcularLista);
  // The rate affects both the total in bolívars and the hint under the amount, so both are
  // refreshed.
  connect(&datos(), &estado::Datos::bcvChanged, this, [this] {
    recalcularLista();
    emit equivalenteChanged();
  });
  // The category rows depend only on m_categoria, so they are rebuilt here and in setCategoria,
  // not on data changes.
  recalcularCategorias();
  // This also fills m_meses, without which setMes would refuse every other month.
  recalcularLista();
}

// ---- screen state -------------------------------------------------------------------------

void GastosModel::setMes(const QString& mes) {
  if (mes == m_mes) return;
  const auto& filas = m_meses.filas();
  // Only a month among the rows last built by recalcularLista can be chosen; any other key is
  // ignored.
  const bool ofrecido =
      std::any_of(filas.begin(), filas.end(), [&](const FilaMes& fila) { return fila.key == mes; });
  if (!ofrecido) return;
  m_mes = mes;
  emit mesChanged();
  // Changing month ends an edit in progress and empties its description and amount. Without an
  // edit, what was typed stays for the new month.
  if (m_editando != 0) cancelarEdicion();
  recalcularLista();
}

QString GastosModel::mesLabel() const {
  return q(ledger::mesLabel(m_mes.toStdString()));
}

void GastosModel::setCategoria(const QString& key) {
  // A key the ledger does not know is ignored and the earlier category stays selected.
  if (key == m_categoria || !ledger::categoriaGasto(key.toStdString())) return;
  m_categoria = key;
  emit categoriaChanged();
  recalcularCategorias();
}

void GastosModel::setDescripcion(const QString& v) {
  if (v == m_descripcion) return;
  m_descripcion = v;
  emit descripcionChanged();
}

void GastosModel::setMonto(const QString& v) {
  if (v == m_monto) return;
  m_monto = v;
  emit montoChanged();
  emit equivalenteChanged();
}

void GastosModel::setMoneda(const QString& v) {
  if (v == m_moneda || (v != kUsd && v != kBs)) return;
  m_moneda = v;
  emit monedaChanged();
  emit equivalenteChanged();
}

bool GastosModel::equivalenteVisible() const {
  return !equivalenteTexto().isEmpty();
}

QString GastosModel::equivalenteTexto() const {
  if (m_moneda != kBs) return {};
  // An amount that yields no hint gives an empty text, which is also what hides it through
  // equivalenteVisible.
  const std::string pista = ledger::pistaBs(m_monto.toStdString(), datos().bcv());
  return pista.empty() ? QString() : q(pista) + QStringLiteral(" (se guarda en $)");
}

QString GastosModel::avisoEmitido() const {
  if (!m_emitido) return {};
  QString texto = alInicio(mesLabel()) +
                  QStringLiteral(
                      " ya fue emitido: este gasto no entrará en los recibos ya emitidos. Para "
                      "cobrarlo, anula la emisión en «Emitir recibos» mientras nadie haya pagado "
                      "y emite de nuevo");
  // The other month is suggested only when it exists and is not the one shown, which would send
  // the user back to the same place.
  if (!m_mesPorEmitir.isEmpty() && m_mesPorEmitir != m_mes)
    texto +=
        QStringLiteral(", o regístralo en ") + q(ledger::mesLabel(m_mesPorEmitir.toStdString()));
  return texto + QLatin1Char('.');
}

QString GastosModel::textoMesPorEmitir() const {
  // The same conditions as the last clause of avisoEmitido, so the offer and the sentence that
  // mentions it appear together.
  if (!m_emitido || m_mesPorEmitir.isEmpty() || m_mesPorEmitir == m_mes) return {};
  return QStringLiteral("Registrar en ") + q(ledger::mesLabel(m_mesPorEmitir.toStdString()));
}

void GastosModel::usarMesPorEmitir() {
  // Going through setMes keeps its check: a month that is not offered leaves the selection alone.
  if (!m_mesPorEmitir.isEmpty()) setMes(m_mesPorEmitir);
}

QString GastosModel::preguntaEmitido() const {
  return alInicio(mesLabel()) +
         QStringLiteral(
             " ya fue emitido: este gasto no entrará en los recibos ya emitidos. "
             "¿Agregarlo de todos modos a ") +
         mesLabel() + QStringLiteral("?");
}

QString GastosModel::vacioTexto() const {
  return QStringLiteral("Sin gastos registrados en ") + mesLabel() + QLatin1Char('.');
}

QString GastosModel::totalLabel() const {
  return QStringLiteral("Total ") + mesLabel();
}

// ---- lists --------------------------------------------------------------------------------

void GastosModel::recalcularCategorias() {
  std::vector<FilaCategoria> filas;
  for (const auto& c : ledger::CATS_GASTO)
    filas.push_back({q(c.key), q(c.icon), q(c.label), q(c.key) == m_categoria});
  m_categorias.reemplazar(std::move(filas));
}

void GastosModel::recalcularLista() {
  const auto& todos = datos().gastos();
  const double now = ahora();
  const std::string porEmitir = ledger::mesPorEmitir(datos().recibos());
  const auto meses = ledger::mesesParaGastos(todos, porEmitir, now);

  // A month that lost its last expense is no longer offered: the selection goes back to the
  // current month, the first entry of the list.
  std::string mes = m_mes.toStdString();
  // mes is handed over to be corrected when it is no longer offered. Everything below must use the
  // corrected value, or the rows and total would belong to another month than the selected one.
  auto filasMes = filasDeMeses(meses, mes, ledger::mesKey(now), m_mesIndice);
  if (q(mes) != m_mes) {
    m_mes = q(mes);
    emit mesChanged();
  }
  m_meses.reemplazar(std::move(filasMes));

  auto delMes = ledger::gastosDeMes(todos, mes);
  // Newest first; the stable sort keeps expenses with the same instant in their stored order.
  std::stable_sort(
      delMes.begin(), delMes.end(),
      [](const ledger::Gasto& a, const ledger::Gasto& b) { return a.ts.value() > b.ts.value(); });
  std::vector<FilaGasto> filas;
  for (const auto& g : delMes) {
    // An expense whose category is unknown is still listed, with a pin and its raw key as the
    // label.
    const auto* cat = ledger::categoriaGasto(g.cat.value());
    const QString icono = cat ? q(cat->icon) : QStringLiteral("📌");
    const QString etiqueta = cat ? q(cat->label) : q(g.cat.value());
    filas.push_back({g.id.value(), icono, q(g.desc.value()),
                     etiqueta + QStringLiteral(" · ") + q(ledger::fechaCorta(g.ts)), usd(g.monto)});
  }
  m_gastos.reemplazar(std::move(filas));

  m_emitido = ledger::mesEmitido(datos().recibos(), mes);
  m_mesPorEmitir = q(porEmitir);
  const double total = ledger::totalGastosMes(todos, mes);
  m_vacio = delMes.empty();
  m_totalValor = usd(total);
  const QString totalBs = bs(total);
  // The separator is part of this text, so no lone dot is left when there is no amount in
  // bolívars.
  m_totalBs = totalBs.isEmpty() ? QString() : QStringLiteral("· ") + totalBs;
  // Sent last, once the rows, flags and totals all describe the same month, so that a reader
  // reacting to it does not see a mix.
  emit listaChanged();
}

// ---- operations ---------------------------------------------------------------------------

bool GastosModel::editar(double id) {
  const auto& gastos = datos().gastos();
  const auto it = std::find_if(gastos.begin(), gastos.end(),
                               [id](const ledger::Gasto& g) { return g.id.value() == id; });
  // An unknown id or an expense of an emitted month is refused before the form is touched.
  if (it == gastos.end() || ledger::mesEmitido(datos().recibos(), it->mes.value())) return false;
  m_editando = id;
  // Stored amounts are in dollars, so the currency must go back to USD; left on BS, the amount
  // filled in below would be converted as bolívars on saving.
  setMoneda(QStringLiteral("USD"));
  setCategoria(q(it->cat.value()));
  setDescripcion(q(it->desc.value()));
  // Two fixed decimals: a stored 12.5 appears as 12.50.
  setMonto(QString::number(it->monto.value(), 'f', 2));
  emit edicionChanged();
  return true;
}

void GastosModel::cancelarEdicion() {
  // Zero stands for no edit. The category and currency stay as last chosen.
  m_editando = 0;
  setDescripcion({});
  setMonto({});
  emit edicionChanged();
}

bool GastosModel::agregar() {
  // Whatever currency was typed, what is stored is dollars; an amount that cannot be turned into
  // them comes back empty and is rejected below, with the fields left as typed.
  const auto monto = ledger::montoEnUsd(m_monto.toStdString(), m_moneda == kBs, datos().bcv());
  const std::string desc(ledger::recortar(m_descripcion.toStdString()));
  if (!monto || desc.empty()) {
    emit rechazado();
    return false;
  }
  if (m_editando != 0) {
    // The receipts go along with the edit. On an error the stored list, the typed fields and
    // m_editando stay as they were, so the user can correct and try again.
    auto r = ledger::editarGasto(datos().gastos(), datos().recibos(), m_editando, desc,
                                 m_categoria.toStdString(), *monto);
    if (r.error) {
      emit rechazado();
      return false;
    }
    datos().setGastos(std::move(r.gastos));
    static_cast<void>(datos().escribirAhora());
    // Besides emptying the form this clears m_editando; otherwise the next agregar would overwrite
    // the same expense instead of adding one.
    cancelarEdicion();
    emit agregado();
    return true;
  }
  ledger::Gasto g;
  g.id = datos().nuevoId();
  // The month billed is the selected one, independent of the instant in ts: an expense entered in
  // March may belong to April. An emitted month is not refused here; asking preguntaEmitido first
  // is up to the caller.
  g.mes = m_mes.toStdString();
  g.cat = m_categoria.toStdString();
  g.desc = desc;
  g.monto = *monto;
  g.ts = ahora();

  // The stored list is only read here; the new expense goes ahead of the earlier ones in a
  // separate list that replaces it whole.
  const auto& antes = datos().gastos();
  std::vector<ledger::Gasto> lista;
  lista.reserve(antes.size() + 1);
  lista.push_back(std::move(g));
  lista.insert(lista.end(), antes.begin(), antes.end());
  datos().setGastos(std::move(lista));
  // Written now, not after the event: no frame may show the row before it is on disk. A write
  // the store refuses stays unsaved and is warned about as after the event.
  static_cast<void>(datos().escribirAhora());

  // Month, category and currency are kept, so several expenses of one kind can be entered in a
  // row.
  setDescripcion({});
  setMonto({});
  emit agregado();
  return true;
}

bool GastosModel::eliminar(double id) {
  auto lista = datos().gastos();
  // remove_if moves the kept expenses to the front and returns where they end; if that is the
  // list's end, no id matched and nothing is stored.
  const auto fin = std::remove_if(lista.begin(), lista.end(),
                                  [id](const ledger::Gasto& g) { return g.id.value() == id; });
  if (fin == lista.end()) return false;
  lista.erase(fin, lista.end());
  datos().setGastos(std::move(lista));
  static_cast<void>(datos().escribirAhora());
  return true;
}

QString GastosModel::preguntaEliminar() const {
  return QStringLiteral("¿Eliminar este gasto? Esta acción no se puede deshacer.");
}

}  // namespace tarvo::pantallas
