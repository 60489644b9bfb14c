// The runner of a folder's tst_*.qml cases (one executable per folder, named by
// TARVO_PRUEBA_QUICK, the cases read from QUICK_TEST_SOURCE_DIR). Every QML file gets its own
// engine, and with it a fresh in-memory store and state, so each file starts from a new
// building.

#include <QtQuickTest/quicktest.h>

#include <QFile>
#include <QObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "host/Aplicacion.h"
#include "ledger/Fechas.h"
#include "store/Respaldo.h"
#include "tests/ui/CarpetaCopiasPrueba.h"
#include "tests/ui/EstadoPrueba.h"
#include "ui/setup/RespaldoModel.h"
#include "ui/theme/Fuentes.h"

/** What a test file can do to its building beyond the views: configure it, count restarts. */
class Banco : public QObject {
  Q_OBJECT
  Q_PROPERTY(int reinicios READ reinicios NOTIFY reiniciosChanged)

 public:
  explicit Banco(QObject* parent = nullptr) : QObject(parent) {}

  /**
   * A new store in memory with the sample building, and its state (fast PIN digests); with
   * `copias`, automatic copies go to that folder in memory.
   */
  void preparar(tarvo::prueba::CarpetaCopiasPrueba* copias = nullptr) {
    m_prueba.reset();
    if (copias != m_copias.get()) m_copias.reset();
    m_prueba = std::make_unique<tarvo::prueba::EstadoPrueba>(
        store::SqliteStore::enMemoria(), store::relojSistema(), copias, m_interaccion);
    // The program would rebuild its state from the store; here the registry is read again
    // and the views are told, which is what the selector shows after a real restart.
    m_impresos.clear();
    m_prueba->salidas().cola().setImpresora([this](const tarvo::documentos::Documento& d) {
      m_impresos << QString::fromStdString(d.titulo);
    });
    m_prueba->alReiniciar = [this] {
      m_prueba->almacen().iniciar();
      emit m_prueba->estado().edificios().cambiado();
      emit reiniciosChanged();
    };
  }

  /**
   * Writes `valor` under `clave` and reads the state again, as the next start would. Only
   * before the file's views have used the state: the engine keeps the parts it handed out.
   */
  Q_INVOKABLE void iniciarCon(const QString& clave, const QString& valor) {
    m_prueba->kv().set(clave.toStdString(), valor.toStdString());
    m_prueba->iniciar();
  }

  /** Sets the building's `configurado` (the wizard's last step). */
  Q_INVOKABLE void configurar(bool si) {
    ledger::Cfg cfg = m_prueba->datos().cfg();
    cfg.configurado = si;
    m_prueba->datos().setCfg(std::move(cfg));
  }

  /**
   * Replaces the expenses with `n` of the current month (a long list for the list screens), and
   * leaves no receipts: the expenses screen opens on a month not yet emitted.
   */
  Q_INVOKABLE void gastosDelMes(int n) {
    const double ahora = m_prueba->datos().ahora();
    std::vector<ledger::Gasto> gastos;
    for (int i = 0; i < n; ++i) {
      ledger::Gasto g;
      g.id = ahora + i;
      g.mes = ledger::mesKey(ahora);
      g.cat = "agua";
      g.desc = "Gasto " + std::to_string(i);
      g.monto = 1 + i;
      g.ts = ahora + i;
      gastos.push_back(std::move(g));
    }
    m_prueba->datos().setGastos(std::move(gastos));
    m_prueba->datos().setRecibos({});
  }

  /** Replaces the apartments with `n`, each owing one receipt of the current month. */
  Q_INVOKABLE void aptosConDeuda(int n) {
    const double ahora = m_prueba->datos().ahora();
    std::vector<ledger::Apto> aptos;
    ledger::Recibos recibos;
    for (int i = 1; i <= n; ++i) {
      ledger::Apto a;
      a.id = i;
      a.num = "Apto " + std::to_string(i);
      a.prop = "Propietario " + std::to_string(i);
      a.ali = 100.0 / n;
      aptos.push_back(std::move(a));
      ledger::Recibo r;
      r.id = 1000000 + i;
      r.tipo = "mensual";
      r.mes = ledger::mesKey(ahora);
      r.aptoId = i;
      r.monto = 10 + i;
      r.ts = ahora;
      recibos.push_back(std::move(r));
    }
    m_prueba->datos().setAptos(std::move(aptos));
    m_prueba->datos().setRecibos(std::move(recibos));
  }

  [[nodiscard]] int reinicios() const { return m_prueba ? m_prueba->reinicios : 0; }

  // ---- the backup card: a folder of copies in memory, the file dialogs answered ----

  /**
   * Starts the file over on a store whose copies go to a folder in memory. Only before the
   * file's views have used the state (see iniciarCon).
   */
  Q_INVOKABLE void conCopias() {
    m_prueba.reset();
    m_copias = std::make_unique<tarvo::prueba::CarpetaCopiasPrueba>();
    preparar(m_copias.get());
  }
  /** Puts an automatic copy named after `stamp` (YYYYMMDD-HHMMSS) in the folder. */
  Q_INVOKABLE void ponerCopia(const QString& stamp, bool legible) {
    if (!m_copias) return;
    m_copias->archivos[std::string(store::PREFIJO_COPIA) + stamp.toStdString() + ".json"] =
        legible ? store::contenidoCopia({{"condo_theme", "\"light\""}}, 0) : "{roto";
  }
  /** The stored text under `clave`, or "" when absent. */
  Q_INVOKABLE QString valor(const QString& clave) const {
    return QString::fromStdString(m_prueba->kv().get(clave.toStdString()).value_or(""));
  }
  /** A path inside a temporary folder of the test file. */
  Q_INVOKABLE QString rutaTemporal(const QString& nombre) const { return m_tmp.filePath(nombre); }
  /** Writes `texto` into the temporary file `nombre`; its path. */
  Q_INVOKABLE QString archivoTemporal(const QString& nombre, const QString& texto) const {
    QFile f(m_tmp.filePath(nombre));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(texto.toUtf8());
    return f.fileName();
  }
  /** The next file or folder questions answer these paths, in order ("": cancelled). */
  Q_INVOKABLE void responderArchivos(const QStringList& rutas) {
    auto& archivos = m_prueba->interaccion().archivos;
    archivos.assign(rutas.begin(), rutas.end());
  }
  /** The person at the screen, as the test plays them. */
  [[nodiscard]] tarvo::prueba::InteraccionPrueba* interaccion() { return m_interaccion.get(); }

  // ---- what the apartment dialog sends out: printed documents ----

  /** The titles of the documents that reached the printer, in order. */
  Q_INVOKABLE QStringList impresos() const { return m_impresos; }

 signals:
  void reiniciosChanged();

 private:
  // Declared before the state that writes to it, so it outlives that state.
  std::unique_ptr<tarvo::prueba::CarpetaCopiasPrueba> m_copias;
  QTemporaryDir m_tmp;
  // One person for the whole file, whatever building the file prepares.
  std::shared_ptr<tarvo::prueba::InteraccionPrueba> m_interaccion =
      std::make_shared<tarvo::prueba::InteraccionPrueba>();
  std::unique_ptr<tarvo::prueba::EstadoPrueba> m_prueba;
  QStringList m_impresos;
};

/** Registers the fonts and gives each test file a new building. */
class Preparacion : public QObject {
  Q_OBJECT

 public slots:
  void applicationAvailable() { tarvo::tema::cargarFuentes(); }
  void qmlEngineAvailable(QQmlEngine* engine) {
    host::Aplicacion::prepararMotor(*engine);
    m_banco.preparar();
    engine->rootContext()->setContextProperty(QStringLiteral("banco"), &m_banco);
    engine->rootContext()->setContextProperty(QStringLiteral("interaccion"), m_banco.interaccion());
  }

 private:
  Banco m_banco;
};

int main(int argc, char** argv) {
  QTEST_SET_MAIN_SOURCE_PATH
  Preparacion preparacion;
  return quick_test_main_with_setup(argc, argv, TARVO_PRUEBA_QUICK, QUICK_TEST_SOURCE_DIR,
                                    &preparacion);
}

#include "PruebaQuick.moc"
