/*
 * Keeps two drafts as typed text, today's rate and a past day's rate, and passes each to the
 * shared data only when its own save method runs. Whether today's draft counts as changed is
 * worked out afresh from the text and the stored rate, so no flag can go stale. The running timer
 * is itself the just-saved state, which is why starting or stopping it has to be followed by
 * estadoChanged. The past-day form reports through one message and an error flag, which share a
 * signal with its two fields.
 */
#include "ui/setup/BcvEditorModel.h"

#include "ledger/Dinero.h"
#include "ledger/Extraordinarias.h"
#include "ledger/Fechas.h"
#include "ledger/Json.h"
#include "ledger/Tasas.h"
#include "ui/state/Formato.h"

namespace tarvo::ajustes {

BcvEditorModel::BcvEditorModel(QObject* parent)
    : BcvEditorModel(*estado::AppState::actual(), {}, parent) {}

BcvEditorModel::BcvEditorModel(estado::AppState& estado, store::Clock reloj, QObject* parent)
    : estado::ModeloPantalla(estado, std::move(reloj), parent) {
  // Single shot matters: guardada() is the timer's isActive(), which is already false when timeout
  // emits estadoChanged, so the label is read again without the saved text.
  m_guardada.setSingleShot(true);
  m_guardada.setInterval(GUARDADA_MS);
  connect(&m_guardada, &QTimer::timeout, this, &BcvEditorModel::estadoChanged);
  // A rate saved elsewhere changes what counts as changed; the text stays as typed.
  connect(&datos(), &estado::Datos::bcvChanged, this, &BcvEditorModel::estadoChanged);
  connect(&datos(), &estado::Datos::bcvChanged, this, &BcvEditorModel::historialChanged);
  m_texto = estado::formato::q(ledger::numberToString(datos().bcv()));
}

void BcvEditorModel::setTexto(const QString& texto) {
  // Stopped before the comparison, so setting identical text also ends the saved state;
  // estadoChanged is therefore emitted even when the text did not change.
  m_guardada.stop();
  if (texto != m_texto) {
    m_texto = texto;
    emit textoChanged();
  }
  emit estadoChanged();
}

bool BcvEditorModel::cambiada() const {
  return ledger::tasaEditor(m_texto.toStdString(), datos().bcv()).cambiado;
}

QString BcvEditorModel::etiqueta() const {
  if (guardada()) return QStringLiteral("✓ Tasa guardada");
  if (cambiada()) return QStringLiteral("Guardar tasa");
  return QStringLiteral("Sin cambios");
}

QStringList BcvEditorModel::historial() const {
  QStringList out;
  for (const auto& l :
       ledger::lineasHistorialTasas(datos().historialTasas(), datos().bcv(), HISTORIAL_VISIBLE))
    out << estado::formato::q(l);
  return out;
}

void BcvEditorModel::ponerTexto(double rate) {
  const QString t = estado::formato::q(ledger::numberToString(rate));
  if (t == m_texto) return;
  m_texto = t;
  emit textoChanged();
}

bool BcvEditorModel::guardar() {
  const auto e = ledger::tasaEditor(m_texto.toStdString(), datos().bcv());
  if (!e.valido) {
    ponerTexto(datos().bcv());
    emit estadoChanged();
    return false;
  }
  datos().updateBcv(e.v);
  ponerTexto(e.v);
  // Started before estadoChanged, or the button would be read again while guardada() is still
  // false and show "Sin cambios".
  m_guardada.start();
  emit estadoChanged();
  return true;
}

void BcvEditorModel::setDiaAnterior(const QString& dia) {
  if (dia == m_diaAnterior) return;
  m_diaAnterior = dia;
  m_mensajeAnterior.clear();
  emit anteriorChanged();
}

void BcvEditorModel::setTasaAnterior(const QString& tasa) {
  if (tasa == m_tasaAnterior) return;
  m_tasaAnterior = tasa;
  m_mensajeAnterior.clear();
  emit anteriorChanged();
}

bool BcvEditorModel::guardarTasaAnterior() {
  const auto decir = [this](QString texto, bool error) {
    m_mensajeAnterior = std::move(texto);
    m_errorAnterior = error;
    emit anteriorChanged();
    return !error;
  };
  const auto dia = ledger::leerFechaCorta(m_diaAnterior.trimmed().toStdString());
  if (!dia) return decir(QStringLiteral("Escriba el día como día/mes/año."), true);
  const double now = ahora();
  // The second test is needed because an instant earlier today is not greater than now; comparing
  // the short dates rejects the whole of today.
  if (*dia > now || ledger::fechaCorta(*dia) == ledger::fechaCorta(now))
    return decir(QStringLiteral("Ese día no es anterior a hoy: la tasa de hoy se escribe arriba."),
                 true);
  const auto leida = ledger::leerNumero(m_tasaAnterior.trimmed().toStdString());
  // The rounded value is what gets checked, since that is what is stored: 0.004 is judged as 0.
  if (!leida || !ledger::tasaValida(ledger::r2(*leida)))
    return decir(QStringLiteral("Escriba la tasa de ese día en Bs por $ (por ejemplo 36,50)."),
                 true);
  const double tasa = ledger::r2(*leida);
  const QString texto = QStringLiteral("la tasa del ") +
                        estado::formato::q(ledger::fechaCorta(*dia)) + QStringLiteral(": ") +
                        estado::formato::q(ledger::textoBs(tasa));
  if (!datos().anotarTasaDelDia(*dia, tasa))
    return decir(
        QStringLiteral("⚠️ No se guardó ") + texto +
            QStringLiteral(": el disco está lleno o el archivo de datos no se puede escribir."),
        true);
  // Cleared directly because setTasaAnterior would also erase the message; decir then announces
  // both changes with one signal. The day stays for another entry.
  m_tasaAnterior.clear();
  return decir(QStringLiteral("✓ Guardada ") + texto + QStringLiteral("."), false);
}

}  // namespace tarvo::ajustes
