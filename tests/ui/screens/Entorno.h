#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>

#include "store/SqliteStore.h"
#include "store/Store.h"
#include "ui/shell/AppState.h"

namespace tarvo::prueba {

constexpr double kAhora = 1765900000000;  // Tue 16 Dec 2025 15:46:40 UTC
constexpr double kDia = 86400000;

inline QCoreApplication& app() {
  static int argc = 1;
  static char nombre[] = "tst_screens";
  static char* argv[] = {nombre, nullptr};
  static QCoreApplication a(argc, argv);
  return a;
}

/** An in-memory store, the state read from it and a clock the test sets (`ahora`). */
class Entorno : public ::testing::Test {
 protected:
  void SetUp() override {
    app();
    store::Store::Config c;
    c.reloj = [this] { return ahora; };
    m_store = std::make_unique<store::Store>(*m_kv, nullptr, std::move(c));
    m_store->iniciar();
    m_estado = std::make_unique<AppState>(
        *m_store, AppState::Config{[this] { return ahora; }, CostoPin::minimo()});
  }

  AppState& estado() { return *m_estado; }
  store::Clock reloj() {
    return [this] { return ahora; };
  }

  double ahora = kAhora;

 private:
  std::unique_ptr<store::KeyValueStore> m_kv = store::SqliteStore::enMemoria();
  std::unique_ptr<store::Store> m_store;
  std::unique_ptr<AppState> m_estado;
};

}  // namespace tarvo::prueba
