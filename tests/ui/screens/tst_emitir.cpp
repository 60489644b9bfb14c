#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include "ledger/Emision.h"
#include "tests/ui/screens/Entorno.h"
#include "ui/screens/EmitirModel.h"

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

ledger::Gasto gasto(double id, const char* mes, double monto, const char* desc) {
  ledger::Gasto g;
  g.id = id;
  g.mes = mes;
  g.cat = "agua";
  g.desc = desc;
  g.monto = monto;
  g.ts = id;
  return g;
}

/** Three apartments (50, 30 and 20 %), two expenses in December 2025, fund 10 %, rate 100. */
class EmitirTest : public Entorno {
 protected:
  void SetUp() override {
    datos().setAptos({apto(1, "1-A", 50), apto(2, "1-B", 30), apto(3, "PH", 20)});
    datos().setGastos({gasto(2, "2025-12", 100, "Conserje"), gasto(1, "2025-12", 50, "Agua"),
                       gasto(3, "2025-11", 7, "Otro mes")});
    datos().setRecibos({});
    datos().updateBcv(100);
    m_vm = std::make_unique<EmitirModel>(estado(), reloj());
    m_tester = std::make_unique<QAbstractItemModelTester>(
        m_vm->cuotas(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  }
  EmitirModel& vm() { return *m_vm; }

 private:
  std::unique_ptr<EmitirModel> m_vm;
  std::unique_ptr<QAbstractItemModelTester> m_tester;
};

TEST_F(EmitirTest, PreviewOfTheMonthInListOrderWithFundAndShares) {
  EXPECT_EQ(vm().mes(), "2025-12");
  EXPECT_EQ(vm().tituloResumen(), "Resumen de diciembre de 2025");
  ASSERT_EQ(vm().conceptos()->rowCount(), 2);
  EXPECT_EQ(vm().conceptos()->filas()[0].desc, "Conserje");
  EXPECT_EQ(vm().conceptos()->filas()[1].monto, "$50.00");
  EXPECT_EQ(vm().fondoEtiqueta(), "Fondo de reserva (10%)");
  EXPECT_EQ(vm().fondoValor(), "$15.00");
  EXPECT_EQ(vm().totalRepartir(), "$165.00");
  const auto& c = vm().cuotas()->filas();
  ASSERT_EQ(c.size(), 3u);
  EXPECT_EQ(c[0].num, "1-A");
  EXPECT_EQ(c[0].ali, " (50%)");
  EXPECT_EQ(c[0].usd, "$82.50");
  EXPECT_EQ(c[0].bs, "Bs 8.250.00");
  EXPECT_EQ(c[2].usd, "$33.00");
  EXPECT_EQ(vm().textoEmitir(), "Emitir 3 recibos de diciembre de 2025");
  EXPECT_TRUE(vm().puedeEmitir());
  EXPECT_FALSE(vm().emitido());

  // Equal parts: no aliquot on the rows, and the other subtitle.
  ledger::Cfg cfg = datos().cfg();
  cfg.reparto = "iguales";
  datos().setCfg(cfg);
  EXPECT_EQ(vm().cuotas()->filas()[0].ali, "");
  EXPECT_EQ(vm().cuotas()->filas()[0].usd, "$55.00");
  EXPECT_TRUE(vm().subtitulo().contains("partes iguales"));
}

TEST_F(EmitirTest, AMonthWithoutExpensesCannotBeEmitted) {
  datos().setGastos({gasto(1, "2025-11", 7, "Otro mes")});
  EXPECT_TRUE(vm().sinGastos());
  EXPECT_FALSE(vm().puedeEmitir());
  EXPECT_FALSE(vm().emitir());
  EXPECT_TRUE(datos().recibos().empty());
  vm().setMes("2024-01");  // not offered: ignored
  EXPECT_EQ(vm().mes(), "2025-12");
}

TEST_F(EmitirTest, EmitOnceThenAnnulOnlyWhileNothingIsPaid) {
  QSignalSpy recibos(&datos(), &Datos::recibosChanged);
  ASSERT_TRUE(vm().emitir());
  EXPECT_EQ(recibos.count(), 1);  // one change
  EXPECT_EQ(datos().recibos().size(), 3u);
  EXPECT_TRUE(vm().emitido());
  EXPECT_EQ(vm().textoEmitir(), "✓ ¡Recibos emitidos!");
  EXPECT_EQ(vm().avisoEmitido(), "✓ diciembre de 2025 ya fue emitido — los recibos están en Cobranza");
  EXPECT_FALSE(vm().emitir());  // never twice
  EXPECT_EQ(datos().recibos().size(), 3u);

  // An extraordinary receipt of the month stays through the annulment.
  auto rs = ledger::emitirExtra(datos().recibos(), datos().aptos(), 30, "Bomba", "alicuota",
                                kAhora + 1);
  datos().setRecibos(rs);
  EXPECT_EQ(vm().preguntaAnular(),
            "¿Anular la emisión de diciembre de 2025? Los 3 recibos se eliminarán.");

  // A payment on one of the month's receipts refuses the annulment.
  ledger::Abono a;
  a.monto = 1;
  a.metodo = "pm";
  a.ts = kAhora;
  rs[1].abonos.push_back(a);
  rs[1].conAbonos = true;
  datos().setRecibos(rs);
  EXPECT_EQ(vm().bloqueoAnular(),
            "No se puede anular: ya hay pagos registrados sobre recibos de este mes.");
  EXPECT_FALSE(vm().anular());
  EXPECT_EQ(datos().recibos().size(), 6u);

  rs[1].abonos.clear();
  datos().setRecibos(rs);
  ASSERT_TRUE(vm().anular());
  ASSERT_EQ(datos().recibos().size(), 3u);
  for (const auto& r : datos().recibos()) EXPECT_EQ(r.tipo.value(), "extra");
  EXPECT_FALSE(vm().emitido());
}

TEST_F(EmitirTest, WithNoApartmentsTheButtonSaysDoneAndNothingIsMade) {
  datos().setAptos({});
  EXPECT_EQ(vm().textoEmitir(), "Emitir 0 recibos de diciembre de 2025");
  EXPECT_TRUE(vm().emitir());
  EXPECT_TRUE(datos().recibos().empty());
  EXPECT_EQ(vm().textoEmitir(), "✓ ¡Recibos emitidos!");
}

}  // namespace

namespace {

// The pending document: a second request within the 80 ms replaces the first, the printer gets
// only the last, nothing stays pending afterwards, and the next request starts afresh.
TEST_F(EmitirTest, TheRelationGoesToThePrinterAsThePendingDocument) {
  std::vector<tarvo::documentos::Documento> impresos;
  estado().impresion().setImpresora(
      [&](const tarvo::documentos::Documento& d) { impresos.push_back(d); });
  vm().imprimirRelacion();
  ASSERT_TRUE(estado().impresion().pendiente());
  vm().setMes("2025-11");
  vm().imprimirRelacion();  // replaces the first within the 80 ms
  QSignalSpy pendiente(&estado().impresion(), &ColaImpresion::pendienteChanged);
  ASSERT_TRUE(pendiente.wait(1000));
  ASSERT_EQ(impresos.size(), 1u);
  EXPECT_NE(impresos[0].titulo.find("noviembre de 2025"), std::string::npos) << impresos[0].titulo;
  EXPECT_FALSE(estado().impresion().pendiente());

  vm().setMes("2025-12");
  vm().imprimirRelacion();
  ASSERT_TRUE(pendiente.wait(1000));  // cleared once printed
  ASSERT_EQ(impresos.size(), 2u);
  EXPECT_NE(impresos[1].titulo.find("diciembre de 2025"), std::string::npos);

  // A month without expenses has no relation to print.
  datos().setGastos({});
  vm().imprimirRelacion();
  EXPECT_FALSE(estado().impresion().pendiente());
}

}  // namespace
