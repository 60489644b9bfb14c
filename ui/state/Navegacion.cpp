/*
 * Keeps the open screen's id and the window's layout state, and resolves that id against the
 * screen table whenever its label, lock or view is read. A change of id emits one signal that
 * those three readings share. The setters return early on an equal value, so QML bindings are not
 * run again for nothing.
 */
#include "ui/state/Navegacion.h"

#include <QVariantMap>

#include "ui/state/AppState.h"
#include "ui/state/Formato.h"

namespace tarvo::estado {

Navegacion::Navegacion(QObject* parent) : QObject(parent) {}

Navegacion* Navegacion::create(QQmlEngine*, QJSEngine*) {
  return AppState::paraQml(&AppState::navegacion);
}

const EntradaNav* Navegacion::entrada(const QString& id) {
  return RegistroPantallas::delPrograma().buscar(id);
}

QString Navegacion::screenLabel() const {
  const auto* e = entrada(m_screen);
  return e ? formato::q(e->label) : QString();
}

bool Navegacion::screenLocked() const {
  const auto* e = entrada(m_screen);
  return e && e->locked;
}

QUrl Navegacion::vista() const {
  const auto* e = entrada(m_screen);
  return e ? QUrl(formato::q(e->vista)) : QUrl();
}

void Navegacion::setAnchoVentana(int ancho) {
  if (ancho == m_ancho) return;
  // The layout is read before and after the new width: going from 900 to 870 signals the width
  // alone, while 870 to 859 crosses the limit of 860 and signals isMobile too.
  const bool antes = isMobile();
  m_ancho = ancho;
  emit anchoVentanaChanged();
  if (antes != isMobile()) emit isMobileChanged();
}

void Navegacion::setMenuOpen(bool abierto) {
  if (abierto == m_menuOpen) return;
  m_menuOpen = abierto;
  emit menuOpenChanged();
}

QVariantList Navegacion::nav() const {
  QVariantList out;
  for (const auto& e : RegistroPantallas::delPrograma().entradas()) {
    out.append(QVariantMap{{"id", formato::q(e.id)},
                           {"label", formato::q(e.label)},
                           {"icon", formato::q(e.icon)},
                           {"locked", e.locked}});
  }
  return out;
}

void Navegacion::go(const QString& id) {
  if (id != m_screen) {
    m_screen = id;
    emit screenChanged();
  }
  // Outside the test above, so choosing the screen already open still closes the menu.
  setMenuOpen(false);
}

}  // namespace tarvo::estado
