#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <optional>

#include "domain/figures/Planillas.h"
#include "ledger/Pagos.h"
#include "ledger/Saldos.h"
#include "store/EscrituraSegura.h"
#include "store/hojas/Hojas.h"
#include "tests/ui/Golden.h"
#include "tests/ui/screens/Entorno.h"
#include "ui/screens/CobranzaModel.h"
#include "ui/screens/HomeModel.h"

using namespace tarvo;
using namespace tarvo::prueba;

namespace {

constexpr double kPago1 = 1763640000000;  // 20 Nov 2025 12:00 UTC, the same day in every zone
constexpr double kPago2 = 1764936000000;  // 5 Dec 2025 12:00 UTC

ledger::Apto apto(double id, const char* num, const char* prop, double ali) {
  ledger::Apto a;
  a.id = id;
  a.num = num;
  a.prop = prop;
  a.ali = ali;
  return a;
}

ledger::Recibo recibo(double id, double aptoId, double monto, const char* mes) {
  ledger::Recibo r;
  r.id = id;
  r.tipo = "mensual";
  r.mes = mes;
  r.aptoId = aptoId;
  r.monto = monto;
  r.ts = kAhora - 100 * kDia + id;
  return r;
}

ledger::Recibos pagar(const ledger::Recibos& rs, double aptoId, double monto, double ts,
                      const ledger::Cfg& cfg) {
  return ledger::aplicarPago(rs, aptoId, monto, "pm", &cfg, ts, 100).recibos;
}

/**
 * Four apartments at a rate of 100, surcharges off:
 *   1-A (Ana Pérez): October and November of 30; 10 paid on 20 Nov, then 35 on 5 Dec, which
 *     settles October with 20 and leaves November at 15 (paid in part, overdue since 16 Dec);
 *   Apto 12 (no owner): December of 40, paid on 5 Dec;
 *   PB-A (Luis): December of 20, not yet due;
 *   Apto Apto 5 (no owner): no receipts.
 */
class CobranzaTest : public Entorno {
 protected:
  void SetUp() override {
    ledger::Cfg cfg = ledger::Cfg::porDefecto();
    cfg.configurado = true;
    datos().setCfg(cfg);
    datos().updateBcv(100);
    datos().setAptos({apto(1, "1-A", "Ana Pérez", 10), apto(2, "Apto 12", "", 10),
                      apto(3, "PB-A", "Luis", 12.5), apto(4, "Apto Apto 5", "", 5)});
    ledger::Recibos rs = {recibo(1, 1, 30, "2025-10"), recibo(2, 1, 30, "2025-11"),
                          recibo(3, 2, 40, "2025-12"), recibo(4, 3, 20, "2025-12")};
    rs = pagar(rs, 1, 10, kPago1, cfg);
    rs = pagar(rs, 1, 35, kPago2, cfg);
    rs = pagar(rs, 2, 40, kPago2, cfg);
    datos().setRecibos(std::move(rs));
    m_vm = std::make_unique<pantallas::CobranzaModel>(estado(), salidas(), reloj());
    m_tester = std::make_unique<QAbstractItemModelTester>(
        m_vm->filas(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  }

  pantallas::CobranzaModel& vm() { return *m_vm; }
  std::vector<double> ids() {
    std::vector<double> out;
    for (const auto& f : vm().filas()->filas()) out.push_back(f.aptoId);
    return out;
  }
  void conMora(bool activa) {
    ledger::Cfg cfg = datos().cfg();
    cfg.moraActiva = activa;
    cfg.moraPct = 5;
    datos().setCfg(cfg);
  }

 private:
  std::unique_ptr<pantallas::CobranzaModel> m_vm;
  std::unique_ptr<QAbstractItemModelTester> m_tester;
};

// Largest debt first, equal debts in list order; "Apto " leaves the number once; no owner shows
// the number twice; the last payment is the newest one whole (the 35 that reached October and
// November), on the day the owner paid it.
TEST_F(CobranzaTest, RowsShowWhatEachApartmentOwesAndItsLastPayment) {
  EXPECT_TRUE(igualAlGolden(*vm().filas(), QStringLiteral("cobranza_lista.json")));
  ASSERT_EQ(ids(), (std::vector<double>{3, 1, 2, 4}));
  const auto& f = vm().filas()->filas();
  EXPECT_EQ(f[1].linea, "1-A · alícuota 10% · último pago: 5 dic ($35.00)");
  EXPECT_EQ(f[3].numero, "Apto 5");
  EXPECT_EQ(f[3].linea, "Apto Apto 5 · alícuota 5% · sin pagos registrados");

  // In equal parts the detail line has no aliquot.
  ledger::Cfg cfg = datos().cfg();
  cfg.reparto = "iguales";
  datos().setCfg(cfg);
  EXPECT_EQ(vm().filas()->filas()[0].linea, "PB-A · sin pagos registrados");
  EXPECT_EQ(vm().filas()->filas()[2].linea, "Apto 12 · último pago: 5 dic ($40.00)");

  // An apartment's credit balance follows its last payment.
  ledger::MovFavor sobrante;
  sobrante.aptoId = 1;
  sobrante.tipo = "sobrante";
  sobrante.monto = 5;
  datos().setFavor({sobrante});
  EXPECT_EQ(vm().filas()->filas()[1].linea,
            "1-A · último pago: 5 dic ($35.00) · saldo a favor $5.00");

  // Typed on 5 Dec for a transfer of 1 Dec: the day paid.
  ledger::Recibos rs = datos().recibos();
  for (std::size_t i = 0; i < rs.size(); ++i) {
    if (rs[i].aptoId.value() != 1) continue;
    for (auto& a : rs.editar(i).abonos)
      if (a.ts.value() == kPago2) a.fechaPago = kPago2 - 4 * kDia;
  }
  datos().setRecibos(std::move(rs));
  EXPECT_EQ(vm().filas()->filas()[1].linea,
            "1-A · último pago: 1 dic ($35.00) · saldo a favor $5.00");
}

TEST_F(CobranzaTest, HeaderCoversEveryApartmentWhateverTheTabAndSearch) {
  const QString sub = QStringLiteral("Por cobrar: $35.00 (Bs 3.500.00) en 2 apartamentos.");
  EXPECT_EQ(vm().subtitulo(), sub);
  EXPECT_EQ(vm().textoTodos(), "Todos · 4");
  EXPECT_EQ(vm().textoConDeuda(), "Con deuda · 2");
  vm().setPestana(QStringLiteral("morosos"));
  vm().setBusqueda(QStringLiteral("nadie"));
  EXPECT_EQ(vm().filas()->rowCount(), 0);
  EXPECT_EQ(vm().subtitulo(), sub);
  EXPECT_EQ(vm().textoTodos(), "Todos · 4");
  EXPECT_EQ(vm().textoConDeuda(), "Con deuda · 2");

  // One apartment in debt: the singular.
  auto rs = datos().recibos();
  rs = pagar(rs, 3, 20, kAhora, datos().cfg());
  datos().setRecibos(rs);
  EXPECT_EQ(vm().subtitulo(), "Por cobrar: $15.00 (Bs 1.500.00) en 1 apartamento.");
  datos().updateBcv(50);
  EXPECT_EQ(vm().subtitulo(), "Por cobrar: $15.00 (Bs 750.00) en 1 apartamento.");
}

TEST_F(CobranzaTest, TabsAndSearchFilterTheList) {
  struct Caso {
    const char* pestana;
    const char* busqueda;
    std::vector<double> ids;
  };
  const Caso casos[] = {
      {"todos", "", {3, 1, 2, 4}},    {"morosos", "", {3, 1}},
      {"todos", "ANA", {1}},           // the owner, in any case
      {"todos", "pérez", {1}},         // accented letters too
      {"todos", "12", {2}},            // the number
      {"todos", "12 ", {}},            // a trailing blank is searched as typed
      {"todos", "   ", {3, 1, 2, 4}},  // blanks only: no search
      {"morosos", "apto", {}},         // Apto 12 and Apto Apto 5 owe nothing
      {"todos", "apto", {2, 4}},      {"otra", "apto", {2, 4}},  // an unknown tab is ignored
  };
  for (const auto& c : casos) {
    vm().setPestana(QString::fromUtf8(c.pestana));
    vm().setBusqueda(QString::fromUtf8(c.busqueda));
    EXPECT_EQ(ids(), c.ids) << c.pestana << " «" << c.busqueda << "»";
  }
  EXPECT_EQ(vm().pestana(), "todos");
}

TEST_F(CobranzaTest, EmptyListSaysSoAndOnTheDebtTabThatAllArePaid) {
  vm().setBusqueda(QStringLiteral("zzz"));
  EXPECT_EQ(vm().textoVacio(), "Nada por aquí. ");
  vm().setPestana(QStringLiteral("morosos"));
  EXPECT_EQ(vm().textoVacio(), "Nada por aquí. ¡Todos al día! 🎉");
}

// Surcharges count here, not on the home screen: October's 30 overdue since 15 Nov at 5 % a
// month is 31.50 in December.
TEST_F(CobranzaTest, DebtIncludesTheSurchargeThatHomeLeavesOut) {
  datos().setAptos({apto(1, "1-A", "Ana Pérez", 10)});
  datos().setRecibos({recibo(1, 1, 30, "2025-10")});
  conMora(true);
  pantallas::HomeModel home(estado(), reloj());
  ASSERT_EQ(vm().filas()->rowCount(), 1);
  EXPECT_EQ(vm().filas()->filas()[0].situacion, "debe $31.50");
  EXPECT_TRUE(vm().filas()->filas()[0].vencido);
  EXPECT_EQ(vm().subtitulo(), "Por cobrar: $31.50 (Bs 3.150.00) en 1 apartamento.");
  ASSERT_EQ(home.deudores()->rowCount(), 1);
  EXPECT_EQ(home.deudores()->filas()[0].situacion, "debe $30.00");
  EXPECT_EQ(home.porCobrarValor(), "$30.00");

  conMora(false);
  EXPECT_EQ(vm().filas()->filas()[0].situacion, "debe $30.00");
}

// While the screen is open the clock alone makes a receipt overdue: the timer is armed at the
// millisecond after its due instant, and when it fires the mark and the surcharge appear.
TEST_F(CobranzaTest, TheOverdueMarkAppearsWhenTheDueInstantPasses) {
  const ledger::Recibo dic = datos().recibos()[3];  // PB-A's December, due 15 Jan 2026
  const double vence = ledger::venceTs(dic, &datos().cfg());
  conMora(true);
  ahora = vence - 3600000;
  vm().recalcular();
  ASSERT_EQ(vm().filas()->filas()[0].aptoId, 3);
  EXPECT_FALSE(vm().filas()->filas()[0].vencido);
  EXPECT_EQ(vm().filas()->filas()[0].situacion, "debe $20.00");
  EXPECT_EQ(vm().msHastaRevision(), 3600000 + 1);

  ahora = vence + 1;
  vm().recalcular();
  ASSERT_EQ(vm().filas()->filas()[0].aptoId, 3);
  EXPECT_TRUE(vm().filas()->filas()[0].vencido);
  EXPECT_EQ(vm().filas()->filas()[0].situacion, "debe $21.00");  // a month at 5 %
  // The next change is the first of February (a month more of surcharge): a day at most.
  EXPECT_EQ(vm().msHastaRevision(), pantallas::CobranzaModel::MAX_ESPERA_MS);

  // The timer itself: armed for 1 ms at the due instant, it computes again when it fires.
  conMora(false);
  ahora = vence;
  vm().recalcular();
  EXPECT_FALSE(vm().filas()->filas()[0].vencido);
  ASSERT_EQ(vm().msHastaRevision(), 1);
  ahora = vence + 1;
  QSignalSpy cambiado(vm().filas(), &estado::ModeloFilasBase::dataChanged);
  ASSERT_TRUE(cambiado.wait(5000));
  EXPECT_TRUE(vm().filas()->filas()[0].vencido);

  // With every receipt paid nothing changes by the clock: no timer.
  auto rs = datos().recibos();
  rs = pagar(rs, 1, 15, ahora, datos().cfg());
  rs = pagar(rs, 3, 20, ahora, datos().cfg());
  datos().setRecibos(rs);
  EXPECT_EQ(vm().msHastaRevision(), -1);
}

// The building's figures are computed once per change of the records they come from; a tab,
// a search or a new rate reuses them, and a payment repaints only the rows that changed.
TEST_F(CobranzaTest, FiguresAreComputedOncePerChangeAndRowsRepaintOnlyWhereTheyDiffer) {
  const int antes = vm().calculos();
  QSignalSpy resets(vm().filas(), &QAbstractItemModel::modelReset);
  QSignalSpy cambios(vm().filas(), &QAbstractItemModel::dataChanged);
  vm().setBusqueda(QStringLiteral("a"));
  vm().setPestana(QStringLiteral("morosos"));
  vm().setBusqueda(QString());
  vm().setPestana(QStringLiteral("todos"));
  datos().updateBcv(40);
  datos().setGastos({});
  EXPECT_EQ(vm().calculos(), antes);
  EXPECT_EQ(vm().subtitulo(), "Por cobrar: $35.00 (Bs 1.400.00) en 2 apartamentos.");

  resets.clear();
  cambios.clear();
  datos().updateBcv(41);
  EXPECT_EQ(resets.count() + cambios.count(), 0);  // rows show no bolívars

  // 1-A pays 5 more: its row alone changes, the order stays.
  datos().setRecibos(pagar(datos().recibos(), 1, 5, kAhora, datos().cfg()));
  EXPECT_EQ(vm().calculos(), antes + 1);
  EXPECT_EQ(resets.count(), 0);
  ASSERT_EQ(cambios.count(), 1);
  EXPECT_EQ(cambios[0][0].value<QModelIndex>().row(), 1);
  EXPECT_EQ(vm().filas()->filas()[1].situacion, "debe $10.00");
}

TEST_F(CobranzaTest, ARowOpensItsApartmentAndClosingClearsIt) {
  QSignalSpy abierto(&vm(), &pantallas::CobranzaModel::aptoAbiertoChanged);
  EXPECT_FALSE(vm().hayAptoAbierto());
  EXPECT_EQ(vm().aptoAbierto(), -1);
  vm().abrirApto(3);
  EXPECT_TRUE(vm().hayAptoAbierto());
  EXPECT_EQ(vm().aptoAbierto(), 3);
  vm().abrirApto(3);
  EXPECT_EQ(abierto.count(), 1);
  // The open apartment stays open while the lists change (a payment from its dialog).
  datos().setRecibos(pagar(datos().recibos(), 3, 20, kAhora, datos().cfg()));
  EXPECT_EQ(vm().aptoAbierto(), 3);
  vm().cerrarApto();
  EXPECT_FALSE(vm().hayAptoAbierto());
  EXPECT_EQ(vm().aptoAbierto(), -1);
  EXPECT_EQ(abierto.count(), 2);
}

TEST_F(CobranzaTest, TheNoticeBoardStatementGoesToThePrinter) {
  std::vector<documentos::Documento> impresos;
  salidas().cola().setImpresora([&](const documentos::Documento& d) { impresos.push_back(d); });
  vm().imprimirMorosos();
  ASSERT_TRUE(salidas().cola().pendiente());
  QSignalSpy pendiente(&salidas().cola(), &impresion::ColaImpresion::pendienteChanged);
  ASSERT_TRUE(pendiente.wait(10000));
  ASSERT_EQ(impresos.size(), 1u);
  EXPECT_NE(impresos[0].titulo.find("Estado de cuenta"), std::string::npos) << impresos[0].titulo;
}

// "Descargar Excel" holds every apartment in the list's order whatever the tab and search, is
// offered under today's name, and replaces the earlier file only when written whole.
TEST_F(CobranzaTest, TheWorkbookHoldsEveryApartmentAndAFailureIsSaid) {
  QStandardPaths::setTestModeEnabled(true);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString ruta = dir.filePath(QStringLiteral("cobranza.xlsx"));
  vm().setPestana(QStringLiteral("morosos"));
  vm().setBusqueda(QStringLiteral("Luis"));
  const auto leer = [&] {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };

  interaccion().archivos = {QString(), ruta, ruta};
  vm().descargarExcel();  // cancelled
  EXPECT_TRUE(leer().isEmpty());
  EXPECT_TRUE(vm().mensajeExcel().isEmpty());

  vm().descargarExcel();
  ASSERT_EQ(interaccion().pedidos.size(), 2u);
  EXPECT_EQ(QFileInfo(interaccion().pedidos[1].donde).fileName().toStdString(),
            figuras::nombreCobranza(ahora));
  EXPECT_TRUE(vm().mensajeExcel().isEmpty()) << vm().mensajeExcel().toStdString();
  const QByteArray escrito = leer();
  const auto leido = hojas::leerXlsx(escrito);
  ASSERT_TRUE(leido.error.empty()) << leido.error;
  std::vector<std::string> aptos;
  for (const auto& fila : leido.tabla.filas) aptos.push_back(fila.at(0));
  EXPECT_EQ(aptos,
            (std::vector<std::string>{"Apartamento", "PB-A", "1-A", "Apto 12", "Apto Apto 5"}));

  {
    const store::prueba::DiscoLimitado disco(8, true);
    vm().descargarExcel();
  }
  EXPECT_TRUE(vm().mensajeExcel().startsWith(QStringLiteral("No se pudo guardar el archivo")))
      << vm().mensajeExcel().toStdString();
  EXPECT_EQ(leer(), escrito);
}

}  // namespace
