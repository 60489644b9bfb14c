#include "ui/state/Datos.h"

#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <utility>

#include "ledger/Dinero.h"
#include "ledger/Favor.h"
#include "ledger/Fechas.h"
#include "ledger/Json.h"
#include "ledger/Lote.h"
#include "ledger/Rescate.h"
#include "store/Claves.h"
#include "store/Filas.h"
#include "store/Store.h"
#include "ui/state/AppState.h"
#include "ui/state/Formato.h"
#include "ui/state/Memoria.h"
#include "ui/state/Textos.h"

namespace tarvo::estado {

namespace {

/** What the board calls each stored value, for the message about one that can't be read. */
QString nombreValor(std::string_view clave) {
  if (clave == store::CLAVE_APTOS) return QStringLiteral("apartamentos");
  if (clave == store::CLAVE_GASTOS) return QStringLiteral("gastos");
  if (clave == store::CLAVE_RECIBOS) return QStringLiteral("recibos");
  if (clave == store::CLAVE_FONDO) return QStringLiteral("fondo de reserva");
  if (clave == store::CLAVE_PERFIL) return QStringLiteral("datos del edificio");
  if (clave == store::CLAVE_FAVOR) return QStringLiteral("saldos a favor");
  if (clave == store::CLAVE_CONCILIADOS)
    return QStringLiteral("líneas registradas de los estados de cuenta");
  return QStringLiteral("configuración");
}

}  // namespace

// A stored value read as its record kind; the default when absent or unreadable. The text
// that could not be read goes whole into the rescue copy, beside the default that replaces it.
template <class T, class Leer, class Escribir>
T Datos::leer(std::string_view clave, Leer leerTexto, Escribir escribir, T defecto) {
  const std::string k = m_store.scopedKey(clave);
  auto texto = m_store.texto(k);
  if (!texto) return defecto;
  auto v = leerTexto(*texto);
  if (v) return std::move(*v);
  m_ilegibles.emplace_back(clave);
  m_rescateDatos.emplace_back(k, escribir(defecto));
  m_rescateApartadas.push_back({k, -1, std::move(*texto)});
  return defecto;
}

// A stored list read as its records. One that does not read whole keeps every record that
// reads (never the sample building in place of a real list); its other rows go into the rescue
// copy, each with its position. A list kept as rows is rescued from its rows as stored, each
// on its own, so a row whose text does not close costs nothing but itself.
template <class L, class Leer, class Rescatar>
L Datos::leerLista(std::string_view clave, Leer leerTexto, Rescatar rescatar, L defecto) {
  const std::string k = m_store.scopedKey(clave);
  const auto texto = m_store.texto(k);
  if (!texto) return defecto;
  if (auto v = leerTexto(*texto)) return std::move(*v);
  const auto filas = m_store.filas(k);
  auto r = filas ? rescatar(*filas) : rescatar(*texto);
  m_ilegibles.emplace_back(clave);
  m_rescateDatos.emplace_back(k, store::unirFilas(ledger::filasDe(r.lista)));
  for (auto& a : r.apartadas) {
    m_rescateApartadas.push_back({k, static_cast<long long>(a.pos), std::move(a.texto)});
  }
  return std::move(r.lista);
}

Datos::Datos(store::Store& st, store::Clock reloj, QObject* parent)
    : QObject(parent), m_store(st), m_reloj(std::move(reloj)) {
  // The sample building is what an empty building holds; its instants come from this start.
  ledger::DatosEdificio ejemplo = ledger::datosEjemplo(m_reloj());
  m_theme = st.tema();
  // Each rescue reads either the list's rows or its whole text.
  const auto rescateAptos = [](const auto& v) { return ledger::rescatarAptos(v); };
  const auto rescateGastos = [](const auto& v) { return ledger::rescatarGastos(v); };
  const auto rescateRecibos = [](const auto& v) { return ledger::rescatarRecibos(v); };
  const auto rescateFondo = [](const auto& v) { return ledger::rescatarFondoMovs(v); };
  const auto rescateFavor = [](const auto& v) { return ledger::rescatarMovsFavor(v); };
  m_d.aptos =
      leerLista(store::CLAVE_APTOS, ledger::leerAptos, rescateAptos, std::move(ejemplo.aptos));
  m_d.gastos =
      leerLista(store::CLAVE_GASTOS, ledger::leerGastos, rescateGastos, std::move(ejemplo.gastos));
  m_d.recibos = leerLista(store::CLAVE_RECIBOS, ledger::leerRecibos, rescateRecibos,
                          std::move(ejemplo.recibos));
  m_d.fondo =
      leerLista(store::CLAVE_FONDO, ledger::leerFondoMovs, rescateFondo, std::move(ejemplo.fondo));
  m_d.perfil = leer(store::CLAVE_PERFIL, ledger::leerPerfil, ledger::escribirPerfil,
                    std::move(ejemplo.perfil));
  m_d.cfg = leer(store::CLAVE_CFG, ledger::leerCfg, ledger::escribirCfg, std::move(ejemplo.cfg));
  m_d.favor = leerLista(store::CLAVE_FAVOR, ledger::leerMovsFavor, rescateFavor,
                        std::vector<ledger::MovFavor>{});
  m_favorGuardado = m_store.texto(m_store.scopedKey(store::CLAVE_FAVOR)).has_value();
  m_conciliados =
      leer(store::CLAVE_CONCILIADOS, importacion::leerLineasRegistradas,
           importacion::escribirLineasRegistradas, std::vector<importacion::LineaRegistrada>{});
  m_conciliadosGuardado = m_store.texto(m_store.scopedKey(store::CLAVE_CONCILIADOS)).has_value();
  m_filasAptos = ledger::filasDe(m_d.aptos);
  m_filasGastos = ledger::filasDe(m_d.gastos);
  m_filasRecibos = ledger::filasDe(m_d.recibos);
  m_filasFondo = ledger::filasDe(m_d.fondo);
  m_filasFavor = ledger::filasDe(m_d.favor);
  for (const auto& l : m_conciliados)
    m_filasConciliados.push_back(
        std::make_shared<const std::string>(importacion::textoRegistro(l)));
  m_bcv = st.bcv();
  m_tasas = st.historialTasas();
  // Reading a large building leaves tens of megabytes of freed text and parser room behind.
  devolverMemoriaLibre();

  connect(&st, &store::Store::storageFull, this, [this](bool copiaGuardada) {
    emit aviso(formato::q(copiaGuardada ? MSG_ALMACEN_LLENO : MSG_ALMACEN_LLENO_SIN_COPIA));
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
  ledger::renovarFilas(m_filasAptos, m_d.aptos, v);
  m_d.aptos = std::move(v);
  emit aptosChanged();
  marcar(kAptos);
}

void Datos::setGastos(std::vector<ledger::Gasto> v) {
  ledger::renovarFilas(m_filasGastos, m_d.gastos, v);
  m_d.gastos = std::move(v);
  emit gastosChanged();
  marcar(kGastos);
}

void Datos::setRecibos(ledger::Recibos v) {
  ledger::renovarFilas(m_filasRecibos, m_d.recibos, v);
  m_d.recibos = std::move(v);
  emit recibosChanged();
  marcar(kRecibos);
}

void Datos::setRecibos(ledger::Recibos v, const std::vector<std::size_t>& cambiados) {
  ledger::renovarFilas(m_filasRecibos, m_d.recibos, v, cambiados);
  m_d.recibos = std::move(v);
  emit recibosChanged();
  marcar(kRecibos);
}

void Datos::setFondoMovs(std::vector<ledger::FondoMov> v) {
  ledger::renovarFilas(m_filasFondo, m_d.fondo, v);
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

void Datos::setFavor(std::vector<ledger::MovFavor> v) {
  ledger::renovarFilas(m_filasFavor, m_d.favor, v);
  m_d.favor = std::move(v);
  emit favorChanged();
  marcar(kFavor);
}

Datos::Registro Datos::registrarPagos(const std::vector<PagoNuevo>& pagos, double T) {
  Registro out;
  if (pagos.empty()) return out;
  std::vector<ledger::PagoLote> lote;
  lote.reserve(pagos.size());
  std::vector<importacion::LineaRegistrada> lineas;
  for (std::size_t k = 0; k < pagos.size(); ++k) {
    const PagoNuevo& p = pagos[k];
    lote.push_back({p.aptoId, p.usd, p.metodo, p.detalle, p.bcv});
    if (p.linea) {
      importacion::LineaRegistrada l = *p.linea;
      l.aptoId = p.aptoId;
      l.ts = T + static_cast<double>(k);  // the instant registrarPagos gives the k-th
      l.usd = p.usd;
      lineas.push_back(std::move(l));
    }
  }
  auto r = ledger::registrarPagos(m_d.recibos, m_d.favor, lote, &m_d.cfg, T);
  if (r.error) {
    out.error = std::move(r.error);
    return out;
  }
  out.sobrante = r.sobrante;
  out.hechos = pagos.size();
  setRecibos(std::move(r.recibos), r.cambiados);
  if (out.sobrante > 0) setFavor(std::move(r.favor));
  if (!lineas.empty()) {
    for (auto& l : lineas) {
      m_filasConciliados.push_back(
          std::make_shared<const std::string>(importacion::textoRegistro(l)));
      m_conciliados.push_back(std::move(l));
    }
    emit conciliadosChanged();
    marcar(kConciliados);
  }
  // Written now, not after the event: the screen must say whether the payments are saved.
  out.guardado = escribirAhora();
  return out;
}

void Datos::aplicarSaldosAFavor(double T) {
  if (m_d.favor.empty()) return;
  auto f = ledger::aplicarFavor(m_d.recibos, m_d.favor, m_d.aptos, &m_d.cfg, T, m_bcv);
  if (f.cambiados.empty()) return;
  setRecibos(std::move(f.recibos), f.cambiados);
  setFavor(std::move(f.favor));
}

double Datos::nuevoId() {
  double mayor = m_ultimoId;
  const auto mirar = [&mayor](const auto& lista) {
    for (const auto& r : lista) {
      const double id = r.id.value();
      // An id too large to be told from the next one (an edited file) is passed over.
      if (std::isfinite(id) && id + 1 != id) mayor = std::max(mayor, id);
    }
  };
  mirar(m_d.aptos);
  mirar(m_d.gastos);
  mirar(m_d.recibos);
  mirar(m_d.fondo);
  m_ultimoId = std::floor(mayor) + 1;
  return m_ultimoId;
}

void Datos::toggleTheme() {
  m_theme = m_theme == "dark" ? "light" : "dark";
  emit themeChanged();
  marcar(kTema);
}

void Datos::updateBcv(double bcv) {
  // A rate that is not a finite number of at least a cent would make bolívar amounts
  // infinite or negative: it is never taken.
  if (!ledger::tasaValida(bcv)) return;
  const double antes = m_bcv;
  m_bcv = bcv;
  // The history is current before anyone hears of the new rate.
  if (bcv != antes) m_tasas = ledger::anotarTasa(std::move(m_tasas), antes, bcv, m_reloj());
  emit bcvChanged();
  if (bcv == antes) {
    m_store.set(store::CLAVE_BCV, ledger::Json(bcv));
    return;
  }
  // A new rate and the one it replaced reach the disk together.
  (void)m_store.setCambio(
      {{std::string(store::CLAVE_BCV), nullptr, ledger::toJson(ledger::Json(bcv))},
       {std::string(store::CLAVE_BCV_HIST), nullptr, ledger::escribirHistorialTasas(m_tasas)}});
}

bool Datos::anotarTasaDelDia(double dia, double tasa) {
  const double now = m_reloj();
  if (!ledger::tasaValida(tasa) || !ledger::instanteLegible(dia) ||
      ledger::fechaCorta(dia) == ledger::fechaCorta(now) || dia > now)
    return false;
  auto nuevo = ledger::anotarTasaDelDia(m_tasas, dia, tasa, now);
  if (nuevo.size() == m_tasas.size()) return false;
  m_tasas = std::move(nuevo);
  // Refused, it waits unsaved like any value and is written again with the next change.
  const bool guardado = m_store.setCambio(
      {{std::string(store::CLAVE_BCV_HIST), nullptr, ledger::escribirHistorialTasas(m_tasas)}});
  emit bcvChanged();  // every figure converted at that day's rate follows
  return guardado;
}

// ---- persistence --------------------------------------------------------------------------

void Datos::marcar(unsigned valores) {
  m_pendientes |= valores;
  m_retenidos &= ~valores;  // the board's own new value is written, rescue copy or not
  if (m_escrituraProgramada) return;
  m_escrituraProgramada = true;
  // Written after the event (and the redraw it causes), all changes of the event at once.
  QTimer::singleShot(0, this, [this] { persistir(); });
}

bool Datos::persistir() {
  m_escrituraProgramada = false;
  const unsigned p = m_pendientes & ~m_retenidos;
  m_pendientes &= m_retenidos;
  auto& st = m_store;
  // Every value of the event goes in one change; the lists as rows, so the store writes only
  // the records that changed.
  std::vector<store::Escritura> cambio;
  const auto lista = [&](std::string_view clave, const ledger::Filas& filas) {
    cambio.push_back({st.scopedKey(clave), &filas, {}});
  };
  if (p & kTema)
    cambio.push_back(
        {std::string(store::CLAVE_TEMA), nullptr, ledger::toJson(ledger::Json(m_theme))});
  if (p & kAptos) lista(store::CLAVE_APTOS, m_filasAptos);
  if (p & kGastos) lista(store::CLAVE_GASTOS, m_filasGastos);
  if (p & kRecibos) lista(store::CLAVE_RECIBOS, m_filasRecibos);
  if (p & kFondo) lista(store::CLAVE_FONDO, m_filasFondo);
  if (p & kPerfil)
    cambio.push_back(
        {st.scopedKey(store::CLAVE_PERFIL), nullptr, ledger::escribirPerfil(m_d.perfil)});
  if (p & kCfg)
    cambio.push_back({st.scopedKey(store::CLAVE_CFG), nullptr, ledger::escribirCfg(m_d.cfg)});
  // A building without credits keeps its store without the key.
  if ((p & kFavor) && (m_favorGuardado || !m_d.favor.empty())) {
    lista(store::CLAVE_FAVOR, m_filasFavor);
    m_favorGuardado = true;
  }
  if ((p & kConciliados) && (m_conciliadosGuardado || !m_conciliados.empty())) {
    lista(store::CLAVE_CONCILIADOS, m_filasConciliados);
    m_conciliadosGuardado = true;
  }
  return st.setCambio(cambio);
}

bool Datos::escribirAhora() {
  // The write already scheduled for after the event then finds nothing left to write.
  return persistir();
}

bool Datos::reiniciarSi(bool cambiado) {
  if (!cambiado) return false;
  // This run's values are not written again: the next run reads what the store now holds.
  m_pendientes = 0;
  m_retenidos = 0;
  m_store.reiniciar();
  return true;
}

bool Datos::borrarMovimientos() {
  return reiniciarSi(m_store.cambiarClavesEdificio({{store::CLAVE_GASTOS, "[]"},
                                                    {store::CLAVE_RECIBOS, "[]"},
                                                    {store::CLAVE_FONDO, "[]"},
                                                    {store::CLAVE_FAVOR, std::nullopt},
                                                    {store::CLAVE_CONCILIADOS, std::nullopt}}));
}

bool Datos::empezarDeCero() {
  return reiniciarSi(m_store.cambiarClavesEdificio({{store::CLAVE_APTOS, std::nullopt},
                                                    {store::CLAVE_GASTOS, std::nullopt},
                                                    {store::CLAVE_RECIBOS, std::nullopt},
                                                    {store::CLAVE_FONDO, std::nullopt},
                                                    {store::CLAVE_PERFIL, std::nullopt},
                                                    {store::CLAVE_CFG, std::nullopt},
                                                    {store::CLAVE_FAVOR, std::nullopt},
                                                    {store::CLAVE_CONCILIADOS, std::nullopt}}));
}

void Datos::escribirTodo() {
  // A store that can only be read gets nothing back: only the board's own changes wait.
  if (m_store.soloLectura()) return;
  m_pendientes |= kTodos;
  if (!m_ilegibles.empty()) {
    unsigned bits = 0;
    QStringList nombres;
    for (const auto& clave : m_ilegibles) {
      nombres << nombreValor(clave);
      if (clave == store::CLAVE_APTOS) bits |= kAptos;
      if (clave == store::CLAVE_GASTOS) bits |= kGastos;
      if (clave == store::CLAVE_RECIBOS) bits |= kRecibos;
      if (clave == store::CLAVE_FONDO) bits |= kFondo;
      if (clave == store::CLAVE_PERFIL) bits |= kPerfil;
      if (clave == store::CLAVE_CFG) bits |= kCfg;
      if (clave == store::CLAVE_FAVOR) bits |= kFavor;
      if (clave == store::CLAVE_CONCILIADOS) bits |= kConciliados;
    }
    m_retenidos = bits;
    const QString lista = nombres.join(QStringLiteral(", "));
    // The copy reads the store as it is now, before anything below is written.
    m_store.copiaDeRescate(
        [this, lista](std::optional<std::string> nombre) {
          if (!nombre) {
            emit aviso(formato::q(MSG_ILEGIBLE_SIN_COPIA).arg(lista));
            return;
          }
          m_retenidos = 0;
          marcar(0);
          emit aviso(formato::q(MSG_ILEGIBLE_CON_COPIA).arg(lista, formato::q(*nombre)));
        },
        std::exchange(m_rescateDatos, {}), std::exchange(m_rescateApartadas, {}));
  }
  persistir();
}

bool Datos::guardarAntesDeCerrar() {
  if (m_escrituraProgramada) persistir();
  return m_store.reintentar();
}

QString Datos::preguntaCerrar() const {
  return formato::q(MSG_CERRAR_SIN_GUARDAR);
}

}  // namespace tarvo::estado
