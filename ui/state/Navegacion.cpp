#include "ui/state/Navegacion.h"

#include <QVariantMap>
#include <array>

#include "ui/state/AppState.h"
#include "ui/state/Formato.h"

namespace tarvo {

namespace {

constexpr std::array<EntradaNav, 8> kNav{{
    {"home", "Inicio", "home", false, "qrc:/Tarvo/Screens/HomeCondo.qml"},
    {"gastos", "Gastos del mes", "wallet", false, "qrc:/Tarvo/Screens/GastosCondo.qml"},
    {"emitir", "Emitir recibos", "receipt", true, "qrc:/Tarvo/Screens/EmitirRecibos.qml"},
    {"cobranza", "Cobranza", "banknote", false, "qrc:/Tarvo/Screens/Cobranza.qml"},
    {"reportes", "Reportes", "trending", true, "qrc:/Tarvo/Reports/ReportesCondo.qml"},
    {"fondo", "Fondo de reserva", "vault", true, "qrc:/Tarvo/Screens/Fondo.qml"},
    {"extra", "Cuota extraordinaria", "calc", true, "qrc:/Tarvo/Screens/Extraordinaria.qml"},
    {"admin", "Administrador", "shield", true, "qrc:/Tarvo/Setup/AdminCondo.qml"},
}};

}  // namespace

Navegacion::Navegacion(QObject* parent) : QObject(parent) {}

Navegacion* Navegacion::create(QQmlEngine*, QJSEngine*) {
  return AppState::paraQml(&AppState::navegacion);
}

const EntradaNav* Navegacion::entrada(const QString& id) {
  for (const auto& e : kNav)
    if (id == formato::q(e.id)) return &e;
  return nullptr;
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
  for (const auto& e : kNav) {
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
  setMenuOpen(false);
}

}  // namespace tarvo
