// Runs the tst_*.qml cases of the shell and the PIN forms. Every QML file gets its own engine,
// and with it a fresh in-memory store and AppState, so each file starts from a new building.

#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

#include <QObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <memory>

#include "store/SqliteStore.h"
#include "store/Store.h"
#include "ui/setup/Pin.h"
#include "ui/shell/AppState.h"
#include "ui/theme/Fuentes.h"

Q_IMPORT_QML_PLUGIN(Tarvo_ThemePlugin)
Q_IMPORT_QML_PLUGIN(Tarvo_SetupPlugin)
Q_IMPORT_QML_PLUGIN(Tarvo_ScreensPlugin)
Q_IMPORT_QML_PLUGIN(Tarvo_ShellPlugin)

/** What a test file can do to its building beyond the views: configure it, count restarts. */
class Banco : public QObject {
  Q_OBJECT
  Q_PROPERTY(int reinicios READ reinicios NOTIFY reiniciosChanged)

 public:
  explicit Banco(QObject* parent = nullptr) : QObject(parent) {}

  /** A new store in memory with the sample building, and its AppState (fast PIN digests). */
  void preparar() {
    m_estado.reset();
    m_store.reset();
    m_kv = store::SqliteStore::enMemoria();
    store::Store::Config config;
    config.reiniciar = [this] { reiniciar(); };
    m_store = std::make_unique<store::Store>(*m_kv, nullptr, std::move(config));
    m_store->iniciar();
    tarvo::AppState::Config estado;
    estado.costoPin = tarvo::CostoPin::minimo();
    m_estado = std::make_unique<tarvo::AppState>(*m_store, std::move(estado));
    tarvo::AppState::setInstancia(m_estado.get());
    m_reinicios = 0;
  }

  /** Sets the building's `configurado` (the wizard's last step). */
  Q_INVOKABLE void configurar(bool si) {
    ledger::Cfg cfg = m_estado->cfg();
    cfg.configurado = si;
    m_estado->setCfg(std::move(cfg));
  }

  [[nodiscard]] int reinicios() const { return m_reinicios; }

 signals:
  void reiniciosChanged();

 private:
  // The program would rebuild its state from the store; here the registry is read again and
  // the views are told, which is what the selector shows after a real restart.
  void reiniciar() {
    m_store->iniciar();
    emit m_estado->edificiosChanged();
    ++m_reinicios;
    emit reiniciosChanged();
  }

  std::unique_ptr<store::SqliteStore> m_kv;
  std::unique_ptr<store::Store> m_store;
  std::unique_ptr<tarvo::AppState> m_estado;
  int m_reinicios = 0;
};

/** Registers the fonts and gives each test file a new building. */
class Preparacion : public QObject {
  Q_OBJECT

 public slots:
  void applicationAvailable() { tarvo::cargarFuentes(); }
  void qmlEngineAvailable(QQmlEngine* engine) {
    engine->addImportPath(QStringLiteral("qrc:/"));
    m_banco.preparar();
    engine->rootContext()->setContextProperty(QStringLiteral("banco"), &m_banco);
  }

 private:
  Banco m_banco;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_ui_shell, Preparacion)

#include "tst_ui_shell.moc"
