/*
 * Turns a few typed figures about a building into a list of apartments, lets that list be edited,
 * and stores the result as the configured building. The figures stay as text and each count is
 * read from them on demand, so the summary, the example and the generated list rest on the same
 * numbers. Step 1 gathers the figures; generar fills the list and moves to step 2, where
 * empezarLimpio accepts it once the aliquots add up. An import or the demo can finish without that
 * list. Each way of finishing marks the configuration as done, writes the data and only then emits
 * terminado.
 */
#include "ui/setup/BienvenidaModel.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

#include "ledger/Aptos.h"
#include "ledger/Dinero.h"
#include "ledger/Texto.h"
#include "store/Store.h"

namespace tarvo::ajustes {

namespace {

constexpr ledger::Conteo kTorres{1, 1, 8};
constexpr ledger::Conteo kPisos{5, 1, 60};
constexpr ledger::Conteo kPorPiso{4, 1, 12};
constexpr ledger::Conteo kPh{2, 1, 12};
constexpr int kMaxCantPb = 12;

constexpr const char* kDemo = "Residencias Demo";

QString textoNumero(double v) {
  return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

// Zero-based and unchecked: the caller must keep i inside LETRAS, as sufijo does before calling.
QString letra(int i) {
  return QString(QChar::fromLatin1(ledger::LETRAS[static_cast<std::size_t>(i)]));
}

/** A piece of styled text in one of the theme's tones, the text kept literal. */
QString enTono(const QString& texto, QLatin1String tono) {
  // Only the text is escaped; the tone goes into the attribute as it is, so it has to be a fixed
  // name and not typed text.
  return QStringLiteral("<font tono=\"") + tono + QStringLiteral("\">") + texto.toHtmlEscaped() +
         QStringLiteral("</font>");
}

/** A highlighted piece of the summary: bold in one of the theme's tones, kept literal. */
QString resaltado(const QString& texto, QLatin1String tono) {
  return QStringLiteral("<b tono=\"") + tono + QStringLiteral("\">") + texto.toHtmlEscaped() +
         QStringLiteral("</b>");
}

}  // namespace

BienvenidaModel::BienvenidaModel(QObject* parent)
    : BienvenidaModel(*estado::AppState::actual(), parent) {}

BienvenidaModel::BienvenidaModel(estado::AppState& estado, QObject* parent)
    : estado::ModeloPantalla(estado, {}, parent), m_lista(this) {
  m_nombre = estado::formato::q(datos().perfil().nombre.value());
  // A building just added starts with the name typed in the selector.
  if (m_nombre.isEmpty() && estado.almacen().esNuevo()) {
    // Reached only when the profile has no name and the store says the building is new. If no
    // registry entry matches the active id, the name stays empty and puedeContinuar holds the
    // wizard at step 1 until one is typed.
    const auto& registro = estado.almacen().edificios();
    const auto it = std::find_if(registro.begin(), registro.end(), [&](const store::Edificio& e) {
      return e.id == estado.almacen().edificioActivo();
    });
    if (it != registro.end()) m_nombre = estado::formato::q(it->nombre);
  }
  // The field starts from the stored percentage as the wizard would read it when typed.
  m_fondoPct = textoNumero(
      ledger::fondoPctValido(datos().cfg().fondoPct.value(), ledger::FONDO_PCT_DEFECTO));
  // Row edits and equal splits happen inside the list; passing its signal on is what refreshes the
  // total and its mark here.
  connect(&m_lista, &AlicuotasModel::sumaChanged, this, &BienvenidaModel::sumaChanged);
}

// ---- typed values ---------------------------------------------------------------------

void BienvenidaModel::setTexto(QString& campo, const QString& v) {
  // One signal serves all these fields because the derived values cross them: changing the
  // apartments per floor also changes the ground floor's placeholder, the total and the example.
  if (campo == v) return;
  campo = v;
  emit formaChanged();
}

void BienvenidaModel::setNombre(const QString& v) {
  if (m_nombre == v) return;
  m_nombre = v;
  emit nombreChanged();
}

void BienvenidaModel::setTorres(const QString& v) {
  setTexto(m_torres, v);
}
void BienvenidaModel::setPisos(const QString& v) {
  setTexto(m_pisos, v);
}
void BienvenidaModel::setPorPiso(const QString& v) {
  setTexto(m_porPiso, v);
}
void BienvenidaModel::setEstilo(const QString& v) {
  // Any other value is ignored, leaving the current style, since the same string is later handed
  // to genAptos.
  if (v != QLatin1String("letras") && v != QLatin1String("numeros")) return;
  setTexto(m_estilo, v);
}
void BienvenidaModel::setPbCant(const QString& v) {
  setTexto(m_pbCant, v);
}
void BienvenidaModel::setPhCant(const QString& v) {
  setTexto(m_phCant, v);
}
void BienvenidaModel::setFondoPct(const QString& v) {
  setTexto(m_fondoPct, v);
}

void BienvenidaModel::setPbOn(bool v) {
  if (m_pbOn == v) return;
  m_pbOn = v;
  emit formaChanged();
}

void BienvenidaModel::setPhOn(bool v) {
  if (m_phOn == v) return;
  m_phOn = v;
  emit formaChanged();
}

// ---- step 1, derived --------------------------------------------------------------------

std::string BienvenidaModel::nombreRecortado() const {
  return std::string(ledger::recortar(m_nombre.toStdString()));
}

bool BienvenidaModel::puedeContinuar() const {
  return !nombreRecortado().empty();
}

int BienvenidaModel::nTorres() const {
  return ledger::leerConteo(m_torres.toStdString(), kTorres);
}
int BienvenidaModel::nPisos() const {
  return ledger::leerConteo(m_pisos.toStdString(), kPisos);
}
int BienvenidaModel::nPorPiso() const {
  return ledger::leerConteo(m_porPiso.toStdString(), kPorPiso);
}
int BienvenidaModel::nPb() const {
  // Switched off counts as none whatever the field holds; the typed text is kept, so switching it
  // on again brings the count back. When on, the first value given to Conteo is the apartments per
  // floor, the same number placeholderPb shows.
  if (!m_pbOn) return 0;
  return ledger::leerConteo(m_pbCant.toStdString(), ledger::Conteo{nPorPiso(), 1, kMaxCantPb});
}
int BienvenidaModel::nPh() const {
  return m_phOn ? ledger::leerConteo(m_phCant.toStdString(), kPh) : 0;
}
int BienvenidaModel::pisosNormales() const {
  // The penthouse level takes the place of the top floor instead of being added above it: 5 floors
  // give 4 ordinary ones, and a single floor gives 0.
  return m_phOn ? std::max(0, nPisos() - 1) : nPisos();
}
int BienvenidaModel::totalAptos() const {
  // With 2 towers, 5 floors, 4 apartments per floor, 4 on the ground floor and 2 penthouses: 2 ×
  // (4 + 4 × 4 + 2) = 44. The ground floor is extra and does not use up one of the 5 floors.
  return nTorres() * (nPb() + pisosNormales() * nPorPiso() + nPh());
}
double BienvenidaModel::fondoPctValor() const {
  return ledger::leerFondoPct(m_fondoPct.toStdString());
}
QString BienvenidaModel::placeholderPb() const {
  return QString::number(nPorPiso());
}

QString BienvenidaModel::infoTorresInicio() const {
  const int t = nTorres();
  // A single tower gets no prefix, so there is nothing to announce. Two towers read "A, B", three
  // add ", C", and four or more also add the ellipsis.
  if (t <= 1) return {};
  QString s = QStringLiteral("🏙️ Las torres se nombrarán A, B");
  if (t > 2) s += QStringLiteral(", C");
  if (t > 3) s += QStringLiteral("…");
  s += QStringLiteral(" y los aptos llevarán su torre (ej: A-2-B). ");
  return s;
}

QString BienvenidaModel::infoTorres() const {
  return infoTorresInicio().toHtmlEscaped() +
         QStringLiteral(
             "<b>Ojo:</b> esto es para torres que comparten <b>una sola junta y una sola "
             "caja</b>. Si cada torre lleva su condominio aparte, configura aquí solo tu torre "
             "(Torres = 1).");
}

QString BienvenidaModel::sufijo(int i) const {
  // Here i counts from 1, hence the i - 1 for the letter. Past the last letter the number is used
  // even in letter style, which also keeps letra within its range.
  if (m_estilo == QLatin1String("numeros") || i > static_cast<int>(ledger::LETRAS.size()))
    return QString::number(i);
  return letra(i - 1);
}

// Builds the first and last identifiers from the counts, without generating the list. One tower, 5
// floors, 4 per floor, numbered, with neither ground floor nor penthouse gives "1-1, 1-2 … 5-4";
// adding 2 penthouses changes the end to "PH-2".
QString BienvenidaModel::ejemplo() const {
  const int torres = nTorres();
  const QString torreIni = torres > 1 ? QStringLiteral("A-") : QString();
  const QString nivelIni = m_pbOn ? QStringLiteral("PB-") : QStringLiteral("1-");
  // The first level's first two apartments; a level of one names just that one.
  const int enPrimerNivel = m_pbOn ? nPb() : nPorPiso();
  QString primero = torreIni + nivelIni + sufijo(1);
  if (enPrimerNivel > 1) primero += QStringLiteral(", ") + torreIni + nivelIni + sufijo(2);
  const QString torreFin = torres > 1 ? letra(torres - 1) + QLatin1Char('-') : QString();
  const QString ultimo =
      m_phOn ? torreFin + QStringLiteral("PH-") + sufijo(nPh())
             : torreFin + QString::number(pisosNormales()) + QLatin1Char('-') + sufijo(nPorPiso());
  return primero + QStringLiteral(" … ") + ultimo;
}

QString BienvenidaModel::resumen() const {
  QString s = QStringLiteral("Se generarán ") +
              resaltado(QString::number(totalAptos()) + QStringLiteral(" apartamentos"),
                        QLatin1String("accent")) +
              QStringLiteral(": ") + ejemplo().toHtmlEscaped() + QLatin1Char('.');
  if (m_phOn) {
    const int ph = nPh();
    s += QStringLiteral(" El ") +
         resaltado(QStringLiteral("piso ") + QString::number(nPisos()) +
                       QStringLiteral(" será el nivel PH"),
                   QLatin1String("text3")) +
         QStringLiteral(" (") + QString::number(ph) + QStringLiteral(" pent-house") +
         (ph == 1 ? QString() : QStringLiteral("s")) + QStringLiteral("); los pisos 1 al ") +
         QString::number(pisosNormales()) + QStringLiteral(" llevan ") +
         QString::number(nPorPiso()) + QStringLiteral(" aptos.");
  }
  // The percentage as typed (the default when the field is empty).
  const QString pct = m_fondoPct.isEmpty() ? textoNumero(ledger::FONDO_PCT_DEFECTO) : m_fondoPct;
  // Escaped because pct is the field's raw text: a typed "<" must show as a character and not open
  // a tag in the styled summary. The value that gets stored comes from fondoPctValor instead.
  return s +
         (QStringLiteral(" Podrás renombrar cualquiera (locales, anexos) en el paso siguiente o "
                         "en Administrador. El fondo de reserva (") +
          pct +
          QStringLiteral("%) se carga sobre los gastos de cada mes (la ley sugiere mínimo 10%)."))
             .toHtmlEscaped();
}

// ---- step 2 -----------------------------------------------------------------------------

QString BienvenidaModel::sumaTexto() const {
  // The trailing space separates the number from the mark that suma() appends.
  return QStringLiteral("Σ ") + QString::fromStdString(ledger::fmt(m_lista.suma())) +
         QStringLiteral("% ");
}

QString BienvenidaModel::sumaMarca() const {
  return sumaCuadra() ? QStringLiteral("✓") : QStringLiteral("≠ 100");
}

QString BienvenidaModel::suma() const {
  return sumaTexto().toHtmlEscaped() +
         enTono(sumaMarca(), sumaCuadra() ? QLatin1String("green") : QLatin1String("danger"));
}

bool BienvenidaModel::sumaCuadra() const {
  return ledger::alicuotasCuadran(m_lista.suma());
}

bool BienvenidaModel::generar() {
  // Checked here as well, so a call that does not come from an enabled button cannot generate a
  // list for a building without a name.
  if (!puedeContinuar()) return false;
  // The list is replaced on every call, so row edits made earlier in step 2 are lost when
  // generating again. It takes the ordinary floors, not the typed floor count, because the
  // penthouses are passed separately and would otherwise gain a level. Most arguments are plain
  // integers, so the compiler would not notice two of them swapped.
  m_lista.reemplazar(ledger::genAptos(pisosNormales(), nPorPiso(), m_estilo.toStdString(), nPb(),
                                      nPh(), nTorres()));
  if (m_paso != 2) {
    m_paso = 2;
    emit pasoChanged();
  }
  return true;
}

void BienvenidaModel::repartirIguales() {
  m_lista.repartirIguales();
}

void BienvenidaModel::volver() {
  // Only the step changes; the generated list stays in memory until generar replaces it.
  if (m_paso == 1) return;
  m_paso = 1;
  emit pasoChanged();
}

bool BienvenidaModel::empezarLimpio() {
  // The step is checked too, because a list left over from an earlier visit to step 2 may still
  // add up while step 1 is being edited.
  if (m_paso != 2 || !sumaCuadra()) return false;
  terminarCon(m_lista.aptos(), {}, {});
  return true;
}

bool BienvenidaModel::terminarConImportacion(ImportarModel* importacion) {
  // An import needs at least one apartment but neither step 2 nor a matching sum, as it does not
  // use the wizard's list.
  if (!importacion || importacion->resultado().aptos.empty()) return false;
  const auto& r = importacion->resultado();
  terminarCon(r.aptos, r.recibos, r.favor);
  return true;
}

void BienvenidaModel::terminarCon(std::vector<ledger::Apto> aptos, ledger::Recibos recibos,
                                  ledger::MovsFavor favor) {
  // Profile and configuration start as copies of the stored ones, so fields the wizard does not
  // ask for keep their values. Expenses and fund movements, in contrast, are emptied below.
  ledger::Perfil perfil = datos().perfil();
  perfil.nombre = nombreRecortado();
  ledger::Cfg cfg = datos().cfg();
  cfg.configurado = true;
  cfg.fondoPct = fondoPctValor();
  datos().setAptos(std::move(aptos));
  datos().setGastos({});
  datos().setRecibos(std::move(recibos));
  datos().setFondoMovs({});
  // The credit key is written only once a building has a credit.
  if (!favor.empty()) datos().setFavor(std::move(favor));
  datos().setPerfil(std::move(perfil));
  // The configuration goes last: it is what tells the shell the wizard is over.
  datos().setCfg(std::move(cfg));
  // Written now, all of them, before the shell leaves the wizard.
  static_cast<void>(datos().escribirAhora());
  // The building stops being new only after the write has been attempted, and terminado comes last
  // so that listeners find the finished state.
  estado().almacen().olvidarNuevo();
  emit terminado();
}

bool BienvenidaModel::puedeVolverEdificio() const {
  return estado().almacen().esNuevo();
}

bool BienvenidaModel::volverEdificio() {
  return estado().almacen().volverDelNuevo();
}

// Unlike terminarCon, leaves apartments, expenses, receipts and fund movements as they already
// are, and sets just the name, the fund percentage and the configured mark. A typed name wins over
// the demo one.
void BienvenidaModel::usarDemo() {
  ledger::Perfil perfil = datos().perfil();
  const std::string nombre = nombreRecortado();
  perfil.nombre = nombre.empty() ? std::string(kDemo) : nombre;
  ledger::Cfg cfg = datos().cfg();
  cfg.configurado = true;
  cfg.fondoPct = fondoPctValor();
  datos().setPerfil(std::move(perfil));
  datos().setCfg(std::move(cfg));
  static_cast<void>(datos().escribirAhora());
  estado().almacen().olvidarNuevo();
  emit terminado();
}

}  // namespace tarvo::ajustes
