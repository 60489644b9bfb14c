/*
 * Runs the reserve fund's screen model on sample data: the balance, the list of movements and the
 * form that adds to it. The fixture's registrar fills in the form, reads the refusal and only then
 * submits, so tests can check the result, the message and what is left in the fields. The balance
 * is the collected contributions plus inflows minus outflows, and a new outflow is checked against
 * it before it is stored.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <memory>
#include <string>

#include "ledger/Dinero.h"
#include "tests/ui/screens/Entorno.h"
#include "ui/screens/FondoModel.h"

using namespace tarvo;
using namespace tarvo::prueba;

namespace {

/** The fund screen on the sample building (balance $94.92, rate 92.47). */
class FondoTest : public Entorno {
 protected:
  // Nothing is stored here: the starting figures come from the base set-up, which therefore runs
  // before the model is built.
  void SetUp() override {
    Entorno::SetUp();
    m_vm = std::make_unique<pantallas::FondoModel>(estado(), reloj());
    m_tester = std::make_unique<QAbstractItemModelTester>(
        m_vm->movimientos(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  }

  pantallas::FondoModel& vm() { return *m_vm; }
  const std::vector<pantallas::FilaMovimiento>& filas() { return m_vm->movimientos()->filas(); }

  /** Chooses the type, types and presses "Registrar" as the view does: the refusal first. */
  bool registrar(const QString& tipo, const QString& desc, const QString& monto) {
    // The fields go in first because the refusal depends on them, and it is read before registrar,
    // which empties the description and the amount on success. A false result without a message
    // means the form was not properly filled in.
    vm().setTipo(tipo);
    vm().setDescripcion(desc);
    vm().setMonto(monto);
    m_mensaje = vm().bloqueoRegistrar();
    return m_mensaje.isEmpty() && vm().registrar();
  }
  QString m_mensaje;

 private:
  // Declared before the tester, so the tester is destroyed first, while its model still exists.
  std::unique_ptr<pantallas::FondoModel> m_vm;
  std::unique_ptr<QAbstractItemModelTester> m_tester;
};

TEST_F(FondoTest, SampleBuildingShowsItsBalanceContributionsAndOpeningMovement) {
  // The balance is the opening 85.00 plus 9.92 of contributions, which are not listed as
  // movements. In bolívars, 94.92 × 92.47 = 8777.2524, shown as 8.777.25.
  EXPECT_EQ(vm().saldo(), "$94.92");
  EXPECT_EQ(vm().detalle(), "Bs 8.777.25 · aportes cobrados: $9.92");
  ASSERT_EQ(filas().size(), 1u);
  EXPECT_EQ(filas()[0].emoji, "📥");
  EXPECT_EQ(filas()[0].desc, "Saldo inicial del fondo (traspaso junta anterior)");
  EXPECT_EQ(filas()[0].monto, "+$85.00");
  EXPECT_FALSE(filas()[0].egreso);
  // A new rate changes the bolívars only.
  datos().updateBcv(36.5);
  EXPECT_EQ(vm().detalle(), "Bs 3.464.58 · aportes cobrados: $9.92");
}

TEST_F(FondoTest, TypeSelectorStartsOnOutflowAndThePlaceholderFollowsIt) {
  // Each entry pairs the value that setTipo takes with the text shown. The outflow's sign is
  // U+2212, not a hyphen.
  const auto tipos = vm().tipos();
  ASSERT_EQ(tipos.size(), 2);
  EXPECT_EQ(tipos[0].toMap()["valor"], "egreso");
  EXPECT_EQ(tipos[0].toMap()["texto"], "\u2212 Egreso (emergencia/obra)");
  EXPECT_EQ(tipos[1].toMap()["valor"], "ingreso");
  EXPECT_EQ(tipos[1].toMap()["texto"], "+ Ingreso (aporte extra)");
  EXPECT_EQ(vm().tipo(), "egreso");
  EXPECT_EQ(vm().marcador(), "Ej: Reparación bomba de agua");
  vm().setTipo("ingreso");
  EXPECT_EQ(vm().tipoIndice(), 1);
  EXPECT_EQ(vm().marcador(), "Ej: Donación, rifa del edificio");
  vm().setTipo("otro");  // ignored
  EXPECT_EQ(vm().tipo(), "ingreso");
}

struct CasoRegistro {
  const char* nombre;
  const char* tipo;
  const char* desc;
  const char* monto;
  bool registra;
  double guardado;      // the amount stored, as read
  const char* fila;     // the new card's amount
  const char* saldo;    // the balance afterwards
  const char* mensaje;  // the message box, if any
};

class Registro : public FondoTest, public ::testing::WithParamInterface<CasoRegistro> {};

TEST_P(Registro, RegistersOrKeepsWhatWasTyped) {
  const auto& c = GetParam();
  QSignalSpy cambios(&datos(), &estado::Datos::fondoMovsChanged);
  EXPECT_EQ(registrar(c.tipo, c.desc, c.monto), c.registra);
  EXPECT_EQ(m_mensaje, QString::fromUtf8(c.mensaje));
  EXPECT_EQ(vm().saldo(), c.saldo);
  EXPECT_EQ(vm().tipo(), c.tipo);  // the type stays as chosen
  // A refusal must send no signal and keep the text exactly as typed. The early return is needed
  // because the checks below expect a second movement.
  if (!c.registra) {
    EXPECT_EQ(cambios.count(), 0);
    EXPECT_EQ(datos().fondoMovs().size(), 1u);
    EXPECT_EQ(vm().descripcion(), c.desc);
    EXPECT_EQ(vm().monto(), c.monto);
    return;
  }
  ASSERT_EQ(datos().fondoMovs().size(), 2u);
  const auto& m = datos().fondoMovs().front();
  EXPECT_NE(m.id.value(), datos().fondoMovs()[1].id.value());
  EXPECT_EQ(m.ts.value(), kAhora);
  EXPECT_EQ(m.tipo.value(), c.tipo);
  EXPECT_EQ(m.desc.value(), "Bomba de agua");  // trimmed
  // The amount is stored as read and rounded only for display: 10.125 stays in the record while
  // its card shows +$10.13.
  EXPECT_EQ(m.monto.value(), c.guardado);
  EXPECT_EQ(filas().front().monto, QString::fromUtf8(c.fila));
  EXPECT_EQ(vm().descripcion(), "");
  EXPECT_EQ(vm().monto(), "");
}

// An outflow may take the whole 94.92 but not 94.93, while an inflow has no such ceiling. With
// three decimals, 94.92 + 10.125 = 105.045 shows as $105.05. Among the refused cases only the
// outflow above the balance brings a message; the others were not properly filled in, 1e999
// included, since it is not finite as a double.
INSTANTIATE_TEST_SUITE_P(
    Tabla, Registro,
    ::testing::Values(
        CasoRegistro{"coma", "ingreso", "  Bomba de agua ", "50,5", true, 50.5, "+$50.50",
                     "$145.42", ""},
        CasoRegistro{"tresDecimales", "ingreso", "Bomba de agua", "10.125", true, 10.125, "+$10.13",
                     "$105.05", ""},
        CasoRegistro{"egreso", "egreso", "Bomba de agua", "14.92", true, 14.92, "\u2212$14.92",
                     "$80.00", ""},
        CasoRegistro{"todoElSaldo", "egreso", "Bomba de agua", "94,92", true, 94.92, "\u2212$94.92",
                     "$0.00", ""},
        CasoRegistro{"ingresoSinTope", "ingreso", "Bomba de agua", "9999999999999", true,
                     9999999999999, "+$9.999.999.999.999.00", "$10.000.000.000.093.92", ""},
        CasoRegistro{"egresoMayor", "egreso", "Bomba de agua", "94.93", false, 0, "", "$94.92",
                     "El fondo solo tiene $94.92. No puedes egresar más de eso."},
        CasoRegistro{"enBlanco", "ingreso", "   ", "10", false, 0, "", "$94.92", ""},
        CasoRegistro{"vacia", "egreso", "", "10", false, 0, "", "$94.92", ""},
        CasoRegistro{"cero", "ingreso", "Rifa", "0", false, 0, "", "$94.92", ""},
        CasoRegistro{"negativo", "ingreso", "Rifa", "-5", false, 0, "", "$94.92", ""},
        CasoRegistro{"ilegible", "ingreso", "Rifa", "abc", false, 0, "", "$94.92", ""},
        CasoRegistro{"noFinito", "ingreso", "Rifa", "1e999", false, 0, "", "$94.92", ""},
        // Not filled in: no message even for an outflow.
        CasoRegistro{"egresoSinDescripcion", "egreso", "", "500", false, 0, "", "$94.92", ""}),
    [](const auto& caso) { return std::string(caso.param.nombre); });

TEST_F(FondoTest, DeletingTheOpeningInflowAfterAnOutflowLeavesADeficit) {
  ASSERT_TRUE(registrar("egreso", "Bomba de agua", "14.92"));
  // On disk before any event runs: no frame shows the change unsaved.
  EXPECT_EQ(guardado("condo_fondo"), ledger::escribirFondoMovs(datos().fondoMovs()));
  EXPECT_EQ(vm().preguntaEliminar(),
            "¿Eliminar este movimiento del fondo? Esta acción no se puede deshacer.");
  EXPECT_TRUE(vm().eliminar(1));  // the sample's opening balance
  EXPECT_EQ(guardado("condo_fondo"), ledger::escribirFondoMovs(datos().fondoMovs()));
  // 9.92 + 85.00 - 14.92 was 80.00, and without the opening 85.00 it is -5.00. Unlike a new
  // outflow, a deletion is not held back by the balance.
  EXPECT_EQ(vm().saldo(), "$-5.00");
  ASSERT_EQ(filas().size(), 1u);
  EXPECT_EQ(filas()[0].desc, "Bomba de agua");
  EXPECT_EQ(filas()[0].emoji, "📤");
  EXPECT_TRUE(filas()[0].egreso);
  EXPECT_FALSE(vm().eliminar(1));  // already gone
  // In deficit every outflow is refused.
  EXPECT_FALSE(registrar("egreso", "Otra", "1"));
  EXPECT_EQ(m_mensaje, "El fondo solo tiene $-5.00. No puedes egresar más de eso.");
  // Two movements within one millisecond stay two: deleting one leaves the other.
  ASSERT_TRUE(registrar("ingreso", "Aporte A", "3"));
  ASSERT_TRUE(registrar("ingreso", "Aporte B", "4"));
  ASSERT_NE(datos().fondoMovs()[0].id.value(), datos().fondoMovs()[1].id.value());
  // New movements go first, so index 0 is Aporte B. Deletion goes by id, which is why the two ids
  // must differ.
  ASSERT_TRUE(vm().eliminar(datos().fondoMovs()[0].id.value()));
  ASSERT_EQ(datos().fondoMovs().size(), 2u);
  EXPECT_EQ(datos().fondoMovs()[0].desc.value(), "Aporte A");
}

// A balance so large that its bolívars are not a finite number shows no bolívar figure
// rather than "Bs Infinity".
TEST_F(FondoTest, ABalanceWhoseBolivarsAreNotFiniteShowsDollarsOnly) {
  // 1e307 × 92.47 is about 9.2e308, past the largest double of about 1.8e308, while the dollars
  // stay finite.
  ASSERT_TRUE(registrar("ingreso", "Herencia", "1e307"));
  // At this size neighbouring doubles lie far more than 85 apart, so leaving the opening amount
  // out of the expected sum does not change it.
  EXPECT_EQ(vm().saldo(), "$" + QString::fromStdString(ledger::fmt(ledger::r2(1e307 + 9.92))));
  EXPECT_EQ(vm().detalle(), "aportes cobrados: $9.92");
}

}  // namespace
