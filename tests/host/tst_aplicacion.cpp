#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QQuickWindow>
#include <memory>

#include "host/Aplicacion.h"
#include "store/SqliteStore.h"
#include "store/Store.h"
#include "ui/theme/Fuentes.h"

namespace {

QApplication& app() {
  static int argc = 1;
  static char nombre[] = "tst_aplicacion";
  static char* argv[] = {nombre, nullptr};
  static QApplication* a = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    auto* q = new QApplication(argc, argv);
    tarvo::cargarFuentes();
    return q;
  }();
  return *a;
}

void procesar() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

TEST(Aplicacion, OpensTheWindowAndRestartsOnTheOtherBuildingsData) {
  app();
  auto kv = store::SqliteStore::enMemoria();
  tarvo::Aplicacion* ui = nullptr;
  store::Store::Config config;
  config.reiniciar = [&ui] { ui->reiniciar(); };
  store::Store almacen(*kv, nullptr, std::move(config));
  tarvo::Aplicacion aplicacion(almacen);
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
  QPointer<tarvo::Datos> antes = &aplicacion.estado()->datos();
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

}  // namespace
