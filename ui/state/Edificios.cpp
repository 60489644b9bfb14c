/*
 * Turns the store's registry into entries for the selector and passes switching, adding and
 * removing on to the store. It keeps no copy of the registry: both properties read the store
 * afresh, and QML bindings reread them on cambiado, which sincronizarNombre emits.
 */
#include "ui/state/Edificios.h"

#include <QVariantMap>

#include "ledger/Texto.h"
#include "store/Claves.h"
#include "store/Store.h"
#include "ui/state/AppState.h"
#include "ui/state/Formato.h"
#include "ui/state/Textos.h"

namespace tarvo::estado {

Edificios::Edificios(store::Store& st, QObject* parent) : QObject(parent), m_store(st) {}

Edificios* Edificios::create(QQmlEngine*, QJSEngine*) {
  return AppState::paraQml(&AppState::edificios);
}

QVariantList Edificios::lista() const {
  QVariantList out;
  for (const auto& e : m_store.edificios()) {
    const std::string_view nombre = e.nombre.empty() ? EDIFICIO_SIN_NOMBRE : e.nombre;
    out.append(QVariantMap{{"id", formato::q(e.id)},
                           {"etiqueta", formato::nombre(nombre)},
                           {"activo", e.id == m_store.edificioActivo()}});
  }
  return out;
}

QString Edificios::nombreActivo() const {
  // An active building with an empty name falls through to the default below, as does an active id
  // that matches no entry.
  for (const auto& e : m_store.edificios())
    if (e.id == m_store.edificioActivo() && !e.nombre.empty()) return formato::nombre(e.nombre);
  return formato::q(store::NOMBRE_EDIFICIO_DEFECTO);
}

void Edificios::sincronizarNombre(std::string_view nombrePerfil) {
  m_store.actualizarNombreEdificio(nombrePerfil);
  emit cambiado();
}

void Edificios::cambiar(const QString& id) {
  m_store.cambiarEdificio(id.toStdString());
}

bool Edificios::agregar(const QString& nombre) {
  const std::string n = nombre.toStdString();
  // Trimming here only tests for a blank name: three spaces give false, while " Sol " reaches the
  // store untrimmed.
  if (ledger::recortar(n).empty()) return false;
  m_store.agregarEdificio(n);
  return true;
}

bool Edificios::eliminarActivo() {
  return m_store.eliminarEdificioActivo();
}

}  // namespace tarvo::estado
