#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QDateTime>
#include <QSignalSpy>
#include <QTimeZone>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

#include "ledger/Fechas.h"
#include "ledger/Registros.h"
#include "ledger/SaldoInicial.h"
#include "ledger/Saldos.h"
#include "store/Claves.h"
#include "tests/ui/EstadoPrueba.h"
#include "tests/ui/Golden.h"
#include "ui/screens/AptoDetalleModel.h"
#include "ui/state/Formato.h"
#include "ui/state/Textos.h"

using namespace tarvo;
using namespace tarvo::prueba;

namespace {

/** Noon UTC of a day: the same local date in Caracas, UTC and Tokyo. */
double mediodia(int anio, int mes, int dia) {
  return static_cast<double>(
      QDateTime(QDate(anio, mes, dia), QTime(12, 0), QTimeZone::utc()).toMSecsSinceEpoch());
}

ledger::Apto apto(double id, const char* num, const char* prop, const char* tel) {
  ledger::Apto a;
  a.id = id;
  a.num = num;
  a.prop = prop;
  a.tel = tel;
  a.ali = 12.5;
  return a;
}

ledger::Recibo recibo(double id, double aptoId, const char* mes, double monto, double ts) {
  ledger::Recibo r;
  r.id = id;
  r.tipo = "mensual";
  r.mes = mes;
  r.aptoId = aptoId;
  r.monto = monto;
  r.ts = ts;
  r.conAbonos = true;
  return r;
}

ledger::Abono abono(double monto, const char* metodo, double ts) {
  ledger::Abono a;
  a.monto = monto;
  a.metodo = metodo;
  a.ts = ts;
  a.bcv = 40;
  return a;
}

/**
 * Apartment 1-A (owner, phone) with, in list order: August settled, September paid 10 of
 * 30, an extraordinary charge of 40 from September, November unpaid; a receipt of another
 * apartment. Surcharges 5 % a month, rate 40, now 16 December 2025. Its debt with
 * surcharges: September 20 + 2.00 (two months), the charge 40, November 25 + 1.25.
 */
class DetalleTest : public ::testing::Test, protected EstadoPrueba {
 protected:
  explicit DetalleTest(std::unique_ptr<store::KeyValueStore> kv = store::SqliteStore::enMemoria())
      : EstadoPrueba(std::move(kv)) {}

  void SetUp() override {
    datos().setAptos({apto(1, "1-A", "Ana Teresa Gil", "0412-1234567"), apto(2, "2-B", "", "")});
    ledger::Cfg cfg = datos().cfg();
    cfg.reparto = "alicuota";
    cfg.moraActiva = true;
    cfg.moraPct = 5;
    datos().setCfg(cfg);
    datos().updateBcv(40);

    auto agosto = recibo(1, 1, "2025-08", 20, mediodia(2025, 8, 20));
    agosto.abonos = {abono(20, "pm", mediodia(2025, 9, 3))};
    auto septiembre = recibo(2, 1, "2025-09", 30, mediodia(2025, 9, 20));
    septiembre.abonos = {abono(10, "zelle", mediodia(2025, 10, 5))};
    auto extra = recibo(3, 1, "2025-09", 40, mediodia(2025, 9, 25));
    extra.tipo = "extra";
    extra.extraDesc = "Ascensor";
    auto noviembre = recibo(4, 1, "2025-11", 25, mediodia(2025, 11, 20));
    auto otro = recibo(5, 2, "2025-11", 99, mediodia(2025, 11, 20));
    datos().setRecibos({agosto, septiembre, extra, noviembre, otro});

    m_vm = std::make_unique<pantallas::AptoDetalleModel>(estado(), salidas(), reloj());
    for (QAbstractItemModel* m : std::initializer_list<QAbstractItemModel*>{
             m_vm->pendientes(), m_vm->pagos(), m_vm->saldados(), m_vm->metodos()})
      m_testers.push_back(std::make_unique<QAbstractItemModelTester>(
          m, QAbstractItemModelTester::FailureReportingMode::Fatal));
    m_vm->setAptoId(1);
    // The board works with the lock open; the tests of the lock close it.
    ASSERT_EQ(estado().candado().crearClave("2468", "2468"), "");
  }

  pantallas::AptoDetalleModel& vm() { return *m_vm; }
  const std::vector<pantallas::FilaPendiente>& pendientes() { return vm().pendientes()->filas(); }
  const std::vector<pantallas::FilaPago>& pagos() { return vm().pagos()->filas(); }
  std::size_t abonos() {
    std::size_t n = 0;
    for (const auto& r : datos().recibos()) n += r.abonos.size();
    return n;
  }
  /** Types an amount and presses "Registrar". */
  void pagar(const char* monto, const char* moneda = "USD") {
    vm().setMoneda(QString::fromUtf8(moneda));
    vm().setMonto(QString::fromUtf8(monto));
    vm().registrar();
  }

 private:
  std::unique_ptr<pantallas::AptoDetalleModel> m_vm;
  std::vector<std::unique_ptr<QAbstractItemModelTester>> m_testers;
};

TEST_F(DetalleTest, TheAccountAsTheDialogShowsIt) {
  EXPECT_TRUE(vm().existe());
  EXPECT_EQ(vm().titulo(), "1-A · Ana Teresa Gil");
  EXPECT_EQ(vm().subtitulo(), "Alícuota 12.5% · 0412-1234567");

  // As the dialog's three lists show them (golden/detalle_*.json). Pending: oldest first; the
  // extraordinary charge is never overdue and never carries a surcharge. Payments: newest
  // first, the last one marked. Settled: the August receipt.
  EXPECT_TRUE(igualAlGolden(*vm().pendientes(), QStringLiteral("detalle_pendientes.json")));
  EXPECT_TRUE(igualAlGolden(*vm().pagos(), QStringLiteral("detalle_pagos.json")));
  EXPECT_TRUE(igualAlGolden(*vm().saldados(), QStringLiteral("detalle_saldados.json")));
  EXPECT_EQ(vm().tituloPagos(), "Historial de pagos (2) · último: 5/10/2025");

  EXPECT_TRUE(vm().debe());
  EXPECT_EQ(vm().estadoCuenta(), "debe $88.25 · Bs 3.530.00");
  EXPECT_TRUE(vm().puedeRecordar());

  // Equal parts name no aliquot; an apartment without owner or phone says so.
  ledger::Cfg cfg = datos().cfg();
  cfg.reparto = "iguales";
  datos().setCfg(cfg);
  EXPECT_EQ(vm().subtitulo(), "Reparto en partes iguales · 0412-1234567");
  vm().setAptoId(2);
  EXPECT_EQ(vm().titulo(), "2-B · Sin propietario");
  EXPECT_EQ(vm().subtitulo(), "Reparto en partes iguales · sin teléfono");
  EXPECT_TRUE(vm().tituloPagos().isEmpty());
}

// The reminder goes out only to a telephone the chat address takes, and only while the
// apartment owes something.
struct CasoRecordar {
  const char* tel;
  bool conDeuda;
  const char* subtitulo;
  bool puede;
};

class RecordarTest : public DetalleTest, public ::testing::WithParamInterface<CasoRecordar> {};

TEST_P(RecordarTest, OnlyAPlausiblePhoneOfADebtor) {
  const auto& c = GetParam();
  datos().setAptos({apto(1, "1-A", "Ana Teresa Gil", c.tel)});
  if (!c.conDeuda) {
    auto rs = datos().recibos();
    ledger::erase_if(rs, [](const ledger::Recibo& r) { return r.aptoId.value() == 1; });
    datos().setRecibos(rs);
    EXPECT_EQ(vm().estadoCuenta(), "al día ✓");
    EXPECT_FALSE(vm().debe());  // no payment panel
    EXPECT_EQ(vm().pendientes()->rowCount(), 0);
  }
  EXPECT_EQ(vm().subtitulo(), QString::fromUtf8(c.subtitulo));
  EXPECT_EQ(vm().puedeRecordar(), c.puede);

  vm().recordar();
  const auto& abiertas = interaccion().abiertas;
  if (!c.puede) {
    EXPECT_TRUE(abiertas.empty());
    return;
  }
  ASSERT_EQ(abiertas.size(), 1u);
  EXPECT_EQ(abiertas[0].rfind("https://wa.me/584121234567?text=Hola%20Ana%20", 0), 0u)
      << abiertas[0];
  EXPECT_NE(abiertas[0].find("Cuota%20extraordinaria%3A%20Ascensor"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Telefonos, RecordarTest,
    ::testing::Values(CasoRecordar{"", true, "Alícuota 12.5% · sin teléfono", false},
                      CasoRecordar{"no tiene", true, "Alícuota 12.5% · no tiene", false},
                      CasoRecordar{"123", true, "Alícuota 12.5% · 123", false},
                      CasoRecordar{"0412-1234567", true, "Alícuota 12.5% · 0412-1234567", true},
                      CasoRecordar{"0412-1234567", false, "Alícuota 12.5% · 0412-1234567", false}));

// The history dates a payment by the day the owner paid, and its title's latest payment is
// the latest one still standing: never a reversed payment nor its reversal.
struct CasoUltimo {
  const char* nombre;
  bool anulado;       // the new payment of 10/12 was reversed on 12/12
  bool conFechaPago;  // typed on 10/12 for a transfer of 1/12
  const char* fila;   // the date of the history's first row
  const char* titulo;
};

class UltimoPagoTest : public DetalleTest, public ::testing::WithParamInterface<CasoUltimo> {};

TEST_P(UltimoPagoTest, TheDayPaidAndNeverAReversedPayment) {
  const auto& c = GetParam();
  auto rs = datos().recibos();
  auto pago = abono(5, "pm", mediodia(2025, 12, 10));
  if (c.conFechaPago) pago.fechaPago = mediodia(2025, 12, 1);
  rs.editar(1).abonos.push_back(pago);
  if (c.anulado) {
    auto anula = abono(-5, "pm", mediodia(2025, 12, 12));
    anula.anula = pago.ts;
    anula.motivo = "Referencia errada";
    rs.editar(1).abonos.push_back(anula);
  }
  datos().setRecibos(rs);
  ASSERT_FALSE(pagos().empty());
  EXPECT_EQ(pagos().front().fecha.toStdString(), c.fila);
  EXPECT_EQ(vm().tituloPagos().toStdString(), c.titulo);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, UltimoPagoTest,
    ::testing::Values(CasoUltimo{"DiaPagado", false, true, "1/12/2025",
                                 "Historial de pagos (3) · último: 1/12/2025"},
                      CasoUltimo{"Anulado", true, false, "10/12/2025",
                                 "Historial de pagos (3) · último: 5/10/2025"},
                      CasoUltimo{"AnuladoConDiaPagado", true, true, "1/12/2025",
                                 "Historial de pagos (3) · último: 5/10/2025"}),
    [](const ::testing::TestParamInfo<CasoUltimo>& i) { return std::string(i.param.nombre); });

// Six settled receipts at most, newest `ts` first; a receipt of 0 counts as settled.
// The November receipt falls due while the dialog is open: its overdue line appears by the
// clock alone, when the timer armed at the due instant fires.
TEST_F(DetalleTest, AReceiptFallsDueWhileTheDialogIsOpen) {
  const double vence = ledger::venceTs(datos().recibos()[3], &datos().cfg());
  ahora = vence;
  vm().setAptoId(2);
  vm().setAptoId(1);
  ASSERT_EQ(pendientes().back().nombre, "Condominio noviembre de 2025");
  EXPECT_TRUE(pendientes().back().vencido.isEmpty());
  ASSERT_EQ(vm().msHastaRevision(), 1);
  ahora = vence + 1;
  QSignalSpy cambiado(&vm(), &pantallas::AptoDetalleModel::cambiado);
  ASSERT_TRUE(cambiado.wait(5000));
  EXPECT_TRUE(pendientes().back().vencido.startsWith("⚠ Vencido · mora +$1.25"));
}

TEST_F(DetalleTest, OnlyTheSixNewestSettledReceipts) {
  ledger::Recibos rs;
  for (int m = 1; m <= 8; ++m) {
    const std::string mes = "2025-0" + std::to_string(m);
    auto r = recibo(m, 1, mes.c_str(), m == 7 ? 0 : 10, mediodia(2025, m, 20));
    if (m != 7) r.abonos = {abono(10, "pm", mediodia(2025, m, 25))};
    rs.push_back(r);
  }
  std::swap(rs.editar(2), rs.editar(5));  // the list order does not decide
  datos().setRecibos(rs);
  std::vector<QString> nombres;
  for (const auto& f : vm().saldados()->filas()) nombres.push_back(f.nombre + " " + f.monto);
  EXPECT_EQ(nombres,
            (std::vector<QString>{
                "Condominio agosto de 2025 $10.00 ✓", "Condominio julio de 2025 $0.00 ✓",
                "Condominio junio de 2025 $10.00 ✓", "Condominio mayo de 2025 $10.00 ✓",
                "Condominio abril de 2025 $10.00 ✓", "Condominio marzo de 2025 $10.00 ✓"}));
  EXPECT_EQ(vm().pagos()->rowCount(), 7);  // older ones stay in the history
  EXPECT_EQ(vm().estadoCuenta(), "al día ✓");
}

// One payment across the three pending receipts: one history row each, same date, in the
// order of the receipts; every tag tells the receipt's state now, the earlier partial
// payment's included. The left-over is reported, the panel goes, its message stays 3 s.
TEST_F(DetalleTest, APaymentThatSettlesEverythingKeepsTheLeftOverAsCredit) {
  QSignalSpy cambios(&datos(), &estado::Datos::recibosChanged);
  pagar("90");
  EXPECT_EQ(cambios.count(), 1);
  EXPECT_EQ(vm().mensaje(), "✓ Pago aplicado. $1.75 quedan como saldo a favor.");
  EXPECT_FALSE(vm().mensajeError());
  EXPECT_TRUE(vm().monto().isEmpty());
  EXPECT_FALSE(vm().debe());
  EXPECT_EQ(vm().estadoCuenta(), "al día ✓");
  EXPECT_EQ(vm().saldoFavor(), "Saldo a favor: $1.75");
  EXPECT_FALSE(vm().puedeRecordar());
  EXPECT_EQ(vm().pendientes()->rowCount(), 0);
  // The receipts and the credit were written together.
  EXPECT_EQ(kv().get(store::CLAVE_FAVOR), ledger::escribirMovsFavor(datos().favor()));

  // The payment is one row however many receipts it reached, its whole amount shown.
  const QString hoy = QString::fromStdString(ledger::fechaCorta(kAhora));
  ASSERT_EQ(pagos().size(), 3u);
  EXPECT_EQ(pagos()[0].fecha, hoy);
  EXPECT_EQ(pagos()[0].recibo, "Condominio noviembre de 2025 y 2 más");
  EXPECT_EQ(pagos()[0].monto, "+$90.00");
  EXPECT_EQ(pagos()[0].metodo, " · Pago Móvil");
  EXPECT_EQ(pagos()[0].detalle, "$1.75 a favor");
  for (const auto& p : pagos()) EXPECT_EQ(p.etiqueta, "saldado ✓") << p.recibo.toStdString();
  EXPECT_EQ(vm().saldados()->rowCount(), 4);

  // The printed receipt says the credit.
  std::vector<documentos::Documento> impresos;
  salidas().cola().setImpresora([&](const documentos::Documento& d) { impresos.push_back(d); });
  QSignalSpy pendiente(&salidas().cola(), &impresion::ColaImpresion::pendienteChanged);
  vm().imprimirRecibo(3);
  ASSERT_TRUE(pendiente.wait(10000));
  ASSERT_EQ(impresos.size(), 1u);
  const auto& cuerpo = impresos[0].cuerpo;
  EXPECT_TRUE(std::any_of(cuerpo.begin(), cuerpo.end(), [](const auto& e) {
    const auto* r = std::get_if<documentos::Renglon>(&e);
    return r && r->etiqueta == "Saldo a favor (se aplica al próximo recibo)" && r->valor == "$1.75";
  }));

  EXPECT_TRUE(vm().temporizadorMensaje().isActive());
  EXPECT_EQ(vm().temporizadorMensaje().interval(), pantallas::AptoDetalleModel::MENSAJE_MS);
  QMetaObject::invokeMethod(const_cast<QTimer*>(&vm().temporizadorMensaje()), "timeout");
  EXPECT_TRUE(vm().mensaje().isEmpty());
}

// Credit given back by hand: refused without a reason or beyond the credit, then recorded
// with its reason, written at once, and listed under the credit.
TEST_F(DetalleTest, ACreditIsRefundedWithAReasonAndNotBeyondWhatIsLeft) {
  pagar("90");
  ASSERT_EQ(vm().montoFavor(), "1.75");
  const auto antes = datos().favor();
  struct Caso {
    const char* monto;
    const char* motivo;
    const char* error;
  };
  for (const Caso& c :
       {Caso{"1", "  ", "Escriba el motivo del reembolso."},
        Caso{"1,80", "Devuelto", "El reembolso es mayor que el saldo a favor ($1.75)."},
        Caso{"abc", "Devuelto", "Escriba un monto mayor que cero."},
        Caso{"0", "Devuelto", "Escriba un monto mayor que cero."}}) {
    EXPECT_EQ(vm().reembolsar(c.monto, c.motivo), c.error) << c.monto;
    EXPECT_EQ(datos().favor().size(), antes.size()) << c.monto;
  }
  EXPECT_EQ(vm().reembolsar("1,25", " En efectivo "), "");
  EXPECT_EQ(vm().mensaje(), "✓ Reembolso registrado: $1.25.");
  EXPECT_EQ(vm().saldoFavor(), "Saldo a favor: $0.50");
  EXPECT_EQ(kv().get(store::CLAVE_FAVOR), ledger::escribirMovsFavor(datos().favor()));
  const QString hoy = QString::fromStdString(ledger::fechaCorta(kAhora));
  EXPECT_EQ(vm().reembolsos(), QStringList{"Reembolso de $1.25 el " + hoy + ": En efectivo"});

  // All of it: the credit line goes, the record of the refunds stays.
  EXPECT_EQ(vm().reembolsar("0.50", "Resto"), "");
  EXPECT_EQ(vm().saldoFavor(), "");
  EXPECT_EQ(vm().reembolsos().size(), 2);
  EXPECT_EQ(vm().reembolsos().front(), "Reembolso de $0.50 el " + hoy + ": Resto");
}

// The opening balance by hand: added before every receipt, corrected while unpaid, paid
// first, then no longer editable; a minus sign makes it a credit.
TEST_F(DetalleTest, AnOpeningBalanceIsSetByHandAndPaidFirst) {
  EXPECT_EQ(vm().saldoInicial(), "Sin saldo anterior");
  EXPECT_TRUE(vm().saldoInicialEditable());
  const double antes = ledger::deudaApto(datos().recibos(), 1);
  EXPECT_EQ(vm().fijarSaldoInicial("abc"),
            "Escriba el saldo anterior en dólares (o 0 si no tenía).");
  EXPECT_EQ(vm().fijarSaldoInicial("120"), "");
  EXPECT_EQ(vm().fijarSaldoInicial("$80,50"), "");
  EXPECT_EQ(ledger::deudaApto(datos().recibos(), 1), ledger::r2(antes + 80.5));
  EXPECT_EQ(kv().get(store::CLAVE_RECIBOS), ledger::escribirRecibos(datos().recibos()));
  // Dated the day before the first emission, and the oldest pending receipt.
  const QString dia = QString::fromStdString(
      ledger::fechaCorta(ledger::fechaSaldoInicialDefecto(datos().recibos(), kAhora)));
  EXPECT_EQ(vm().saldoInicial(), "Saldo anterior al " + dia + ": $80.50");
  EXPECT_EQ(vm().montoSaldoInicial(), "80.50");
  ASSERT_FALSE(pendientes().empty());
  EXPECT_EQ(pendientes().front().nombre, "Saldo anterior al " + dia);

  pagar("10");
  EXPECT_EQ(pendientes().front().nombre, "Saldo anterior al " + dia);
  EXPECT_FALSE(vm().saldoInicialEditable());
  EXPECT_EQ(vm().fijarSaldoInicial("0"),
            "El saldo anterior de un apartamento ya tiene pagos o su saldo a favor ya se usó: no "
            "se puede cambiar.");

  vm().setAptoId(2);
  EXPECT_EQ(vm().fijarSaldoInicial("-30"), "");
  EXPECT_EQ(vm().saldoInicial(), "Saldo a favor al empezar: $30.00");
  EXPECT_EQ(vm().saldoFavor(), "Saldo a favor: $30.00");
  EXPECT_EQ(vm().fijarSaldoInicial(""), "");
  EXPECT_EQ(vm().saldoFavor(), "");
}

// What the dialog pre-fills reads back as exactly that amount: "Corregir" on an opening
// balance and "Reembolsar" on a credit, saved unchanged, keep the amount to the cent (a
// pre-fill of "1.200.00" was read as $1.20 and saved).
TEST_F(DetalleTest, PreFilledAmountsSaveUnchangedAsTheSameAmount) {
  const double sumaRecibos = ledger::deudaApto(datos().recibos(), 1);
  const std::vector<double> montos{0.01,    0.1,      9.99,     999.99,    1000.0,    1200.0,
                                   1234.56, 12345.67, 100000.0, 1000000.0, 2500000.5, 9999999.99};
  auto aptos = datos().aptos();
  for (std::size_t i = 0; i < montos.size(); ++i)
    aptos.push_back(apto(static_cast<double>(10 + i), "X", "", ""));
  datos().setAptos(aptos);
  for (std::size_t i = 0; i < montos.size(); ++i) {
    const double monto = montos[i];
    SCOPED_TRACE(monto);
    vm().setAptoId(1);
    ASSERT_EQ(vm().fijarSaldoInicial(QString::fromStdString(ledger::montoParaCampo(monto))), "");
    ASSERT_EQ(vm().fijarSaldoInicial(vm().montoSaldoInicial()).toStdString(), "");
    EXPECT_EQ(ledger::saldoInicialDe(datos().recibos(), datos().favor(), 1), monto);
    EXPECT_EQ(ledger::deudaApto(datos().recibos(), 1), ledger::r2(sumaRecibos + monto));
    ASSERT_EQ(vm().fijarSaldoInicial("").toStdString(), "");

    const double id = static_cast<double>(10 + i);
    vm().setAptoId(id);
    ASSERT_EQ(vm().fijarSaldoInicial(QString::fromStdString("-" + ledger::montoParaCampo(monto)))
                  .toStdString(),
              "");
    ASSERT_EQ(ledger::saldoFavor(datos().favor(), id), monto);
    EXPECT_EQ(vm().reembolsar(vm().montoFavor(), "Todo").toStdString(), "");
    EXPECT_EQ(ledger::saldoFavor(datos().favor(), id), 0);
  }
}

// Reversing a payment and giving credit back wait for the PIN while the lock is closed, even
// though the dialog is reached from a screen the lock leaves open; nothing moves until then.
TEST_F(DetalleTest, ReversalsAndRefundsWaitForThePin) {
  pagar("90");
  ASSERT_EQ(vm().montoFavor(), "1.75");
  const double pagado = datos().recibos()[3].abonos.back().ts.value();
  const auto recibos = ledger::escribirRecibos(datos().recibos());
  const auto favor = ledger::escribirMovsFavor(datos().favor());
  QSignalSpy candado(&vm(), &pantallas::AptoDetalleModel::candadoCambiado);
  estado().candado().bloquear();
  EXPECT_TRUE(vm().bloqueado());
  EXPECT_EQ(candado.count(), 1);
  EXPECT_EQ(vm().reembolsar("1", "Devuelto").toStdString(), "Escriba el PIN para reembolsar.");
  EXPECT_EQ(vm().anularPago(pagado, "Error").toStdString(), "Escriba el PIN para anular un pago.");
  EXPECT_EQ(ledger::escribirRecibos(datos().recibos()), recibos);
  EXPECT_EQ(ledger::escribirMovsFavor(datos().favor()), favor);
  EXPECT_FALSE(vm().desbloquear("1111"));
  EXPECT_TRUE(vm().desbloquear("2468"));
  EXPECT_FALSE(vm().bloqueado());
  EXPECT_EQ(vm().anularPago(pagado, "Error"), "");
}

// The case a board met: the rate typed today (52,37), a Pago Móvil of Bs 4.235,69 dated two
// days earlier, a day with no rate anybody typed. The program's default (92.47) was used and
// $45.81 applied; now the day's rate is asked for, the board's nearest one proposed and
// marked, and $80.88 applied. The board may type the day's rate for this payment alone.
TEST_F(DetalleTest, APaymentOfADayWithoutAKnownRateAsksForItsRate) {
  datos().updateBcv(52.37);
  const QString anteayer = QString::fromStdString(ledger::fechaCorta(kAhora - 2 * ledger::DIA_MS));
  vm().setMoneda("BS");
  vm().setMonto("4.235,69");
  EXPECT_EQ(vm().avisoTasa(), "");
  vm().setFechaPago(anteayer);
  EXPECT_EQ(vm().tasaPago().toStdString(), "52.37");
  EXPECT_EQ(
      vm().avisoTasa().toStdString(),
      ("No hay tasa BCV anotada del " + anteayer + ". Se propone 52.37, la del " +
       QString::fromStdString(ledger::fechaCorta(kAhora)) + ": confírmela o escriba la de ese día.")
          .toStdString());
  EXPECT_EQ(vm().pista().toStdString(),
            ("Bs 4.235.69 ≈ $80.88 a tasa 52.37 del " + anteayer).toStdString());
  const auto abonado = [this] {
    double total = 0;
    for (const auto& r : datos().recibos())
      for (const auto& a : r.abonos) total = ledger::r2(total + a.monto.value());
    return total;
  };
  const double antes = abonado();
  vm().registrar();
  EXPECT_EQ(abonado(), ledger::r2(antes + 80.88));
  const ledger::Abono& pago = datos().recibos()[1].abonos.back();
  EXPECT_EQ(pago.bcv.value(), 52.37);
  EXPECT_EQ(pago.pagoBs.value(), 4235.69);

  // The rate of that day corrected for one payment: read as typed, the mark gone.
  ahora = kAhora + 60000;
  vm().setMoneda("BS");
  vm().setFechaPago(anteayer);
  vm().setTasaPago("50,5");
  EXPECT_EQ(vm().avisoTasa(), "");
  vm().setMonto("252,50");
  EXPECT_EQ(vm().pista().toStdString(),
            ("Bs 252.50 ≈ $5.00 a tasa 50.50 del " + anteayer).toStdString());
  vm().setTasaPago("abc");
  vm().registrar();
  EXPECT_EQ(vm().mensaje().toStdString(),
            "Escriba la tasa en bolívars por dólar (por ejemplo 36,50).");
  vm().setTasaPago("50,5");
  const double antes2 = abonado();
  vm().registrar();
  EXPECT_EQ(abonado(), ledger::r2(antes2 + 5));
  // The history says each payment's rate with its day.
  QStringList detalles;
  for (const auto& p : pagos()) detalles << p.detalle;
  EXPECT_NE(detalles.join(" | ").indexOf("Bs 252.50 a tasa 50.50 del " + anteayer), -1)
      << detalles.join(" | ").toStdString();
  EXPECT_NE(detalles.join(" | ").indexOf("Bs 4.235.69 a tasa 52.37 del " + anteayer), -1);
}

// A payment that would leave more credit than the debt and a month's share together is asked
// about first (12476 typed for 124,76), naming both; a change to the panel drops the question.
TEST_F(DetalleTest, AnAbsurdAmountIsAskedAboutFirst) {
  const auto recibos = ledger::escribirRecibos(datos().recibos());
  pagar("12476");
  EXPECT_EQ(ledger::escribirRecibos(datos().recibos()), recibos);
  // Debt with surcharges $88.25, the newest monthly share $25.
  EXPECT_EQ(vm().preguntaPago().toStdString(),
            "¿Registrar $12.476.00? Quedarían $12.387.75 como saldo a favor, más que la deuda y "
            "una cuota juntas ($113.25). Revise el monto.");
  vm().setMonto("12476");
  EXPECT_NE(vm().preguntaPago(), "");
  vm().setMonto("124,76");
  EXPECT_EQ(vm().preguntaPago(), "");
  vm().setMonto("12476");
  vm().registrar();
  vm().confirmarPago();
  EXPECT_EQ(vm().preguntaPago(), "");
  EXPECT_EQ(vm().mensaje().toStdString(), "✓ Pago aplicado. $12.387.75 quedan como saldo a favor.");
  // Up to the debt and a month's share goes in without a question.
  vm().setAptoId(2);
  pagar("198");
  EXPECT_EQ(vm().preguntaPago(), "");
}

// A payment with its reference, bank and day; the same reference typed again is flagged; the
// payment reversed with a reason puts the debt back and stays in the history, struck.
TEST_F(DetalleTest, APaymentWithItsDetailsIsFlaggedAgainAndReversedWithAReason) {
  const QString ayer = QString::fromStdString(ledger::fechaCorta(kAhora - ledger::DIA_MS));
  const QString hoy = QString::fromStdString(ledger::fechaCorta(kAhora));
  vm().setReferencia("0102 3344");
  vm().setBanco("Banesco");
  vm().setFechaPago(ayer);
  pagar("10");
  ASSERT_EQ(vm().mensaje(), "✓ Pago aplicado a los recibos más antiguos.");
  EXPECT_TRUE(vm().referencia().isEmpty());
  EXPECT_EQ(vm().fechaPago(), hoy);
  EXPECT_EQ(pagos()[0].detalle, "Ref. 01023344 · Banesco · pagado el " + ayer);
  vm().setReferencia("01023344");
  EXPECT_EQ(vm().avisoReferencia(),
            "Esa referencia ya está registrada: Apto 1-A, " + ayer + ", $10.00");

  const double ts = pagos()[0].ts;
  ASSERT_TRUE(pagos()[0].anulable);
  EXPECT_EQ(vm().anularPago(ts, "  "), "Escriba el motivo de la anulación.");
  EXPECT_EQ(vm().anularPago(ts, "Monto equivocado"), "");
  EXPECT_EQ(vm().estadoCuenta(),
            "debe $88.25 · Bs 3.530.00");  // the surcharge it capitalised stays
  EXPECT_TRUE(pagos()[0].anulado);
  EXPECT_FALSE(pagos()[0].anulable);
  EXPECT_EQ(pagos()[0].etiqueta, "anulado");
  EXPECT_EQ(pagos()[0].anulacion, "Anulado el " + hoy + ": Monto equivocado");
  EXPECT_EQ(vm().avisoReferencia(), "");  // a reversed payment's reference is free again
  EXPECT_EQ(vm().anularPago(ts, "otra vez"), "Ese pago ya fue anulado.");
  EXPECT_EQ(kv().get(store::CLAVE_RECIBOS), ledger::escribirRecibos(datos().recibos()));
}

// A reference with letters (a transfer's "TRF-1001", a Zelle confirmation) is registered as the
// bank gives it; typed again in another case, with other separators or with the zeros a bank
// pads it with, it is the same payment. An apartment added on the administration screen
// ("Apto 21") is named once, with the day the owner paid.
TEST_F(DetalleTest, AReferenceIsTheSamePaymentWhateverItsCaseSeparatorsOrZeros) {
  auto aptos = datos().aptos();
  aptos[0].num = "Apto 21";
  datos().setAptos(aptos);
  const QString ayer = QString::fromStdString(ledger::fechaCorta(kAhora - ledger::DIA_MS));
  const struct {
    const char* tecleada;
    const char* guardada;
    const char* otraVez;
  } casos[] = {
      {"trf-1001", "TRF1001", "TRF 1001"},
      {"ZL-88231", "ZL88231", "zl/88231"},
      {"12345678", "12345678", "000012345678"},
  };
  for (const auto& c : casos) {
    ahora += 60000;  // each a minute after the one before
    vm().setReferencia(QString::fromUtf8(c.tecleada));
    vm().setFechaPago(ayer);
    pagar("1");
    ASSERT_EQ(vm().mensaje(), "✓ Pago aplicado a los recibos más antiguos.") << c.tecleada;
    EXPECT_EQ(pagos()[0].detalle, QStringLiteral("Ref. ") + QString::fromUtf8(c.guardada) +
                                      QStringLiteral(" · pagado el ") + ayer);
    vm().setReferencia(QString::fromUtf8(c.otraVez));
    EXPECT_EQ(vm().avisoReferencia(),
              "Esa referencia ya está registrada: Apto 21, " + ayer + ", $1.00")
        << c.otraVez;
  }
}

// Details that cannot be right are said, and nothing is registered.
TEST_F(DetalleTest, AReferenceWithLettersOrADayAheadRegistersNothing) {
  const struct {
    const char* ref;
    double dia;
    const char* mensaje;
  } casos[] = {
      {"12#4", kAhora,
       "La referencia solo puede tener letras y números (los espacios, puntos, guiones y barras "
       "se quitan solos)."},
      {"1234", kAhora + 2 * ledger::DIA_MS, "La fecha de pago no puede ser posterior a hoy."},
      {"1234", mediodia(2020, 1, 1),
       "La fecha de pago es anterior a los registros del condominio."},
  };
  for (const auto& c : casos) {
    const auto antes = abonos();
    vm().setReferencia(QString::fromUtf8(c.ref));
    vm().setFechaPago(QString::fromStdString(ledger::fechaCorta(c.dia)));
    pagar("10");
    EXPECT_EQ(abonos(), antes) << c.mensaje;
    EXPECT_EQ(vm().mensaje(), QString::fromUtf8(c.mensaje));
    EXPECT_TRUE(vm().mensajeError());
  }
  vm().setReferencia({});
  vm().setFechaPago("31/2/2025");
  pagar("10");
  EXPECT_EQ(vm().mensaje(), "Escriba la fecha de pago como día/mes/año.");
}

// A partial payment: the normal message, the field emptied, the list written to the store
// before the message is shown; a second press finds the field empty and does nothing.
TEST_F(DetalleTest, APartialPaymentIsSavedOnceAndTheSecondPressDoesNothing) {
  vm().setMetodo("efectivo");
  pagar("10");
  EXPECT_EQ(vm().mensaje(), "✓ Pago aplicado a los recibos más antiguos.");
  EXPECT_TRUE(vm().monto().isEmpty());
  EXPECT_EQ(kv().get(store::CLAVE_RECIBOS), ledger::escribirRecibos(datos().recibos()));
  EXPECT_EQ(pagos()[0].metodo, " · Efectivo $");
  EXPECT_EQ(pagos()[0].etiqueta, "parcial · debe $12.00");  // 2.00 capitalised, 10 paid
  EXPECT_EQ(pagos()[1].etiqueta, "parcial · debe $12.00");  // the older part, same receipt

  const auto antes = abonos();
  vm().registrar();
  EXPECT_EQ(abonos(), antes);
  EXPECT_EQ(vm().metodo(), "efectivo");  // method and currency stay as chosen
  EXPECT_EQ(vm().moneda(), "USD");
}

// A surcharge capitalised by a payment on 10 December: once overdue again, the receipt's due
// date is that payment's date and the surcharge runs on the new balance.
TEST_F(DetalleTest, ACapitalisedSurchargeIsDueFromThePaymentThatCapitalisedIt) {
  ahora = mediodia(2025, 12, 10);
  pagar("10");
  ahora = kAhora;
  pantallas::AptoDetalleModel despues(estado(), salidas(), reloj());
  despues.setAptoId(1);
  const auto& fila = despues.pendientes()->filas().at(0);
  EXPECT_EQ(fila.nombre, "Condominio septiembre de 2025");
  EXPECT_EQ(fila.vencido, "⚠ Vencido · mora +$0.60 · venció 10 dic");
  EXPECT_EQ(fila.saldo, "$12.60");
}

TEST_F(DetalleTest, BolivarsAreConvertedAtTheRateAsTheHintSays) {
  datos().updateBcv(36.5);
  vm().setMoneda("BS");
  for (const char* tecleado : {"100", "100,0", " 100 bolívares"}) {
    vm().setMonto(QString::fromUtf8(tecleado));
    EXPECT_EQ(vm().pista(), "Bs 100.00 ≈ $2.74 a tasa BCV") << tecleado;
  }
  vm().setMonto("abc");
  EXPECT_EQ(vm().pista(), "");
  vm().setMoneda("USD");
  vm().setMonto("100");
  EXPECT_EQ(vm().pista(), "");

  vm().setMetodo("zelle");
  pagar("100,0", "BS");
  const auto& rs = datos().recibos();
  ASSERT_EQ(rs[1].abonos.size(), 2u);
  EXPECT_EQ(rs[1].abonos[1].monto.value(), 2.74);
  EXPECT_EQ(rs[1].abonos[1].bcv.value(), 36.5);
  EXPECT_EQ(rs[1].abonos[1].metodo.value(), "zelle");
  EXPECT_EQ(rs[1].abonos[1].ts.value(), kAhora);
}

// The rate was 92.47 until it became 40 (at kAhora), then 50 three days later: bolívars paid
// on a day in between convert at 40, and the hint says which rate and day it used.
TEST_F(DetalleTest, BolivarsPaidOnAPastDayConvertAtThatDaysRate) {
  ahora = kAhora + 3 * kDia;
  datos().updateBcv(50);
  const std::string dia = ledger::fechaCorta(kAhora + kDia);
  vm().setMoneda("BS");
  vm().setMonto("400");
  EXPECT_EQ(vm().pista(), "Bs 400.00 ≈ $8.00 a tasa BCV");
  vm().setFechaPago(QString::fromStdString(dia));
  EXPECT_EQ(vm().pista(), QString::fromStdString("Bs 400.00 ≈ $10.00 a tasa 40.00 del " + dia));
  vm().registrar();
  const auto& a = datos().recibos()[1].abonos.back();
  EXPECT_EQ(a.monto.value(), 10);
  EXPECT_EQ(a.bcv.value(), 40);
  EXPECT_EQ(a.pagoBs.value(), 400);
  EXPECT_EQ(ledger::fechaCorta(a.fechaPago.value()), dia);
  // Paid today, the current rate as before.
  vm().setMonto("100");
  vm().registrar();
  EXPECT_EQ(datos().recibos()[1].abonos.back().bcv.value(), 50);
}

TEST_F(DetalleTest, AnAmountThatPaysNothingRegistersNothingAndSaysNothing) {
  for (const char* tecleado : {"", "0", "-5", "abc", "1e999"}) {
    for (const char* moneda : {"USD", "BS"}) {
      const auto antes = datos().recibos().size() + abonos();
      pagar(tecleado, moneda);
      EXPECT_EQ(datos().recibos().size() + abonos(), antes) << tecleado << " " << moneda;
      EXPECT_TRUE(vm().mensaje().isEmpty()) << tecleado;
      EXPECT_EQ(vm().monto(), QString::fromUtf8(tecleado));  // left as typed
    }
  }
}

TEST_F(DetalleTest, APrintButtonSendsItsReceiptToThePrinter) {
  std::vector<documentos::Documento> impresos;
  salidas().cola().setImpresora([&](const documentos::Documento& d) { impresos.push_back(d); });
  QSignalSpy pendiente(&salidas().cola(), &impresion::ColaImpresion::pendienteChanged);
  vm().imprimirRecibo(pendientes()[0].recibo);
  ASSERT_TRUE(pendiente.wait(10000));
  vm().imprimirRecibo(vm().saldados()->filas()[0].recibo);
  ASSERT_TRUE(pendiente.wait(10000));
  ASSERT_EQ(impresos.size(), 2u);
  EXPECT_NE(impresos[0].titulo.find("septiembre de 2025"), std::string::npos);
  EXPECT_NE(impresos[1].titulo.find("agosto de 2025"), std::string::npos);

  vm().imprimirRecibo(4);  // another apartment's receipt
  vm().imprimirRecibo(99);
  EXPECT_FALSE(salidas().cola().pendiente());
}

/** An in-memory store that refuses every write while `lleno` (a full disk). */
class AlmacenQueSeLlena final : public store::KeyValueStore {
 public:
  std::optional<std::string> get(std::string_view k) override { return m_kv->get(k); }
  bool set(std::string_view k, std::string_view v) override { return !lleno && m_kv->set(k, v); }
  bool remove(std::string_view k) override { return m_kv->remove(k); }
  std::vector<std::string> keys() override { return m_kv->keys(); }
  store::Entradas entries(std::string_view p) override { return m_kv->entries(p); }
  bool lleno = false;

 private:
  std::unique_ptr<store::SqliteStore> m_kv = store::SqliteStore::enMemoria();
};

class DetalleLlenoTest : public DetalleTest {
 protected:
  DetalleLlenoTest() : DetalleTest(std::make_unique<AlmacenQueSeLlena>()) {}
  AlmacenQueSeLlena& almacenKv() { return static_cast<AlmacenQueSeLlena&>(kv()); }
};

// The payment shows on screen, but the message says it was not saved, and stays.
TEST_F(DetalleLlenoTest, ARefusedWriteSaysThePaymentWasNotSaved) {
  const auto guardado = kv().get(store::CLAVE_RECIBOS);
  almacenKv().lleno = true;
  pagar("10");
  EXPECT_EQ(vm().mensaje(), estado::formato::q(estado::MSG_PAGO_NO_GUARDADO));
  EXPECT_TRUE(vm().mensajeError());
  EXPECT_FALSE(vm().temporizadorMensaje().isActive());
  EXPECT_EQ(pagos().size(), 3u);  // applied in memory
  EXPECT_EQ(kv().get(store::CLAVE_RECIBOS), guardado);
  EXPECT_TRUE(almacen().haySinGuardar());

  // Once space is freed, the next payment writes both and says so.
  almacenKv().lleno = false;
  pagar("1");
  EXPECT_EQ(vm().mensaje(), "✓ Pago aplicado a los recibos más antiguos.");
  EXPECT_FALSE(vm().mensajeError());
  EXPECT_EQ(kv().get(store::CLAVE_RECIBOS), ledger::escribirRecibos(datos().recibos()));
}

}  // namespace
