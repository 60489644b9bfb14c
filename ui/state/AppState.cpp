/*
 * Builds the parts of one run's state over a single store and clock, and publishes the current
 * instance through a global pointer that paraQml reads. A profile rename travels by signal from
 * m_datos to m_edificios. Chat links are composed here and opened through m_interaccion.
 */
#include "ui/state/AppState.h"

#include <QJSEngine>
#include <QUrl>

#include "store/Store.h"

namespace tarvo::estado {

namespace {

AppState* g_actual = nullptr;

}  // namespace

// Members initialise in declaration order: m_datos needs m_reloj ready, and m_dialogos binds to
// *m_interaccion, which the SinInteraccion fallback keeps non-null.
AppState::AppState(store::Store& st, Config config)
    : m_almacen(st),
      m_reloj(config.reloj ? std::move(config.reloj) : store::relojSistema()),
      m_datos(st, m_reloj),
      m_navegacion(nullptr),
      m_candado(st, config.costoPin),
      m_edificios(st),
      m_mensajeria(std::move(config.mensajeria)),
      m_interaccion(config.interaccion ? std::move(config.interaccion)
                                       : std::make_shared<SinInteraccion>()),
      m_dialogos(*m_interaccion) {
  QObject::connect(&m_datos, &Datos::nombrePerfilChanged, &m_edificios,
                   [this] { m_edificios.sincronizarNombre(m_datos.perfil().nombre.value()); });
}

std::string AppState::numeroWa(std::string_view tel) const {
  return documentos::telefonoWa(tel, m_mensajeria.codigoPais).value_or(std::string());
}

bool AppState::abrirWA(std::string_view tel, std::string_view texto) {
  const std::string numero = numeroWa(tel);
  if (numero.empty()) return false;
  const std::string url = documentos::direccionWa(m_mensajeria.host, numero, texto);
  return m_interaccion->abrir(QUrl(QString::fromStdString(url), QUrl::StrictMode));
}

AppState::~AppState() {
  // Another state may already be current, so only a pointer to this one is cleared.
  if (g_actual == this) g_actual = nullptr;
}

AppState* AppState::actual() {
  return g_actual;
}

void AppState::setActual(AppState* s) {
  g_actual = s;
}

void AppState::propiedadCpp(QObject* o) {
  QJSEngine::setObjectOwnership(o, QJSEngine::CppOwnership);
}

void AppState::primerCuadro() {
  m_datos.escribirTodo();
  // The signal reports only later renames, so the name loaded at start is passed on here.
  m_edificios.sincronizarNombre(m_datos.perfil().nombre.value());
}

}  // namespace tarvo::estado
