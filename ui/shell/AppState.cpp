/*
 * Loads the state from the store once, in the constructor, and serves it to QML as a singleton. A
 * setter replaces the value in memory, emits its signal and marks a bit in m_pendientes; a
 * zero-delay timer then has persistir write the marked values together. The rate and the PIN skip
 * that queue and are written at once. The program must call setInstancia before the engine asks
 * create for the object.
 */
#include "ui/shell/AppState.h"

#include <QJSEngine>
#include <QTimer>
#include <QVariantMap>

#include "ledger/Json.h"
#include "store/Claves.h"
#include "store/Store.h"
#include "store/Textos.h"

namespace tarvo {

namespace {

// Not owned: the program sets it and the destructor only clears it.
AppState* g_instancia = nullptr;

/** One entry of the navigation. */
struct EntradaNav {
  // The value go() puts in m_screen for this screen, matched by esBloqueada and etiquetaPantalla.
  const char* id;
  // UTF-8, so it is read with fromUtf8; id and icon go through QLatin1String and must stay ASCII.
  const char* label;
  const char* icon;
  bool locked;
};

// One table feeds the menu, in this order, the screen's label and the lock. An id not found here
// counts as open, so a screen meant to sit behind the PIN needs its row with locked set.
constexpr EntradaNav kNav[] = {
    {"home", "Inicio", "home", false},
    {"gastos", "Gastos del mes", "wallet", false},
    {"emitir", "Emitir recibos", "receipt", true},
    {"cobranza", "Cobranza", "banknote", false},
    {"reportes", "Reportes", "trending", true},
    {"fondo", "Fondo de reserva", "vault", true},
    {"extra", "Cuota extraordinaria", "calc", true},
    {"admin", "Administrador", "shield", true},
};

// A string_view need not end in a null character, so its size is passed along.
QString q(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// A stored value read as its record kind; the default when absent or unreadable.
template <class T, class Leer>
T leerOr(store::Store& st, std::string_view clave, Leer leer, T defecto) {
  // Scoped to the active building, as persistir does when it writes the value back.
  const auto texto = st.getTexto(st.scopedKey(clave));
  if (!texto) return defecto;
  auto v = leer(*texto);
  return v ? std::move(*v) : std::move(defecto);
}

}  // namespace

// An empty config.reloj falls back to the system clock, since the body calls m_reloj straight
// away.
AppState::AppState(store::Store& st, Config config, QObject* parent)
    : QObject(parent),
      m_store(st),
      m_reloj(config.reloj ? config.reloj : store::relojSistema()),
      m_costoPin(config.costoPin) {
  // The sample building is what an empty building holds; its instants come from this start.
  ledger::DatosEdificio ejemplo = ledger::datosEjemplo(m_reloj());
  m_theme = st.tema();
  // Each value falls back on its own: with expenses stored and receipts absent, the stored
  // expenses stand beside the sample receipts. The members are assigned directly, so nothing is
  // signalled or marked for writing yet.
  m_d.aptos = leerOr(st, store::CLAVE_APTOS, ledger::leerAptos, std::move(ejemplo.aptos));
  m_d.gastos = leerOr(st, store::CLAVE_GASTOS, ledger::leerGastos, std::move(ejemplo.gastos));
  m_d.recibos = leerOr(st, store::CLAVE_RECIBOS, ledger::leerRecibos, std::move(ejemplo.recibos));
  m_d.fondo = leerOr(st, store::CLAVE_FONDO, ledger::leerFondoMovs, std::move(ejemplo.fondo));
  m_d.perfil = leerOr(st, store::CLAVE_PERFIL, ledger::leerPerfil, std::move(ejemplo.perfil));
  m_d.cfg = leerOr(st, store::CLAVE_CFG, ledger::leerCfg, std::move(ejemplo.cfg));
  m_bcv = st.bcv();
  // The key is not scoped, so one PIN serves all the buildings.
  m_pin = st.getTexto(store::CLAVE_PIN);

  connect(&st, &store::Store::storageFull, this, [this](bool primeraVez) {
    if (primeraVez) emit almacenamientoLleno(q(store::MSG_ALMACEN_LLENO));
  });
}

AppState::~AppState() {
  // If another instance has already been set, the pointer is no longer this object's to clear.
  if (g_instancia == this) g_instancia = nullptr;
}

AppState* AppState::create(QQmlEngine*, QJSEngine*) {
  // The program owns the instance; the engine must not delete it.
  QJSEngine::setObjectOwnership(g_instancia, QJSEngine::CppOwnership);
  return g_instancia;
}

void AppState::setInstancia(AppState* s) {
  g_instancia = s;
}

bool AppState::esBloqueada(const QString& id) {
  for (const auto& e : kNav)
    if (id == QLatin1String(e.id)) return e.locked;
  return false;
}

QString AppState::etiquetaPantalla() const {
  for (const auto& e : kNav)
    if (m_screen == QLatin1String(e.id)) return QString::fromUtf8(e.label);
  return {};
}

void AppState::setAnchoVentana(int ancho) {
  if (ancho == m_ancho) return;
  // Taken before the width changes, to tell whether the limit of 860 is crossed: 900 to 800 emits
  // both signals, 800 to 700 only the width's. 860 itself is still wide.
  const bool antes = isMobile();
  m_ancho = ancho;
  emit anchoVentanaChanged();
  if (antes != isMobile()) emit isMobileChanged();
}

void AppState::setMenuOpen(bool abierto) {
  if (abierto == m_menuOpen) return;
  m_menuOpen = abierto;
  emit menuOpenChanged();
}

QString AppState::nombrePerfil() const {
  return q(m_d.perfil.nombre.value());
}

QString AppState::nombreNeg() const {
  const auto& n = m_d.perfil.nombre.value();
  return n.empty() ? QStringLiteral("TARVO Condominio") : q(n);
}

QVariantList AppState::nav() const {
  QVariantList out;
  for (const auto& e : kNav) {
    out.append(QVariantMap{{"id", QLatin1String(e.id)},
                           {"label", QString::fromUtf8(e.label)},
                           {"icon", QLatin1String(e.icon)},
                           {"locked", e.locked}});
  }
  return out;
}

QVariantList AppState::edificios() const {
  QVariantList out;
  for (const auto& e : m_store.edificios()) {
    // The active one is found by id, so buildings that share a name stay distinct.
    out.append(QVariantMap{
        {"id", q(e.id)}, {"nombre", q(e.nombre)}, {"activo", e.id == m_store.edificioActivo()}});
  }
  return out;
}

QString AppState::nombreEdificioActivo() const {
  for (const auto& e : m_store.edificios())
    if (e.id == m_store.edificioActivo()) return q(e.nombre);
  return {};
}

// ---- replacements -----------------------------------------------------------------------

void AppState::setAptos(std::vector<ledger::Apto> v) {
  // Value first, then signal, then mark: views that answer the signal already read the new list.
  m_d.aptos = std::move(v);
  emit aptosChanged();
  marcar(kAptos);
}

void AppState::setGastos(std::vector<ledger::Gasto> v) {
  m_d.gastos = std::move(v);
  emit gastosChanged();
  marcar(kGastos);
}

void AppState::setRecibos(std::vector<ledger::Recibo> v) {
  m_d.recibos = std::move(v);
  emit recibosChanged();
  marcar(kRecibos);
}

void AppState::setFondoMovs(std::vector<ledger::FondoMov> v) {
  m_d.fondo = std::move(v);
  emit fondoMovsChanged();
  marcar(kFondo);
}

void AppState::setPerfil(ledger::Perfil v) {
  // Compared before the move, which replaces the old name and empties the new one in v.
  const bool otroNombre = v.nombre.value() != m_d.perfil.nombre.value();
  m_d.perfil = std::move(v);
  emit perfilChanged();
  marcar(kPerfil);
  // The store's building list holds its own copy of the name, which has to follow the profile's.
  if (otroNombre) sincronizarNombre();
}

void AppState::setCfg(ledger::Cfg v) {
  m_d.cfg = std::move(v);
  emit cfgChanged();
  marcar(kCfg);
}

void AppState::marcar(unsigned valores) {
  // Marks add up until the timer fires: new expenses (4) and receipts (8) in one event give 12,
  // and a single persistir writes both.
  m_pendientes |= valores;
  if (m_escrituraProgramada) return;
  m_escrituraProgramada = true;
  // Written after the event (and the redraw it causes), all changes of the event at once.
  QTimer::singleShot(0, this, [this] { persistir(); });
}

void AppState::persistir() {
  // Flag and bits are cleared before writing, so a change marked during the writes, say by a slot
  // of almacenamientoLleno, schedules its own write and is not lost.
  m_escrituraProgramada = false;
  const unsigned p = m_pendientes;
  m_pendientes = 0;
  auto& st = m_store;
  // The theme's key is not scoped: it is shared by the buildings.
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

void AppState::primerCuadro() {
  // Written at once, without the timer. If one is already waiting, it finds no bits left and
  // writes nothing, unless something was marked since.
  m_pendientes |= kTodos;
  persistir();
  sincronizarNombre();
}

void AppState::sincronizarNombre() {
  m_store.actualizarNombreEdificio(m_d.perfil.nombre.value());
  emit edificiosChanged();
}

// ---- navigation, theme, rate ---------------------------------------------------------------

void AppState::go(const QString& id) {
  if (id != m_screen) {
    m_screen = id;
    emit screenChanged();
  }
  // Outside the test, so choosing the current screen again still closes the menu.
  setMenuOpen(false);
}

void AppState::toggleTheme() {
  // Any stored value other than "dark" turns into "dark" at the first toggle.
  m_theme = m_theme == "dark" ? "light" : "dark";
  emit themeChanged();
  marcar(kTema);
}

void AppState::bloquear() {
  if (!m_unlocked) return;
  // Only the lock closes; the current screen and the PIN stay as they are.
  m_unlocked = false;
  emit unlockedChanged();
}

void AppState::updateBcv(double bcv) {
  m_bcv = bcv;
  emit bcvChanged();
  // The rate has no bit in Valor, so persistir does not write it and it must be stored here.
  m_store.set(store::CLAVE_BCV, ledger::Json(bcv));
}

// ---- PIN ------------------------------------------------------------------------------

void AppState::cambiarPin(std::string_view nuevo) {
  std::string digest = digestPin(nuevo, m_costoPin);
  // Without a digest (hashing failed) nothing is stored: the PIN holds for this run only.
  if (!digest.empty()) {
    // Stored before the move below, which empties digest.
    m_store.escribirDirecto(store::CLAVE_PIN, digest);
    m_pin = std::move(digest);
  } else {
    m_pin = std::string(nuevo);
  }
  emit pinChanged();
}

bool AppState::intentarPin(const QString& intento) {
  // In the factory state no typed text opens the lock; crearClave sets a PIN and opens it.
  if (pinFabrica()) return false;
  const std::string texto = intento.toStdString();
  if (!verificarPin(texto, *m_pin)) return false;
  if (!esDigest(*m_pin)) cambiarPin(texto);  // a plain PIN is stored as a digest from now on
  if (!m_unlocked) {
    m_unlocked = true;
    emit unlockedChanged();
  }
  return true;
}

QString AppState::crearClave(const QString& nuevo, const QString& repetido) {
  const std::string n = nuevo.toStdString();
  const auto error = validarPinNuevo(n, repetido.toStdString(), FormaPin::Creacion);
  // An empty text from validarPinNuevo means the PIN is accepted; otherwise the form shows it and
  // the old PIN stays in force.
  if (!error.empty()) return q(error);
  cambiarPin(n);
  if (!m_unlocked) {
    m_unlocked = true;
    emit unlockedChanged();
  }
  return {};
}

QString AppState::guardarClave(const QString& nuevo, const QString& repetido) {
  const std::string n = nuevo.toStdString();
  // Differs from crearClave in the kind of check asked for and in leaving m_unlocked alone.
  const auto error = validarPinNuevo(n, repetido.toStdString(), FormaPin::Cambio);
  if (!error.empty()) return q(error);
  cambiarPin(n);
  return {};
}

QString AppState::soloDigitos(const QString& texto) const {
  return QString::fromStdString(soloDigitosPin(texto.toStdString()));
}

// ---- buildings ----------------------------------------------------------------------------

void AppState::cambiarEdificio(const QString& id) {
  // m_d is filled only in the constructor, so showing the other building's values takes a new
  // AppState.
  m_store.cambiarEdificio(id.toStdString());
}

bool AppState::agregarEdificio(const QString& nombre) {
  const std::string n = nombre.toStdString();
  // Trimmed only for this test; the store receives the name as typed.
  if (store::recortar(n).empty()) return false;
  m_store.agregarEdificio(n);
  return true;
}

bool AppState::eliminarEdificioActivo() {
  return m_store.eliminarEdificioActivo();
}

}  // namespace tarvo
