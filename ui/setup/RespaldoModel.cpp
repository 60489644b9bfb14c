/*
 * Runs the export and restore of the store and keeps the list of automatic copies. A restore
 * starts from a chosen file or a listed copy; both are checked on a worker thread and meet in
 * alRevisar, which keeps the checked data in m_pendiente and asks the question. Only
 * confirmarRestauracion hands that data to the store. m_fase leads a restore through reading,
 * asking and writing back to Libre, and refuses a second one meanwhile.
 */
#include "ui/setup/RespaldoModel.h"

#include <QDir>
#include <QPointer>
#include <QStandardPaths>
#include <QStringList>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <filesystem>

#include "store/Mensajes.h"
#include "store/Respaldo.h"
#include "store/Store.h"
#include "ui/state/CarpetaSugerida.h"
#include "ui/state/Continuacion.h"
#include "ui/state/Textos.h"

namespace tarvo::ajustes {

using estado::formato::q;

namespace {

/** Backups are JSON files; the dialogs offer nothing else. */
const QString kFiltroRespaldo = QStringLiteral("Respaldo de TARVO Condominio (*.json)");
const QString kSufijo = QStringLiteral("json");

/** Where the save dialog and the file chooser open: the Downloads folder, else the home. */
QString carpetaDescargas() {
  return estado::carpetaSugerida(QStandardPaths::DownloadLocation);
}

// On Windows a narrow string is read in the system's code page, which can garble the accents of
// UTF-8 text, so the wide form is used there.
std::filesystem::path rutaDe(const QString& ruta) {
#ifdef _WIN32
  return std::filesystem::path(ruta.toStdWString());
#else
  return std::filesystem::path(ruta.toStdString());
#endif
}

/** The question naming the buildings a restore replaces and the file's date ("": unknown). */
QString preguntaRestaurar(const std::vector<std::string>& nombres, const std::string& fecha) {
  // A file that brings no buildings leaves the list empty and gets the settings-only wording.
  QStringList lista;
  for (const auto& n : nombres) lista << q(n);
  const QString reemplaza =
      lista.isEmpty() ? q(estado::MSG_SOLO_AJUSTES)
                      : q(estado::MSG_SE_REEMPLAZAN).arg(lista.join(QStringLiteral(", ")));
  if (fecha.empty())
    return q(estado::MSG_PREGUNTA_RESTAURAR_SIN_FECHA).replace(QStringLiteral("%2"), reemplaza);
  // One call fills both markers in a single pass, so a "%1" inside a building's name is not taken
  // for a marker.
  return q(estado::MSG_PREGUNTA_RESTAURAR).arg(q(fecha), reemplaza);
}

}  // namespace

// The program's state must be in place before QML creates this object: its pointer is dereferenced
// here.
RespaldoModel::RespaldoModel(QObject* parent)
    : RespaldoModel(*estado::AppState::actual(), {}, parent) {}

RespaldoModel::RespaldoModel(estado::AppState& estado, store::Clock reloj, QObject* parent)
    : estado::ModeloPantalla(estado, std::move(reloj), parent), m_copias(this) {
  // A copy made while the panel is shown (the automatic one after a change) is listed at once.
  connect(&estado.almacen().copias(), &store::Copias::copiaGuardada, this,
          &RespaldoModel::refrescar);
}

bool RespaldoModel::conCopias() const {
  return estado().almacen().copias().disponibles();
}

QVariantMap RespaldoModel::textos() const {
  return {{QStringLiteral("descargar"), q(estado::MSG_DESCARGAR)},
          {QStringLiteral("restaurarArchivo"), q(estado::MSG_RESTAURAR_ARCHIVO)},
          {QStringLiteral("ayudaCopias"), q(estado::MSG_COPIAS_AYUDA)},
          {QStringLiteral("respaldarAhora"), q(estado::MSG_RESPALDAR_AHORA)},
          {QStringLiteral("restaurar"), q(estado::MSG_RESTAURAR)},
          {QStringLiteral("siRestaurar"), q(estado::MSG_SI_RESTAURAR)},
          {QStringLiteral("cancelar"), q(estado::MSG_CANCELAR_RESTAURAR)},
          {QStringLiteral("leyendo"), q(estado::MSG_LEYENDO_ARCHIVO)}};
}

// Both values are set before their shared signal, so a binding never pairs the new text with the
// old colour.
void RespaldoModel::ponerMensaje(bool exito, std::string_view texto) {
  m_exito = exito;
  m_mensaje = q(texto);
  emit mensajeChanged();
}

void RespaldoModel::ponerEstado(std::string_view texto) {
  m_estadoCopias = q(texto);
  emit estadoCopiasChanged();
}

void RespaldoModel::descargar() {
  if (m_exportando) return;  // no dialog for a file that would not be written
  const QString sugerido = QDir(carpetaDescargas()).filePath(q(store::nombreExportacion(ahora())));
  const QString destino =
      interaccion().guardarArchivo(q(estado::MSG_DESCARGAR), sugerido, kFiltroRespaldo, kSufijo);
  if (destino.isEmpty()) return;
  // Raised before the work starts: alTerminar may run the continuation at once, and a flag raised
  // after that would stay up for good.
  m_exportando = true;
  emit exportandoChanged();
  // tareaExportar itself is called here, on this thread; only the task it returns runs on the
  // worker.
  estado::alTerminar(QtConcurrent::run(estado().almacen().tareaExportar(rutaDe(destino))), this,
                     [this](store::Aviso a) {
                       m_exportando = false;
                       emit exportandoChanged();
                       ponerMensaje(a.ok, a.mensaje);
                     });
}

// Entering any phase but Preguntando drops the question, so its text cannot outlive the moment it
// is asked.
void RespaldoModel::ponerFase(Fase fase) {
  m_fase = fase;
  if (fase != Fase::Preguntando) m_pregunta.clear();
  emit restauracionChanged();
}

void RespaldoModel::restaurarDesdeArchivo() {
  if (restaurando()) return;
  const QString archivo = interaccion().abrirArchivo(q(estado::MSG_RESTAURAR_ARCHIVO),
                                                     carpetaDescargas(), kFiltroRespaldo);
  if (archivo.isEmpty()) return;
  ponerMensaje(true, {});
  ponerFase(Fase::Leyendo);
  // The path is captured by value and the model is not captured, so the worker touches no member
  // of it.
  auto revision = QtConcurrent::run([ruta = rutaDe(archivo)] {
    return std::make_shared<store::Revision>(store::Store::revisarArchivo(ruta));
  });
  estado::alTerminar(std::move(revision), this, [this](std::shared_ptr<store::Revision> r) {
    // A worker that finished before this line runs its continuation here and now: the answer
    // is always posted, so the request has returned (and shows "Leyendo…") before it comes.
    QMetaObject::invokeMethod(
        this, [this, r] { alRevisar(*r, false); }, Qt::QueuedConnection);
  });
}

// Without datos the restore ends here and the phase returns to Libre, so another can start.
// esCopia only chooses where the refusal shows: a copy's in the panel's status with a fixed text,
// a file's in the card with the reason from the check.
void RespaldoModel::alRevisar(const store::Revision& r, bool esCopia) {
  if (!r.datos) {
    ponerFase(Fase::Libre);
    if (esCopia) {
      ponerEstado(estado::MSG_NO_SE_PUDO_LEER);
    } else {
      ponerMensaje(false, r.mensaje);
    }
    return;
  }
  // The question is composed from the same data that is later written. The file is not read again,
  // so a change to it while the user decides has no effect.
  m_pendiente = r.datos;
  std::vector<std::string> nombres;
  for (const auto& e : m_pendiente->edificios)
    nombres.push_back(e.nombre.empty() ? std::string(estado::MSG_EDIFICIO_SIN_NOMBRE) : e.nombre);
  m_pregunta = preguntaRestaurar(nombres, store::fechaLegible(m_pendiente->fecha));
  m_fase = Fase::Preguntando;
  emit restauracionChanged();
}

void RespaldoModel::confirmarRestauracion() {
  // A second confirmation finds Escribiendo and stops here, before it could hand over the pointer
  // already moved out below.
  if (m_fase != Fase::Preguntando) return;
  // Set before the call, so that however soon the store answers, the callback's Libre comes last.
  ponerFase(Fase::Escribiendo);
  QPointer<RespaldoModel> yo(this);
  estado().almacen().restaurar(std::move(m_pendiente), [yo](store::Aviso a) {
    if (!yo) return;
    yo->ponerFase(Fase::Libre);
    yo->ponerMensaje(a.ok, a.mensaje);
  });
}

void RespaldoModel::cancelarRestauracion() {
  if (m_fase != Fase::Preguntando) return;
  m_pendiente.reset();
  ponerFase(Fase::Libre);
}

void RespaldoModel::refrescar() {
  if (!conCopias()) return;
  QPointer<RespaldoModel> yo(this);
  estado().almacen().copias().listar([yo](std::optional<std::vector<std::string>> nombres) {
    if (!yo || !nombres) return;
    std::vector<FilaCopia> filas;
    // The order is the one listar gives, as nothing here sorts: with 12 names and a limit of 8,
    // rows 0 to 7 are shown.
    const std::size_t n = std::min<std::size_t>(nombres->size(), store::COPIAS_EN_PANEL);
    filas.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
      filas.push_back({q((*nombres)[i]), q(store::nombreLegible((*nombres)[i]))});
    yo->m_copias.reemplazar(std::move(filas));
  });
}

void RespaldoModel::respaldarAhora() {
  if (!conCopias()) return;
  ponerEstado(estado::MSG_GUARDANDO);
  QPointer<RespaldoModel> yo(this);
  // A saved copy lists the folder again through copiaGuardada.
  estado().almacen().copias().doBackup([yo](bool ok) {
    if (yo) yo->ponerEstado(ok ? estado::MSG_COPIA_GUARDADA : estado::MSG_NO_SE_PUDO);
  });
}

void RespaldoModel::restaurar(const QString& nombre) {
  if (!conCopias() || restaurando()) return;
  ponerEstado({});
  ponerMensaje(true, {});
  ponerFase(Fase::Leyendo);
  QPointer<RespaldoModel> yo(this);
  estado().almacen().copias().leer(nombre.toStdString(), [yo](std::optional<std::string> texto) {
    if (!yo) return;
    // An unreadable copy takes the same way out as one that fails the check, which also frees the
    // phase.
    if (!texto) return yo->alRevisar({nullptr, store::MSG_IMPORTAR_FALLO}, true);
    // Held by pointer so that the lambda, which is not mutable, can still move the text on instead
    // of copying a whole backup.
    auto leido = std::make_shared<std::string>(std::move(*texto));
    auto revision = QtConcurrent::run([leido] {
      return std::make_shared<store::Revision>(store::Store::revisar(std::move(*leido), true));
    });
    estado::alTerminar(std::move(revision), yo.data(),
                       [yo](std::shared_ptr<store::Revision> r) { yo->alRevisar(*r, true); });
  });
}

}  // namespace tarvo::ajustes
