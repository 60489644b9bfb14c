/*
 * Keeps the PIN in memory beside its stored form and checks typed text against it. Both forms
 * validate first and then go through cambiarPin, which replaces the PIN without touching the lock;
 * only intentarPin and crearClave go on to abrir. Each change is signalled so that bound QML
 * properties are read again.
 */
#include "ui/state/Candado.h"

#include "store/Claves.h"
#include "store/Store.h"
#include "ui/state/AppState.h"
#include "ui/state/Formato.h"

namespace tarvo::estado {

Candado::Candado(store::Store& st, CostoPin costo, QObject* parent)
    : QObject(parent), m_store(st), m_costo(costo), m_pin(st.texto(store::CLAVE_PIN)) {}

Candado* Candado::create(QQmlEngine*, QJSEngine*) {
  return AppState::paraQml(&AppState::candado);
}

void Candado::cambiarPin(std::string_view nuevo) {
  std::string digest = digestPin(nuevo, m_costo);
  // Without a digest (hashing failed) nothing is stored: the PIN holds for this run only.
  if (!digest.empty()) {
    // Written before the move below, which leaves digest without a usable value.
    m_store.escribirDirecto(store::CLAVE_PIN, digest);
    m_pin = std::move(digest);
  } else {
    m_pin = std::string(nuevo);
  }
  emit pinChanged();
}

QString Candado::avisoClave() const {
  return pinIlegible() ? QStringLiteral("⚠️ La clave guardada está dañada. Crea una nueva.")
                       : QString();
}

bool Candado::pinIlegible() const {
  // A stored plain PIN is not a digest, so it does not count as unreadable: intentarPin still
  // checks it and then converts it.
  return m_pin && esDigest(*m_pin) && !digestAceptable(*m_pin);
}

void Candado::abrir() {
  // Signals only a real transition; opening an open lock does nothing.
  if (m_unlocked) return;
  m_unlocked = true;
  emit unlockedChanged();
}

void Candado::bloquear() {
  if (!m_unlocked) return;
  m_unlocked = false;
  emit unlockedChanged();
}

bool Candado::intentarPin(const QString& intento) {
  // While a new PIN is being asked for, no attempt is compared, so *m_pin is not verified against
  // a damaged digest.
  if (pideClave()) return false;
  const std::string texto = intento.toStdString();
  if (!verificarPin(texto, *m_pin)) return false;
  if (!esDigest(*m_pin)) cambiarPin(texto);  // a plain PIN is stored as a digest from now on
  abrir();
  return true;
}

QString Candado::crearClave(const QString& nuevo, const QString& repetido) {
  const std::string n = nuevo.toStdString();
  const auto error = validarPinNuevo(n, repetido.toStdString(), FormaPin::Creacion);
  // A rejected PIN returns here, before the stored PIN or the lock has changed.
  if (!error.empty()) return formato::q(error);
  cambiarPin(n);
  abrir();
  return {};
}

QString Candado::guardarClave(const QString& nuevo, const QString& repetido) {
  const std::string n = nuevo.toStdString();
  const auto error = validarPinNuevo(n, repetido.toStdString(), FormaPin::Cambio);
  if (!error.empty()) return formato::q(error);
  cambiarPin(n);
  return {};
}

QString Candado::soloDigitos(const QString& texto) const {
  return QString::fromStdString(soloDigitosPin(texto.toStdString()));
}

}  // namespace tarvo::estado
