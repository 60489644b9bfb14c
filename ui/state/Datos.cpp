#include "ui/state/Datos.h"

#include <QTimer>

#include "ledger/Json.h"
#include "store/Claves.h"
#include "store/Store.h"
#include "ui/state/AppState.h"
#include "ui/state/Formato.h"
#include "ui/state/Textos.h"

namespace tarvo {

namespace {

// A stored value read as its record kind; the default when absent or unreadable.
template <class T, class Leer>
T leerOr(store::Store& st, std::string_view clave, Leer leer, T defecto) {
  const auto texto = st.getTexto(st.scopedKey(clave));
  if (!texto) return defecto;
  auto v = leer(*texto);
  return v ? std::move(*v) : std::move(defecto);
}

}  // namespace

Datos::Datos(store::Store& st, store::Clock reloj, QObject* parent)
    : QObject(parent), m_store(st), m_reloj(std::move(reloj)) {
  // The sample building is what an empty building holds; its instants come from this start.
  ledger::DatosEdificio ejemplo = ledger::datosEjemplo(m_reloj());
  m_theme = st.tema();
  m_d.aptos = leerOr(st, store::CLAVE_APTOS, ledger::leerAptos, std::move(ejemplo.aptos));
  m_d.gastos = leerOr(st, store::CLAVE_GASTOS, ledger::leerGastos, std::move(ejemplo.gastos));
  m_d.recibos = leerOr(st, store::CLAVE_RECIBOS, ledger::leerRecibos, std::move(ejemplo.recibos));
  m_d.fondo = leerOr(st, store::CLAVE_FONDO, ledger::leerFondoMovs, std::move(ejemplo.fondo));
  m_d.perfil = leerOr(st, store::CLAVE_PERFIL, ledger::leerPerfil, std::move(ejemplo.perfil));
  m_d.cfg = leerOr(st, store::CLAVE_CFG, ledger::leerCfg, std::move(ejemplo.cfg));
  m_bcv = st.bcv();

  connect(&st, &store::Store::storageFull, this, [this](bool primeraVez) {
    if (primeraVez) emit almacenamientoLleno(formato::q(MSG_ALMACEN_LLENO));
  });
}

Datos* Datos::create(QQmlEngine*, QJSEngine*) {
  return AppState::paraQml(&AppState::datos);
}

QString Datos::marca() const {
  const auto& n = m_d.perfil.nombre.value();
  return n.empty() ? formato::q(MARCA_SIN_NOMBRE) : formato::nombre(n);
}

// ---- replacements -----------------------------------------------------------------------

void Datos::setAptos(std::vector<ledger::Apto> v) {
  m_d.aptos = std::move(v);
  emit aptosChanged();
  marcar(kAptos);
}

void Datos::setGastos(std::vector<ledger::Gasto> v) {
  m_d.gastos = std::move(v);
  emit gastosChanged();
  marcar(kGastos);
}

void Datos::setRecibos(std::vector<ledger::Recibo> v) {
  m_d.recibos = std::move(v);
  emit recibosChanged();
  marcar(kRecibos);
}

void Datos::setFondoMovs(std::vector<ledger::FondoMov> v) {
  m_d.fondo = std::move(v);
  emit fondoMovsChanged();
  marcar(kFondo);
}

void Datos::setPerfil(ledger::Perfil v) {
  const bool otroNombre = v.nombre.value() != m_d.perfil.nombre.value();
  m_d.perfil = std::move(v);
  emit perfilChanged();
  marcar(kPerfil);
  if (otroNombre) emit nombrePerfilChanged();
}

void Datos::setCfg(ledger::Cfg v) {
  m_d.cfg = std::move(v);
  emit cfgChanged();
  marcar(kCfg);
}

void Datos::toggleTheme() {
  m_theme = m_theme == "dark" ? "light" : "dark";
  emit themeChanged();
  marcar(kTema);
}

void Datos::updateBcv(double bcv) {
  m_bcv = bcv;
  emit bcvChanged();
  m_store.set(store::CLAVE_BCV, ledger::Json(bcv));
}

// ---- persistence --------------------------------------------------------------------------

void Datos::marcar(unsigned valores) {
  m_pendientes |= valores;
  if (m_escrituraProgramada) return;
  m_escrituraProgramada = true;
  // Written after the event (and the redraw it causes), all changes of the event at once.
  QTimer::singleShot(0, this, [this] { persistir(); });
}

void Datos::persistir() {
  m_escrituraProgramada = false;
  const unsigned p = m_pendientes;
  m_pendientes = 0;
  auto& st = m_store;
  if (p & kTema) st.set(store::CLAVE_TEMA, ledger::Json(m_theme));
  if (p & kAptos) st.setJson(st.scopedKey(store::CLAVE_APTOS), ledger::escribirAptos(m_d.aptos));
  if (p & kGastos)
    st.setJson(st.scopedKey(store::CLAVE_GASTOS), ledger::escribirGastos(m_d.gastos));
  if (p & kRecibos)
    st.setJson(st.scopedKey(store::CLAVE_RECIBOS), ledger::escribirRecibos(m_d.recibos));
  if (p & kFondo)
    st.setJson(st.scopedKey(store::CLAVE_FONDO), ledger::escribirFondoMovs(m_d.fondo));
  if (p & kPerfil)
    st.setJson(st.scopedKey(store::CLAVE_PERFIL), ledger::escribirPerfil(m_d.perfil));
  if (p & kCfg) st.setJson(st.scopedKey(store::CLAVE_CFG), ledger::escribirCfg(m_d.cfg));
}

void Datos::escribirTodo() {
  m_pendientes |= kTodos;
  persistir();
}

}  // namespace tarvo
