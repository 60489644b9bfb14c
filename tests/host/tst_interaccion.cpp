// The desktop's boxes as the board meets them: the texts and buttons shown, which button
// answers yes, and Escape as "Cancelar". Each box is answered by a simulated click once it is
// on screen (offscreen here).

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <functional>

#include "host/InteraccionEscritorio.h"
#include "tests/ui/AplicacionGui.h"

namespace {

const auto* const app = tarvo::prueba::conAplicacionGui<QApplication>();

/** What the box showed, and how the simulated board answered it. */
struct Vista {
  QString texto;
  QStringList botones;
};

/** Answers the next box with `responder` as soon as it is on screen; records what it showed. */
void alAparecer(Vista& vista, std::function<void(QMessageBox&)> responder) {
  auto* reloj = new QTimer(QCoreApplication::instance());
  QObject::connect(reloj, &QTimer::timeout, reloj, [&vista, responder, reloj] {
    auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (caja == nullptr || !caja->isVisible()) return;
    reloj->stop();
    reloj->deleteLater();
    vista.texto = caja->text();
    for (QAbstractButton* b : caja->buttons()) vista.botones << b->text();
    vista.botones.sort();
    responder(*caja);
  });
  reloj->start(10);
}

void pulsar(QMessageBox& caja, const QString& texto) {
  for (QAbstractButton* b : caja.buttons())
    if (b->text() == texto) return b->click();
  ADD_FAILURE() << "no button " << texto.toStdString();
  caja.close();
}

TEST(InteraccionEscritorio, TheQuestionIsYesOnlyWhenAceptarIsPressed) {
  host::InteraccionEscritorio escritorio;
  struct Caso {
    const char* nombre;
    std::function<void(QMessageBox&)> respuesta;
    bool acepta;
  };
  const Caso casos[] = {
      {"Aceptar", [](QMessageBox& c) { pulsar(c, QStringLiteral("Aceptar")); }, true},
      {"Cancelar", [](QMessageBox& c) { pulsar(c, QStringLiteral("Cancelar")); }, false},
      {"Escape", [](QMessageBox& c) { QTest::keyClick(&c, Qt::Key_Escape); }, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Vista vista;
    alAparecer(vista, c.respuesta);
    EXPECT_EQ(escritorio.confirmar(QStringLiteral("¿Eliminar este gasto?")), c.acepta);
    EXPECT_EQ(vista.texto, "¿Eliminar este gasto?");
    EXPECT_EQ(vista.botones, (QStringList{"Aceptar", "Cancelar"}));
  }
}

TEST(InteraccionEscritorio, AMessageHasOnlyAceptar) {
  host::InteraccionEscritorio escritorio;
  Vista vista;
  alAparecer(vista, [](QMessageBox& c) { pulsar(c, QStringLiteral("Aceptar")); });
  escritorio.mensaje(QStringLiteral("No se pudo guardar."));
  EXPECT_EQ(vista.texto, "No se pudo guardar.");
  EXPECT_EQ(vista.botones, QStringList{"Aceptar"});
}

}  // namespace
