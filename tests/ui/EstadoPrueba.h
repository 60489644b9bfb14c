#pragma once

#include <QCoreApplication>
#include <memory>
#include <string>
#include <vector>

#include "store/SqliteStore.h"
#include "store/Store.h"
#include "tests/ui/InteraccionPrueba.h"
#include "ui/printing/Salidas.h"
#include "ui/state/AppState.h"

namespace tarvo::prueba {

constexpr double kAhora = 1765900000000;  // Tue 16 Dec 2025 15:46:40 UTC
constexpr double kDia = 86400000;

/** The application object the state's timers and signals need, made once per process. */
inline QCoreApplication& app() {
  if (auto* a = QCoreApplication::instance()) return *a;
  static int argc = 1;
  static char nombre[] = "tarvo_prueba";
  static char* argv[] = {nombre, nullptr};
  static QCoreApplication a(argc, argv);
  return a;
}

/**
 * A store in memory (or the one handed in), the Store over it and the state read from it,
 * with a clock the test sets (`ahora`; the store may get a clock of its own, e.g. one that
 * moves, so that buildings added one after another get different ids) and the cheapest PIN
 * digests; automatic copies go to `copias` when one is given (off otherwise); the person at
 * the screen is `interaccion` (a new fake unless one is given). `iniciar` is the
 * start sequence a restart runs again; `reinicios` counts the restarts the store asked for.
 */
class EstadoPrueba {
 public:
  explicit EstadoPrueba(std::unique_ptr<store::KeyValueStore> kv = store::SqliteStore::enMemoria(),
                        store::Clock relojAlmacen = {}, store::BackupService* copias = nullptr,
                        std::shared_ptr<InteraccionPrueba> interaccion = nullptr)
      : m_interaccion(interaccion ? std::move(interaccion) : std::make_shared<InteraccionPrueba>()),
        m_kv(std::move(kv)) {
    app();
    store::Store::Config c;
    c.reloj = relojAlmacen ? std::move(relojAlmacen) : store::Clock([this] { return ahora; });
    c.reiniciar = [this] {
      ++reinicios;
      if (alReiniciar) alReiniciar();
    };
    m_store = std::make_unique<store::Store>(*m_kv, copias, std::move(c));
    iniciar();
  }

  /** Reads the registry and a new state from the store; the new state is the current one. */
  void iniciar() {
    m_salidas.reset();
    m_estado.reset();
    m_store->iniciar();
    m_estado = std::make_unique<estado::AppState>(
        *m_store, estado::AppState::Config{
                      [this] { return ahora; }, estado::CostoPin::minimo(), {}, m_interaccion});
    estado::AppState::setActual(m_estado.get());
    // Nothing is printed unless a test puts its printer in the queue.
    m_salidas = std::make_unique<impresion::Salidas>(m_estado->datos(), nullptr);
    impresion::Salidas::setActual(m_salidas.get());
  }

  [[nodiscard]] estado::AppState& estado() { return *m_estado; }
  [[nodiscard]] estado::Datos& datos() { return m_estado->datos(); }
  /** The print queue and the PDF writer beside the state. */
  [[nodiscard]] impresion::Salidas& salidas() { return *m_salidas; }
  [[nodiscard]] store::Store& almacen() { return *m_store; }
  /** The person at the screen: answers, files chosen, what was asked and opened. */
  [[nodiscard]] InteraccionPrueba& interaccion() { return *m_interaccion; }
  [[nodiscard]] store::KeyValueStore& kv() { return *m_kv; }
  /** What the store file holds now for `clave` ("" when nothing), with no event run first. */
  [[nodiscard]] std::string guardado(const std::string& clave) {
    return m_kv->get(clave).value_or("");
  }
  [[nodiscard]] store::Clock reloj() {
    return [this] { return ahora; };
  }

  double ahora = kAhora;
  int reinicios = 0;
  /** What a restart does beyond counting (the program would rebuild its state). */
  std::function<void()> alReiniciar;

 private:
  std::shared_ptr<InteraccionPrueba> m_interaccion;
  std::unique_ptr<store::KeyValueStore> m_kv;
  std::unique_ptr<store::Store> m_store;
  std::unique_ptr<estado::AppState> m_estado;
  std::unique_ptr<impresion::Salidas> m_salidas;
};

}  // namespace tarvo::prueba
