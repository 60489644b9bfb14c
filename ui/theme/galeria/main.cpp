// Renders the theme kit's gallery offscreen and writes one PNG per theme and per page.

#include "ui/theme/Fuentes.h"
#include "ui/theme/Tema.h"

#include <QtQml/qqmlextensionplugin.h>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(Tarvo_ThemePlugin)

namespace {

void esperar(int ms) {
  QElapsedTimer reloj;
  reloj.start();
  while (reloj.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

}  // namespace

int main(int argc, char** argv) {
  // Offscreen by default, with the software renderer; under a display (xvfb-run) the
  // platform's own renderer is used, which checks the blocks under OpenGL too.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qgetenv("QT_QPA_PLATFORM") == "offscreen")
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  QApplication app(argc, argv);
  tarvo::tema::cargarFuentes();
  const QDir salida(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());

  QQmlApplicationEngine engine;
  engine.addImportPath(QStringLiteral("qrc:/"));
  engine.load(QUrl(QStringLiteral("qrc:/Tarvo/Galeria/Galeria.qml")));
  if (engine.rootObjects().isEmpty()) return 1;
  auto* ventana = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
  auto* tema = engine.singletonInstance<tarvo::tema::Tema*>(qmlTypeId("Tarvo.Theme", 1, 0, "Tema"));
  if (ventana == nullptr || tema == nullptr) return 1;

  for (const char* nombre : {"dark", "light"}) {
    tema->setTheme(QString::fromLatin1(nombre));
    for (const char* pagina : {"galeria", "modal", "iconos"}) {
      ventana->setProperty("pagina", QString::fromLatin1(pagina));
      esperar(700);
      const QString archivo = salida.filePath(QStringLiteral("%1-%2.png").arg(pagina, nombre));
      if (!ventana->grabWindow().save(archivo)) return 1;
      std::printf("%s\n", qPrintable(archivo));
    }
  }
  return 0;
}
