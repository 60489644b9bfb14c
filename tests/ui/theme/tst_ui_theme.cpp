// Runs the tst_*.qml cases of the theme kit against the static module Tarvo.Theme.

#include "ui/theme/Fuentes.h"

#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>
#include <QObject>
#include <QQmlEngine>

Q_IMPORT_QML_PLUGIN(Tarvo_ThemePlugin)

/** Registers the bundled fonts and makes the module's resources importable. */
class Preparacion : public QObject {
  Q_OBJECT

 public slots:
  void applicationAvailable() { tarvo::tema::cargarFuentes(); }
  void qmlEngineAvailable(QQmlEngine* engine) { engine->addImportPath(QStringLiteral("qrc:/")); }
};

QUICK_TEST_MAIN_WITH_SETUP(tst_ui_theme, Preparacion)

#include "tst_ui_theme.moc"
