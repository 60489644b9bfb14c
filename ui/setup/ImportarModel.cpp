/*
 * Turns a spreadsheet of apartments into a preview, and the preview into a change of the
 * building's records. A sheet that was read lands in ponerLectura(), which guesses the mapping;
 * later changes of mapping, heading row, mode or records go through recalcular(), which rebuilds
 * m_vista and the rows shown. importar() works from that m_vista: in wizard mode it leaves the
 * result in m_resultado and emits importado(), otherwise aplicar() writes the records, after a
 * copy where copies are available. While m_importando is set, record changes do not refresh the
 * preview and a second import cannot start.
 */
#include "ui/setup/ImportarModel.h"

#include <QDir>
#include <QPointer>
#include <cmath>

#include "ledger/Aptos.h"
#include "ledger/Dinero.h"
#include "ledger/Fechas.h"
#include "ledger/Json.h"
#include "ledger/SaldoInicial.h"
#include "store/Copias.h"
#include "store/Store.h"
#include "store/hojas/Hojas.h"
#include "ui/state/CarpetaSugerida.h"
#include "ui/state/Continuacion.h"

namespace tarvo::ajustes {

using estado::formato::cuantos;
using estado::formato::q;
using estado::formato::usd;

namespace {

// A position in this array is the field index QML uses, and columna() and setColumna() use the
// same number to index m_mapeo.columna. Reordering the entries would put the labels from campos()
// beside other fields' columns.
constexpr std::array<importacion::Campo, importacion::N_CAMPOS> kCampos{
    importacion::Campo::num, importacion::Campo::prop, importacion::Campo::tel,
    importacion::Campo::ali, importacion::Campo::deuda};

/** "— ninguna —", then the sheet's columns as the mapping offers them. */
QStringList columnasDe(const importacion::Tabla& t, bool encabezado) {
  QStringList out{QStringLiteral("— ninguna —")};
  for (const auto& n : importacion::nombresColumnas(t, encabezado)) out << q(n);
  return out;
}

}  // namespace

// Dereferences the current AppState, so that state has to exist before QML creates this model.
ImportarModel::ImportarModel(QObject* parent)
    : ImportarModel(*estado::AppState::actual(), {}, parent) {}

ImportarModel::ImportarModel(estado::AppState& estado, store::Clock reloj, QObject* parent)
    : estado::ModeloPantalla(estado, std::move(reloj), parent), m_filas(this) {
  for (auto senal :
       {&estado::Datos::aptosChanged, &estado::Datos::recibosChanged, &estado::Datos::favorChanged})
    connect(&datos(), senal, this, [this] {
      // aplicar() replaces up to three record sets in a row; without this test each one would
      // rebuild the preview against half-imported records.
      if (!m_importando) recalcular();
    });
}

// The mode decides which records the sheet is compared with, so the preview has to be rebuilt.
void ImportarModel::setAsistente(bool v) {
  if (v == m_asistente) return;
  m_asistente = v;
  recalcular();
}

// The file's own error wins; the preview's error counts only when the sheet has rows.
QString ImportarModel::error() const {
  if (!m_error.isEmpty()) return m_error;
  return hayHoja() ? q(m_vista.error) : QString();
}

QStringList ImportarModel::campos() {
  QStringList out;
  for (const auto c : kCampos) out << q(importacion::nombreCampo(c));
  return out;
}

void ImportarModel::setEncabezado(bool v) {
  if (v == m_mapeo.encabezado) return;
  m_mapeo.encabezado = v;
  m_columnas = columnasDe(m_tabla, v);
  recalcular();
}

// Blank text means the default day, worked out from the receipts, or from none in the wizard.
// Typed text that is not a date gives nullopt, which importar() and aplicar() both refuse.
std::optional<double> ImportarModel::diaSaldo() const {
  if (m_fechaSaldo.trimmed().isEmpty())
    return ledger::fechaSaldoInicialDefecto(m_asistente ? ledger::Recibos{} : datos().recibos(),
                                            ahora());
  return ledger::leerFechaCorta(m_fechaSaldo.trimmed().toStdString());
}

QString ImportarModel::fechaSaldo() const {
  // Typed text is returned as it stands, even when it is not a valid date, so the field does not
  // change under the user's hands.
  if (!m_fechaSaldo.isEmpty()) return m_fechaSaldo;
  const auto dia = diaSaldo();
  return dia ? q(ledger::fechaCorta(*dia)) : QString();
}

void ImportarModel::setFechaSaldo(const QString& v) {
  // Compares with the text shown, not with m_fechaSaldo: a field that writes back the default it
  // displays must not turn it into a typed date, which would stop following the receipts. Writing
  // an empty text brings the default back.
  if (v == fechaSaldo()) return;
  m_fechaSaldo = v;
  emit cambiado();
}

QString ImportarModel::resumen() const {
  if (!hayHoja() || !m_vista.error.empty()) return {};
  QString s = cuantos(m_vista.filas.size(), "fila", "filas") + QStringLiteral(": ") +
              cuantos(m_vista.nuevos, "nuevo", "nuevos") + QStringLiteral(", ") +
              QString::number(m_vista.actualizados) + QStringLiteral(" se actualiza") +
              (m_vista.actualizados == 1 ? QString() : QStringLiteral("n"));
  if (m_vista.bloqueadas > 0)
    s += QStringLiteral(" · ") + QString::number(m_vista.bloqueadas) +
         QStringLiteral(" con problemas");
  return s;
}

QString ImportarModel::sumaTexto() const {
  if (!hayHoja() || !m_vista.error.empty()) return {};
  // In the wizard a missing aliquot column is not a problem, because importar() makes the equal
  // split itself.
  if (m_asistente && m_mapeo.de(importacion::Campo::ali) < 0)
    return QStringLiteral("Sin columna de alícuota: los gastos se reparten en partes iguales. ✓");
  return QStringLiteral("Suma de alícuotas después de importar: ") +
         estado::formato::monto(m_vista.sumaAli) + QStringLiteral("% ") +
         (m_vista.cuadra ? QStringLiteral("✓") : QStringLiteral("— debe ser 100%"));
}

void ImportarModel::elegirArchivo() {
  const QString ruta = interaccion().abrirArchivo(
      QStringLiteral("Importar apartamentos"),
      estado::carpetaSugerida(QStandardPaths::DocumentsLocation),
      QStringLiteral("Hojas de cálculo (*.xlsx *.csv *.txt);;Todos los archivos (*)"));
  if (ruta.isEmpty()) return;
  m_lector.leer(
      this, ruta,
      [this](const QString& r, importacion::Lectura l) { ponerLectura(r, std::move(l)); },
      [this] { emit cambiado(); });
}

void ImportarModel::cargar(const QString& ruta) {
  ponerLectura(ruta, m_lector.leerAhora(ruta));
}

// Replaces everything tied to the previous sheet, including columns chosen by hand and the last
// message; a typed opening date stays. The notices are copied before the table is moved out of
// `l`, and the mapping is guessed before the column names, which depend on its heading flag.
void ImportarModel::ponerLectura(const QString& ruta, importacion::Lectura l) {
  m_archivo = ruta.section(QLatin1Char('/'), -1);
  m_error = q(l.error);
  m_avisos.clear();
  for (const auto& a : l.tabla.avisos) m_avisos << q(a);
  m_tabla = std::move(l.tabla);
  m_mapeo = importacion::adivinarMapeo(m_tabla);
  m_columnas = columnasDe(m_tabla, m_mapeo.encabezado);
  m_mensaje.clear();
  recalcular();
}

QVariantList ImportarModel::mapeo() const {
  QVariantList out;
  for (int c = 0; c < static_cast<int>(kCampos.size()); ++c) out << columna(c);
  return out;
}

int ImportarModel::columna(int campo) const {
  if (campo < 0 || campo >= static_cast<int>(kCampos.size())) return 0;
  // The mapping stores −1 for no column and counts sheet columns from 0, while the list shown
  // starts with "— ninguna —". A stored 2 is therefore index 3, and −1 is index 0; setColumna()
  // subtracts the 1 again.
  return m_mapeo.columna[static_cast<std::size_t>(campo)] + 1;
}

void ImportarModel::setColumna(int campo, int indice) {
  if (campo < 0 || campo >= static_cast<int>(kCampos.size()) || indice < 0 ||
      indice >= m_columnas.size() || columna(campo) == indice)
    return;
  m_mapeo.columna[static_cast<std::size_t>(campo)] = indice - 1;
  recalcular();
}

// Rebuilds the preview from the sheet, the mapping and the records, then the visible rows, and
// emits cambiado() last so that listeners read the finished state.
void ImportarModel::recalcular() {
  if (!hayHoja()) {
    m_vista = {};
  } else if (m_asistente) {
    m_vista = importacion::vistaPrevia(m_tabla, m_mapeo, {}, {}, {}, estado().codigoPais());
    // Without aliquots the wizard splits the building in equal parts, which add up.
    if (m_mapeo.de(importacion::Campo::ali) < 0 && m_vista.nuevos > 0) {
      // Only the preview is adjusted here; the apartments get their equal shares in importar().
      // With `cuadra` set, the board is not asked about a sum that the split will settle.
      m_vista.sumaAli = 100;
      m_vista.cuadra = true;
    }
  } else {
    m_vista = importacion::vistaPrevia(m_tabla, m_mapeo, datos().aptos(), datos().recibos(),
                                       datos().favor(), estado().codigoPais());
  }
  std::vector<FilaImportar> filas;
  filas.reserve(m_vista.filas.size());
  for (const auto& f : m_vista.filas) {
    FilaImportar r;
    r.fila = QStringLiteral("Fila ") + QString::number(f.fila);
    r.num = q(f.num);
    r.prop = q(f.prop);
    r.tel = q(f.tel);
    if (f.ali) r.ali = q(ledger::numberToString(*f.ali)) + QLatin1Char('%');
    // The sign tells debt from credit: 35.5 reads "debe $35.50" and −20 reads "a favor $20.00". An
    // absent amount leaves the text empty, unlike a zero.
    if (f.deuda)
      r.deuda = *f.deuda < 0 ? QStringLiteral("a favor ") + usd(-*f.deuda)
                             : QStringLiteral("debe ") + usd(*f.deuda);
    switch (f.accion) {
      case importacion::Accion::nuevo:
        r.accion = QStringLiteral("Nuevo");
        break;
      case importacion::Accion::actualiza:
        // A row written otherwise ("pb-á") names the apartment it was taken for.
        r.accion = f.aptoNum.empty() ? QStringLiteral("Se actualiza")
                                     : QStringLiteral("Se actualiza el apto ") + q(f.aptoNum);
        break;
      default:
        r.accion = f.aptoNum.empty() ? QStringLiteral("Sin cambios")
                                     : QStringLiteral("Sin cambios en el apto ") + q(f.aptoNum);
        break;
    }
    QStringList p;
    for (const auto& t : f.problemas) p << q(t);
    r.problemas = p.join(QStringLiteral(" · "));
    r.bloquea = f.bloquea;
    filas.push_back(std::move(r));
  }
  m_filas.reemplazar(std::move(filas));
  emit cambiado();
}

void ImportarModel::decir(QString texto, bool error) {
  m_mensaje = std::move(texto);
  m_mensajeError = error;
  emit cambiado();
}

QString ImportarModel::preguntaSuma() const {
  // A sum of 99.5 gives −0.5: the sign picks "menos de 100" and the amount is shown without it.
  const double diferencia = ledger::r2(m_vista.sumaAli - 100);
  return QStringLiteral("Las alícuotas suman ") + estado::formato::monto(m_vista.sumaAli) +
         QStringLiteral("%: ") + estado::formato::monto(std::fabs(diferencia)) +
         (diferencia > 0 ? QStringLiteral("% más de 100") : QStringLiteral("% menos de 100")) +
         QStringLiteral(". ¿Importar de todas formas?");
}

// Checks run from cheapest to most intrusive: importable, a readable date, then the question about
// the sum. Refusing that question leaves everything as it was.
void ImportarModel::importar() {
  if (!importable()) return;
  const auto dia = diaSaldo();
  if (!dia)
    return decir(QStringLiteral("Escriba la fecha del saldo anterior como día/mes/año."), true);
  // Shares are split by aliquot: a building whose aliquots miss 100 bills too much or too
  // little, so the board says so knowingly.
  if (!m_vista.cuadra && !interaccion().confirmar(preguntaSuma())) return;
  if (m_asistente) {
    // A new building: nothing to copy, and the wizard writes the whole building itself.
    auto r = importacion::aplicarImportacion(m_vista, {}, {}, {}, *dia, ahora());
    if (r.error) return decir(q(*r.error), true);
    if (m_mapeo.de(importacion::Campo::ali) < 0) r.aptos = ledger::repartirIguales(r.aptos);
    m_resultado = std::move(r);
    emit importado();
    return;
  }
  store::Copias& copias = estado().almacen().copias();
  // Where copies are not available the import goes ahead directly, with no copy before it.
  if (!copias.disponibles()) return aplicar();
  // The building as it is now goes to an automatic copy first: the import can be undone by
  // restoring it. Nothing is imported when that copy is not saved.
  m_importando = true;
  // m_importando is already set when decir() emits cambiado(), so bindings see `importable` turn
  // false while the copy is being saved.
  decir(QStringLiteral("Guardando una copia de seguridad antes de importar…"), false);
  // The callback may run after the screen and this model are gone; the guarded pointer is then
  // null and nothing is applied.
  QPointer<ImportarModel> yo(this);
  copias.doBackup([yo](bool ok) {
    if (!yo) return;
    // Cleared before either outcome, so the signal that follows shows the model free again;
    // aplicar() sets it anew around its own writes.
    yo->m_importando = false;
    if (!ok)
      return yo->decir(
          QStringLiteral("⚠️ No se pudo guardar la copia de seguridad previa, así "
                         "que no se importó nada. Revise la carpeta de copias e "
                         "inténtelo de nuevo."),
          true);
    yo->aplicar();
  });
}

void ImportarModel::aplicar() {
  // The preview again on the records as they are now: they may have changed meanwhile.
  recalcular();
  // Read again because the default day depends on the receipts, which may have changed during the
  // copy.
  const auto dia = diaSaldo();
  if (!m_vista.importable() || !dia)
    return decir(QStringLiteral("Corrija los problemas marcados en la hoja antes de importar."),
                 true);
  estado::Datos& d = datos();
  auto r =
      importacion::aplicarImportacion(m_vista, d.aptos(), d.recibos(), d.favor(), *dia, ahora());
  // An error returns before the first setter, so the records are not left partly changed.
  if (r.error) return decir(q(*r.error), true);
  // The counts are kept for the final message: recalcular() below compares the sheet with records
  // that already hold the import, so m_vista no longer tells what was new.
  const std::size_t nuevos = m_vista.nuevos;
  const std::size_t actualizados = m_vista.actualizados;
  m_importando = true;  // the records change below: one preview at the end, not three
  d.setAptos(std::move(r.aptos));
  if (r.recibosCambiados) d.setRecibos(std::move(r.recibos));
  if (r.favorCambiado) d.setFavor(std::move(r.favor));
  // A failed write does not undo the setters: the imported records stay in memory, the message
  // says so, and importado() is not emitted.
  const bool guardado = d.escribirAhora();
  m_importando = false;
  recalcular();
  if (!guardado)
    return decir(
        QStringLiteral("⚠️ La importación NO se guardó: el disco está lleno o el archivo "
                       "de datos no se puede modificar. Se ve en pantalla, pero se "
                       "perderá si cierras la app sin liberar espacio."),
        true);
  decir(QStringLiteral("✓ Importados: ") +
            cuantos(nuevos, "apartamento nuevo", "apartamentos nuevos") + QStringLiteral(" y ") +
            QString::number(actualizados) + QStringLiteral(" actualizado") +
            (actualizados == 1 ? QString() : QStringLiteral("s")) + QStringLiteral("."),
        false);
  emit importado();
}

void ImportarModel::descargarPlantilla() {
  const QString ruta = interaccion().guardarArchivo(
      QStringLiteral("Guardar plantilla"),
      QDir(estado::carpetaSugerida(QStandardPaths::DownloadLocation))
          .filePath(QStringLiteral("plantilla-apartamentos.xlsx")),
      QStringLiteral("Libro de Excel (*.xlsx)"), QStringLiteral(".xlsx"));
  if (ruta.isEmpty()) return;
  // The returned text is the error to show; empty means the template was written.
  const QString error = hojas::escribirPlantilla(ruta);
  if (error.isEmpty())
    decir(QStringLiteral("✓ Plantilla guardada: ") + ruta.section(QLatin1Char('/'), -1), false);
  else
    decir(error, true);
}

}  // namespace tarvo::ajustes
