// TARVO Condominio: opens the store and the command service, then the window.

#include <QApplication>
#include <QDateTime>
#include <QIcon>
#include <QMessageBox>
#include <QQuickWindow>
#if QT_CONFIG(sessionmanager)
#include <QSessionManager>
#endif
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "host/Aplicacion.h"
#include "host/CommandService.h"
#include "host/FinSesion.h"
#include "host/Instancia.h"
#include "host/InteraccionEscritorio.h"
#include "host/Traducciones.h"
#include "store/BloqueoAlmacen.h"
#include "store/Rutas.h"
#include "store/SqliteStore.h"
#include "store/Store.h"
#include "ui/theme/Fuentes.h"

namespace {

int fallar(const QString& causa) {
  std::fprintf(stderr, "error al iniciar TARVO Condominio: %s\n", qPrintable(causa));
  return 1;
}

QString avisoApertura(const store::SqliteStore::Apertura& a) {
  using E = store::SqliteStore::Estado;
  if (a.estado == E::Recuperado) {
    return QStringLiteral(
               "⚠️ El archivo de datos estaba dañado y se apartó como «%1». Se abrió un "
               "almacén vacío: puedes recuperar tus datos con una copia automática desde "
               "Administrador.")
        .arg(QString::fromStdString(a.apartado.filename().string()));
  }
  if (a.discoLleno && (a.estado == E::SoloLectura || a.estado == E::SoloMemoria)) {
    return QStringLiteral(
        "⚠️ El disco de este equipo está lleno: la app no puede guardar nada. Se muestran tus "
        "datos, pero lo que cambies en esta sesión NO se guardará. Cierra la app, libera espacio "
        "(borra archivos que no necesites y vacía la papelera) y vuelve a abrirla.");
  }
  if (a.estado == E::SoloLectura) {
    return QStringLiteral(
        "⚠️ El archivo de datos no se puede modificar (el disco o la carpeta son de solo "
        "lectura, o faltan permisos). Se muestran tus datos, pero lo que cambies en esta sesión "
        "NO se guardará y no se harán copias automáticas. Revisa los permisos de la carpeta "
        "de datos y vuelve a abrir la app.");
  }
  if (a.estado == E::SoloMemoria) {
    return QStringLiteral(
        "⚠️ No se pudo abrir el archivo de datos. La app funciona, pero lo que hagas en esta "
        "sesión no se guardará al cerrarla.");
  }
  if (!a.listasReparadas.empty()) {
    return QStringLiteral(
        "⚠️ El archivo de datos tenía filas fuera de orden o faltantes en una lista. Se leyó "
        "todo lo que se pudo y se ordenó de nuevo; las filas como estaban quedaron guardadas "
        "aparte dentro del archivo de datos. Revisa apartamentos, gastos y recibos, y si falta "
        "algo restaura una copia automática desde Administrador.");
  }
  return {};
}

/**
 * A later start on data that a running program holds: it asks that program to bring its window
 * forward, or tells the user that the program is open when that program does not answer. It
 * touches nothing in the data folder. Both end the start normally: nothing went wrong.
 */
int yaAbierto(const std::filesystem::path& archivo) {
  if (host::Instancia::pedirVentana(host::Instancia::nombre(archivo))) {
    std::fputs("TARVO Condominio ya está abierto en este equipo: se trajo su ventana al frente.\n",
               stderr);
    return 0;
  }
  const QString aviso = QStringLiteral(
      "TARVO Condominio ya está abierto en este equipo. Usa la ventana que ya está abierta "
      "(búscala en la barra de tareas).");
  std::fprintf(stderr, "%s\n", qPrintable(aviso));
  QMessageBox::information(nullptr, QStringLiteral("TARVO Condominio"), aviso);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication::setApplicationName(QStringLiteral("TARVO Condominio"));
  QApplication::setApplicationVersion(QStringLiteral("1.0.0"));
  QApplication::setOrganizationDomain(QStringLiteral("tarvo.com"));
  QApplication app(argc, argv);
  // The window's icon, and the menu entry the window belongs to (Wayland asks for its name).
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/tarvo/icono/tarvo-condominio.svg")));
  QGuiApplication::setDesktopFileName(QStringLiteral("com.tarvo.condominio"));
  host::traducciones::instalar(app);

  // One program per data folder: two would each keep their own cache of the store and undo
  // each other's lists. The lock is taken before anything else reads or writes the folder and
  // held until the process ends; a later start leaves everything as it is. Without a lock file
  // (a read-only folder, a full disk) the store's opening decides as before.
  const auto archivo = store::archivoAlmacen();
  std::optional<store::BloqueoAlmacen> bloqueo;
  std::unique_ptr<host::Instancia> instancia;
  if (archivo) {
    bloqueo.emplace(*archivo);
    const auto tomado = bloqueo->tomar();
    if (tomado == store::BloqueoAlmacen::Resultado::Ocupado) return yaAbierto(*archivo);
    if (tomado == store::BloqueoAlmacen::Resultado::Tomado) {
      instancia = std::make_unique<host::Instancia>(host::Instancia::nombre(*archivo));
      if (!instancia->escuchar()) {
        std::fprintf(stderr, "TARVO Condominio no atenderá otros inicios: %s\n",
                     qPrintable(instancia->error()));
      }
    }
  }

  // Taken over at once: a signal that comes during the start is answered by the event loop.
  host::FinSesion finSesion;
  tarvo::tema::cargarFuentes();

  store::SqliteStore::Apertura apertura;
  if (archivo) {
    apertura = store::SqliteStore::abrir(
        *archivo,
        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")).toStdString());
  } else {
    apertura.store = store::SqliteStore::enMemoria();
    apertura.estado = store::SqliteStore::Estado::SoloMemoria;
  }

  host::CommandService servicio;
  host::Aplicacion* aplicacion = nullptr;
  store::Store::Config config;
  config.reiniciar = [&aplicacion] {
    if (aplicacion) aplicacion->reiniciar();
  };
  // While the real file cannot be written, no automatic copy is made and none is pruned: a
  // copy of the sample data (or of nothing new) must never push out a genuine one.
  using E = store::SqliteStore::Estado;
  config.soloLectura = apertura.estado == E::SoloLectura;
  const bool conCopias = apertura.estado == E::Normal || apertura.estado == E::Recuperado;
  store::Store almacen(*apertura.store, conCopias ? &servicio : nullptr, std::move(config));
  tarvo::estado::AppState::Config estado;
  estado.interaccion = std::make_shared<host::InteraccionEscritorio>();
  host::Aplicacion ui(almacen, std::move(estado));
  aplicacion = &ui;
  ui.setAvisoInicial(avisoApertura(apertura));
  if (!ui.iniciar()) return fallar(ui.error());
  if (instancia) {
    QObject::connect(instancia.get(), &host::Instancia::ventanaPedida, &ui,
                     &host::Aplicacion::traerAlFrente);
  }

  // Closing the window asks for one last copy; the service finishes its queue before the
  // process ends (its destructor waits for the worker).
  QObject::connect(&app, &QCoreApplication::aboutToQuit, &almacen,
                   [&almacen] { almacen.alDescargar(); });
  // The end of the session closes as the window does, without asking: a terminating signal
  // quits at once; the system's request for the data (the session may still be called off)
  // writes what is pending and leaves the session alone.
  QObject::connect(&finSesion, &host::FinSesion::terminar, &ui,
                   &host::Aplicacion::cerrarPorFinDeSesion);
#if QT_CONFIG(sessionmanager)
  QObject::connect(&app, &QGuiApplication::commitDataRequest, &ui,
                   [&ui](QSessionManager&) { ui.guardarPorFinDeSesion(); });
#endif
  return app.exec();
}
