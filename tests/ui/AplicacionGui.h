#pragma once

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <memory>

namespace tarvo::prueba {

/**
 * A QGuiApplication (or another application class, QApplication for widgets) for the whole run
 * of a test program: fonts and painting need one.
 */
template <class App = QGuiApplication>
class AplicacionGui : public ::testing::Environment {
 public:
  void SetUp() override {
    static int argc = 1;
    static char nombre[] = "tarvo_prueba";
    static char* argv[] = {nombre, nullptr};
    m_app = std::make_unique<App>(argc, argv);
  }
  void TearDown() override { m_app.reset(); }

 private:
  std::unique_ptr<App> m_app;
};

/** Registers the application for the run: `const auto* const app = conAplicacionGui();`. */
template <class App = QGuiApplication>
::testing::Environment* conAplicacionGui() {
  return ::testing::AddGlobalTestEnvironment(new AplicacionGui<App>);
}

}  // namespace tarvo::prueba
