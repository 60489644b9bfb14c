#include <gtest/gtest.h>

#include <QSignalSpy>
#include <memory>
#include <string>

#include "ledger/Fechas.h"
#include "ledger/Pagos.h"
#include "ledger/Saldos.h"
#include "ledger/Tasas.h"
#include "tests/ui/screens/Entorno.h"
#include "ui/setup/BcvEditorModel.h"

using namespace tarvo;
using namespace tarvo::prueba;

namespace {

/** The rate editor on a new installation: rate 92.47, nothing stored yet. */
class BcvEditorTest : public Entorno {
 protected:
  void SetUp() override {
    Entorno::SetUp();
    m_vm = std::make_unique<ajustes::BcvEditorModel>(estado(), reloj());
  }
  ajustes::BcvEditorModel& vm() { return *m_vm; }

 private:
  std::unique_ptr<ajustes::BcvEditorModel> m_vm;
};

TEST_F(BcvEditorTest, StartsOnTheCurrentRateUnchanged) {
  EXPECT_EQ(vm().texto(), "92.47");
  EXPECT_EQ(vm().etiqueta(), "Sin cambios");
  EXPECT_FALSE(vm().habilitado());
}

struct CasoTasa {
  const char* texto;
  const char* etiqueta;  // before saving
  double guardada;       // the rate after saving (Enter)
  const char* campo;     // the field after saving
  bool guarda;
};

class Tasa : public BcvEditorTest, public ::testing::WithParamInterface<CasoTasa> {};

TEST_P(Tasa, ReadsTheTextAndSavesItRoundedToTheCent) {
  const auto& c = GetParam();
  QSignalSpy tasa(&datos(), &estado::Datos::bcvChanged);
  vm().setTexto(QString::fromUtf8(c.texto));
  EXPECT_EQ(vm().etiqueta(), c.etiqueta);
  EXPECT_EQ(vm().habilitado(), std::string(c.etiqueta) == "Guardar tasa");
  EXPECT_EQ(vm().guardar(), c.guarda);
  EXPECT_EQ(datos().bcv(), c.guardada);
  EXPECT_EQ(vm().texto(), c.campo);
  EXPECT_EQ(tasa.count(), c.guarda ? 1 : 0);
  if (c.guarda) {
    EXPECT_EQ(vm().etiqueta(), "✓ Tasa guardada");
    EXPECT_TRUE(vm().habilitado());
    EXPECT_EQ(kv().get("condo_bcv"), c.campo);
  } else {
    EXPECT_EQ(vm().etiqueta(), "Sin cambios");
    EXPECT_EQ(kv().get("condo_bcv"), std::nullopt);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, Tasa,
    ::testing::Values(CasoTasa{"36,5", "Guardar tasa", 36.5, "36.5", true},
                      CasoTasa{"36,50", "Guardar tasa", 36.5, "36.5", true},
                      // Enter stores the same rate again.
                      CasoTasa{"92.471", "Sin cambios", 92.47, "92.47", true},
                      CasoTasa{"92.47", "Sin cambios", 92.47, "92.47", true},
                      // 36.555 lies just below the half in double precision.
                      CasoTasa{"36.555", "Guardar tasa", 36.55, "36.55", true},
                      CasoTasa{"36.125", "Guardar tasa", 36.13, "36.13", true},
                      CasoTasa{"40 Bs", "Guardar tasa", 40, "40", true},
                      // Not a rate: the current one comes back, nothing is saved.
                      CasoTasa{"0,001", "Sin cambios", 92.47, "92.47", false},
                      CasoTasa{"0", "Sin cambios", 92.47, "92.47", false},
                      CasoTasa{"-36,5", "Sin cambios", 92.47, "92.47", false},
                      CasoTasa{"abc", "Sin cambios", 92.47, "92.47", false},
                      CasoTasa{"", "Sin cambios", 92.47, "92.47", false},
                      CasoTasa{"1e999", "Sin cambios", 92.47, "92.47", false}));

TEST_F(BcvEditorTest, TypingEndsTheJustSavedStateAndItOutranksChanged) {
  vm().setTexto("36,5");
  ASSERT_TRUE(vm().guardar());
  EXPECT_EQ(vm().etiqueta(), "✓ Tasa guardada");
  QSignalSpy estado(&vm(), &ajustes::BcvEditorModel::estadoChanged);
  vm().setTexto("37");
  EXPECT_GE(estado.count(), 1);
  EXPECT_FALSE(vm().guardada());
  EXPECT_EQ(vm().etiqueta(), "Guardar tasa");
  ASSERT_TRUE(vm().guardar());
  EXPECT_TRUE(vm().guardada());
  EXPECT_TRUE(vm().cambiada() || vm().guardada());
  EXPECT_EQ(vm().etiqueta(), "✓ Tasa guardada");
  vm().setTexto("37");  // a keystroke that leaves the same text still ends it
  EXPECT_EQ(vm().etiqueta(), "Sin cambios");
}

// Every payment records the rate of its moment: a change of rate leaves earlier payments as
// they were.
TEST_F(BcvEditorTest, PaymentsKeepTheRateOfTheirMoment) {
  // An apartment of the sample building that owes something.
  double aptoId = -1;
  for (const auto& a : datos().aptos())
    if (ledger::deudaApto(datos().recibos(), a.id.value()) > 0) aptoId = a.id.value();
  ASSERT_GE(aptoId, 0);
  const auto pagar = [&] {
    auto res = ledger::aplicarPago(datos().recibos(), aptoId, 0.01, "pm", &datos().cfg(), ahora,
                                   datos().bcv());
    datos().setRecibos(std::move(res.recibos));
  };
  /** The rates recorded by the payments made at `ts`. */
  const auto tasas = [&](double ts) {
    std::vector<double> out;
    for (const auto& r : datos().recibos())
      for (const auto& a : r.abonos)
        if (a.ts.value() == ts) out.push_back(a.bcv.value());
    return out;
  };
  const double antes = ahora;
  pagar();
  vm().setTexto("36,5");
  ASSERT_TRUE(vm().guardar());
  ahora += 1000;
  pagar();
  EXPECT_EQ(tasas(antes), std::vector<double>{92.47});
  EXPECT_EQ(tasas(ahora), std::vector<double>{36.5});
}

}  // namespace

// Each change keeps the rate it replaced with its dates, stored with the rate as one change;
// a restart reads it back; the same rate saved again adds nothing.
TEST_F(BcvEditorTest, EachChangeKeepsThePreviousRateWithItsDates) {
  EXPECT_TRUE(vm().historial().isEmpty());
  vm().setTexto("36,5");
  ASSERT_TRUE(vm().guardar());
  const double primero = ahora;
  ahora += 2 * kDia;
  vm().setTexto("40");
  ASSERT_TRUE(vm().guardar());
  vm().setTexto("40");
  ASSERT_TRUE(vm().guardar());
  const QString dia1 = QString::fromStdString(ledger::fechaCorta(primero));
  const QString dia2 = QString::fromStdString(ledger::fechaCorta(ahora));
  const QStringList esperado{
      "Bs 40.00 · vigente desde " + dia2 + " " + QString::fromStdString(ledger::horaCorta(ahora)),
      "Bs 36.50 · del " + dia1 + " " + QString::fromStdString(ledger::horaCorta(primero)) + " al " +
          dia2,
      "Bs 92.47 · hasta el " + dia1};
  EXPECT_EQ(vm().historial(), esperado);
  EXPECT_NE(kv().get("condo_bcv_hist").value_or(""), "");
  iniciar();
  EXPECT_EQ(ledger::lineasHistorialTasas(datos().historialTasas(), datos().bcv(), 6).size(), 3u);
  EXPECT_EQ(datos().tasasPorDia().en(primero + kDia), 36.5);
}

namespace {

// The rate of a past day, typed later in the editor: kept in the history with when it was
// typed, written at once, used for that day's payments; the current rate untouched. A day
// that is not past, an unreadable day or rate are said and change nothing.
TEST_F(BcvEditorTest, ThePastDaysRateIsTypedLater) {
  vm().setTexto("52,37");
  ASSERT_TRUE(vm().guardar());
  const QString anteayer = QString::fromStdString(ledger::fechaCorta(ahora - 2 * kDia));
  struct Caso {
    QString dia;
    QString tasa;
    const char* mensaje;
  };
  const QString hoy = QString::fromStdString(ledger::fechaCorta(ahora));
  const QString manana = QString::fromStdString(ledger::fechaCorta(ahora + kDia));
  for (const Caso& c :
       {Caso{"32/13/2026", "51", "Escriba el día como día/mes/año."},
        Caso{hoy, "51", "Ese día no es anterior a hoy: la tasa de hoy se escribe arriba."},
        Caso{manana, "51", "Ese día no es anterior a hoy: la tasa de hoy se escribe arriba."},
        Caso{anteayer, "abc", "Escriba la tasa de ese día en Bs por $ (por ejemplo 36,50)."},
        Caso{anteayer, "0", "Escriba la tasa de ese día en Bs por $ (por ejemplo 36,50)."}}) {
    vm().setDiaAnterior(c.dia);
    vm().setTasaAnterior(c.tasa);
    EXPECT_FALSE(vm().guardarTasaAnterior());
    EXPECT_EQ(vm().mensajeAnterior().toStdString(), c.mensaje);
  }
  EXPECT_EQ(datos().tasasPorDia().conocida(ahora - 2 * kDia), std::nullopt);

  QSignalSpy bcv(&datos(), &estado::Datos::bcvChanged);
  vm().setDiaAnterior(anteayer);
  vm().setTasaAnterior("51,905");
  ASSERT_TRUE(vm().guardarTasaAnterior());
  EXPECT_EQ(vm().mensajeAnterior().toStdString(),
            ("✓ Guardada la tasa del " + anteayer + ": Bs 51.91.").toStdString());
  EXPECT_EQ(vm().tasaAnterior(), "");
  EXPECT_EQ(bcv.count(), 1);
  EXPECT_EQ(datos().bcv(), 52.37);
  EXPECT_EQ(datos().tasasPorDia().conocida(ahora - 2 * kDia), 51.91);
  EXPECT_EQ(vm().historial().size(), 3);
  EXPECT_TRUE(vm().historial()[1].startsWith("Bs 51.91 · del día " + anteayer + " (anotada el "))
      << vm().historial()[1].toStdString();
  // On disk at once, and read back on the next start.
  iniciar();
  EXPECT_EQ(datos().tasasPorDia().conocida(ahora - 2 * kDia), 51.91);
}

}  // namespace
