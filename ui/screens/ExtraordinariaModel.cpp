/*
 * Shares an extraordinary cost among the apartments, issues it as receipts and cancels charges
 * already issued. Typing a total or choosing a mode leads to `recalcularReparto`, which leaves the
 * amount read, the preview rows and any reason to refuse; `emitir` depends on those results.
 * Issued charges are a second, separate list, rebuilt by `recalcularCargos` whenever the receipts
 * change. `m_claves` runs parallel to that list and turns a row number back into a charge.
 */
#include "ui/screens/ExtraordinariaModel.h"

#include <algorithm>
#include <cmath>

#include "ledger/Correcciones.h"
#include "ledger/Dinero.h"
#include "ledger/Emision.h"
#include "ledger/Extraordinarias.h"
#include "ledger/Fechas.h"
#include "ledger/Texto.h"
#include "ui/state/Formato.h"

namespace tarvo::pantallas {

using estado::formato::q;

namespace {

// These exact words go to the ledger as the mode, and `setModo` accepts no others.
const QString kAlicuota = QStringLiteral("alicuota");
const QString kIguales = QStringLiteral("iguales");

// Why a charge is refused. A total such as 1e308 reads as a number, but by aliquot its shares
// (or their bolívars) are no longer finite; aliquots adding up to more than 100 leave the last
// apartment a negative share, which no receipt may hold.
const QString kDemasiadoGrande = QStringLiteral(
    "El costo total es demasiado grande para repartirlo entre los apartamentos. Revisa la "
    "cifra.");
const QString kCuotaNegativa = QStringLiteral(
    "Las alícuotas suman más de 100 %: al último apartamento le tocaría una cuota negativa. "
    "Corrígelas en Administrador o reparte en partes iguales.");

}  // namespace

ExtraordinariaModel::ExtraordinariaModel(QObject* parent)
    : ExtraordinariaModel(*estado::AppState::actual(), {}, parent) {}

ExtraordinariaModel::ExtraordinariaModel(estado::AppState& estado, store::Clock reloj,
                                         QObject* parent)
    : estado::ModeloPantalla(estado, std::move(reloj), parent), m_cuotas(this), m_cargos(this) {
  m_etiqueta.setSingleShot(true);
  m_etiqueta.setInterval(ETIQUETA_MS);
  connect(&m_etiqueta, &QTimer::timeout, this, &ExtraordinariaModel::textoEmitirChanged);
  // The apartments and the rate affect the preview, the receipts affect the issued charges; each
  // signal rebuilds only its own list. The two direct calls below fill both at the start.
  connect(&datos(), &estado::Datos::aptosChanged, this, &ExtraordinariaModel::recalcularReparto);
  connect(&datos(), &estado::Datos::bcvChanged, this, &ExtraordinariaModel::recalcularReparto);
  connect(&datos(), &estado::Datos::recibosChanged, this, &ExtraordinariaModel::recalcularCargos);
  recalcularReparto();
  recalcularCargos();
}

void ExtraordinariaModel::setDescripcion(const QString& v) {
  if (v == m_descripcion) return;
  m_descripcion = v;
  emit descripcionChanged();
  emit puedeEmitirChanged();
}

// `recalcularReparto` must run before `puedeEmitirChanged`: it sets `m_leido`, which `puedeEmitir`
// reads when QML asks again.
void ExtraordinariaModel::setTotal(const QString& v) {
  if (v == m_total) return;
  m_total = v;
  emit totalChanged();
  recalcularReparto();
  emit puedeEmitirChanged();
}

// An unknown mode is ignored. `puedeEmitirChanged` isn't needed, as the mode alters neither the
// amount read nor the description.
void ExtraordinariaModel::setModo(const QString& v) {
  if (v == m_modo || (v != kAlicuota && v != kIguales)) return;
  m_modo = v;
  emit modoChanged();
  recalcularReparto();
}

std::string ExtraordinariaModel::desc() const {
  const QByteArray texto = m_descripcion.toUtf8();
  // The view points into `texto`, so the result is copied into a string of its own before that
  // local is gone.
  return std::string(ledger::recortar(std::string_view(texto.constData(), texto.size())));
}

// Doesn't consider `m_bloqueo`: a total that reads well but can't be shared still gives true, and
// `emitir` then refuses it.
bool ExtraordinariaModel::puedeEmitir() const {
  return m_leido > 0 && !desc().empty();
}

QString ExtraordinariaModel::textoEmitir() const {
  return m_etiqueta.isActive() ? QStringLiteral("✓ ¡Cuotas emitidas!")
                               : QStringLiteral("Emitir a todos los apartamentos");
}

// With no amount above 0 there are no shares, and the empty list passes both tests below: finite,
// not negative, hence no block.
void ExtraordinariaModel::recalcularReparto() {
  const estado::Datos& d = datos();
  m_leido = ledger::leerMonto(ledger::sinMoneda(m_total.toStdString(), false));
  std::vector<ledger::CuotaExtra> cuotas;
  if (m_leido > 0) cuotas = ledger::calcularExtra(d.aptos(), m_leido, m_modo.toStdString());
  // The bolívars are tested too, because they can overflow when the dollars don't. Two shares of
  // 5e307 are finite, but at a rate of 92 each would be 4.6e309, beyond the 1.8e308 or so a double
  // holds.
  m_finito = std::all_of(cuotas.begin(), cuotas.end(), [&](const ledger::CuotaExtra& c) {
    return std::isfinite(c.monto) && std::isfinite(ledger::equivalenteBs(c.monto, d.bcv()));
  });
  const bool negativa = std::any_of(cuotas.begin(), cuotas.end(),
                                    [](const ledger::CuotaExtra& c) { return c.monto < 0; });
  // Overflow is told before a negative share. It also empties the preview, whereas negative shares
  // remain listed so the board can see them.
  m_bloqueo = !m_finito ? kDemasiadoGrande : negativa ? kCuotaNegativa : QString();

  std::vector<FilaCuota> filas;
  if (m_finito) {
    const bool porAlicuota = m_modo == kAlicuota;
    filas.reserve(cuotas.size());
    for (const auto& c : cuotas) filas.push_back(filaCuota(c.apto, c.monto, porAlicuota, d.bcv()));
  }
  m_cuotas.reemplazar(std::move(filas));
  emit repartoChanged();
}

QString ExtraordinariaModel::preguntaCancelar(int fila) const {
  if (fila < 0 || static_cast<std::size_t>(fila) >= m_claves.size()) return {};
  const auto& [desc, ts] = m_claves[static_cast<std::size_t>(fila)];
  return QStringLiteral("¿Cancelar la cuota extraordinaria \"") + estado::formato::nombre(desc) +
         QStringLiteral("\" del ") + q(ledger::fechaCorta(ts)) +
         QStringLiteral("? Sus recibos se eliminarán.");
}

// Returns the ledger's reason when it refuses, with the records unchanged. Empty means cancelled,
// or a row that no longer exists.
QString ExtraordinariaModel::cancelar(int fila) {
  if (fila < 0 || static_cast<std::size_t>(fila) >= m_claves.size()) return {};
  // Copied, unlike in `preguntaCancelar`: changing the receipts makes `recalcularCargos` clear
  // `m_claves`, which would leave references dangling.
  const auto [desc, ts] = m_claves[static_cast<std::size_t>(fila)];
  estado::Datos& d = datos();
  auto r = ledger::cancelarExtra(d.recibos(), desc, ts);
  if (r.error) return q(*r.error);
  d.setRecibos(std::move(r.recibos));
  // Written now, as every change a screen confirms.
  static_cast<void>(d.escribirAhora());
  return {};
}

void ExtraordinariaModel::recalcularCargos() {
  std::vector<FilaCargo> filas;
  // Cleared and filled in step with the rows, so index n in both is the same charge; skipping a
  // row in one alone would cancel the wrong charge.
  m_claves.clear();
  for (const auto& c : ledger::extrasEmitidas(datos().recibos())) {
    // A charge with $50.00 collected out of $200.00 reads "cobrado $50.00 de $200.00". The last
    // value is true only while nothing has been collected.
    filas.push_back({estado::formato::nombre(c.desc),
                     q(ledger::fechaCorta(c.ts)) + QStringLiteral(" · cobrado ") +
                         estado::formato::usd(c.cobrado) + QStringLiteral(" de ") +
                         estado::formato::usd(c.total),
                     c.barra(), QString::number(c.pct) + QStringLiteral("%"), c.cobrado == 0});
    m_claves.emplace_back(c.desc, c.ts);
  }
  m_cargos.reemplazar(std::move(filas));
  emit cargosChanged();
}

// Quotes the trimmed description and the amount as read, the same values `emitir` hands to the
// ledger, not the raw text typed.
QString ExtraordinariaModel::preguntaEmitir() const {
  return QStringLiteral("¿Emitir la cuota extraordinaria \"") + q(desc()) +
         QStringLiteral("\" por $") + estado::formato::monto(m_leido) + QStringLiteral(" a los ") +
         QString::number(datos().aptos().size()) + QStringLiteral(" apartamentos?");
}

bool ExtraordinariaModel::emitir() {
  if (!puedeEmitir() || !m_bloqueo.isEmpty()) return false;
  estado::Datos& d = datos();
  const double T = ahora();
  auto nuevos =
      ledger::emitirExtra(d.recibos(), d.aptos(), m_leido, desc(), m_modo.toStdString(), T);
  // With no apartments nothing is made: only the label says the charge went through.
  if (nuevos.size() == d.recibos().size()) {
    // There are apartments but no receipt was made: the form keeps what was typed and no success
    // is shown.
    if (!d.aptos().empty()) return false;
  } else {
    d.setRecibos(std::move(nuevos));
    d.aplicarSaldosAFavor(T);
    // Written now, as every change a screen confirms: no frame shows it before it is on disk.
    static_cast<void>(d.escribirAhora());
  }
  // Cleared only now, because `desc()` and `m_leido` come from these fields and were needed above.
  // The setters also refresh the preview.
  setDescripcion({});
  setTotal({});
  // The timer starts before the signal, since `textoEmitir` chooses its text by whether it is
  // active.
  m_etiqueta.start();
  emit textoEmitirChanged();
  return true;
}

}  // namespace tarvo::pantallas
