/*
 * Matches the credits of a bank statement to apartments and registers the confirmed ones as
 * payments. A file goes through ponerLectura, which stores its table and column layout in the
 * session; leerCreditos extracts the credits, recalcular suggests an apartment for each and builds
 * the rows, and registrar turns chosen rows into payments. The session belongs to AppState and
 * outlives this model, while credits, suggestions and rows are derived again from it. Choices and
 * registered marks are keyed by a credit's position, so they hold only while the same credits are
 * read in the same order.
 */
#include "ui/screens/ConciliarModel.h"

#include <algorithm>
#include <cmath>

#include "domain/import/Formatos.h"
#include "domain/import/Importacion.h"
#include "ledger/Aptos.h"
#include "ledger/Dinero.h"
#include "ledger/Fechas.h"
#include "ledger/Json.h"
#include "ledger/Pagos.h"
#include "ledger/Tasas.h"
#include "store/Claves.h"
#include "store/Store.h"
#include "ui/state/CarpetaSugerida.h"
#include "ui/state/Textos.h"

namespace tarvo::pantallas {

using estado::formato::cuantos;
using estado::formato::q;
using estado::formato::usd;
using importacion::CampoExtracto;
using importacion::Razon;

namespace {

// The order is a contract with the screen: a position here is the campo of setColumna, the title
// in campos() and the entry in mapeo(). Type and bank are not CampoExtracto values and follow as 6
// and 7.
constexpr std::array<CampoExtracto, importacion::N_CAMPOS_EXTRACTO> kCampos{
    CampoExtracto::fecha, CampoExtracto::ref,     CampoExtracto::desc,
    CampoExtracto::monto, CampoExtracto::credito, CampoExtracto::debito};

// With nothing stored, the default memory supplies the starting tolerance and no layouts.
importacion::MemoriaExtractos memoria(const store::Store& s) {
  const auto t = s.texto(store::CLAVE_CONCILIACION);
  return t ? importacion::leerMemoriaExtractos(*t) : importacion::MemoriaExtractos{};
}

}  // namespace

ConciliarModel::ConciliarModel(QObject* parent)
    : ConciliarModel(*estado::AppState::actual(), {}, parent) {}

ConciliarModel::ConciliarModel(estado::AppState& estado, store::Clock reloj, QObject* parent)
    : estado::ModeloPantalla(estado, std::move(reloj), parent), m_lineas(this) {
  // The tolerance has to be in place before the first matching at the end of this constructor,
  // because toleranciaBs parses this text.
  const double tol = memoria(estado.almacen()).tolerancia;
  m_tolerancia = q(ledger::numberToString(tol));
  // A payment registered here or anywhere else, a new rate or apartment: matched again.
  for (auto senal : {&estado::Datos::aptosChanged, &estado::Datos::recibosChanged,
                     &estado::Datos::favorChanged, &estado::Datos::bcvChanged})
    connect(&datos(), senal, this, &ConciliarModel::recalcular);
  // Back on the screen: the statement as the board left it.
  if (!estado.conciliacion().tabla.filas.empty() || !estado.conciliacion().error.isEmpty())
    leerCreditos();
  else
    recalcular();
}

QString ConciliarModel::archivo() const {
  return estado().conciliacion().archivo;
}

bool ConciliarModel::hayExtracto() const {
  // Looks at table rows, not credits: a file whose columns are still mapped wrongly counts as
  // loaded, so its layout can be corrected.
  return !estado().conciliacion().tabla.filas.empty();
}

QStringList ConciliarModel::campos() {
  return {QStringLiteral("Fecha"),
          QStringLiteral("Referencia"),
          QStringLiteral("Descripción"),
          QStringLiteral("Monto (con signo)"),
          QStringLiteral("Crédito"),
          QStringLiteral("Débito"),
          QStringLiteral("Tipo (crédito o débito)"),
          QStringLiteral("Banco")};
}

QVariantList ConciliarModel::mapeo() const {
  QVariantList out;
  // Columns are kept from 0 with -1 for none, while the screen's list starts with "— ninguna —".
  // Adding 1 turns -1 into 0 and column 0 into 1; setColumna subtracts it again.
  for (const auto c : kCampos) out << estado().conciliacion().mapeo.de(c) + 1;
  out << estado().conciliacion().mapeo.tipo + 1;
  out << estado().conciliacion().mapeo.banco + 1;
  return out;
}

void ConciliarModel::elegirArchivo() {
  const QString ruta = interaccion().abrirArchivo(
      QStringLiteral("Abrir estado de cuenta del banco"),
      estado::carpetaSugerida(QStandardPaths::DownloadLocation),
      QStringLiteral("Estados de cuenta (*.xlsx *.csv *.txt);;Todos los archivos (*)"));
  // With no file chosen, the current statement and its choices stay as they are.
  if (ruta.isEmpty()) return;
  m_lector.leer(
      this, ruta,
      [this](const QString& r, importacion::Lectura l) { ponerLectura(r, std::move(l)); },
      [this] { emit cambiado(); });
}

void ConciliarModel::cargar(const QString& ruta) {
  // Reads within the call, then takes the same path as a file picked in the dialog.
  ponerLectura(ruta, m_lector.leerAhora(ruta));
}

void ConciliarModel::ponerLectura(const QString& ruta, importacion::Lectura l) {
  estado::SesionConciliacion& s = estado().conciliacion();
  // Everything of the previous statement goes first: its choices and marks are positions that
  // would otherwise land on unrelated credits of the new file.
  s = {};
  s.archivo = ruta.section(QLatin1Char('/'), -1);
  s.error = q(l.error);
  s.tabla = std::move(l.tabla);
  // A layout mapped before opens as it was; otherwise the columns are found by their titles.
  const auto recordado = importacion::formatoRecordado(memoria(estado().almacen()), s.tabla);
  // A guessed layout is not stored at this point; recordar saves it once a column is changed or a
  // payment registered.
  s.mapeo = recordado ? *recordado : importacion::adivinarMapeoExtracto(s.tabla);
  m_mensaje.clear();
  leerCreditos();
}

void ConciliarModel::leerCreditos() {
  const estado::SesionConciliacion& s = estado().conciliacion();
  // Emptied before the test, so a table without rows leaves no credits of an earlier statement
  // behind.
  m_extracto = {};
  if (!s.tabla.filas.empty()) {
    m_extracto = importacion::leerExtracto(s.tabla, s.mapeo);
    // Set only when extraction reported no error of its own, so the more exact cause is not
    // covered up.
    if (m_extracto.error.empty() && m_extracto.creditos.empty())
      m_extracto.error = "El archivo no tiene créditos (montos a favor de la cuenta) que leer.";
  }
  // A failure to read the file outranks one found while extracting the credits.
  m_error = !s.error.isEmpty() ? s.error : q(m_extracto.error);
  m_avisos.clear();
  for (const auto& a : s.tabla.avisos) m_avisos << q(a);
  for (const auto& a : m_extracto.omitidas) m_avisos << q(a);
  // The columns by their titles, on the row above the movements.
  m_columnas = QStringList{QStringLiteral("— ninguna —")};
  // primeraFila counts from 0: movements starting at 3 take their titles from row 2, and at 0
  // there is no row above to take them from.
  const bool titulos = s.mapeo.primeraFila > 0;
  for (const auto& n :
       importacion::nombresColumnas(s.tabla, titulos, titulos ? s.mapeo.primeraFila - 1 : 0))
    m_columnas << q(n);
  recalcular();
}

void ConciliarModel::setColumna(int campo, int indice) {
  // campo runs from 0 to 7 and indice counts the "none" entry, so campo 3 with indice 5 maps the
  // signed amount to column 4. Anything outside is ignored.
  if (campo < 0 || campo > static_cast<int>(kCampos.size()) + 1 || indice < 0 ||
      indice >= m_columnas.size())
    return;
  estado::SesionConciliacion& s = estado().conciliacion();
  if (campo == static_cast<int>(kCampos.size()) + 1) {  // the payer's bank
    // The bank column keeps the choices and registered marks, which relies on it not changing
    // which credits are read.
    if (s.mapeo.banco == indice - 1) return;
    s.mapeo.banco = indice - 1;
    recordar();
    leerCreditos();
    return;
  }
  if (campo == static_cast<int>(kCampos.size())) {  // the type beside one unsigned amount
    if (s.mapeo.tipo == indice - 1) return;
    s.mapeo.tipo = indice - 1;
    s.elegidos.clear();
    s.registradas.clear();
    recordar();
    leerCreditos();
    return;
  }
  // Picking the same column again must stop here, or it would wipe the choices below for nothing.
  if (s.mapeo.de(kCampos[static_cast<std::size_t>(campo)]) == indice - 1) return;
  s.mapeo.poner(kCampos[static_cast<std::size_t>(campo)], indice - 1);
  // One signed amount or credits and debits: choosing one kind leaves out the other.
  if (kCampos[static_cast<std::size_t>(campo)] == CampoExtracto::monto && indice > 0) {
    // Only a real column displaces the other kind; setting an amount to "none" leaves the rest of
    // the layout alone.
    s.mapeo.poner(CampoExtracto::credito, -1);
    s.mapeo.poner(CampoExtracto::debito, -1);
  } else if ((kCampos[static_cast<std::size_t>(campo)] == CampoExtracto::credito ||
              kCampos[static_cast<std::size_t>(campo)] == CampoExtracto::debito) &&
             indice > 0) {
    s.mapeo.poner(CampoExtracto::monto, -1);
  }
  // The lines change: what the board chose for a line no longer names the same credit.
  s.elegidos.clear();
  // Losing these marks does not skip the comparison with recorded payments: recalcular still
  // passes the receipts and d.conciliados() to the matching.
  s.registradas.clear();
  recordar();
  leerCreditos();
}

void ConciliarModel::recordar() {
  const estado::SesionConciliacion& s = estado().conciliacion();
  store::Store& almacen = estado().almacen();
  // Starts from what is stored, so the layouts remembered for other statements are carried into
  // the new text.
  auto m = memoria(almacen);
  m.tolerancia = toleranciaBs();
  m = importacion::recordarFormato(std::move(m), s.tabla, s.mapeo);
  // A layout not remembered costs the board a few clicks next month: nothing to warn about.
  (void)almacen.setJson(store::CLAVE_CONCILIACION, importacion::escribirMemoriaExtractos(m));
}

double ConciliarModel::toleranciaBs() const {
  const auto v = ledger::leerNumero(m_tolerancia.toStdString());
  // Unreadable text, a negative number or 1e9 and above counts as 0, while m_tolerancia keeps what
  // was typed.
  return v && std::isfinite(*v) && *v >= 0 && *v < 1e9 ? ledger::r2(*v) : 0;
}

void ConciliarModel::setTolerancia(const QString& t) {
  if (t == m_tolerancia) return;
  m_tolerancia = t;
  auto m = memoria(estado().almacen());
  // The store is written only when the number differs, not for each edit that leaves its value
  // equal.
  if (m.tolerancia != toleranciaBs()) {
    m.tolerancia = toleranciaBs();
    (void)estado().almacen().setJson(store::CLAVE_CONCILIACION,
                                     importacion::escribirMemoriaExtractos(m));
  }
  recalcular();
}

void ConciliarModel::elegirApto(int fila, int indice) {
  if (fila < 0 || static_cast<std::size_t>(fila) >= m_extracto.creditos.size() || indice < 0 ||
      indice >= m_aptos.size())
    return;
  estado::SesionConciliacion& s = estado().conciliacion();
  // Entry 0 is the prompt and withdraws the choice, so the suggestion applies again. The others
  // are shifted by one: indice 1 is m_aptoIds[0].
  if (indice == 0)
    s.elegidos.erase(static_cast<std::size_t>(fila));
  else
    s.elegidos[static_cast<std::size_t>(fila)] = m_aptoIds[static_cast<std::size_t>(indice - 1)];
  recalcular();
}

double ConciliarModel::aptoDe(std::size_t i) const {
  const estado::SesionConciliacion& s = estado().conciliacion();
  const Razon r = m_sugerencias[i].razon;
  // 0 stands for no apartment. This test comes before the stored choice, so a credit already
  // recorded or repeated cannot be registered through an old choice; otherwise the choice outranks
  // the suggestion.
  if (r == Razon::registrado || r == Razon::repetido) return 0;
  if (const auto e = s.elegidos.find(i); e != s.elegidos.end()) return e->second;
  return m_sugerencias[i].aptoId;
}

void ConciliarModel::recalcular() {
  const estado::Datos& d = datos();
  m_aptos = QStringList{QStringLiteral("— elija el apartamento —")};
  m_aptoIds.clear();
  for (const auto& a : d.aptos()) {
    m_aptos << q(ledger::nombreApto(a.num.value())) +
                   (a.prop.value().empty() ? QString() : QStringLiteral(" · ") + q(a.prop.value()));
    // Filled in step with m_aptos, which is one entry longer because of its prompt.
    m_aptoIds.push_back(a.id.value());
  }
  const ledger::TasasPorDia tasas = d.tasasPorDia();
  // Yields one suggestion per credit in the same order, as the indexing here and in aptoDe needs.
  // A day without a known rate reaches the matching as 0.
  m_sugerencias = importacion::conciliar(
      m_extracto.creditos, d.aptos(), d.recibos(), d.favor(),
      [&tasas](double dia) { return tasas.conocida(dia).value_or(0); }, toleranciaBs(),
      estado().codigoPais(), d.conciliados());

  // Both tables are indexed by the numeric value of Razon, so their order must follow the enum,
  // and a new reason needs an entry in each.
  static constexpr const char* kRazones[] = {"registrado",  "repetido", "telefono",
                                             "apartamento", "monto",    "sinIdentificar"};
  static constexpr const char* kEtiquetas[] = {"Ya registrado", "Repetido",     "Teléfono",
                                               "Apartamento",   "Monto y tasa", "Sin identificar"};
  const estado::SesionConciliacion& s = estado().conciliacion();
  std::size_t nSeguras = 0, revisar = 0, registrados = 0, sinIdentificar = 0;
  std::vector<FilaExtracto> filas;
  filas.reserve(m_extracto.creditos.size());
  for (std::size_t i = 0; i < m_extracto.creditos.size(); ++i) {
    const importacion::Credito& c = m_extracto.creditos[i];
    const importacion::Sugerencia& g = m_sugerencias[i];
    FilaExtracto f;
    f.indice = static_cast<int>(i);
    f.linea = QStringLiteral("Fila ") + QString::number(m_extracto.lineaCredito[i]);
    f.fecha = q(ledger::fechaCorta(c.fecha));
    f.ref = q(c.ref);
    f.desc = q(c.desc);
    f.monto = q(ledger::textoBs(c.monto));
    // Converted only at a rate the board typed for that day: without one, the line says so.
    const auto tasa = tasas.conocida(c.fecha);
    // Without a rate this stays 0, which also keeps the row from being confirmable further down.
    const double dolares = tasa ? ledger::bsAUsd(c.monto, *tasa) : 0;
    if (tasa)
      f.usd = QStringLiteral("≈ ") + usd(dolares) + QStringLiteral(" a ") +
              q(ledger::textoTasa(*tasa,
                                  tasas.esActual(c.fecha) ? std::nullopt : std::optional(c.fecha)));
    else
      f.usd = QStringLiteral("sin tasa BCV del ") + f.fecha;
    f.hecha = s.registradas.count(i) > 0;
    const auto elegido = s.elegidos.find(i);
    const bool porElegir = g.razon != Razon::registrado && g.razon != Razon::repetido;
    // The session's own mark is tested first, so a row registered here reads as done whatever the
    // new matching says about it.
    if (f.hecha) {
      f.razon = QStringLiteral("registrado");
      f.etiqueta = QStringLiteral("✓ Registrado");
      f.porque = QStringLiteral("Registrado desde este estado de cuenta.");
    } else if (porElegir && elegido != s.elegidos.end()) {
      f.razon = QStringLiteral("elegido");
      f.etiqueta = QStringLiteral("Elegido");
      f.porque = QStringLiteral("Apartamento elegido por la junta. ") + q(g.porque);
    } else {
      f.razon = QString::fromLatin1(kRazones[static_cast<int>(g.razon)]);
      f.etiqueta = QString::fromUtf8(kEtiquetas[static_cast<int>(g.razon)]);
      f.porque = q(g.porque);
      // Copied only in this branch: a done or hand-picked row keeps the default of FilaExtracto.
      f.segura = g.segura;
    }
    const double id = f.hecha ? 0 : aptoDe(i);
    // What is shown and what can be registered differ: a recorded or repeated credit still
    // displays the matched apartment, though its id is 0.
    const double mostrado = f.hecha || !porElegir ? g.aptoId : id;
    if (mostrado != 0) {
      const auto it = std::find(m_aptoIds.begin(), m_aptoIds.end(), mostrado);
      // An apartment missing from the current list leaves the row without a selection instead of
      // pointing at a wrong entry.
      if (it != m_aptoIds.end()) {
        f.aptoIndice = static_cast<int>(it - m_aptoIds.begin()) + 1;
        // Keeps the part before the separator: "1-A · owner" becomes "1-A".
        f.apto = m_aptos[f.aptoIndice].section(QStringLiteral(" · "), 0, 0);
      }
    }
    f.confirmable = !f.hecha && id != 0 && dolares > 0;
    // Each row adds to exactly one counter, so the four sum to the number of credits. A sure match
    // whose day has no rate is not confirmable and therefore counts under "por revisar".
    if (f.hecha || g.razon == Razon::registrado || g.razon == Razon::repetido)
      ++registrados;
    else if (f.confirmable && f.segura)
      ++nSeguras;
    else if (f.confirmable || (id != 0 && !tasa))  // a missing rate is for the board to add
      ++revisar;
    else
      ++sinIdentificar;
    filas.push_back(std::move(f));
  }
  m_lineas.reemplazar(std::move(filas));
  m_seguras = static_cast<int>(nSeguras);
  m_resumen = m_extracto.creditos.empty()
                  ? QString()
                  : cuantos(m_extracto.creditos.size(), "crédito", "créditos") +
                        QStringLiteral(": ") + cuantos(nSeguras, "seguro", "seguros") +
                        QStringLiteral(", ") + QString::number(revisar) +
                        QStringLiteral(" por revisar, ") + QString::number(registrados) +
                        (registrados == 1 ? QStringLiteral(" ya registrado, ")
                                          : QStringLiteral(" ya registrados, ")) +
                        QString::number(sinIdentificar) + QStringLiteral(" sin identificar");
  emit cambiado();
}

void ConciliarModel::confirmar(int fila) {
  // Only the range is checked here; registrar decides whether the credit has an apartment, a valid
  // date and a rate.
  if (fila < 0 || static_cast<std::size_t>(fila) >= m_extracto.creditos.size()) return;
  registrar({static_cast<std::size_t>(fila)});
}

void ConciliarModel::confirmarSeguras() {
  // The positions are gathered before registering, because registrar ends up replacing the rows
  // being walked.
  std::vector<std::size_t> cuales;
  for (const FilaExtracto& f : m_lineas.filas())
    if (f.confirmable && f.segura) cuales.push_back(static_cast<std::size_t>(f.indice));
  if (!cuales.empty()) registrar(cuales);
}

// Checks every credit first and hands the accepted ones over in a single registrarPagos call.
// Refused ones do not stop the others; their reasons are added to the final message.
void ConciliarModel::registrar(const std::vector<std::size_t>& cuales) {
  estado::Datos& d = datos();
  estado::SesionConciliacion& s = estado().conciliacion();
  const double now = ahora();
  const ledger::TasasPorDia tasas = d.tasasPorDia();
  const double inicio = ledger::inicioRegistros(d.recibos());
  std::vector<estado::Datos::PagoNuevo> pagos;
  std::vector<std::size_t> hechos;
  // The credits the payment rules refuse: each reason in the order first met, with its rows.
  std::vector<std::pair<std::string, std::vector<std::size_t>>> rechazos;
  // Rows 12 and 15 refused for the same reason share one sentence. The missing-rate text includes
  // the date, so different days stay apart.
  const auto rechazar = [&](const std::string& error, std::size_t i) {
    auto r = std::find_if(rechazos.begin(), rechazos.end(),
                          [&](const auto& x) { return x.first == error; });
    if (r == rechazos.end()) r = rechazos.insert(rechazos.end(), {error, {}});
    r->second.push_back(m_extracto.lineaCredito[i]);
  };
  for (const std::size_t i : cuales) {
    // Confirming the same row again in this session does nothing, which prevents a second payment.
    if (s.registradas.count(i)) continue;
    const double apto = aptoDe(i);
    const importacion::Credito& c = m_extracto.creditos[i];
    if (apto == 0) continue;
    if (const auto e = ledger::errorFechaPago(c.fecha, now, inicio)) {
      rechazar(*e, i);
      continue;
    }
    // A day without a rate the board typed is not converted at a guess.
    const auto conocida = tasas.conocida(c.fecha);
    if (!conocida) {
      rechazar("no hay tasa BCV anotada del " + ledger::fechaCorta(c.fecha) +
                   ": escríbala en «Tasa BCV», tasa de un día anterior.",
               i);
      continue;
    }
    const double tasa = *conocida;
    const auto p = importacion::pagoDeCredito(c, tasa, now);
    if (!p) continue;
    pagos.push_back({apto, p->usd, p->metodo, p->detalle, tasa, importacion::lineaDe(c)});
    // Grows in step with pagos, so only credits actually handed over are marked later.
    hechos.push_back(i);
  }
  QString rechazadas;
  for (const auto& [error, filas] : rechazos)
    rechazadas += (rechazadas.isEmpty() ? QString() : QStringLiteral(" ")) +
                  q(importacion::nombrarFilas(filas) + ": " + error);
  // When nothing is left to register, the refusals are the whole message; credits skipped without
  // a reason leave the previous one standing.
  if (pagos.empty()) {
    if (!rechazadas.isEmpty()) decir(rechazadas, true);
    return;
  }
  const auto r = d.registrarPagos(pagos, now);
  // On an error no mark is set, so the rows can be confirmed again.
  if (r.error) return decir(q(*r.error), true);
  // Reached whether or not r.guardado holds: a payment accepted but not saved is marked too, and
  // the message below reports it.
  for (const std::size_t i : hechos) s.registradas.insert(i);
  recordar();
  // The marks live in the session, not in Datos, so no data signal announces them and the rows
  // have to be rebuilt here.
  recalcular();
  QString texto = !r.guardado         ? q(estado::MSG_PAGO_NO_GUARDADO)
                  : pagos.size() == 1 ? QStringLiteral("✓ Pago registrado: ") +
                                            usd(pagos.front().usd) + QStringLiteral(".")
                                      : QStringLiteral("✓ ") + QString::number(pagos.size()) +
                                            QStringLiteral(" pagos registrados.");
  if (r.guardado && r.sobrante > 0)
    texto += QStringLiteral(" ") + usd(r.sobrante) + QStringLiteral(" quedan como saldo a favor.");
  if (r.guardado && !rechazadas.isEmpty()) texto += QStringLiteral(" ") + rechazadas;
  decir(texto, !r.guardado);
}

void ConciliarModel::cerrar() {
  m_lector.olvidar();
  // With the session emptied, leerCreditos clears the credits, notices and rows through its usual
  // path. The tolerance belongs to the model and stays.
  estado().conciliacion() = {};
  m_mensaje.clear();
  leerCreditos();
}

// Changes the message alone and leaves the rows as they are, so it can follow recalcular without
// undoing anything.
void ConciliarModel::decir(QString texto, bool error) {
  m_mensaje = std::move(texto);
  m_mensajeError = error;
  emit cambiado();
}

}  // namespace tarvo::pantallas
