/*
 * Checks the screen model that splits an extraordinary charge among a building's apartments, from
 * the typed text to the stored receipts. Tests type into the form, read the preview rows, the
 * question or the blocking reason, and then call emitir. The outcome is looked up in the shared
 * Datos, in the key-value store and in the list of charges, which follows the receipts. Time comes
 * from a clock the tests set, so ids, months and dates can be compared exactly.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <cmath>

#include "ledger/Fechas.h"
#include "ledger/Pagos.h"
#include "tests/ui/screens/Entorno.h"
#include "ui/screens/ExtraordinariaModel.h"

using namespace tarvo;
using namespace tarvo::prueba;

namespace {

ledger::Apto apto(double id, const char* num, double ali) {
  ledger::Apto a;
  a.id = id;
  a.num = num;
  a.prop = "";
  a.ali = ali;
  return a;
}

/** Three apartments (50, 30 and 20 %), no receipts, rate 100. */
class ExtraTest : public Entorno {
 protected:
  // The rate of 100 keeps bolívar figures easy to work out. Tests that need other apartments or
  // receipts replace them later, and the model made here has to follow.
  void SetUp() override {
    datos().setAptos({apto(1, "1-A", 50), apto(2, "1-B", 30), apto(3, "PH", 20)});
    datos().setRecibos({});
    datos().updateBcv(100);
    m_vm = nuevo();
  }
  // Builds another model over the same state and clock. Both of its lists get a tester in Fatal
  // mode, which aborts the run when a list breaks the item model rules, even in a test about
  // something else.
  std::unique_ptr<pantallas::ExtraordinariaModel> nuevo() {
    auto vm = std::make_unique<pantallas::ExtraordinariaModel>(estado(), reloj());
    for (auto* m : {static_cast<QAbstractItemModel*>(vm->cuotas()),
                    static_cast<QAbstractItemModel*>(vm->cargos())})
      m_testers.push_back(std::make_unique<QAbstractItemModelTester>(
          m, QAbstractItemModelTester::FailureReportingMode::Fatal));
    return vm;
  }
  pantallas::ExtraordinariaModel& vm() { return *m_vm; }
  void escribir(const char* desc, const char* total) {
    vm().setDescripcion(QString::fromUtf8(desc));
    vm().setTotal(QString::fromUtf8(total));
  }
  // Reads the preview as formatted text, while montos reads the stored numbers. Checking both
  // against one split shows that the receipts carry what was on screen.
  std::vector<QString> usd() const {
    std::vector<QString> out;
    for (const auto& f : m_vm->cuotas()->filas()) out.push_back(f.usd);
    return out;
  }
  std::vector<double> montos() {
    std::vector<double> out;
    for (const auto& r : datos().recibos()) out.push_back(r.monto.value());
    return out;
  }

 private:
  // Testers stay here as long as the fixture, so the tester of a second model made by nuevo
  // outlives that model.
  std::vector<std::unique_ptr<QAbstractItemModelTester>> m_testers;
  std::unique_ptr<pantallas::ExtraordinariaModel> m_vm;
};

// ---- the button and the question --------------------------------------------------------

struct CasoBoton {
  const char* nombre;
  const char* desc;
  const char* total;
  bool puede;
  const char* pregunta;  // when it can be raised
};

class BotonTest : public ExtraTest, public ::testing::WithParamInterface<CasoBoton> {};

// Cases with the button off call emitir anyway: the model has to refuse by itself and not rely on
// the view to block the press.
TEST_P(BotonTest, EnabledOnlyForATotalAboveZeroAndADescription) {
  const CasoBoton& c = GetParam();
  escribir(c.desc, c.total);
  EXPECT_EQ(vm().puedeEmitir(), c.puede);
  if (c.puede) {
    EXPECT_EQ(vm().preguntaEmitir(), QString::fromUtf8(c.pregunta));
  } else {
    EXPECT_FALSE(vm().emitir());
    EXPECT_TRUE(datos().recibos().empty());
    EXPECT_EQ(vm().textoEmitir(), "Emitir a todos los apartamentos");
  }
}

// The blank description mixes a space, a tab and a no-break space, so trimming has to cover more
// than ASCII blanks. In the last case the decimal comma is read as 1200.50 and shown as $1.200.50,
// with a dot for both thousands and decimals. Rejected cases leave the question null, which works
// because the test reads it only when puede is true.
INSTANTIATE_TEST_SUITE_P(
    Extra, BotonTest,
    ::testing::Values(
        CasoBoton{"descripcionVacia", "", "1200", false, nullptr},
        CasoBoton{"soloBlancos", " \t\u00A0 ", "1200", false, nullptr},
        CasoBoton{"totalVacio", "Ascensor", "", false, nullptr},
        CasoBoton{"cero", "Ascensor", "0", false, nullptr},
        CasoBoton{"noEsNumero", "Ascensor", "abc", false, nullptr},
        CasoBoton{"negativo", "Ascensor", "-5", false, nullptr},
        CasoBoton{"conComa", "  Reparación del ascensor ", "1200,50", true,
                  "¿Emitir la cuota extraordinaria \"Reparación del ascensor\" por $1.200.50 a "
                  "los 3 apartamentos?"}),
    [](const auto& caso) { return std::string(caso.param.nombre); });

// ---- raising a charge --------------------------------------------------------------------

TEST_F(ExtraTest, AcceptAppendsOneReceiptPerApartmentInOneChange) {
  // A monthly receipt already in place shows that a charge is added to the receipts without
  // replacing them, and that the list of charges leaves it out.
  ledger::Recibo previo;
  previo.id = 7;
  previo.tipo = "mensual";
  previo.mes = "2025-11";
  previo.aptoId = 1;
  previo.monto = 10;
  previo.ts = 7;
  datos().setRecibos({previo});
  vm().setModo("iguales");
  escribir("  Portón eléctrico ", "1200,50");
  // 1200.50 / 3 = 400.1666…, so the first two shares round to 400.17 and the last takes the rest,
  // 1200.50 - 800.34 = 400.16. The shares add up to the total to the cent.
  EXPECT_EQ(usd(), (std::vector<QString>{"$400.17", "$400.17", "$400.16"}));

  QSignalSpy cambios(&datos(), &estado::Datos::recibosChanged);
  ASSERT_TRUE(vm().emitir());
  // On disk before any event runs: no frame shows the change unsaved.
  EXPECT_EQ(guardado("condo_recibos"), ledger::escribirRecibos(datos().recibos()));
  // One signal for three receipts: listeners are never told of a charge that is only partly
  // raised.
  EXPECT_EQ(cambios.count(), 1);
  const auto& rs = datos().recibos();
  ASSERT_EQ(rs.size(), 4u);
  EXPECT_EQ(rs[0].id.value(), 7);  // appended after what was there
  for (std::size_t i = 1; i < rs.size(); ++i) {
    const auto& r = rs[i];
    EXPECT_EQ(r.tipo.value(), "extra");
    // Ids count up from the clock (kAhora, kAhora + 1, kAhora + 2), because receipts made at one
    // instant would otherwise share an id. ts stays the same in all three.
    EXPECT_EQ(r.id.value(), kAhora + static_cast<double>(i - 1));
    EXPECT_EQ(r.ts.value(), kAhora);
    EXPECT_EQ(r.mes.value(), "2025-12");
    EXPECT_EQ(r.aptoId.value(), static_cast<double>(i));
    EXPECT_EQ(r.extraDesc.value(), "Portón eléctrico");
    EXPECT_EQ(r.extraModo.value(), "iguales");
    EXPECT_TRUE(r.abonos.empty());
  }
  EXPECT_EQ(montos(), (std::vector<double>{10, 400.17, 400.17, 400.16}));

  // The fields are emptied, the mode stays, the label says it went through.
  EXPECT_EQ(vm().descripcion(), "");
  EXPECT_EQ(vm().total(), "");
  EXPECT_EQ(vm().modo(), "iguales");
  EXPECT_FALSE(vm().hayReparto());
  EXPECT_FALSE(vm().puedeEmitir());
  EXPECT_EQ(vm().textoEmitir(), "✓ ¡Cuotas emitidas!");
  ASSERT_EQ(vm().cargos()->rowCount(), 1);
  EXPECT_EQ(vm().cargos()->filas()[0].desc, "Portón eléctrico");
}

// A charge nobody has paid can be cancelled: its receipts go, written at once. Once one of them
// is paid it is refused with the reason, and nothing changes.
TEST_F(ExtraTest, AnUnpaidChargeIsCancelledAndAPaidOneIsNot) {
  escribir("Portón eléctrico", "300");
  ASSERT_TRUE(vm().emitir());
  escribir("Bomba de agua", "90");
  ASSERT_TRUE(vm().emitir());
  ASSERT_EQ(vm().cargos()->rowCount(), 2);
  // Pay part of the pump (the newest charge, first row).
  auto rs = datos().recibos();
  // Works on a copy that setRecibos puts back. The loop stops at the first match, so only one of
  // the pump's three receipts is paid, 5 of a 45 share (50 % of 90). One partial payment is enough
  // to lock the whole charge.
  for (std::size_t i = 0; i < rs.size(); ++i) {
    if (rs[i].extraDesc.value() != "Bomba de agua") continue;
    ledger::Abono a;
    a.monto = 5;
    a.metodo = "pm";
    a.ts = kAhora;
    a.bcv = 36.5;
    rs.editar(i).abonos.push_back(a);
    break;
  }
  datos().setRecibos(std::move(rs));
  // Both were raised at the same instant: listed in the order they were raised.
  const auto& filas = vm().cargos()->filas();
  ASSERT_EQ(filas[1].desc, "Bomba de agua");
  EXPECT_TRUE(filas[0].cancelable);
  EXPECT_FALSE(filas[1].cancelable);
  // cancelar takes a row of the list, not a receipt id, and answers with the refusal text.
  EXPECT_EQ(vm().cancelar(1), "Ese cargo ya tiene pagos registrados; no se puede cancelar.");
  EXPECT_TRUE(vm().preguntaCancelar(0).startsWith(
      "¿Cancelar la cuota extraordinaria \"Portón eléctrico\""));
  EXPECT_EQ(vm().cancelar(0), "");
  // The pump moves up from row 1 to row 0, so a row number read before a cancellation must not be
  // reused after it.
  ASSERT_EQ(vm().cargos()->rowCount(), 1);
  EXPECT_EQ(vm().cargos()->filas()[0].desc, "Bomba de agua");
  EXPECT_EQ(guardado("condo_recibos"), ledger::escribirRecibos(datos().recibos()));
}

// Neither the building's own setting nor the mode chosen in another open model may carry over: the
// mode belongs to each model, not to the shared state.
TEST_F(ExtraTest, EveryOpeningStartsByAliquotWhateverTheBuildingDivides) {
  ledger::Cfg cfg = datos().cfg();
  cfg.reparto = "iguales";
  datos().setCfg(cfg);
  vm().setModo("iguales");
  vm().setModo("otro");  // not a mode: ignored
  EXPECT_EQ(vm().modo(), "iguales");

  auto otra = nuevo();
  EXPECT_EQ(otra->modo(), "alicuota");
  otra->setTotal("100");
  ASSERT_EQ(otra->cuotas()->rowCount(), 3);
  EXPECT_EQ(otra->cuotas()->filas()[0].ali, " (50%)");
  EXPECT_EQ(otra->cuotas()->filas()[0].usd, "$50.00");
  EXPECT_EQ(otra->cuotas()->filas()[0].bs, "Bs 5.000.00");
}

// ---- aliquots that do not add up to 100 ----------------------------------------------------

struct CasoAlicuotas {
  const char* nombre;
  std::array<double, 3> ali;
  // The shares expected in the preview, and in the receipts when the charge goes through. A
  // refused charge still lists them, negative one included.
  std::vector<double> cuotas;
  bool emitible;
};

class AlicuotasTest : public ExtraTest, public ::testing::WithParamInterface<CasoAlicuotas> {};

// The apartments are replaced once the model exists, so the preview also has to follow a change of
// aliquots.
TEST_P(AlicuotasTest, TheLastApartmentTakesTheDifferenceInPreviewAndReceipts) {
  const CasoAlicuotas& c = GetParam();
  datos().setAptos({apto(1, "1-A", c.ali[0]), apto(2, "1-B", c.ali[1]), apto(3, "PH", c.ali[2])});
  escribir("Impermeabilización", "110");
  std::vector<QString> esperadas;
  for (double m : c.cuotas) esperadas.push_back(estado::formato::usd(m));
  EXPECT_EQ(usd(), esperadas);
  EXPECT_EQ(vm().bloqueo().isEmpty(), c.emitible) << vm().bloqueo().toStdString();
  EXPECT_EQ(vm().emitir(), c.emitible);
  EXPECT_EQ(montos(), c.emitible ? c.cuotas : std::vector<double>{});
}

// With a total of 110, 30/30/30 gives 33 + 33 and leaves 44 for the last, not its own 33. 50/50/20
// gives 55 + 55 and leaves 0, which can still be raised. 60/50/10 gives 66 + 55 = 121 and leaves
// -11.
INSTANTIATE_TEST_SUITE_P(
    Extra, AlicuotasTest,
    ::testing::Values(CasoAlicuotas{"menosDeCien", {30, 30, 30}, {33, 33, 44}, true},
                      CasoAlicuotas{"masDeCienHastaCero", {50, 50, 20}, {55, 55, 0}, true},
                      // A negative share can't be a receipt: the charge is refused whole.
                      CasoAlicuotas{"masDeCienNegativa", {60, 50, 10}, {66, 55, -11}, false}),
    [](const auto& caso) { return std::string(caso.param.nombre); });

TEST_F(ExtraTest, WithNoApartmentsNothingIsRaisedButTheLabelShows) {
  datos().setAptos({});
  escribir("Ascensor", "500");
  EXPECT_EQ(vm().cuotas()->rowCount(), 0);
  EXPECT_EQ(vm().preguntaEmitir(),
            "¿Emitir la cuota extraordinaria \"Ascensor\" por $500.00 a los 0 apartamentos?");
  QSignalSpy cambios(&datos(), &estado::Datos::recibosChanged);
  // Counts as a success although no receipt results: the fields are emptied and the label changes,
  // but the receipts are not touched.
  EXPECT_TRUE(vm().emitir());
  EXPECT_EQ(cambios.count(), 0);  // no pointless write
  EXPECT_TRUE(datos().recibos().empty());
  EXPECT_EQ(vm().textoEmitir(), "✓ ¡Cuotas emitidas!");
  EXPECT_EQ(vm().descripcion(), "");
  EXPECT_FALSE(vm().hayCargos());
}

// ---- totals at the edge of what a double holds -------------------------------------------

struct CasoEnorme {
  const char* nombre;
  const char* modo;
  const char* total;
  bool emitible;
  const char* primera;  // the first row's dollars, when shown
};

class EnormeTest : public ExtraTest, public ::testing::WithParamInterface<CasoEnorme> {};

TEST_P(EnormeTest, NothingInfiniteIsShownOrStored) {
  const CasoEnorme& c = GetParam();
  vm().setModo(c.modo);
  escribir("Obra", c.total);
  EXPECT_TRUE(vm().puedeEmitir());  // the total reads as a finite number
  // puedeEmitir depends on the typed fields only. The overflow appears in the split, which is then
  // hidden and blocked with a reason.
  EXPECT_EQ(vm().repartoVisible(), c.emitible);
  EXPECT_EQ(vm().bloqueo().isEmpty(), c.emitible);
  if (c.emitible) {
    EXPECT_EQ(vm().cuotas()->filas()[0].usd, c.primera);
  }
  for (const auto& f : vm().cuotas()->filas()) {
    EXPECT_FALSE(f.usd.contains("Infinity") || f.usd.contains("NaN")) << f.usd.toStdString();
    EXPECT_FALSE(f.bs.contains("Infinity") || f.bs.contains("NaN")) << f.bs.toStdString();
  }
  EXPECT_EQ(vm().emitir(), c.emitible);
  EXPECT_EQ(datos().recibos().size(), c.emitible ? 3u : 0u);
  for (double m : montos()) EXPECT_TRUE(std::isfinite(m));
  for (const auto& f : vm().cargos()->filas()) EXPECT_FALSE(f.sub.contains("Infinity"));
}

// Half of 9999999999999 is 4999999999999.5, which a double holds exactly. The largest double is
// about 1.8e308, and both 1e308 × 50 and 1e308 / 3 × 100 (about 3.3e309) pass it.
INSTANTIATE_TEST_SUITE_P(
    Extra, EnormeTest,
    ::testing::Values(CasoEnorme{"trecedigitos", "alicuota", "9999999999999", true,
                                 "$4.999.999.999.999.50"},
                      // 1e308 × 50 % overflows before the division by 100.
                      CasoEnorme{"maximoPorAlicuota", "alicuota", "1e308", false, nullptr},
                      // Equal shares are finite, their bolívars at 100 Bs/$ are not.
                      CasoEnorme{"maximoIguales", "iguales", "1e308", false, nullptr}),
    [](const auto& caso) { return std::string(caso.param.nombre); });

// ---- the charges raised --------------------------------------------------------------------

TEST_F(ExtraTest, ChargesOfTheSameDescriptionAtTwoInstantsAreListedApartNewestFirst) {
  escribir("Ascensor", "300");
  ASSERT_TRUE(vm().emitir());
  ahora = kAhora + kDia;
  escribir("Ascensor", "600");
  ASSERT_TRUE(vm().emitir());
  const QString ayer = estado::formato::q(ledger::fechaCorta(kAhora));
  const QString hoy = estado::formato::q(ledger::fechaCorta(kAhora + kDia));

  // A copy, so it has to be taken again after each setRecibos.
  auto filas = vm().cargos()->filas();
  ASSERT_EQ(filas.size(), 2u);
  EXPECT_EQ(filas[0].sub, hoy + " · cobrado $0.00 de $600.00");
  EXPECT_EQ(filas[1].sub, ayer + " · cobrado $0.00 de $300.00");
  EXPECT_EQ(filas[1].pct, "0%");
  EXPECT_EQ(filas[1].barra, 0);

  // 1-A pays 100: its oldest receipt is the first charge's share of 150.
  const auto pago = ledger::aplicarPago(datos().recibos(), 1, 100, "pm", &datos().cfg(),
                                        kAhora + 2 * kDia, datos().bcv());
  datos().setRecibos(pago.recibos);
  filas = vm().cargos()->filas();
  EXPECT_EQ(filas[0].sub, hoy + " · cobrado $0.00 de $600.00");
  EXPECT_EQ(filas[1].sub, ayer + " · cobrado $100.00 de $300.00");
  EXPECT_EQ(filas[1].pct, "33%");
  // barra is an unrounded fraction of 1, unlike pct, so it is compared with a tolerance: 100 / 300
  // is 33% as text and 0.333… here.
  EXPECT_NEAR(filas[1].barra, 1.0 / 3, 1e-12);

  // The rest of 1-A's first share and part of the second.
  datos().setRecibos(ledger::aplicarPago(datos().recibos(), 1, 200, "zelle", &datos().cfg(),
                                         kAhora + 3 * kDia, datos().bcv())
                         .recibos);
  filas = vm().cargos()->filas();
  // Of the 200, 50 completes 1-A's share of 150 and the other 150 goes to its 300 share of the
  // second charge: 150 / 600 = 25% and 150 / 300 = 50%.
  EXPECT_EQ(filas[0].sub, hoy + " · cobrado $150.00 de $600.00");
  EXPECT_EQ(filas[0].pct, "25%");
  EXPECT_EQ(filas[1].sub, ayer + " · cobrado $150.00 de $300.00");
  EXPECT_EQ(filas[1].pct, "50%");
}

}  // namespace
