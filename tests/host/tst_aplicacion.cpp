#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <memory>

#include "host/Aplicacion.h"
#include "host/CommandService.h"
#include "ledger/Json.h"
#include "ledger/Registros.h"
#include "store/Respaldo.h"
#include "store/SqliteStore.h"
#include "store/Store.h"
#include "tests/store/Ayudas.h"
#include "tests/ui/InteraccionPrueba.h"
#include "ui/theme/Fuentes.h"

namespace fs = std::filesystem;

namespace {

/** The program's QApplication for the whole run, destroyed before the program ends: whatever
 * the windows and fonts held is released then, as when the real program quits. */
class AplicacionPrograma : public ::testing::Environment {
 public:
  void SetUp() override {
    static int argc = 1;
    static char nombre[] = "tst_aplicacion";
    static char* argv[] = {nombre, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    m_app = std::make_unique<QApplication>(argc, argv);
    tarvo::tema::cargarFuentes();
  }
  void TearDown() override { m_app.reset(); }

 private:
  std::unique_ptr<QApplication> m_app;
};

const auto* const aplicacionPrograma = ::testing::AddGlobalTestEnvironment(new AplicacionPrograma);

void procesar() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

TEST(Aplicacion, OpensTheWindowAndRestartsOnTheOtherBuildingsData) {
  auto kv = store::SqliteStore::enMemoria();
  host::Aplicacion* ui = nullptr;
  store::Store::Config config;
  config.reiniciar = [&ui] { ui->reiniciar(); };
  store::Store almacen(*kv, nullptr, std::move(config));
  host::Aplicacion aplicacion(almacen);
  ui = &aplicacion;
  ASSERT_TRUE(aplicacion.iniciar()) << aplicacion.error().toStdString();

  QQuickWindow* ventana = aplicacion.ventana();
  ASSERT_NE(ventana, nullptr);
  EXPECT_EQ(ventana->title(), QStringLiteral("TARVO · Condominios"));
  EXPECT_EQ(ventana->width(), 1150);
  EXPECT_EQ(ventana->height(), 740);
  EXPECT_EQ(ventana->minimumWidth(), 380);
  EXPECT_EQ(ventana->minimumHeight(), 600);

  // Adding a building switches to it: the state and the window are made anew from the store.
  QPointer<tarvo::estado::Datos> antes = &aplicacion.estado()->datos();
  aplicacion.estado()->navegacion().go(QStringLiteral("gastos"));
  ASSERT_TRUE(aplicacion.estado()->edificios().agregar(QStringLiteral("  Torre B ")));
  procesar();
  ASSERT_NE(aplicacion.estado(), nullptr);
  EXPECT_TRUE(antes.isNull());
  auto& nuevo = *aplicacion.estado();
  EXPECT_EQ(nuevo.edificios().nombreActivo(), QStringLiteral("Torre B"));
  EXPECT_EQ(nuevo.navegacion().screen(), QStringLiteral("home"));  // a new run starts at home
  EXPECT_FALSE(nuevo.candado().unlocked());
  ASSERT_NE(aplicacion.ventana(), nullptr);
}

// A later start of the program asked for the window: a minimised one comes back as it was
// (maximised here), and a hidden one is shown.
// A QML warning while the window runs (a binding gone wrong) is the engine's to print: the
// start's list of warnings is gone by then, and writing to it crashed the program.
TEST(Aplicacion, AWarningOfTheRunningWindowIsNotTheStartsBusiness) {
  auto kv = store::SqliteStore::enMemoria();
  store::Store almacen(*kv, nullptr, store::Store::Config{});
  host::Aplicacion aplicacion(almacen);
  ASSERT_TRUE(aplicacion.iniciar()) << aplicacion.error().toStdString();
  QQmlEngine* engine = qmlEngine(aplicacion.ventana());
  ASSERT_NE(engine, nullptr);
  QQmlComponent componente(engine);
  componente.setData("import QtQuick\nItem { width: undefined.x }", QUrl());
  std::unique_ptr<QObject> objeto(componente.create());
  ASSERT_NE(objeto, nullptr);
  procesar();
  EXPECT_NE(aplicacion.ventana(), nullptr);
}

TEST(Aplicacion, ALaterStartBringsTheWindowBackAsItWas) {
  auto kv = store::SqliteStore::enMemoria();
  store::Store almacen(*kv, nullptr, store::Store::Config{});
  host::Aplicacion aplicacion(almacen);
  ASSERT_TRUE(aplicacion.iniciar()) << aplicacion.error().toStdString();
  QQuickWindow* ventana = aplicacion.ventana();
  ventana->showMaximized();
  procesar();
  ventana->setWindowStates(Qt::WindowMaximized | Qt::WindowMinimized);
  procesar();

  aplicacion.traerAlFrente();
  procesar();
  EXPECT_TRUE(ventana->isVisible());
  EXPECT_EQ(ventana->windowStates(), Qt::WindowStates(Qt::WindowMaximized));

  ventana->hide();
  aplicacion.traerAlFrente();
  procesar();
  EXPECT_TRUE(ventana->isVisible());
  ventana->hide();
}

}  // namespace

namespace {

// The program started on a hostile store, as a board's worst day would bring it: copies dated
// years ahead (restored from another PC), a stored text that is not UTF-8, a rate of 0 and an
// expenses list cut short. Nothing the board had is lost, every copy is valid and the newest
// is kept, and the rate reads as the initial one.
TEST(Aplicacion, StartsOnAHostileStoreAndLosesNothing) {
  pruebas::Carpeta tmp;
  const fs::path copias = tmp / "copias";
  fs::create_directories(copias);
  for (int i = 0; i < store::BACKUP_KEEP; ++i) {
    pruebas::escribirArchivo(copias / ("tarvo-condominio-2035010" + std::to_string(i % 10) +
                                       "-0000" + std::to_string(i / 10) + ".json"),
                             R"({"app":"condominio","ver":1,"ts":1,"data":{}})");
  }
  // The second expense has a stray comma, and the list is cut short after the third.
  const std::string roto =
      R"([{"id":1,"mes":"2026-12","desc":"Luz","monto":40},{"id":2,,"desc":"Agua"},)"
      R"({"id":3,"mes":"2026-12","desc":"Ascensor","monto":999)";
  {
    auto a = store::SqliteStore::abrir(tmp / "almacen.sqlite3", "x");
    a.store->set("condo_cfg", R"({"configurado":true,"fondoPct":10,"reparto":"alicuota"})");
    a.store->set("condo_gastos", roto);
    a.store->set("condo_pin",
                 "12\xFF"
                 "34");
    a.store->set("condo_bcv", "0");
  }
  auto a = store::SqliteStore::abrir(tmp / "almacen.sqlite3", "x");
  ASSERT_EQ(a.estado, store::SqliteStore::Estado::Normal);
  host::CommandService servicio([c = copias] { return std::optional<fs::path>(c); });
  host::Aplicacion* ui = nullptr;
  store::Store::Config config;
  config.demoraCopiaMs = 50;
  config.reiniciar = [&ui] { ui->reiniciar(); };
  store::Store almacen(*a.store, &servicio, std::move(config));
  tarvo::estado::AppState::Config estado;
  estado.costoPin = tarvo::estado::CostoPin::minimo();
  // The messages the window shows are answered at once and recorded.
  auto dialogos = std::make_shared<tarvo::prueba::InteraccionPrueba>();
  dialogos->acepta = true;
  estado.interaccion = dialogos;
  host::Aplicacion aplicacion(almacen, estado);
  ui = &aplicacion;
  ASSERT_TRUE(aplicacion.iniciar()) << aplicacion.error().toStdString();
  aplicacion.ventana()->show();

  EXPECT_EQ(aplicacion.estado()->datos().bcv(), 92.47);
  // The unreadable list is kept in a rescue copy before anything replaces it, and the board
  // is told which list and where the copy is.
  ASSERT_TRUE(pruebas::esperar([&] { return dialogos->mostrados() > 0; }));
  EXPECT_TRUE(dialogos->ultimoTexto().contains(QStringLiteral("gastos")));
  EXPECT_TRUE(dialogos->ultimoTexto().contains(QStringLiteral("tarvo-rescate-")));
  std::vector<std::string> rescates;
  for (const auto& e : fs::directory_iterator(copias)) {
    const std::string n = e.path().filename().string();
    if (n.rfind("tarvo-rescate-", 0) == 0) rescates.push_back(n);
  }
  ASSERT_EQ(rescates.size(), 1u);
  // The readable expense is kept (never the sample expenses in its place); the copy's data
  // holds the list as it will be written, so importing the copy brings a building that reads,
  // and the rows that could not be read follow it, each with its position.
  ASSERT_EQ(aplicacion.estado()->datos().gastos().size(), 1u);
  EXPECT_EQ(aplicacion.estado()->datos().gastos()[0].desc.value(), "Luz");
  const std::string textoRescate = pruebas::leerArchivo(copias / rescates[0]);
  const auto rescate = store::leerImportacion(textoRescate);
  ASSERT_TRUE(rescate.has_value());
  const auto gastos = std::find_if(rescate->begin(), rescate->end(),
                                   [](const auto& e) { return e.first == "condo_gastos"; });
  ASSERT_NE(gastos, rescate->end());
  EXPECT_EQ(ledger::leerGastos(gastos->second).value().size(), 1u);
  const auto j = ledger::parseJson(textoRescate);
  ASSERT_TRUE(j && j->find("apartadas") && j->find("apartadas")->isArray());
  const auto& apartadas = j->find("apartadas")->asArray();
  ASSERT_EQ(apartadas.size(), 2u);
  EXPECT_EQ(apartadas[0].find("fila")->asNumber(), 1);
  EXPECT_EQ(apartadas[0].find("texto")->asString(), R"({"id":2,,"desc":"Agua"})");
  EXPECT_EQ(apartadas[1].find("fila")->asNumber(), 2);
  EXPECT_EQ(apartadas[1].find("clave")->asString(), "condo_gastos");
  ASSERT_TRUE(pruebas::esperar([&] { return a.store->get("condo_gastos") != roto; }));
  EXPECT_EQ(ledger::leerGastos(*a.store->get("condo_gastos")).value().size(), 1u);

  // The automatic copy of this start survives the 15 copies dated after the clock, and it
  // reads back although a stored text was not UTF-8.
  std::optional<std::string> nueva;
  ASSERT_TRUE(pruebas::esperar([&] {
    for (const auto& e : fs::directory_iterator(copias)) {
      const std::string n = e.path().filename().string();
      if (n.rfind("tarvo-condominio-20", 0) == 0 && n.rfind("tarvo-condominio-2035", 0) != 0)
        nueva = n;
    }
    return nueva.has_value();
  }));
  pruebas::vaciarEventos();
  EXPECT_TRUE(fs::exists(copias / *nueva));
  const auto data = store::leerCopia(pruebas::leerArchivo(copias / *nueva));
  ASSERT_TRUE(data.has_value());
  EXPECT_NE(std::find(data->begin(), data->end(),
                      std::pair{std::string("condo_pin"), std::string("12\xEF\xBF\xBD"
                                                                      "34")}),
            data->end());
  EXPECT_EQ(a.store->get("condo_bcv"), "0");  // read as the initial rate, not rewritten
}

}  // namespace

namespace {

/** A store in memory that refuses every write while it is full. */
class Llenable final : public store::KeyValueStore {
 public:
  std::optional<std::string> get(std::string_view k) override { return m_kv->get(k); }
  bool set(std::string_view k, std::string_view v) override { return !lleno && m_kv->set(k, v); }
  bool remove(std::string_view k) override { return !lleno && m_kv->remove(k); }
  std::vector<std::string> keys() override { return m_kv->keys(); }
  store::Entradas entries(std::string_view p) override { return m_kv->entries(p); }

  bool lleno = false;

 private:
  std::unique_ptr<store::SqliteStore> m_kv = store::SqliteStore::enMemoria();
};

// With a change the store refused, closing the window asks first. Once the system has asked
// for the data because the session is ending, nobody is there to answer: the pending writes
// are tried again and the window closes without asking, ending the program's event loop.
TEST(Aplicacion, AtTheEndOfTheSessionTheWindowClosesWithoutAsking) {
  Llenable kv;
  store::Store almacen(kv, nullptr, store::Store::Config{});
  tarvo::estado::AppState::Config estado;
  estado.costoPin = tarvo::estado::CostoPin::minimo();
  auto dialogos = std::make_shared<tarvo::prueba::InteraccionPrueba>();  // answers no
  estado.interaccion = dialogos;
  host::Aplicacion aplicacion(almacen, estado);
  ASSERT_TRUE(aplicacion.iniciar()) << aplicacion.error().toStdString();
  const QString pregunta = aplicacion.estado()->datos().preguntaCerrar();
  int preguntas = 0;
  QObject::connect(dialogos.get(), &tarvo::prueba::InteraccionPrueba::mostrado, dialogos.get(),
                   [&](const QString& texto) { preguntas += texto == pregunta; });
  aplicacion.ventana()->show();
  procesar();

  kv.lleno = true;
  aplicacion.estado()->datos().setGastos({});
  procesar();
  ASSERT_TRUE(almacen.haySinGuardar());
  EXPECT_FALSE(aplicacion.ventana()->close());  // asked, and the answer keeps it open
  EXPECT_EQ(preguntas, 1);

  aplicacion.guardarPorFinDeSesion();
  QGuiApplication::setQuitOnLastWindowClosed(false);
  QTimer::singleShot(0, aplicacion.ventana(), [&aplicacion] { aplicacion.ventana()->close(); });
  QTimer guardia;
  guardia.setSingleShot(true);
  QObject::connect(&guardia, &QTimer::timeout, [] { QCoreApplication::exit(1); });
  guardia.start(20000);
  EXPECT_EQ(QCoreApplication::exec(), 0);
  EXPECT_EQ(preguntas, 1);
  EXPECT_FALSE(aplicacion.ventana()->isVisible());
  QGuiApplication::setQuitOnLastWindowClosed(true);
}

}  // namespace
