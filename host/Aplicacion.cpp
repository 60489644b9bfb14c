#include "host/Aplicacion.h"

#include <QtQml/qqmlextensionplugin.h>

#include <QCoreApplication>
#include <QEvent>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>

#include "store/Store.h"
#include "ui/printing/DialogoImpresion.h"
#include "ui/printing/Salidas.h"
#include "ui/reports/Registro.h"
#include "ui/screens/Registro.h"
#include "ui/setup/Registro.h"

// The QML modules, compiled into the program; linking this file brings them all.
Q_IMPORT_QML_PLUGIN(Tarvo_ThemePlugin)
Q_IMPORT_QML_PLUGIN(Tarvo_StatePlugin)
Q_IMPORT_QML_PLUGIN(Tarvo_SetupPlugin)
Q_IMPORT_QML_PLUGIN(Tarvo_ScreensPlugin)
Q_IMPORT_QML_PLUGIN(Tarvo_ShellPlugin)

// The reports screen (Tarvo.Reports), loaded by the shell from the navigation's table.
Q_IMPORT_QML_PLUGIN(Tarvo_ReportsPlugin)

namespace host {

Aplicacion::Aplicacion(store::Store& store, tarvo::estado::AppState::Config config, QObject* parent)
    : QObject(parent), m_store(store), m_config(std::move(config)) {}

void Aplicacion::registrarPantallas() {
  static const bool hecho = [] {
    auto& registro = tarvo::estado::RegistroPantallas::delPrograma();
    tarvo::pantallas::registrarPantallas(registro);
    tarvo::reportes::registrarPantallas(registro);
    tarvo::ajustes::registrarPantallas(registro);
    return true;
  }();
  (void)hecho;
}

void Aplicacion::prepararMotor(QQmlEngine& engine) {
  registrarPantallas();
  engine.addImportPath(QStringLiteral("qrc:/"));
}

Aplicacion::~Aplicacion() {
  m_engine.reset();
  m_salidas.reset();
  m_estado.reset();
}

bool Aplicacion::iniciar() {
  // A screen a module declared with a view that is not in the program is named here, before
  // the store is read, rather than found blank when it is opened.
  registrarPantallas();
  if (const auto& problemas = tarvo::estado::RegistroPantallas::delPrograma().problemas();
      !problemas.isEmpty()) {
    m_error = problemas.join(QLatin1Char('\n'));
    return false;
  }

  // Nothing read from the store may throw past the start: a value that cannot be held in
  // memory ends the start with its cause, never with an exception through the event loop.
  try {
    m_store.iniciar();
    m_estado = std::make_unique<tarvo::estado::AppState>(m_store, m_config);
    m_salidas = std::make_unique<tarvo::impresion::Salidas>(m_estado->datos(),
                                                            tarvo::impresion::imprimirConDialogo);
  } catch (const std::exception& e) {
    m_salidas.reset();
    m_estado.reset();
    m_error = QStringLiteral("no se pudieron leer los datos: ") + QString::fromLocal8Bit(e.what());
    return false;
  }
  tarvo::estado::AppState::setActual(m_estado.get());
  tarvo::impresion::Salidas::setActual(m_salidas.get());

  m_engine = std::make_unique<QQmlApplicationEngine>();
  // The load's warnings explain a window that could not be made. Collected only while it
  // loads: a warning of the running window must not reach a list that is gone.
  QStringList errores;
  const auto avisos = connect(m_engine.get(), &QQmlApplicationEngine::warnings, this,
                              [&errores](const QList<QQmlError>& ws) {
                                for (const auto& w : ws) errores << w.toString();
                              });
  prepararMotor(*m_engine);
  m_engine->load(QUrl(QStringLiteral("qrc:/Tarvo/Shell/Main.qml")));
  disconnect(avisos);
  m_ventana = m_engine->rootObjects().isEmpty()
                  ? nullptr
                  : qobject_cast<QQuickWindow*>(m_engine->rootObjects().constFirst());
  if (m_ventana == nullptr) {
    m_error = errores.isEmpty() ? QStringLiteral("no se pudo crear la ventana")
                                : errores.join(QLatin1Char('\n'));
    return false;
  }

  // After the first frame every loaded value is written back to the store.
  auto* estado = m_estado.get();
  auto* datos = &estado->datos();
  auto conexion = std::make_shared<QMetaObject::Connection>();
  *conexion = connect(m_ventana, &QQuickWindow::frameSwapped, datos, [estado, datos, conexion] {
    QObject::disconnect(*conexion);
    QTimer::singleShot(0, datos, [estado] { estado->primerCuadro(); });
  });
  m_ventana->installEventFilter(this);
  // Hiding the window (minimising it) asks for a copy a few seconds later.
  connect(m_ventana, &QWindow::visibilityChanged, this, [this](QWindow::Visibility v) {
    if (v == QWindow::Hidden || v == QWindow::Minimized) m_store.copias().scheduleBackup();
  });
  if (!m_aviso.isEmpty()) {
    QMetaObject::invokeMethod(m_ventana, "mostrarMensaje", Qt::QueuedConnection,
                              Q_ARG(QVariant, m_aviso));
    m_aviso.clear();
  }
  return true;
}

void Aplicacion::reiniciar() {
  // The window goes first: nothing of the old run may read the state once it is gone.
  if (m_ventana) m_ventana->hide();
  m_ventana = nullptr;
  m_engine.reset();
  m_salidas.reset();
  m_estado.reset();
  if (!iniciar()) qCritical("error al iniciar TARVO Condominio: %s", qPrintable(m_error));
}

void Aplicacion::guardarPorFinDeSesion() {
  m_finSesion = true;
  if (m_estado) m_estado->datos().guardarAntesDeCerrar();
}

void Aplicacion::cerrarPorFinDeSesion() {
  guardarPorFinDeSesion();
  // Not quit(): since Qt 6 it first sends the window its close event, whose handler would ask.
  QCoreApplication::exit(0);
}

void Aplicacion::traerAlFrente() {
  if (!m_ventana) return;
  if (m_ventana->windowStates() & Qt::WindowMinimized) {
    m_ventana->setWindowStates(m_ventana->windowStates() & ~Qt::WindowMinimized);
  }
  if (!m_ventana->isVisible()) m_ventana->show();
  m_ventana->raise();
  m_ventana->requestActivate();
}

bool Aplicacion::eventFilter(QObject* objeto, QEvent* evento) {
  // The system closes the window of a session that is ending: nobody is there to answer, so
  // the window's own handler (which would ask) never sees the event.
  if (m_finSesion && objeto == m_ventana && evento->type() == QEvent::Close) {
    cerrarPorFinDeSesion();
    m_ventana->hide();
    return true;
  }
  return QObject::eventFilter(objeto, evento);
}

}  // namespace host
