// The reading of a chosen sheet on a worker thread: whatever happens to the reading, the screen
// that asked stops "Leyendo…" and has a message to show.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>
#include <QTest>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>

#include "ui/state/LectorHoja.h"

using namespace tarvo;
using importacion::Lectura;

namespace {

Lectura sinMemoria(const QString&) {
  throw std::bad_alloc();
}
Lectura rota(const QString&) {
  throw std::runtime_error("zip");
}
Lectura leida(const QString&) {
  Lectura l;
  l.tabla.filas = {{"Apto"}};
  return l;
}

}  // namespace

TEST(LectorHoja, AnyFailureOfTheReadingEndsItWithAMessage) {
  int argc = 1;
  char nombre[] = "tst_lector_hoja";
  char* argv[] = {nombre, nullptr};
  QCoreApplication app(argc, argv);
  struct Caso {
    const char* nombre;
    estado::LectorHoja::Leer leer;
    std::string error;
  };
  const Caso casos[] = {
      {"memory runs out", sinMemoria,
       "No hay memoria suficiente para leer el archivo: no parece una lista de apartamentos ni "
       "un extracto bancario."},
      {"anything else", rota,
       "No se pudo leer el archivo. Ábralo en su programa de hojas de cálculo y guárdelo de "
       "nuevo como libro de Excel (.xlsx) o CSV."},
      {"read", leida, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    QObject pantalla;
    estado::LectorHoja lector(c.leer);
    std::optional<Lectura> recibida;
    lector.leer(
        &pantalla, QStringLiteral("extracto.xlsx"),
        [&](const QString&, Lectura l) { recibida = std::move(l); }, [] {});
    // The answer may come at once (a reading already done) or once the event loop turns.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !lector.leyendo(); }));
    ASSERT_TRUE(recibida.has_value());
    EXPECT_EQ(recibida->error, c.error);
    // Read at once (the tests' way in), the same.
    EXPECT_EQ(lector.leerAhora(QStringLiteral("extracto.xlsx")).error, c.error);
  }
}
