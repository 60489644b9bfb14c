/*
 * Backs the administration screen: building profile, fund and surcharge settings, apartments and
 * resets. An edit copies the record concerned, changes the copy, hands it whole to datos() and
 * asks for an immediate write; the change signals of datos() then refresh the view. Percentages,
 * due day and shares are kept twice, as typed text for the field and as the parsed value in the
 * record. The apartment table is rebuilt on each change of the list, except during setApto, which
 * replaces its single row itself. Resets need a second press within a time limit, and deleting an
 * apartment needs a confirmation.
 */
#include "ui/setup/AdminModel.h"

#include <QFile>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

#include "domain/documents/DatosPago.h"
#include "ledger/Aptos.h"
#include "ledger/Dinero.h"
#include "ledger/Emision.h"
#include "ledger/Json.h"
#include "ledger/Texto.h"
#include "ui/setup/AlicuotasModel.h"
#include "ui/setup/Logo.h"
#include "ui/state/CarpetaSugerida.h"
#include "ui/state/Continuacion.h"

namespace tarvo::ajustes {

namespace {

constexpr std::string_view PREGUNTA_ELIMINAR =
    "¿Eliminar este apartamento? Se perderán sus datos. Esta acción no se puede deshacer.";
constexpr std::string_view MSG_RESET_RECHAZADO =
    "⚠️ No se pudo borrar: el almacenamiento de la app no aceptó el cambio, así que los "
    "datos "
    "quedan como estaban. Libera espacio en el equipo e inténtalo de nuevo.";

/** A number as JavaScript writes it: 10, 12.5. */
QString numero(double v) {
  return estado::formato::q(ledger::numberToString(v));
}

std::string texto(const QString& s) {
  // toStdString gives UTF-8, so accents and symbols survive the conversion.
  return s.toStdString();
}

}  // namespace

AdminModel::AdminModel(QObject* parent) : AdminModel(*estado::AppState::actual(), {}, parent) {}

AdminModel::AdminModel(estado::AppState& estado, store::Clock reloj, QObject* parent)
    : estado::ModeloPantalla(estado, std::move(reloj), parent), m_filas(this) {
  const ledger::Cfg& cfg = datos().cfg();
  // Seeded once. Afterwards the setters alone change these texts: cfgChanged does not rewrite
  // them, so a half-typed number is not replaced by its parsed form.
  m_fondoPct = numero(cfg.fondoPctValor());
  // The fields show the values in force, as the hint under them does, stored or not.
  m_moraPct = numero(cfg.moraPctValor());
  m_diaVence = QString::number(cfg.diaVenceValor());

  // A running timer means that its button is armed. When it expires, resetChanged makes the view
  // read the captions again and the button returns to its normal text.
  for (QTimer* t : {&m_confirmarBorrar, &m_confirmarReset}) {
    t->setSingleShot(true);
    t->setInterval(DESARME_MS);
    connect(t, &QTimer::timeout, this, &AdminModel::resetChanged);
  }
  connect(&datos(), &estado::Datos::perfilChanged, this, &AdminModel::perfilChanged);
  connect(&datos(), &estado::Datos::cfgChanged, this, &AdminModel::cfgChanged);
  // m_editando is set while setApto stores its own change; a full rebuild then would replace every
  // row for one edited cell. The signal still goes out, since the title and the sum depend on the
  // list.
  connect(&datos(), &estado::Datos::aptosChanged, this, [this] {
    if (!m_editando) releerAptos();
    emit aptosChanged();
  });
  // No change signal has arrived yet, so the table is filled by hand.
  releerAptos();
}

// ---- The building -------------------------------------------------------------------------------

void AdminModel::cambiarPerfil(const std::function<void(ledger::Perfil&)>& cambio) {
  // `cambio` edits a copy, so the profile changes in one step through setPerfil. It is called
  // before this method returns, which lets callers capture their arguments by reference.
  ledger::Perfil p = datos().perfil();
  cambio(p);
  datos().setPerfil(std::move(p));
  // Written now, as every change a screen confirms: no frame shows it before it is on disk.
  static_cast<void>(datos().escribirAhora());
}

QString AdminModel::nombre() const {
  return estado::formato::q(datos().perfil().nombre.value());
}
QString AdminModel::rif() const {
  return estado::formato::q(datos().perfil().rif.value());
}
QString AdminModel::tel() const {
  return estado::formato::q(datos().perfil().tel.value());
}
QString AdminModel::dir() const {
  return estado::formato::q(datos().perfil().dir.value());
}
QString AdminModel::logo() const {
  return estado::formato::q(datos().perfil().logo.value());
}

void AdminModel::setNombre(const QString& v) {
  // Compared with the stored value, so setting a field to what it already holds writes nothing.
  // The setters below do the same.
  if (v == nombre()) return;
  cambiarPerfil([&](ledger::Perfil& p) { p.nombre = texto(v); });
}
void AdminModel::setRif(const QString& v) {
  if (v == rif()) return;
  cambiarPerfil([&](ledger::Perfil& p) { p.rif = texto(v); });
}
void AdminModel::setTel(const QString& v) {
  if (v == tel()) return;
  cambiarPerfil([&](ledger::Perfil& p) { p.tel = texto(v); });
}
void AdminModel::setDir(const QString& v) {
  if (v == dir()) return;
  cambiarPerfil([&](ledger::Perfil& p) { p.dir = texto(v); });
}

namespace {

/** The payment fields of the profile, by their stored names. */
constexpr std::array<std::pair<std::string_view, ledger::Str ledger::Perfil::*>, 8> kCamposPago{{
    {"pmTel", &ledger::Perfil::pmTel},
    {"pmBanco", &ledger::Perfil::pmBanco},
    {"pmCedula", &ledger::Perfil::pmCedula},
    {"trBanco", &ledger::Perfil::trBanco},
    {"trCuenta", &ledger::Perfil::trCuenta},
    {"trTitular", &ledger::Perfil::trTitular},
    {"zelle", &ledger::Perfil::zelle},
    {"binance", &ledger::Perfil::binance},
}};

}  // namespace

// The keys are the stored names in kCamposPago, the same ones setDatoPago accepts, so a field can
// be read and written under one name.
QVariantMap AdminModel::datosPago() const {
  QVariantMap m;
  const ledger::Perfil& p = datos().perfil();
  for (const auto& [nombre, campo] : kCamposPago)
    m.insert(estado::formato::q(std::string(nombre)), estado::formato::q((p.*campo).value()));
  return m;
}

// Uses the document module's own lines, so the preview follows what lineasDatosPago produces for
// the stored profile.
QString AdminModel::vistaDatosPago() const {
  QStringList lineas;
  for (const auto& l : documentos::lineasDatosPago(datos().perfil()))
    lineas << estado::formato::q(l);
  return lineas.join(QLatin1Char('\n'));
}

// A name that is not in kCamposPago falls through the loop and changes nothing.
void AdminModel::setDatoPago(const QString& campo, const QString& v) {
  const std::string nombre = texto(campo);
  for (const auto& [clave, miembro] : kCamposPago) {
    if (clave != nombre) continue;
    const ledger::Str& actual = datos().perfil().*miembro;
    // Trimming only decides whether the value is blank; a value that is not blank is stored as
    // typed, outer spaces included.
    const bool vacio = ledger::recortar(texto(v)).empty();
    // Skips the write when nothing would change: a blank value for an absent field, or the same
    // text for a present one. A blank value for a present field goes on and makes it absent.
    if (vacio ? !actual.present() : (actual.present() && actual.value() == texto(v))) return;
    // `miembro` is a structured binding, so it is copied into `m` instead of being captured by
    // name.
    cambiarPerfil([&, m = miembro](ledger::Perfil& p) {
      p.*m = vacio ? ledger::Str() : ledger::Str(texto(v));
    });
    return;
  }
}

QString AdminModel::textoBotonLogo() const {
  return tieneLogo() ? QStringLiteral("Cambiar logo") : QStringLiteral("Subir logo");
}

// Reads the file on the calling thread, unlike elegirLogo. If logoDeArchivo yields nothing, it
// returns false and the current logo stays.
bool AdminModel::cargarLogo(const QString& ruta) {
  const std::optional<QString> url = logoDeArchivo(ruta);
  if (!url) return false;
  cambiarPerfil([&](ledger::Perfil& p) { p.logo = texto(*url); });
  return true;
}

void AdminModel::elegirLogo() {
  // A new chooser every time, so choosing the same file again reads it again.
  const QString ruta = interaccion().abrirArchivo(
      QStringLiteral("Logo del edificio"),
      estado::carpetaSugerida(QStandardPaths::PicturesLocation), filtroImagenes());
  // No file was chosen: leave before either counter moves.
  if (ruta.isEmpty()) return;
  // Two counters: m_pedidoLogo marks the newest choice, m_logosPendientes counts unfinished reads.
  // If file 1 is chosen, then file 2, and file 1 finishes last, its number 1 no longer equals 2
  // and its result is dropped.
  const int pedido = ++m_pedidoLogo;
  // Signalled only when the count leaves 0 and when it returns to 0, so overlapping reads show as
  // one busy period.
  if (m_logosPendientes++ == 0) emit leyendoLogoChanged();
  // The continuation runs on this object's thread, and not at all once it is gone.
  estado::alTerminar(QtConcurrent::run(logoDeArchivo, ruta), this,
                     [this, pedido](std::optional<QString> url) {
                       if (pedido == m_pedidoLogo && url)
                         cambiarPerfil([&](ledger::Perfil& p) { p.logo = texto(*url); });
                       // Runs for dropped and failed reads too; otherwise the count would never
                       // return to 0.
                       if (--m_logosPendientes == 0) emit leyendoLogoChanged();
                     });
}

void AdminModel::quitarLogo() {
  cambiarPerfil([](ledger::Perfil& p) { p.logo = std::string(); });
}

// ---- Fund and surcharges ------------------------------------------------------------------------

void AdminModel::cambiarCfg(const std::function<void(ledger::Cfg&)>& cambio) {
  // Same pattern as cambiarPerfil, for the settings: copy, change, store whole, write.
  ledger::Cfg c = datos().cfg();
  cambio(c);
  datos().setCfg(std::move(c));
  static_cast<void>(datos().escribirAhora());
}

void AdminModel::setFondoPct(const QString& t) {
  if (t == m_fondoPct) return;
  // The text is kept before the record changes, so whoever reacts to the change already reads the
  // new text. The other numeric setters keep this order.
  m_fondoPct = t;
  cambiarCfg([&](ledger::Cfg& c) { c.fondoPct = ledger::leerPorcentaje(texto(t)); });
}

QString AdminModel::ejemploFondo() const {
  // The emission's own arithmetic on a month of $200.
  constexpr double kGastos = 200;
  const double pct = datos().cfg().fondoPctValor();
  // With 10% the fund part of 200 is 20, so the text speaks of $220 shared out and $20 for the
  // fund.
  const double fondo = ledger::montoFondo(kGastos, pct);
  return QStringLiteral("Ejemplo: si el mes gastó $200 con ") + numero(pct) +
         QStringLiteral("%, se reparten $") + estado::formato::monto(ledger::r2(kGastos + fondo)) +
         QStringLiteral(" y $") + estado::formato::monto(fondo) +
         QStringLiteral(" van acumulándose al fondo a medida que los vecinos pagan.");
}

bool AdminModel::moraActiva() const {
  return datos().cfg().moraActiva;
}

void AdminModel::setMoraActiva(bool v) {
  if (v == moraActiva()) return;
  cambiarCfg([&](ledger::Cfg& c) { c.moraActiva = v; });
}

QString AdminModel::textoMora() const {
  return moraActiva() ? QStringLiteral("Activada ✓") : QStringLiteral("Desactivada");
}

void AdminModel::setMoraPct(const QString& t) {
  if (t == m_moraPct) return;
  m_moraPct = t;
  cambiarCfg([&](ledger::Cfg& c) { c.moraPct = ledger::leerPorcentaje(texto(t)); });
}

void AdminModel::setDiaVence(const QString& t) {
  if (t == m_diaVence) return;
  m_diaVence = t;
  cambiarCfg([&](ledger::Cfg& c) { c.diaVence = ledger::leerDiaVence(texto(t)); });
}

QString AdminModel::pistaMora() const {
  // Reads the values in force, not the typed texts, so the hint shows how the input was
  // understood.
  const ledger::Cfg& c = datos().cfg();
  return QStringLiteral("El recibo de cada mes vence el día ") +
         QString::number(c.diaVenceValor()) +
         QStringLiteral(" del mes siguiente. Pasada esa fecha, se suma ") +
         numero(c.moraPctValor()) +
         QStringLiteral(
             "% sobre el saldo por cada mes de atraso. El recargo se capitaliza (pasa "
             "a formar parte de la deuda) cuando el vecino paga.");
}

// ---- Apartments and distribution ----------------------------------------------------------------

QString AdminModel::reparto() const {
  return estado::formato::q(datos().cfg().repartoValor());
}

void AdminModel::setReparto(const QString& v) {
  // Any other word is ignored, so this setter can store only these two modes.
  if (v != QLatin1String("alicuota") && v != QLatin1String("iguales")) return;
  // repartoValor also answers when no mode is stored. Choosing the mode already in force is
  // therefore still written if it was absent, which makes the choice explicit.
  if (v == reparto() && datos().cfg().reparto.present()) return;
  cambiarCfg([&](ledger::Cfg& c) { c.reparto = texto(v); });
}

QString AdminModel::tituloAptos() const {
  return QStringLiteral("Apartamentos y reparto (%1)").arg(datos().aptos().size());
}

QString AdminModel::infoIguales() const {
  const auto n = datos().aptos().size();
  // With 8 apartments this gives 1/8 and 100 / 8 = 12.5. The max keeps the divisor at 1 or more
  // when the list is empty.
  return QStringLiteral("Cada apartamento paga <b>1/%1 de los gastos del mes</b> (").arg(n) +
         estado::formato::monto(100.0 / static_cast<double>(std::max<std::size_t>(1, n))) +
         QStringLiteral(
             "% c/u). Los porcentajes del documento quedan guardados por si algún "
             "día vuelven a alícuotas.");
}

QString AdminModel::sumaTexto() const {
  return QStringLiteral("Suma de alícuotas: ") +
         estado::formato::monto(ledger::sumaAlicuotas(datos().aptos())) + QStringLiteral("% ");
}

bool AdminModel::sumaCuadra() const {
  // Judges the same sum that sumaTexto shows, so the figure and its mark go together.
  return ledger::alicuotasCuadran(ledger::sumaAlicuotas(datos().aptos()));
}

QString AdminModel::sumaMarca() const {
  return sumaCuadra() ? QStringLiteral("✓") : QStringLiteral("— debe ser 100%");
}

FilaApto AdminModel::fila(const ledger::Apto& a) const {
  const double id = a.id.value();
  const auto tecleada = m_aliTecleada.find(id);
  // The typed text is shown only while it still reads as the stored share. Someone who typed
  // "12.50" keeps seeing that instead of "12.5"; once the share is changed to 10 by other means,
  // the row shows "10".
  const bool igual = tecleada != m_aliTecleada.end() &&
                     ledger::leerAlicuota(texto(tecleada->second)) == a.ali.value();
  return {id, estado::formato::q(a.num.value()), estado::formato::q(a.prop.value()),
          estado::formato::q(a.tel.value()), igual ? tecleada->second : numero(a.ali.value())};
}

void AdminModel::releerAptos() {
  // Row i stands for aptos[i]; setApto relies on this order when it replaces one row by index.
  const auto& aptos = datos().aptos();
  std::vector<FilaApto> filas;
  filas.reserve(aptos.size());
  for (const auto& a : aptos) filas.push_back(fila(a));
  m_filas.reemplazar(std::move(filas));
}

void AdminModel::setApto(double id, const QString& campo, const QString& v) {
  auto aptos = datos().aptos();
  const auto it = std::find_if(aptos.begin(), aptos.end(),
                               [id](const ledger::Apto& a) { return a.id.value() == id; });
  // An id that is no longer in the list changes nothing.
  if (it == aptos.end()) return;
  const std::string t = texto(v);
  if (campo == QLatin1String("num")) {
    it->num = t;
  } else if (campo == QLatin1String("prop")) {
    it->prop = t;
  } else if (campo == QLatin1String("tel")) {
    it->tel = t;
  } else if (campo == QLatin1String("ali")) {
    it->ali = ledger::leerAlicuota(t);
    // Must be kept before fila() runs below, which looks here for the text to show.
    m_aliTecleada[id] = v;
  } else {
    // An unknown field leaves before anything is stored; only the local copy is discarded.
    return;
  }
  // Only this row changes in the table; the list itself is replaced whole.
  const auto i = static_cast<std::size_t>(it - aptos.begin());
  // Index and row are taken now because `it` points into `aptos`, which is moved away two lines
  // below.
  FilaApto nueva = fila(*it);
  // Held over both the store and the write, so an aptosChanged raised by either does not rebuild
  // the table.
  m_editando = true;
  datos().setAptos(std::move(aptos));
  static_cast<void>(datos().escribirAhora());
  m_editando = false;
  m_filas.reemplazarFila(i, std::move(nueva));
}

void AdminModel::agregarApto() {
  auto aptos = datos().aptos();
  ledger::Apto a;
  a.id = datos().nuevoId();
  // With 12 apartments the new one is called "Apto 13". The label is only a starting text: edits
  // and deletion find an apartment by its id.
  a.num = "Apto " + std::to_string(aptos.size() + 1);
  a.prop = std::string();
  a.tel = std::string();
  // A share of 0 leaves the sum as it was until a share is typed or emparejar runs.
  a.ali = 0;
  aptos.push_back(std::move(a));
  datos().setAptos(std::move(aptos));
  static_cast<void>(datos().escribirAhora());
}

bool AdminModel::preguntar(const QString& pregunta) {
  return interaccion().confirmar(pregunta);
}

bool AdminModel::eliminarApto(double id) {
  const auto& actuales = datos().aptos();
  // Checked before asking, so no question appears for an apartment that is not there.
  if (std::none_of(actuales.begin(), actuales.end(),
                   [id](const ledger::Apto& a) { return a.id.value() == id; }))
    return false;
  if (!preguntar(estado::formato::q(PREGUNTA_ELIMINAR))) return false;
  // Copied only after the answer, so changes made to the list while the question was open are
  // kept.
  auto aptos = datos().aptos();
  std::erase_if(aptos, [id](const ledger::Apto& a) { return a.id.value() == id; });
  // Drops the typed share as well, so no text stays behind for an id that has gone.
  m_aliTecleada.erase(id);
  datos().setAptos(std::move(aptos));
  static_cast<void>(datos().escribirAhora());
  return true;
}

void AdminModel::emparejar() {
  if (datos().aptos().empty()) return;
  // Cleared before the new list is stored, because the rebuild that follows reads these texts
  // through fila(). One that happened to equal the new share would otherwise still be shown as
  // typed.
  m_aliTecleada.clear();
  datos().setAptos(ledger::repartirIguales(datos().aptos()));
  static_cast<void>(datos().escribirAhora());
}

// ---- Starting over: the resets ------------------------------------------------------------------

QString AdminModel::textoBorrar() const {
  return borrarArmado() ? QStringLiteral("⚠️ Toca otra vez para confirmar")
                        : QStringLiteral("Borrar movimientos");
}

QString AdminModel::textoReset() const {
  return reinicioArmado() ? QStringLiteral("⚠️ Toca otra vez: se borra TODO")
                          : QStringLiteral("Empezar de cero (configuración inicial)");
}

void AdminModel::pulsar(QTimer& t, const std::function<bool()>& accion) {
  // The first press only arms the button and runs nothing; `accion` runs on a press that finds the
  // timer still active. Each button has its own timer, so arming one does not arm the other.
  if (!t.isActive()) {
    // Disarmed DESARME_MS after this press, whether or not the second one comes.
    t.start();
    // A rejection message from an earlier attempt goes away when a new one begins.
    m_mensajeReset.clear();
    emit resetChanged();
    return;
  }
  // False means that the change was not accepted, and only then is the message set.
  if (!accion()) {
    m_mensajeReset = estado::formato::q(MSG_RESET_RECHAZADO);
    emit resetChanged();
  }
}

void AdminModel::borrarDatos() {
  // Removes the movements only; resetTotal is the one that starts everything over.
  pulsar(m_confirmarBorrar, [this] { return datos().borrarMovimientos(); });
}

void AdminModel::resetTotal() {
  pulsar(m_confirmarReset, [this] { return datos().empezarDeCero(); });
}

}  // namespace tarvo::ajustes
