#pragma once

// The state over a store that remembers its writes: the fixture of the state's own tests.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>
#include <string>
#include <vector>

#include "tests/ui/EstadoPrueba.h"

namespace tarvo::prueba {

/** An in-memory store that remembers the keys written, in order. */
class Espia final : public store::KeyValueStore {
 public:
  std::optional<std::string> get(std::string_view key) override { return m_kv->get(key); }
  bool set(std::string_view key, std::string_view value) override {
    escritas.emplace_back(key);
    return !lleno && m_kv->set(key, value);
  }
  bool remove(std::string_view key) override { return m_kv->remove(key); }
  std::vector<std::string> keys() override { return m_kv->keys(); }
  store::Entradas entries(std::string_view prefijo) override { return m_kv->entries(prefijo); }

  std::vector<std::string> escritas;
  /** Every write is refused while set (a full disk). */
  bool lleno = false;

 private:
  std::unique_ptr<store::SqliteStore> m_kv = store::SqliteStore::enMemoria();
};

inline void procesar() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

/** A store that remembers its writes, its restarts counted, and the state read from it. */
class AppStateTest : public ::testing::Test, protected EstadoPrueba {
 protected:
  AppStateTest() : EstadoPrueba(std::make_unique<Espia>()) {}
  void SetUp() override { kv().escritas.clear(); }

  /** The start sequence: what a restart runs again. */
  void iniciar() {
    EstadoPrueba::iniciar();
    kv().escritas.clear();
  }
  Espia& kv() { return static_cast<Espia&>(EstadoPrueba::kv()); }
  estado::Navegacion& nav() { return estado().navegacion(); }
  estado::Candado& candado() { return estado().candado(); }
  estado::Edificios& edificios() { return estado().edificios(); }
};

}  // namespace tarvo::prueba
