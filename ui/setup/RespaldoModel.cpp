#include "ui/setup/RespaldoModel.h"

#include <QDir>
#include <QPointer>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <filesystem>

#include "store/Mensajes.h"
#include "store/Respaldo.h"
#include "store/Store.h"
#include "ui/setup/DialogoArchivo.h"
#include "ui/state/CarpetaSugerida.h"
#include "ui/state/Textos.h"

namespace tarvo {

using formato::q;

namespace {

/** Where the save dialog and the file chooser open: the Downloads folder, else the home. */
QString carpetaDescargas() {
  return carpetaSugerida(QStandardPaths::DownloadLocation);
}

std::filesystem::path rutaDe(const QString& ruta) {
#ifdef _WIN32
  return std::filesystem::path(ruta.toStdWString());
#else
  return std::filesystem::path(ruta.toStdString());
#endif
}

}  // namespace

RespaldoModel::RespaldoModel(QObject* parent) : RespaldoModel(*AppState::actual(), {}, parent) {}

RespaldoModel::RespaldoModel(AppState& estado, store::Clock now, QObject* parent)
    : ModeloPantalla(estado, std::move(now), parent),
      m_copias(this),
      m_elegir(setup::elegirRespaldo),
      m_guardar(setup::guardarRespaldoComo) {}

bool RespaldoModel::conCopias() const {
  return estado().almacen().copias().disponibles();
}

QVariantMap RespaldoModel::textos() const {
  return {{QStringLiteral("descargar"), q(MSG_DESCARGAR)},
          {QStringLiteral("restaurarArchivo"), q(MSG_RESTAURAR_ARCHIVO)},
          {QStringLiteral("ayudaCopias"), q(MSG_COPIAS_AYUDA)},
          {QStringLiteral("respaldarAhora"), q(MSG_RESPALDAR_AHORA)},
          {QStringLiteral("restaurar"), q(MSG_RESTAURAR)},
          {QStringLiteral("preguntaRestaurar"), q(MSG_CONFIRMAR_RESTAURAR)}};
}

void RespaldoModel::setDialogos(ElegirArchivo elegir, GuardarComo guardar) {
  m_elegir = std::move(elegir);
  m_guardar = std::move(guardar);
}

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
  const QString destino = m_guardar ? m_guardar(q(MSG_DESCARGAR), sugerido) : QString();
  if (destino.isEmpty()) return;
  m_exportando = true;
  emit exportandoChanged();
  QtConcurrent::run(estado().almacen().tareaExportar(rutaDe(destino)))
      .then(this, [this](store::Aviso a) {
        m_exportando = false;
        emit exportandoChanged();
        ponerMensaje(a.ok, a.mensaje);
      });
}

void RespaldoModel::restaurarDesdeArchivo() {
  const QString archivo =
      m_elegir ? m_elegir(q(MSG_RESTAURAR_ARCHIVO), carpetaDescargas()) : QString();
  if (archivo.isEmpty()) return;
  const store::Aviso a = estado().almacen().importarArchivo(rutaDe(archivo));
  ponerMensaje(a.ok, a.mensaje);
}

void RespaldoModel::refrescar() {
  if (!conCopias()) return;
  QPointer<RespaldoModel> yo(this);
  estado().almacen().copias().listar([yo](std::optional<std::vector<std::string>> nombres) {
    if (!yo || !nombres) return;
    std::vector<FilaCopia> filas;
    const std::size_t n = std::min<std::size_t>(nombres->size(), store::COPIAS_EN_PANEL);
    filas.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
      filas.push_back({q((*nombres)[i]), q(store::nombreLegible((*nombres)[i]))});
    yo->m_copias.reemplazar(std::move(filas));
  });
}

void RespaldoModel::respaldarAhora() {
  if (!conCopias()) return;
  ponerEstado(MSG_GUARDANDO);
  QPointer<RespaldoModel> yo(this);
  estado().almacen().copias().doBackup([yo](bool ok) {
    if (!yo) return;
    yo->ponerEstado(ok ? MSG_COPIA_GUARDADA : MSG_NO_SE_PUDO);
    yo->refrescar();
  });
}

void RespaldoModel::restaurar(const QString& nombre) {
  if (!conCopias()) return;
  QPointer<RespaldoModel> yo(this);
  estado().almacen().restaurarCopia(nombre.toStdString(), [yo](bool ok) {
    if (yo && !ok) yo->ponerEstado(MSG_NO_SE_PUDO_LEER);
  });
}

}  // namespace tarvo
