#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <cstdlib>
#include <string>

#include "ledger/Dinero.h"
#include "ledger/Emision.h"
#include "ledger/Registros.h"
#include "store/Claves.h"
#include "tests/ui/screens/Entorno.h"
#include "ui/screens/GastosModel.h"

using namespace tarvo;
using namespace tarvo::prueba;

namespace {

ledger::Gasto gasto(double id, const char* mes, const char* cat, double monto, double ts) {
  ledger::Gasto g;
  g.id = id;
  g.mes = mes;
  g.cat = cat;
  g.desc = "Gasto " + std::to_string(static_cast<int>(id));
  g.monto = monto;
  g.ts = ts;
  return g;
}

/** The expenses screen on a building whose expense list the test sets; rate 92.47. */
class GastosTest : public Entorno {
 protected:
  void SetUp() override {
    Entorno::SetUp();
    datos().setGastos({});
    datos().updateBcv(92.47);
    m_vm = std::make_unique<pantallas::GastosModel>(estado(), reloj());
    for (QAbstractItemModel* m : std::initializer_list<QAbstractItemModel*>{
             m_vm->meses(), m_vm->categorias(), m_vm->gastos()})
      m_testers.push_back(std::make_unique<QAbstractItemModelTester>(
          m, QAbstractItemModelTester::FailureReportingMode::Fatal));
  }

  pantallas::GastosModel& vm() { return *m_vm; }

  /** Types and presses "Agregar". */
  bool agregar(const QString& desc, const QString& monto, const QString& moneda = "USD") {
    vm().setDescripcion(desc);
    vm().setMonto(monto);
    vm().setMoneda(moneda);
    return vm().agregar();
  }

 private:
  std::unique_ptr<pantallas::GastosModel> m_vm;
  std::vector<std::unique_ptr<QAbstractItemModelTester>> m_testers;
};

TEST_F(GastosTest, StartsOnTheCurrentMonthEmpty) {
  EXPECT_EQ(vm().mes(), "2025-12");
  EXPECT_EQ(vm().categoria(), "personal");
  EXPECT_EQ(vm().moneda(), "USD");
  EXPECT_TRUE(vm().vacio());
  EXPECT_EQ(vm().vacioTexto(), "Sin gastos registrados en diciembre de 2025.");
  ASSERT_EQ(vm().meses()->rowCount(), 1);
  EXPECT_EQ(vm().meses()->filas()[0].label, "diciembre de 2025");
}

// December is emitted: the screen opens on January, where a new expense is billed, and
// December, still offered, warns before anything is added that its receipts are issued.
TEST_F(GastosTest, AnEmittedMonthWarnsAndTheNextMonthIsTheDefault) {
  datos().setGastos({gasto(1, "2025-12", "agua", 100, kAhora)});
  datos().setRecibos(
      ledger::emitirMes({}, datos().gastos(), datos().aptos(), "2025-12", 10, "alicuota", kAhora));
  pantallas::GastosModel abierta(estado(), reloj());
  EXPECT_EQ(abierta.mes(), "2026-01");
  EXPECT_FALSE(abierta.mesEmitido());
  EXPECT_EQ(abierta.avisoEmitido(), "");
  std::vector<QString> ofrecidos;
  for (const auto& f : abierta.meses()->filas()) ofrecidos.push_back(f.key);
  EXPECT_EQ(ofrecidos, (std::vector<QString>{"2026-01", "2025-12"}));

  abierta.setMes("2025-12");
  EXPECT_TRUE(abierta.mesEmitido());
  EXPECT_EQ(abierta.avisoEmitido(),
            "Diciembre de 2025 ya fue emitido: este gasto no entrará en los recibos ya emitidos. "
            "Para cobrarlo, anula la emisión en «Emitir recibos» mientras nadie haya pagado y "
            "emite de nuevo, o regístralo en enero de 2026.");
  EXPECT_EQ(abierta.textoMesPorEmitir(), "Registrar en enero de 2026");
  EXPECT_TRUE(abierta.preguntaEmitido().startsWith("Diciembre de 2025 ya fue emitido"));
  abierta.usarMesPorEmitir();
  EXPECT_EQ(abierta.mes(), "2026-01");
  EXPECT_EQ(abierta.textoMesPorEmitir(), "");

  // The emission annulled: December is the default again, without a warning.
  datos().setRecibos({});
  pantallas::GastosModel otra(estado(), reloj());
  EXPECT_EQ(otra.mes(), "2025-12");
  EXPECT_FALSE(otra.mesEmitido());
}

TEST_F(GastosTest, CategoriesInTableOrderWithTheSelectionMarked) {
  auto* c = vm().categorias();
  ASSERT_EQ(c->rowCount(), static_cast<int>(ledger::CATS_GASTO.size()));
  EXPECT_EQ(c->filas()[0].key, "personal");
  EXPECT_EQ(c->filas()[2].icon, "💧");
  EXPECT_EQ(c->filas()[2].label, "Agua");
  EXPECT_EQ(c->filas()[9].key, "otros");
  QSignalSpy cambios(c, &QAbstractItemModel::dataChanged);
  vm().setCategoria("agua");
  vm().setCategoria("inexistente");  // ignored
  EXPECT_EQ(vm().categoria(), "agua");
  EXPECT_EQ(cambios.count(), 2);  // the old and the new selection
  EXPECT_FALSE(c->filas()[0].seleccionada);
  EXPECT_TRUE(c->filas()[2].seleccionada);
}

TEST_F(GastosTest, MonthSelectorOffersTheCurrentMonthAndEveryMonthWithExpensesNewestFirst) {
  datos().setGastos({gasto(1, "2025-10", "agua", 5, 1), gasto(2, "2026-01", "agua", 5, 2),
                     gasto(3, "2025-10", "agua", 5, 3)});
  auto* m = vm().meses();
  ASSERT_EQ(m->rowCount(), 3);
  EXPECT_EQ(m->filas()[0].key, "2026-01");
  EXPECT_EQ(m->filas()[1].key, "2025-12");
  EXPECT_EQ(m->filas()[2].label, "octubre de 2025");
  EXPECT_EQ(vm().mesIndice(), 1);
  vm().setMes("2025-07");  // not offered
  EXPECT_EQ(vm().mes(), "2025-12");
  vm().setMes("2025-10");
  EXPECT_EQ(vm().mesIndice(), 2);
  EXPECT_TRUE(m->filas()[2].seleccionado);
  EXPECT_EQ(vm().gastos()->rowCount(), 2);
  EXPECT_EQ(vm().totalLabel(), "Total octubre de 2025");

  // A new expense goes to the selected month; deleting a month's last expense goes back to
  // the current month.
  ahora = kAhora + 1000;
  ASSERT_TRUE(agregar("Bombas", "3"));
  EXPECT_EQ(datos().gastos().front().mes.value(), "2025-10");
  const double nuevo = datos().gastos().front().id.value();
  for (double id : {1.0, 3.0, nuevo}) ASSERT_TRUE(vm().eliminar(id));
  EXPECT_EQ(vm().mes(), "2025-12");
  EXPECT_EQ(vm().meses()->rowCount(), 2);
}

struct CasoMonto {
  const char* texto;
  const char* moneda;
  double guardado;
};

class MontoLeido : public GastosTest, public ::testing::WithParamInterface<CasoMonto> {};

TEST_P(MontoLeido, IsStoredInDollars) {
  const auto& c = GetParam();
  ASSERT_TRUE(agregar("Factura", c.texto, c.moneda));
  EXPECT_EQ(datos().gastos().front().monto.value(), c.guardado);
}

INSTANTIATE_TEST_SUITE_P(Tabla, MontoLeido,
                         ::testing::Values(CasoMonto{"12,5", "USD", 12.5},
                                           CasoMonto{"1.500,50", "USD", 1500.5},
                                           CasoMonto{"9.247,00", "BS", 100},
                                           CasoMonto{"10.005", "USD", 10.005},  // not rounded
                                           CasoMonto{"1000", "BS", 10.81},
                                           CasoMonto{"7 dólares", "USD", 7}));

TEST_F(GastosTest, BolivarPreviewReadsTheAmountLikeAdding) {
  vm().setMonto("1000");
  EXPECT_FALSE(vm().equivalenteVisible());  // dollars
  QSignalSpy preview(&vm(), &pantallas::GastosModel::equivalenteChanged);
  vm().setMoneda("BS");
  EXPECT_TRUE(vm().equivalenteVisible());
  EXPECT_EQ(vm().equivalenteTexto(), "Bs 1.000.00 ≈ $10.81 a tasa BCV (se guarda en $)");
  vm().setMonto("12,5");
  EXPECT_EQ(vm().equivalenteTexto(), "Bs 12.50 ≈ $0.14 a tasa BCV (se guarda en $)");
  vm().setMonto("0");
  EXPECT_FALSE(vm().equivalenteVisible());
  EXPECT_EQ(preview.count(), 3);
}

// At the smallest rate, bolívars near the largest double have no finite dollar value: no
// "≈ $Infinity" hint, and nothing is added; nor is an amount of bolívars that rounds to $0.
TEST_F(GastosTest, BolivarsWithoutAFiniteDollarValueShowNoHintAndAddNothing) {
  datos().updateBcv(0.01);
  vm().setMoneda("BS");
  vm().setMonto("1e307");
  EXPECT_FALSE(vm().equivalenteVisible());
  EXPECT_EQ(vm().equivalenteTexto(), "");
  const auto antes = datos().gastos().size();
  EXPECT_FALSE(agregar("Factura", "1e307", "BS"));
  EXPECT_EQ(datos().gastos().size(), antes);
  EXPECT_EQ(vm().monto(), "1e307");
  // Bolívars worth less than half a cent would be stored as an expense of $0.00.
  datos().updateBcv(36.5);
  EXPECT_FALSE(agregar("Factura", "0,1", "BS"));
  EXPECT_EQ(datos().gastos().size(), antes);
}

TEST_F(GastosTest, BadInputAddsNothingAndKeepsWhatWasTyped) {
  datos().setGastos({gasto(1, "2025-12", "agua", 5, 1)});
  QSignalSpy cambios(&datos(), &estado::Datos::gastosChanged);
  QSignalSpy rechazado(&vm(), &pantallas::GastosModel::rechazado);
  const std::pair<const char*, const char*> casos[] = {
      {"   ", "10"}, {"", "10"}, {"Agua", "0"}, {"Agua", "-5"}, {"Agua", "abc"}, {"Agua", ""}};
  for (const auto& [desc, monto] : casos) {
    EXPECT_FALSE(agregar(desc, monto)) << desc << " / " << monto;
    EXPECT_EQ(vm().descripcion(), desc);
    EXPECT_EQ(vm().monto(), monto);
  }
  EXPECT_EQ(cambios.count(), 0);
  EXPECT_EQ(rechazado.count(), 6);
  EXPECT_EQ(datos().gastos().size(), 1u);
}

TEST_F(GastosTest, NewExpenseGoesFirstWithTheFormsValuesAndClearsTheFields) {
  datos().setGastos({gasto(1, "2025-12", "agua", 5, 1)});
  vm().setCategoria("luz");
  QSignalSpy agregado(&vm(), &pantallas::GastosModel::agregado);
  ASSERT_TRUE(agregar("  Corpoelec  ", "1000", "BS"));
  // On disk before anything else runs: the row is never shown unsaved.
  const auto guardados = ledger::leerGastos(kv().get("condo_gastos").value_or(""));
  ASSERT_TRUE(guardados.has_value());
  ASSERT_EQ(guardados->size(), 2u);
  EXPECT_EQ((*guardados)[0].desc.value(), "Corpoelec");
  const auto& g = datos().gastos();
  ASSERT_EQ(g.size(), 2u);
  EXPECT_NE(g[0].id.value(), g[1].id.value());
  EXPECT_EQ(g[0].ts.value(), kAhora);
  EXPECT_EQ(g[0].mes.value(), "2025-12");
  EXPECT_EQ(g[0].cat.value(), "luz");
  EXPECT_EQ(g[0].desc.value(), "Corpoelec");
  EXPECT_EQ(g[0].monto.value(), 10.81);
  EXPECT_EQ(g[1].id.value(), 1);
  EXPECT_EQ(agregado.count(), 1);
  EXPECT_EQ(vm().descripcion(), "");
  EXPECT_EQ(vm().monto(), "");
  EXPECT_EQ(vm().categoria(), "luz");  // kept, like the month and the currency
  EXPECT_EQ(vm().moneda(), "BS");
}

TEST_F(GastosTest, MonthIsListedNewestFirstWhateverTheStoredOrder) {
  datos().setGastos({gasto(1, "2025-12", "agua", 10, kAhora - 3 * kDia),
                     gasto(2, "2025-11", "agua", 99, kAhora - 40 * kDia),
                     gasto(3, "2025-12", "rara", 20.25, kAhora - 1 * kDia),
                     gasto(4, "2025-12", "luz", 1.5, kAhora - 2 * kDia)});
  auto* l = vm().gastos();
  ASSERT_EQ(l->rowCount(), 3);
  EXPECT_EQ(l->filas()[0].gastoId, 3);
  EXPECT_EQ(l->filas()[1].gastoId, 4);
  EXPECT_EQ(l->filas()[2].gastoId, 1);
  EXPECT_EQ(l->filas()[0].icon, "📌");  // unknown category
  EXPECT_TRUE(l->filas()[0].sub.startsWith("rara · "));
  EXPECT_EQ(l->filas()[0].montoTexto, "$20.25");
  EXPECT_EQ(l->filas()[1].icon, "💡");
  EXPECT_EQ(l->filas()[0].desc, "Gasto 3");
  EXPECT_FALSE(vm().vacio());
  EXPECT_EQ(vm().totalLabel(), "Total diciembre de 2025");
  EXPECT_EQ(vm().totalValor(), "$31.75");
  EXPECT_EQ(vm().totalBs(), "· Bs 2.935.92");  // 31.75 × 92.47 = 2935.9225
}

TEST_F(GastosTest, DateOfTheSubLineIsLocal) {
  // 5 Dec 2025 02:00 UTC: still the 4th in Caracas.
  const double ts = 1764900000000;
  datos().setGastos({gasto(1, "2025-12", "agua", 10, ts)});
  const char* tz = std::getenv("TZ");
  const std::string zona = tz ? tz : "";
  const std::string esperado = zona == "America/Caracas" ? "Agua · 4/12/2025" : "Agua · 5/12/2025";
  EXPECT_EQ(vm().gastos()->filas()[0].sub.toStdString(), esperado);
}

// Two expenses added within one millisecond (the clock does not move between them) are two
// records: deleting one leaves the other. So are two added with the clock set back.
TEST_F(GastosTest, ExpensesAddedInOneMillisecondKeepTheirOwnIds) {
  ASSERT_TRUE(agregar("Bombillos", "5"));
  ASSERT_TRUE(agregar("Cable", "7"));
  ahora = kAhora - 86400000.0;
  ASSERT_TRUE(agregar("Tornillos", "2"));
  ASSERT_EQ(datos().gastos().size(), 3u);
  const double tornillos = datos().gastos()[0].id.value();
  const double cable = datos().gastos()[1].id.value();
  EXPECT_NE(tornillos, cable);
  ASSERT_TRUE(vm().eliminar(cable));
  ASSERT_EQ(datos().gastos().size(), 2u);
  EXPECT_EQ(datos().gastos()[0].desc.value(), "Tornillos");
  EXPECT_EQ(datos().gastos()[1].desc.value(), "Bombillos");
}

TEST_F(GastosTest, DeleteRemovesOnlyThatId) {
  datos().setGastos({gasto(1, "2025-12", "agua", 5, 1), gasto(2, "2025-12", "agua", 6, 2)});
  EXPECT_EQ(vm().preguntaEliminar(), "¿Eliminar este gasto? Esta acción no se puede deshacer.");
  QSignalSpy cambios(&datos(), &estado::Datos::gastosChanged);
  EXPECT_FALSE(vm().eliminar(42));  // nothing with that id: the list is not replaced
  EXPECT_EQ(cambios.count(), 0);
  EXPECT_TRUE(vm().eliminar(1));
  // On disk before any event runs: no frame shows the change unsaved.
  EXPECT_EQ(guardado("condo_gastos"), ledger::escribirGastos(datos().gastos()));
  ASSERT_EQ(datos().gastos().size(), 1u);
  EXPECT_EQ(datos().gastos()[0].id.value(), 2);
  EXPECT_EQ(vm().gastos()->rowCount(), 1);
  EXPECT_EQ(vm().totalValor(), "$6.00");
}

}  // namespace

// "Editar" puts an expense of a month not emitted into the form; "Agregar" then changes it in
// place (id, month and instants stay) and is written at once. An emitted month's expense is
// not offered.
TEST_F(GastosTest, AnExpenseOfAMonthNotEmittedIsChangedInPlace) {
  datos().setGastos({gasto(1, "2025-12", "agua", 100, kAhora), gasto(2, "2025-11", "luz", 50, 1)});
  datos().setRecibos(
      ledger::emitirMes({}, datos().gastos(), datos().aptos(), "2025-11", 10, "alicuota", kAhora));
  vm().setMes("2025-12");
  ASSERT_TRUE(vm().editar(1));
  EXPECT_TRUE(vm().editando());
  EXPECT_EQ(vm().descripcion(), "Gasto 1");
  EXPECT_EQ(vm().monto(), "100.00");
  EXPECT_EQ(vm().categoria(), "agua");
  vm().setCategoria("aseo");
  ASSERT_TRUE(agregar("Cisterna", "120,5"));
  EXPECT_FALSE(vm().editando());
  ASSERT_EQ(datos().gastos().size(), 2u);
  const ledger::Gasto& g = datos().gastos()[0];
  EXPECT_EQ(g.id.value(), 1);
  EXPECT_EQ(g.mes.value(), "2025-12");
  EXPECT_EQ(g.desc.value(), "Cisterna");
  EXPECT_EQ(g.cat.value(), "aseo");
  EXPECT_EQ(g.monto.value(), 120.5);
  EXPECT_EQ(kv().get(store::CLAVE_GASTOS), ledger::escribirGastos(datos().gastos()));

  EXPECT_FALSE(vm().editar(2));  // November is emitted
  EXPECT_FALSE(vm().editando());
  ASSERT_TRUE(vm().editar(1));
  vm().cancelarEdicion();
  EXPECT_FALSE(vm().editando());
  EXPECT_TRUE(vm().descripcion().isEmpty());
}
