/*
 * Exercises the home screen's model through the data it reads. A test replaces whole lists or
 * settings through `datos()` and then reads figures, texts and rows back from the model, with no
 * refresh call in between. The model is built after the building is set up, and both share the
 * same `estado()`, which is also where its navigation shows up. Texts are compared exactly, while
 * the debtor rows are compared with a golden file.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include "tests/ui/Golden.h"
#include "tests/ui/screens/Entorno.h"
#include "ui/screens/HomeModel.h"

using namespace tarvo;
using namespace tarvo::prueba;

namespace {

ledger::Apto apto(double id, const char* num, const char* prop = "") {
  ledger::Apto a;
  a.id = id;
  a.num = num;
  a.prop = prop;
  a.ali = 10.0;
  return a;
}

// `aptoId` is not checked against the apartments, so a test can bill one that does not exist. The
// default type is the monthly one, which matters to the reminder cases.
ledger::Recibo recibo(double id, double aptoId, double monto, const char* mes = "2025-12",
                      const char* tipo = "mensual") {
  ledger::Recibo r;
  r.id = id;
  r.tipo = tipo;
  r.mes = mes;
  r.aptoId = aptoId;
  r.monto = monto;
  r.ts = kAhora - kDia;
  return r;
}

// Works on a copy and pays the full amount in one payment, so nothing of the receipt stays
// pending. The payment is dated `kAhora`, a day after the date `recibo` gives.
ledger::Recibo pagado(ledger::Recibo r) {
  ledger::Abono a;
  a.monto = r.monto.value();
  a.metodo = "pm";
  a.ts = kAhora;
  a.bcv = 92.47;
  r.abonos.push_back(a);
  r.conAbonos = true;
  return r;
}

ledger::Gasto gasto(double id, const char* mes, double monto) {
  ledger::Gasto g;
  g.id = id;
  g.mes = mes;
  g.cat = "agua";
  g.desc = "Hidrocapital";
  g.monto = monto;
  // The id doubles as the timestamp, so it is no real date; the month a test means is the one in
  // `mes`.
  g.ts = id;
  return g;
}

/** A building of seven apartments with no records; each test adds what it needs. */
class HomeTest : public Entorno {
 protected:
  void SetUp() override {
    Entorno::SetUp();
    datos().setAptos({apto(1, "1-A", "Ana"), apto(2, "Apto 12"), apto(3, "PB-A"), apto(4, "2-A"),
                      apto(5, "2-B"), apto(6, "3-A"), apto(7, "3-B")});
    datos().setGastos({});
    datos().setRecibos({});
    datos().setFondoMovs({});
    m_vm = std::make_unique<pantallas::HomeModel>(estado(), reloj());
    // Watches the rows for the whole test and aborts it as soon as a change breaks the item
    // model's rules.
    m_tester = std::make_unique<QAbstractItemModelTester>(
        m_vm->deudores(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  }

  pantallas::HomeModel& vm() { return *m_vm; }

 private:
  std::unique_ptr<pantallas::HomeModel> m_vm;
  // Declared after the model so that it is destroyed first, while the rows it watches still exist.
  std::unique_ptr<QAbstractItemModelTester> m_tester;
};

TEST_F(HomeTest, FiguresAndTheirTexts) {
  // December adds up to 100 + 20.5 = 120.50, and November's 7 stays out. At the rate of 100 set
  // below, that is 12,050 bolívares.
  datos().setGastos({gasto(1, "2025-12", 100), gasto(2, "2025-12", 20.5), gasto(3, "2025-11", 7)});
  datos().setRecibos({recibo(1, 1, 30), pagado(recibo(2, 2, 15)), recibo(3, 99, 40)});
  datos().updateBcv(100);
  EXPECT_EQ(vm().mes(), "2025-12");
  EXPECT_EQ(vm().titulo(), "Tu condominio 🏢");
  EXPECT_EQ(vm().subtitulo(), "Tasa BCV: Bs 100.00 / $ · se edita en Administrador");
  EXPECT_EQ(vm().gastosEtiqueta(), "Gastos de diciembre de 2025");
  EXPECT_EQ(vm().gastosValor(), "$120.50");
  EXPECT_EQ(vm().gastosSub(), "Bs 12.050.00");
  // The receipt of apartment 99, no longer in the list, is not counted.
  EXPECT_EQ(vm().porCobrarValor(), "$30.00");
  EXPECT_EQ(vm().fondoValor(), "$0.00");
  EXPECT_EQ(vm().fondoSub(), "Bs 0.00");

  ledger::Perfil p;
  p.nombre = "Residencias El Sol";
  datos().setPerfil(p);
  EXPECT_EQ(vm().titulo(), "Residencias El Sol 🏢");
}

// A name of a million characters (a hand-edited or hostile store) is shown cut, never laid out
// whole; the stored value stays as it is. A cut never splits a character.
TEST_F(HomeTest, ALongNameIsShownCut) {
  ledger::Perfil p;
  // The emoji takes 4 bytes in UTF-8 but two units in a QString, the 100th and 101st here. A cut
  // at 100 units would split it, so the text ends after the 99 x's.
  p.nombre = std::string(99, 'x') + "🏠" + std::string(1'000'000, 'y');
  datos().setPerfil(p);
  EXPECT_EQ(vm().titulo(), QString(99, 'x') + QStringLiteral("… 🏢"));
  EXPECT_EQ(datos().marca(), QString(99, 'x') + QStringLiteral("…"));
  EXPECT_EQ(datos().perfil().nombre.value().size(), 99u + 4u + 1'000'000u);
  // Exactly 100 characters still fit, so no ellipsis is added.
  p.nombre = std::string(100, 'z');
  datos().setPerfil(p);
  EXPECT_EQ(vm().titulo(), QString(100, 'z') + QStringLiteral(" 🏢"));
}

TEST_F(HomeTest, DebtorCountTakesTheSingularOnlyForOne) {
  const std::pair<ledger::Recibos, const char*> casos[] = {
      {{}, "0 aptos con deuda"},
      {{recibo(1, 1, 10), pagado(recibo(2, 2, 10))}, "1 apto con deuda"},
      {{recibo(1, 1, 10), recibo(2, 2, 10)}, "2 aptos con deuda"},
  };
  for (const auto& [recibos, texto] : casos) {
    datos().setRecibos(recibos);
    EXPECT_EQ(vm().porCobrarSub(), texto);
  }
  datos().setRecibos({});
  EXPECT_FALSE(vm().hayMorosos());
  EXPECT_EQ(vm().deudores()->rowCount(), 0);
}

TEST_F(HomeTest, ReminderOnlyForAMonthWithExpensesAndNoMonthlyReceipt) {
  struct Caso {
    const char* nombre;
    std::vector<ledger::Gasto> gastos;
    ledger::Recibos recibos;
    bool visible;
  };
  // December needs an expense and no monthly receipt of its own. The last case is hidden for lack
  // of expenses alone, since an extra receipt does not hide the reminder, as the second case
  // shows.
  const Caso casos[] = {
      {"gastos sin recibos", {gasto(1, "2025-12", 50)}, {}, true},
      {"solo extraordinarios",
       {gasto(1, "2025-12", 50)},
       {recibo(1, 1, 5, "2025-12", "extra")},
       true},
      {"mensual de otro mes", {gasto(1, "2025-12", 50)}, {recibo(1, 1, 5, "2025-11")}, true},
      {"emitido", {gasto(1, "2025-12", 50)}, {recibo(1, 1, 5, "2025-12")}, false},
      {"sin gastos del mes", {gasto(1, "2025-11", 50)}, {}, false},
      {"sin gastos, con recibos", {}, {recibo(1, 1, 5, "2025-12", "extra")}, false},
  };
  for (const auto& c : casos) {
    datos().setGastos(c.gastos);
    datos().setRecibos(c.recibos);
    EXPECT_EQ(vm().recordatorioVisible(), c.visible) << c.nombre;
  }
  datos().setGastos({gasto(1, "2025-12", 50)});
  datos().setRecibos({});
  EXPECT_EQ(vm().recordatorioTexto(),
            "📄 diciembre de 2025 tiene $50.00 en gastos y aún no has emitido los recibos.");
}

TEST_F(HomeTest, SevenDebtorsShowTheFiveLargestWithTheirTexts) {
  // Debts: 1-A 40, Apto 12 90, PB-A 60 (in two receipts, one paid), 2-A 10, 2-B 60, 3-A 5,
  // 3-B 70. PB-A and 2-B owe the same and keep the list's order.
  datos().setRecibos({recibo(1, 1, 40), recibo(2, 2, 90), recibo(3, 3, 30), recibo(4, 3, 30),
                      pagado(recibo(5, 3, 25)), recibo(6, 4, 10), recibo(7, 5, 60), recibo(8, 6, 5),
                      recibo(9, 7, 70)});
  // The count and the total cover all seven debtors, although the list stops at five: 40 + 90 + 60
  // + 10 + 60 + 5 + 70 = 335.
  EXPECT_EQ(vm().cantMorosos(), 7);
  EXPECT_EQ(vm().porCobrarSub(), "7 aptos con deuda");
  EXPECT_EQ(vm().porCobrarValor(), "$335.00");
  // Largest first (ids 2, 7, 3, 5, 1); "Apto " stripped from the number; no owner shows the
  // number; PB-A's paid receipt is not pending.
  EXPECT_TRUE(igualAlGolden(*vm().deudores(), QStringLiteral("home_siete_deudores.json")));
}

TEST_F(HomeTest, FiguresAreComputedOncePerChangeNotPerRead) {
  QSignalSpy cambiado(&vm(), &pantallas::HomeModel::cambiado);
  // Taken as a baseline, because building the model may already have computed.
  const int antes = vm().calculos();
  for (int i = 0; i < 10; ++i) {
    (void)vm().porCobrarValor();
    (void)vm().deudores()->rowCount();
  }
  EXPECT_EQ(vm().calculos(), antes);
  datos().setRecibos({recibo(1, 1, 10)});
  datos().updateBcv(50);
  // Nothing is read between the two changes, yet both count: each one recomputes and signals by
  // itself, without waiting for a read or being merged with the other.
  EXPECT_EQ(vm().calculos(), antes + 2);
  EXPECT_EQ(cambiado.count(), 2);
  EXPECT_EQ(vm().subtitulo(), "Tasa BCV: Bs 50.00 / $ · se edita en Administrador");
}

TEST_F(HomeTest, ButtonsNavigate) {
  vm().emitir();
  EXPECT_EQ(estado().navegacion().screen(), "emitir");
  vm().verCobranza();
  EXPECT_EQ(estado().navegacion().screen(), "cobranza");
}

}  // namespace
