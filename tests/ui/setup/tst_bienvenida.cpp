/*
 * Drives the set-up wizard's model from typed text to saved building, with no view. Each test
 * fills the step 1 fields through setters, calls generar() to build the apartment list of step 2,
 * edits rows in that list, and may then finish with empezarLimpio(), usarDemo() or
 * terminarConImportacion(). generar() needs a name that is not blank, and empezarLimpio() needs
 * aliquots that add up. Results are read back from the wizard, from the shared datos() and from
 * the stored records. Tests that call iniciar() or change the stored configuration first build
 * their own wizard afterwards, because its fields take their start values when it is constructed.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <memory>

#include "ledger/Aptos.h"
#include "ledger/Emision.h"
#include "ledger/Favor.h"
#include "ledger/Fechas.h"
#include "ledger/Saldos.h"

#include "tests/ui/EstadoPrueba.h"
#include "ui/setup/BienvenidaModel.h"

using namespace tarvo;

namespace {

/** A fresh in-memory store (the sample building, not configured) and the wizard on it. */
class BienvenidaTest : public ::testing::Test, protected prueba::EstadoPrueba {
 protected:
  void SetUp() override {
    m_vm = std::make_unique<ajustes::BienvenidaModel>(estado());
    // In Fatal mode a row signal or index that breaks Qt's model rules ends the whole program, so
    // every edit of the list in these tests also checks the model, without an expectation of its
    // own.
    m_tester = std::make_unique<QAbstractItemModelTester>(
        m_vm->lista(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  }

  ajustes::BienvenidaModel& vm() { return *m_vm; }
  ajustes::AlicuotasModel& lista() { return *m_vm->lista(); }
  // The row is looked up with at(), so a row past the end throws; a negative one turns into a huge
  // index and throws too.
  QString num(int fila) {
    return QString::fromStdString(lista().filas().at(static_cast<std::size_t>(fila)).apto.num);
  }
  // The number the row holds, not the text of its field (aliTexto), so tests can compare it
  // exactly.
  double ali(int fila) {
    return lista().filas().at(static_cast<std::size_t>(fila)).apto.ali.value();
  }

  /** A building of `n` apartments on one floor, in step 2. */
  void generarN(int n) {
    vm().setNombre("Torre Norte");
    vm().setPisos("1");
    // The field is read as 12 at most, so a larger n fails the row count below. The number of
    // towers is left at its start value of one.
    vm().setPorPiso(QString::number(n));
    // A failed ASSERT in a helper only leaves the helper: the calling test goes on with the list
    // as it is.
    ASSERT_TRUE(vm().generar());
    ASSERT_EQ(lista().rowCount(), n);
  }

 private:
  std::unique_ptr<ajustes::BienvenidaModel> m_vm;
  // Declared after m_vm so that it is destroyed first, while the list it watches still exists.
  std::unique_ptr<QAbstractItemModelTester> m_tester;
};

// "+ Nuevo edificio": the wizard starts with the name typed in the selector and can go back to
// the building it came from; once it has finished, it no longer offers to.
TEST_F(BienvenidaTest, ABuildingJustAddedCarriesItsNameAndCanGoBack) {
  EXPECT_FALSE(vm().puedeVolverEdificio());
  // Taken before the building is added: going back must restore exactly this text, not just an
  // equivalent list.
  const auto registro = guardado("condo_edificios");
  const std::string id = almacen().agregarEdificio("  Torre Norte ");
  iniciar();
  ajustes::BienvenidaModel nuevo(estado());
  EXPECT_EQ(nuevo.nombre(), "Torre Norte");
  ASSERT_TRUE(nuevo.puedeVolverEdificio());
  ASSERT_TRUE(nuevo.volverEdificio());
  iniciar();
  EXPECT_EQ(almacen().edificioActivo(), "principal");
  EXPECT_EQ(guardado("condo_edificios"), registro);
  // Going back must also leave no record behind: no key listed under the prefix may still contain
  // the id of the building that was given up.
  for (const auto& [k, v] : kv().entries("condo_")) EXPECT_EQ(k.find(id), std::string::npos) << k;

  almacen().agregarEdificio("Torre Sur");
  iniciar();
  ajustes::BienvenidaModel otro(estado());
  // Finishing by either route settles the building; the sample one is the shorter, as it needs no
  // generated list.
  otro.usarDemo();
  EXPECT_FALSE(otro.puedeVolverEdificio());
  EXPECT_FALSE(otro.volverEdificio());
}

// Counts above the limit are cut to it when read: 9 towers give 8, 100 floors give 60 and 13 per
// floor give 12, so the total is 5760 and not the product of what was typed.
TEST_F(BienvenidaTest, TypedCountsAreReadThroughTheFields) {
  vm().setTorres("9");
  vm().setPisos("100");
  vm().setPorPiso("13");
  EXPECT_EQ(vm().nTorres(), 8);
  EXPECT_EQ(vm().nPisos(), 60);
  EXPECT_EQ(vm().nPorPiso(), 12);
  EXPECT_EQ(vm().totalAptos(), 8 * 60 * 12);
  EXPECT_EQ(vm().torres(), "9");  // the field keeps what was typed
}

// The two optional levels fall back differently when their field is blank: the ground floor
// follows the count per floor, here 3, while the penthouse level goes to 2, the number its field
// is also filled with when it is switched on.
TEST_F(BienvenidaTest, GroundFloorAndPenthouseDefaults) {
  vm().setPorPiso("3");
  EXPECT_EQ(vm().nPb(), 0);
  EXPECT_EQ(vm().nPh(), 0);
  vm().setPbOn(true);
  EXPECT_EQ(vm().pbCant(), "");
  EXPECT_EQ(vm().nPb(), 3);  // as many as per floor
  EXPECT_EQ(vm().placeholderPb(), "3");
  vm().setPhOn(true);
  EXPECT_EQ(vm().phCant(), "2");
  vm().setPhCant("");
  // The penthouse level takes the top one of the five floors instead of adding a sixth, which
  // leaves the four normal floors of the sum below.
  EXPECT_EQ(vm().nPh(), 2);
  // 3 ground floor + 4 normal floors × 3 + 2 penthouses
  EXPECT_EQ(vm().totalAptos(), 3 + 4 * 3 + 2);
  vm().setPbCant("20");
  EXPECT_EQ(vm().nPb(), 12);
}

// The edge of that rule: the only floor becomes the penthouse level. generar() must still accept
// zero normal floors, and names carry no tower letter when there is a single tower.
TEST_F(BienvenidaTest, OneFloorWithPenthouseLeavesNoNormalFloor) {
  vm().setNombre("X");
  vm().setPisos("1");
  vm().setPhOn(true);
  EXPECT_EQ(vm().pisosNormales(), 0);
  EXPECT_EQ(vm().totalAptos(), 2);
  ASSERT_TRUE(vm().generar());
  ASSERT_EQ(lista().rowCount(), 2);
  EXPECT_EQ(num(0), "PH-A");
  EXPECT_EQ(num(1), "PH-B");
}

// ---- the texts of step 1 ------------------------------------------------------------------

// The sentence the view shows, styled: the two highlights bold in the theme's tones the view
// turns into colours, everything else literal.
TEST_F(BienvenidaTest, StartValuesSummary) {
  EXPECT_EQ(vm().paso(), 1);
  EXPECT_EQ(vm().ejemplo(), "1-A, 1-B … 5-D");
  EXPECT_FALSE(vm().infoTorresVisible());
  EXPECT_EQ(vm().resumen(),
            "Se generarán <b tono=\"accent\">20 apartamentos</b>: 1-A, 1-B … "
            "5-D. Podrás renombrar cualquiera (locales, anexos) en el paso siguiente o en "
            "Administrador. El fondo de reserva (10%) se carga sobre los gastos de cada mes (la "
            "ley sugiere mínimo 10%).");
}

// Each tower has 2 ground floor apartments, 2 normal floors of 2 and 1 penthouse, 7 in all, so two
// towers give 14. The example names the first two apartments of the first tower and the last one
// of the last tower.
TEST_F(BienvenidaTest, TowersGroundFloorAndPenthouseSummary) {
  vm().setTorres("2");
  vm().setPbOn(true);
  vm().setPbCant("2");
  vm().setPisos("3");
  vm().setPorPiso("2");
  vm().setPhOn(true);
  vm().setPhCant("1");
  vm().setFondoPct("12,5");
  EXPECT_EQ(vm().ejemplo(), "A-PB-A, A-PB-B … B-PH-A");
  EXPECT_EQ(vm().resumen(),
            "Se generarán <b tono=\"accent\">14 apartamentos</b>: A-PB-A, A-PB-B "
            "… B-PH-A. El <b tono=\"text3\">piso 3 será el nivel PH</b> (1 "
            "pent-house); los pisos 1 al 2 llevan 2 aptos. Podrás renombrar cualquiera (locales, "
            "anexos) en el paso siguiente o en Administrador. El fondo de reserva (12,5%) se carga "
            "sobre los gastos de cada mes (la ley sugiere mínimo 10%).");
  vm().setPhCant("3");
  EXPECT_TRUE(vm().resumen().contains(" (3 pent-houses); los pisos 1 al 2 llevan 2 aptos."));
  // The style changes only the apartment's part of the name; towers keep their letters.
  vm().setEstilo("numeros");
  EXPECT_EQ(vm().ejemplo(), "A-PB-1, A-PB-2 … B-PH-3");
}

// The summary is styled text, so the typed percentage has to be escaped; otherwise its characters
// would be taken as a tag and vanish from the sentence or restyle it.
TEST_F(BienvenidaTest, WhatWasTypedStaysLiteralInTheSummary) {
  vm().setFondoPct("5<b>&");
  EXPECT_TRUE(vm().resumen().contains("El fondo de reserva (5&lt;b&gt;&amp;%)"));
  EXPECT_FALSE(vm().resumen().contains("<b>&"));
}

// At most three tower letters are listed; from the fourth tower on an ellipsis stands for the
// rest. With one tower the text is empty as well as hidden.
TEST_F(BienvenidaTest, TowersInfoGrowsWithTheCount) {
  const char* const esperados[] = {
      "", "🏙️ Las torres se nombrarán A, B y los aptos llevarán su torre (ej: A-2-B). ",
      "🏙️ Las torres se nombrarán A, B, C y los aptos llevarán su torre (ej: A-2-B). ",
      "🏙️ Las torres se nombrarán A, B, C… y los aptos llevarán su torre (ej: A-2-B). "};
  for (int t = 1; t <= 4; ++t) {
    vm().setTorres(QString::number(t));
    EXPECT_EQ(vm().infoTorresVisible(), t > 1);
    EXPECT_EQ(vm().infoTorresInicio(), QString::fromUtf8(esperados[t - 1])) << t;
  }
}

TEST_F(BienvenidaTest, BlankNameKeepsContinueDisabled) {
  QSignalSpy nombre(&vm(), &ajustes::BienvenidaModel::nombreChanged);
  vm().setNombre("   ");
  EXPECT_FALSE(vm().puedeContinuar());
  // generar() refuses by itself, whatever the state of the button, and leaves the wizard in step
  // 1.
  EXPECT_FALSE(vm().generar());
  EXPECT_EQ(vm().paso(), 1);
  vm().setNombre("  Residencias El Sol ");
  EXPECT_TRUE(vm().puedeContinuar());
  EXPECT_EQ(nombre.count(), 2);
}

// ---- step 2 -------------------------------------------------------------------------------

TEST_F(BienvenidaTest, StartValuesGenerateTwentyApartmentsAtFivePercent) {
  vm().setNombre("Residencias El Sol");
  QSignalSpy paso(&vm(), &ajustes::BienvenidaModel::pasoChanged);
  ASSERT_TRUE(vm().generar());
  EXPECT_EQ(vm().paso(), 2);
  EXPECT_EQ(paso.count(), 1);
  ASSERT_EQ(lista().rowCount(), 20);
  EXPECT_EQ(num(0), "1-A");
  EXPECT_EQ(num(3), "1-D");
  EXPECT_EQ(num(19), "5-D");
  for (int i = 0; i < 20; ++i) EXPECT_EQ(ali(i), 5) << i;
  // The field shows the shortest form of the number, while the sum below is written with two
  // decimals.
  EXPECT_EQ(lista().filas()[0].aliTexto, "5");
  EXPECT_EQ(vm().sumaTexto() + vm().sumaMarca(), "Σ 100.00% ✓");
  EXPECT_TRUE(vm().sumaCuadra());
}

TEST_F(BienvenidaTest, EqualSplitOfThree) {
  generarN(3);
  // Puts the list out of balance first, so that the split has something to change. The spies come
  // afterwards and don't count this edit.
  lista().setAli(0, "50");
  QSignalSpy cambios(&lista(), &QAbstractItemModel::dataChanged);
  QSignalSpy rehechas(&lista(), &QAbstractItemModel::modelReset);
  vm().repartirIguales();
  EXPECT_EQ(ali(0), 33.33);
  EXPECT_EQ(ali(1), 33.33);
  // Parts are rounded to the cent and the last row takes what is missing: 100 − 2 × 33.33 = 33.34.
  // Three parts of 33.33 would stop at 99.99.
  EXPECT_EQ(ali(2), 33.34);
  EXPECT_EQ(lista().filas()[2].aliTexto, "33.34");
  EXPECT_EQ(cambios.count(), 1);  // aliquots only: rows keep their place
  EXPECT_EQ(rehechas.count(), 0);
  EXPECT_TRUE(vm().sumaCuadra());
}

TEST_F(BienvenidaTest, SumAddsUpWithinFiveHundredthsBothEndsIncluded) {
  generarN(2);
  // Both decimal marks are accepted. Text that is no number counts as 0, and so does 1e308, being
  // above 100, which is why that row passes with the other one's 100 alone.
  const std::tuple<const char*, const char*, bool, const char*> casos[] = {
      {"50", "49.96", true, "Σ 99.96% ✓"},
      {"50", "50.05", true, "Σ 100.05% ✓"},
      {"50", "49.95", true, "Σ 99.95% ✓"},
      {"50", "49.94", false, "Σ 99.94% ≠ 100"},
      {"50,03", "50,03", false, "Σ 100.06% ≠ 100"},
      {"abc", "50", false, "Σ 50.00% ≠ 100"},
      // A percentage outside 0..100 reads as 0: -50 and 150 can't add up to 100 together.
      {"-50", "150", false, "Σ 0.00% ≠ 100"},
      {"1e308", "100", true, "Σ 100.00% ✓"},
  };
  for (const auto& [a, b, cuadra, texto] : casos) {
    lista().setAli(0, a);
    lista().setAli(1, b);
    EXPECT_EQ(vm().sumaCuadra(), cuadra) << a << " + " << b;
    EXPECT_EQ(vm().sumaTexto() + vm().sumaMarca(), QString::fromUtf8(texto));
  }
}

TEST_F(BienvenidaTest, AnEditChangesOneRowOfTheLargestBuilding) {
  vm().setNombre("Gran Conjunto");
  vm().setTorres("8");
  vm().setPisos("60");
  vm().setPorPiso("12");
  vm().setPbOn(true);
  vm().setPhOn(true);
  ASSERT_TRUE(vm().generar());
  // Per tower: 12 on the ground floor, as its field is blank, 59 normal floors of 12 once the
  // penthouses take the top one, and 2 penthouses. That is 722, or 5776 for the eight towers.
  const int n = 8 * (12 + 59 * 12 + 2);
  ASSERT_EQ(lista().rowCount(), n);
  EXPECT_EQ(num(n - 1), "H-PH-B");

  QSignalSpy cambios(&lista(), &QAbstractItemModel::dataChanged);
  QSignalSpy rehechas(&lista(), &QAbstractItemModel::modelReset);
  QSignalSpy suma(&vm(), &ajustes::BienvenidaModel::sumaChanged);
  lista().setAli(100, "1,5");
  lista().setProp(100, "Ana Pérez");
  ASSERT_EQ(cambios.count(), 2);
  for (const auto& args : cambios) {
    // Both corners of the announced range must be the edited row: a wider range would make a view
    // refresh thousands of rows for each keystroke.
    EXPECT_EQ(args.at(0).toModelIndex().row(), 100);
    EXPECT_EQ(args.at(1).toModelIndex().row(), 100);
  }
  EXPECT_EQ(rehechas.count(), 0);
  // Two edits but one signal: the owner's name does not touch the sum.
  EXPECT_EQ(suma.count(), 1);
  EXPECT_EQ(ali(100), 1.5);
  EXPECT_EQ(lista().aptos()[100].prop.value(), "Ana Pérez");
}

TEST_F(BienvenidaTest, BackKeepsStepOneAndContinuingAgainDiscardsEdits) {
  vm().setNombre("Residencias El Sol");
  vm().setPisos("2");
  ASSERT_TRUE(vm().generar());
  lista().setNum(0, "Local 1");
  lista().setProp(1, "Luis");
  lista().setAli(2, "40");
  vm().volver();
  EXPECT_EQ(vm().paso(), 1);
  EXPECT_EQ(vm().nombre(), "Residencias El Sol");
  EXPECT_EQ(vm().pisos(), "2");
  // Generating again builds the list anew from step 1: 2 floors of 4 make 8 apartments at 12.5
  // each, with neither the renamed apartment nor the owner left.
  ASSERT_TRUE(vm().generar());
  EXPECT_EQ(num(0), "1-A");
  EXPECT_EQ(lista().aptos()[1].prop.value(), "");
  EXPECT_EQ(ali(2), 12.5);
}

// ---- finishing ----------------------------------------------------------------------------

TEST_F(BienvenidaTest, FinishingWritesTheListAndEmptiesTheOtherRecords) {
  // Without expenses to begin with, finding none at the end would prove nothing.
  ASSERT_FALSE(datos().gastos().empty());  // the sample building
  vm().setNombre("  Residencias El Sol ");
  vm().setFondoPct("12,5");
  ASSERT_TRUE(vm().generar());
  lista().setProp(0, "Ana");
  QSignalSpy terminado(&vm(), &ajustes::BienvenidaModel::terminado);
  ASSERT_TRUE(vm().empezarLimpio());
  // On disk before any event runs: no frame shows the change unsaved.
  EXPECT_EQ(guardado("condo_aptos"), ledger::escribirAptos(datos().aptos()));
  EXPECT_EQ(guardado("condo_cfg"), ledger::escribirCfg(datos().cfg()));
  EXPECT_EQ(guardado("condo_recibos"), "[]");
  EXPECT_EQ(terminado.count(), 1);
  ASSERT_EQ(datos().aptos().size(), 20u);
  EXPECT_EQ(datos().aptos()[0].prop.value(), "Ana");
  EXPECT_TRUE(datos().gastos().empty());
  EXPECT_TRUE(datos().recibos().empty());
  EXPECT_TRUE(datos().fondoMovs().empty());
  EXPECT_EQ(datos().perfil().nombre.value(), "Residencias El Sol");
  EXPECT_TRUE(datos().configurado());
  EXPECT_EQ(datos().cfg().fondoPct.value(), 12);
  EXPECT_EQ(datos().cfg().repartoValor(), "alicuota");  // the rest of Cfg is kept
  // The trimmed name goes to two places, the building's profile and the list of buildings, and
  // both must agree.
  EXPECT_EQ(estado().edificios().nombreActivo(), "Residencias El Sol");
}

// 49.94 + 50 is 0.06 short, just past the tolerance of 0.05. The refusal must come before anything
// is written, so the sample expenses are still there.
TEST_F(BienvenidaTest, FinishingIsRefusedWhileTheSumDoesNotAddUp) {
  generarN(2);
  lista().setAli(0, "49.94");
  lista().setAli(1, "50");
  EXPECT_FALSE(vm().empezarLimpio());
  EXPECT_FALSE(datos().configurado());
  EXPECT_FALSE(datos().gastos().empty());
}

TEST_F(BienvenidaTest, SampleBuildingKeepsTheRecordsAndNamesBlankDemo) {
  const auto aptos = datos().aptos().size();
  const auto gastos = datos().gastos().size();
  vm().setNombre("   ");
  // A fund of 0 is not saved as such: 10 takes its place, just as the blank name gives way to a
  // default one.
  vm().setFondoPct("0");
  vm().usarDemo();
  EXPECT_EQ(datos().perfil().nombre.value(), "Residencias Demo");
  EXPECT_EQ(estado().edificios().nombreActivo(), "Residencias Demo");
  EXPECT_TRUE(datos().configurado());
  EXPECT_EQ(datos().cfg().fondoPct.value(), 10);
  EXPECT_EQ(datos().aptos().size(), aptos);
  EXPECT_EQ(datos().gastos().size(), gastos);
}

// The fund field starts from the stored percentage, and from 10 where the wizard would not
// save the stored one (0, or outside 0..100 as the administration screen may store it).
TEST_F(BienvenidaTest, TheFundFieldStartsFromWhatFinishingWouldSave) {
  const std::pair<double, const char*> casos[] = {
      {12.5, "12.5"}, {0, "10"}, {250, "10"}, {-3, "10"}};
  // Inside the loop guardado is the stored percentage and hides the fixture's function of the same
  // name, which can't be called here.
  for (const auto& [guardado, campo] : casos) {
    auto cfg = datos().cfg();
    cfg.fondoPct = guardado;
    datos().setCfg(cfg);
    // The fund field is filled on construction, so the fixture's wizard, built before setCfg(),
    // would not show the stored value.
    ajustes::BienvenidaModel asistente(estado());
    EXPECT_EQ(asistente.fondoPct(), campo) << guardado;
    EXPECT_EQ(asistente.fondoPctValor(), QString(campo).toDouble()) << guardado;
  }
}

TEST_F(BienvenidaTest, SampleBuildingTakesTheTrimmedName) {
  vm().setNombre(" Torre B ");
  vm().setFondoPct("12.5");
  vm().usarDemo();
  EXPECT_EQ(datos().perfil().nombre.value(), "Torre B");
  EXPECT_EQ(datos().cfg().fondoPct.value(), 12.5);
}

}  // namespace

// A new building from the board's sheet: no aliquot column, so equal parts; the previous debts
// and a carried credit start it. The first emission then adds each share to what each owed.
TEST_F(BienvenidaTest, ABuildingStartsFromAnImportedSheetWithItsPreviousDebts) {
  // Goes through step 1 for the name, which the import keeps. The four generated apartments must
  // give way to the three of the sheet.
  generarN(4);
  QTemporaryDir dir;
  const QString ruta = dir.filePath(QStringLiteral("edificio.csv"));
  QFile f(ruta);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // Covers the three kinds of previous balance: a debt, a blank that owes nothing, and a negative
  // amount that becomes a credit.
  f.write("Apartamento;Propietario;Deuda anterior\nA-1;Ana;100\nA-2;Luis;\nA-3;Rosa;-30\n");
  f.close();
  ajustes::ImportarModel importar(estado(), reloj());
  // Set before cargar(), so that the preview is already worked out for a new building.
  importar.setAsistente(true);
  importar.cargar(ruta);
  // Checked against a new building, not the sample one.
  EXPECT_EQ(importar.resumen(), "3 filas: 3 nuevos, 0 se actualizan");
  EXPECT_EQ(importar.sumaTexto(),
            "Sin columna de alícuota: los gastos se reparten en partes iguales. ✓");
  QSignalSpy importado(&importar, &ajustes::ImportarModel::importado);
  QSignalSpy terminado(&vm(), &ajustes::BienvenidaModel::terminado);
  importar.importar();
  // No event has run since importar(): in the wizard the signal arrives within the call itself.
  ASSERT_EQ(importado.count(), 1);
  ASSERT_TRUE(vm().terminarConImportacion(&importar));
  EXPECT_EQ(terminado.count(), 1);

  const auto& aptos = datos().aptos();
  ASSERT_EQ(aptos.size(), 3u);
  EXPECT_EQ(aptos[0].num.value(), "A-1");
  EXPECT_EQ(ledger::sumaAlicuotas(aptos), 100);
  EXPECT_TRUE(datos().cfg().configurado);
  EXPECT_EQ(datos().perfil().nombre.value(), "Torre Norte");
  EXPECT_TRUE(datos().gastos().empty());
  EXPECT_EQ(ledger::deudaApto(datos().recibos(), aptos[0].id), 100);
  EXPECT_EQ(ledger::saldoFavor(datos().favor(), aptos[2].id), 30);

  // The first month: each debt is the previous one plus the share, the credit applied.
  const std::string mes = ledger::mesKey(ahora);
  // This expense exists only in the test. The emission and the credit work on returned copies, and
  // datos() keeps the starting balances used for comparison.
  ledger::Gasto g;
  g.id = 1;
  g.mes = mes;
  g.cat = "personal";
  g.desc = "Conserje";
  g.monto = 300;
  g.ts = ahora;
  const auto emitidos = ledger::emitirMes(datos().recibos(), {g}, aptos, mes, 0, "alicuota", ahora);
  const auto f2 = ledger::aplicarFavor(emitidos, datos().favor(), aptos, &datos().cfg(), ahora, 40);
  // With an aliquot of 33.33 the share is 99.99, and the apartment that owed 100 then owes 199.99.
  const double cuota0 = ledger::r2(300 * aptos[0].ali.value() / 100);
  EXPECT_EQ(ledger::deudaApto(f2.recibos, aptos[0].id), ledger::r2(100 + cuota0));
  // The share is larger than the credit of 30, so the credit is used up whole and the debt drops
  // by exactly that amount.
  EXPECT_EQ(ledger::deudaApto(f2.recibos, aptos[2].id),
            ledger::r2(ledger::deudaApto(emitidos, aptos[2].id) - 30));
}
