#pragma once

#include <QString>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>
#include <utility>

#include "domain/import/Tabla.h"
#include "store/hojas/Hojas.h"
#include "ui/state/Continuacion.h"

namespace tarvo::estado {

/**
 * A spreadsheet the board chose, read on a worker thread for one screen (a large workbook
 * takes a moment; the window never waits). A newer choice wins: the answer of an older read
 * is dropped. A reading that fails in any way (memory that runs out included) is handed over
 * as a reading refused with a message.
 */
class LectorHoja {
 public:
  /** How a chosen file is read: hojas::leerHoja; a stand-in in tests. */
  using Leer = importacion::Lectura (*)(const QString&);

  explicit LectorHoja(Leer lectura = hojas::leerHoja) : m_leer(lectura) {}

  [[nodiscard]] bool leyendo() const { return m_leyendo > 0; }

  /**
   * Reads `ruta` on a worker thread. `alLeer(ruta, lectura)` runs on the window's thread once
   * it is read, unless a newer read began or `dueno` (which owns this reader) was destroyed;
   * `alCambiar()` runs whenever `leyendo` changes without a reading to hand over.
   */
  template <class AlLeer, class AlCambiar>
  void leer(QObject* dueno, const QString& ruta, AlLeer alLeer, AlCambiar alCambiar) {
    const int pedido = ++m_pedido;
    ++m_leyendo;
    alCambiar();
    alTerminar(QtConcurrent::run(&LectorHoja::leerSinFallar, m_leer, ruta), dueno,
               [this, pedido, ruta, alLeer = std::move(alLeer),
                alCambiar = std::move(alCambiar)](importacion::Lectura l) mutable {
                 --m_leyendo;
                 if (pedido == m_pedido)
                   alLeer(ruta, std::move(l));
                 else
                   alCambiar();
               });
  }
  /** Reads `ruta` now, on this thread (the tests' way in); a read still running is dropped. */
  [[nodiscard]] importacion::Lectura leerAhora(const QString& ruta) {
    olvidar();
    return leerSinFallar(m_leer, ruta);
  }
  /** A read still running is dropped when it ends. */
  void olvidar() { ++m_pedido; }

 private:
  /** The reading, or why it failed: an exception left on the worker's future would never reach
   * the screen, which would stay "Leyendo…" for good. */
  static importacion::Lectura leerSinFallar(Leer leer, const QString& ruta) {
    try {
      return leer(ruta);
    } catch (...) {
      return hojas::lecturaFallida(std::current_exception());
    }
  }

  Leer m_leer;
  int m_pedido = 0;
  int m_leyendo = 0;
};

}  // namespace tarvo::estado
