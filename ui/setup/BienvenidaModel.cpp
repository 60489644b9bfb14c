#include "ui/setup/BienvenidaModel.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

#include "ledger/Aptos.h"
#include "ledger/Dinero.h"
#include "ledger/internal/Texto.h"
#include "ui/shell/AppState.h"

namespace tarvo {

namespace {

constexpr BienvenidaModel::Conteo kTorres{1, 1, 8};
constexpr BienvenidaModel::Conteo kPisos{5, 1, 60};
constexpr BienvenidaModel::Conteo kPorPiso{4, 1, 12};
constexpr BienvenidaModel::Conteo kPh{2, 1, 12};
constexpr int kMaxCantPb = 12;

constexpr double kFondoDefecto = 10;
constexpr const char* kDemo = "Residencias Demo";

QString textoNumero(double v) {
  return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

QString letra(int i) {
  return QString(QChar::fromLatin1(ledger::LETRAS[static_cast<std::size_t>(i)]));
}

}  // namespace

int BienvenidaModel::leerConteo(std::string_view texto, Conteo c) {
  std::size_t i = 0;
  while (i < texto.size()) {
    const std::size_t b = ledger::internal::blancoEn(texto, i);
    if (b == 0) break;
    i += b;
  }
  bool negativo = false;
  if (i < texto.size() && (texto[i] == '+' || texto[i] == '-')) negativo = texto[i++] == '-';
  long long n = 0;
  bool digitos = false;
  for (; i < texto.size() && texto[i] >= '0' && texto[i] <= '9'; ++i) {
    digitos = true;
    n = std::min<long long>(n * 10 + (texto[i] - '0'), 1'000'000'000LL);  // saturates
  }
  if (!digitos || n == 0) return c.defecto;
  if (negativo) n = -n;
  return static_cast<int>(std::clamp<long long>(n, c.minimo, c.maximo));
}

double BienvenidaModel::leerFondoPct(std::string_view texto) {
  const double v = ledger::leerMonto(texto.substr(0, texto.find(',')));
  return v == 0 ? kFondoDefecto : v;
}

BienvenidaModel::BienvenidaModel(QObject* parent)
    : BienvenidaModel(*AppState::create(nullptr, nullptr), parent) {}

BienvenidaModel::BienvenidaModel(AppState& estado, QObject* parent)
    : QObject(parent), m_estado(&estado), m_lista(this) {
  m_nombre = QString::fromStdString(estado.perfil().nombre);
  const double pct = estado.cfg().fondoPct.value();
  m_fondoPct = textoNumero(pct == 0 ? kFondoDefecto : pct);
  connect(&m_lista, &AlicuotasModel::sumaChanged, this, &BienvenidaModel::sumaChanged);
}

// ---- typed values ---------------------------------------------------------------------

void BienvenidaModel::setTexto(QString& campo, const QString& v) {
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
  return std::string(ledger::internal::recortar(m_nombre.toStdString()));
}

bool BienvenidaModel::puedeContinuar() const {
  return !nombreRecortado().empty();
}

int BienvenidaModel::nTorres() const {
  return leerConteo(m_torres.toStdString(), kTorres);
}
int BienvenidaModel::nPisos() const {
  return leerConteo(m_pisos.toStdString(), kPisos);
}
int BienvenidaModel::nPorPiso() const {
  return leerConteo(m_porPiso.toStdString(), kPorPiso);
}
int BienvenidaModel::nPb() const {
  if (!m_pbOn) return 0;
  return leerConteo(m_pbCant.toStdString(), Conteo{nPorPiso(), 1, kMaxCantPb});
}
int BienvenidaModel::nPh() const {
  return m_phOn ? leerConteo(m_phCant.toStdString(), kPh) : 0;
}
int BienvenidaModel::pisosNormales() const {
  return m_phOn ? std::max(0, nPisos() - 1) : nPisos();
}
int BienvenidaModel::totalAptos() const {
  return nTorres() * (nPb() + pisosNormales() * nPorPiso() + nPh());
}
double BienvenidaModel::fondoPctValor() const {
  return leerFondoPct(m_fondoPct.toStdString());
}
QString BienvenidaModel::placeholderPb() const {
  return QString::number(nPorPiso());
}

QString BienvenidaModel::infoTorresInicio() const {
  const int t = nTorres();
  if (t <= 1) return {};
  QString s = QStringLiteral("🏙️ Las torres se nombrarán A, B");
  if (t > 2) s += QStringLiteral(", C");
  if (t > 3) s += QStringLiteral("…");
  s += QStringLiteral(" y los aptos llevarán su torre (ej: A-2-B). ");
  return s;
}

QString BienvenidaModel::sufijo(int i) const {
  if (m_estilo == QLatin1String("numeros") || i > static_cast<int>(ledger::LETRAS.size()))
    return QString::number(i);
  return letra(i - 1);
}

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

QString BienvenidaModel::resumenCantidad() const {
  return QString::number(totalAptos()) + QStringLiteral(" apartamentos");
}

QString BienvenidaModel::resumenPhNivel() const {
  if (!m_phOn) return {};
  return QStringLiteral("piso ") + QString::number(nPisos()) + QStringLiteral(" será el nivel PH");
}

QString BienvenidaModel::resumenPhDetalle() const {
  if (!m_phOn) return {};
  const int ph = nPh();
  return QStringLiteral(" (") + QString::number(ph) + QStringLiteral(" pent-house") +
         (ph == 1 ? QString() : QStringLiteral("s")) + QStringLiteral("); los pisos 1 al ") +
         QString::number(pisosNormales()) + QStringLiteral(" llevan ") +
         QString::number(nPorPiso()) + QStringLiteral(" aptos.");
}

QString BienvenidaModel::resumenFondo() const {
  const QString pct = m_fondoPct.isEmpty() ? QStringLiteral("10") : m_fondoPct;
  return QStringLiteral(
             " Podrás renombrar cualquiera (locales, anexos) en el paso siguiente o en "
             "Administrador. El fondo de reserva (") +
         pct +
         QStringLiteral("%) se carga sobre los gastos de cada mes (la ley sugiere mínimo 10%).");
}

QString BienvenidaModel::resumen() const {
  QString s = QStringLiteral("Se generarán ") + resumenCantidad() + QStringLiteral(": ") +
              ejemplo() + QLatin1Char('.');
  if (m_phOn) s += QStringLiteral(" El ") + resumenPhNivel() + resumenPhDetalle();
  return s + resumenFondo();
}

// ---- step 2 -----------------------------------------------------------------------------

QString BienvenidaModel::sumaTexto() const {
  return QStringLiteral("Σ ") + QString::fromStdString(ledger::fmt(m_lista.suma())) +
         QStringLiteral("% ");
}

QString BienvenidaModel::sumaMarca() const {
  return sumaCuadra() ? QStringLiteral("✓") : QStringLiteral("≠ 100");
}

bool BienvenidaModel::sumaCuadra() const {
  // The sum is already r2; compared in whole cents so that 99.95 and 100.05 are inside.
  const auto centavos = std::llround(m_lista.suma() * 100);
  return centavos >= 9995 && centavos <= 10005;
}

bool BienvenidaModel::generar() {
  if (!puedeContinuar()) return false;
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
  if (m_paso == 1) return;
  m_paso = 1;
  emit pasoChanged();
}

bool BienvenidaModel::empezarLimpio() {
  if (m_paso != 2 || !sumaCuadra()) return false;
  ledger::Perfil perfil = m_estado->perfil();
  perfil.nombre = nombreRecortado();
  ledger::Cfg cfg = m_estado->cfg();
  cfg.configurado = true;
  cfg.fondoPct = fondoPctValor();
  // The configuration goes last: it is what tells the shell the wizard is over.
  m_estado->setAptos(m_lista.aptos());
  m_estado->setGastos({});
  m_estado->setRecibos({});
  m_estado->setFondoMovs({});
  m_estado->setPerfil(std::move(perfil));
  m_estado->setCfg(std::move(cfg));
  emit terminado();
  return true;
}

void BienvenidaModel::usarDemo() {
  ledger::Perfil perfil = m_estado->perfil();
  const std::string nombre = nombreRecortado();
  perfil.nombre = nombre.empty() ? std::string(kDemo) : nombre;
  ledger::Cfg cfg = m_estado->cfg();
  cfg.configurado = true;
  cfg.fondoPct = fondoPctValor();
  m_estado->setPerfil(std::move(perfil));
  m_estado->setCfg(std::move(cfg));
  emit terminado();
}

}  // namespace tarvo
