/*
 * Checks how a payment changes an apartment's receipts: late surcharges are added first, the money
 * then goes through the receipts in stored order, and what is left comes back as surplus. Small
 * builders make the receipts and a 5 % surcharge configuration; the tests compare exact rounded
 * amounts, or the written text of the whole list where nothing may change. Fund totals are checked
 * on their own, and a batch of payments is compared with a loop that hands receipts and credits
 * from one payment to the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ledger/Aptos.h"
#include "ledger/Dinero.h"
#include "ledger/Fechas.h"
#include "ledger/Lote.h"
#include "ledger/Pagos.h"
#include "ledger/Saldos.h"

using namespace ledger;

namespace {

// The id doubles as the timestamp, and the breakdown is a single line for the full amount, so a
// capitalised surcharge shows up as a second line. A fondo of 0 leaves fondoParte unset instead of
// storing a zero.
Recibo recibo(double id, double aptoId, const char* mes, double monto, double fondo = 0) {
  Recibo r;
  r.id = id;
  r.tipo = "mensual";
  r.mes = mes;
  r.aptoId = aptoId;
  r.monto = monto;
  r.conAbonos = true;
  r.ts = id;
  if (fondo != 0) r.fondoParte = fondo;
  r.detalle = {{"Gasto", monto, {}}};
  r.conDetalle = true;
  return r;
}

Cfg mora5() {
  Cfg c = Cfg::porDefecto();
  c.moraActiva = true;
  c.moraPct = 5.0;
  return c;
}

TEST(AplicarPago, CapitalisesTheSurchargeThenPays) {
  const Cfg cfg = mora5();
  const Recibos rs = {recibo(1, 7, "2025-01", 20, 2)};
  const double abril = desdeLocal(2025, 4, 10, 10);
  // The receipt is two months late, so 20 at 5 % twice gives 2 and the amount becomes 22 before
  // the 10 is taken, leaving 12. The surcharge also enters the breakdown, whose lines therefore
  // still add up to the amount.
  const auto res = aplicarPago(rs, 7, 10, "zelle", &cfg, abril, 36.5);
  const Recibo& r = res.recibos[0];
  EXPECT_EQ(r.monto, 22);
  ASSERT_EQ(r.detalle.size(), 2u);
  EXPECT_EQ(r.detalle[1].label, "Recargo por mora");
  EXPECT_EQ(r.detalle[1].monto, 2);
  // Moving the due base to the moment of payment keeps months already charged from being charged
  // again. Only the remaining 12 starts a new month, which gives 12 × 1.05 = 12.6.
  EXPECT_EQ(r.venceBase, abril);
  ASSERT_EQ(r.abonos.size(), 1u);
  EXPECT_EQ(r.abonos[0].monto, 10);
  EXPECT_EQ(r.abonos[0].bcv, 36.5);
  EXPECT_EQ(r.abonos[0].metodo, "zelle");
  EXPECT_EQ(res.sobrante, 0);
  EXPECT_EQ(rs[0].monto, 20);  // the given list is untouched

  // A moment later the rest is overdue again by one month.
  EXPECT_EQ(deudaAptoTot(res.recibos, 7, &cfg, abril + 1), 12.6);
  // The paid proportion of the fund share falls with the capitalised surcharge.
  EXPECT_EQ(aportesCobrados(res.recibos), r2(2 * 10.0 / 22));

  const auto treinta = aplicarPago(rs, 7, 30, "pm", &cfg, abril, 36.5);
  EXPECT_EQ(treinta.sobrante, 8);
  EXPECT_EQ(saldoR(treinta.recibos[0]), 0);
}

TEST(AplicarPago, WalksTheApartmentsReceiptsInStoredOrder) {
  Recibos rs = {recibo(1, 7, "2025-01", 10), recibo(2, 8, "2025-01", 10),
                recibo(3, 7, "2025-02", 10), recibo(4, 7, "2025-03", 10)};
  rs.editar(2).abonos = {Abono{}};
  rs.editar(2).abonos[0].monto = 10.0;  // already settled: skipped without a payment
  const double T = desdeLocal(2025, 1, 20);
  // The first receipt takes 10, apartment 8's and the settled one are passed over, and the 5.006
  // left is rounded to 5.01 for the last.
  const auto res = aplicarPago(rs, 7, 15.006, "pm", nullptr, T, 92.47);
  EXPECT_EQ(res.recibos[0].abonos.back().monto, 10);
  EXPECT_TRUE(res.recibos[1].abonos.empty());
  EXPECT_EQ(res.recibos[2].abonos.size(), 1u);
  ASSERT_EQ(res.recibos[3].abonos.size(), 1u);
  EXPECT_EQ(res.recibos[3].abonos[0].monto, 5.01);  // the rest is rounded at each step
  EXPECT_EQ(res.recibos[3].abonos[0].ts, res.recibos[0].abonos[0].ts);
  EXPECT_FALSE(res.recibos[0].venceBase.present());  // surcharges off: nothing capitalised
  EXPECT_EQ(res.sobrante, 0);

  // With no receipt to pay, the whole amount comes back as surplus.
  const auto nada = aplicarPago(rs, 99, 40, "pm", nullptr, T, 92.47);
  EXPECT_EQ(nada.sobrante, 40);
  EXPECT_EQ(escribirRecibos(nada.recibos), escribirRecibos(rs));
}

TEST(AplicarPago, AShortPaymentStillCapitalisesTheWholeSurchargeAndStops) {
  const Cfg cfg = mora5();
  const Recibos rs = {recibo(1, 7, "2025-01", 100), recibo(2, 7, "2025-02", 100)};
  const double mayo = desdeLocal(2025, 5, 2);
  // The money runs out on the first receipt, so the second gets neither a surcharge nor a new due
  // base and keeps its own lateness.
  const auto res = aplicarPago(rs, 7, 4, "pm", &cfg, mayo, 92.47);
  EXPECT_EQ(res.recibos[0].monto, 115);  // three months at 5 %
  EXPECT_EQ(res.recibos[0].abonos[0].monto, 4);
  EXPECT_EQ(res.recibos[1].monto, 100);
  EXPECT_FALSE(res.recibos[1].venceBase.present());
  // Paid exactly the debt with surcharges: everything settled.
  const double deuda = deudaAptoTot(rs, 7, &cfg, mayo);
  // This holds only while deudaAptoTot and aplicarPago compute the same surcharges for the same
  // instant.
  const auto todo = aplicarPago(rs, 7, deuda, "pm", &cfg, mayo, 92.47);
  EXPECT_EQ(todo.sobrante, 0);
  EXPECT_EQ(deudaApto(todo.recibos, 7), 0);
}

TEST(AplicarPago, NothingIsAppliedWhenANumberWrittenWouldNotBeFiniteOrTheRateIsNotValid) {
  const Recibos rs = {recibo(1, 7, "2025-01", 20)};
  const double T = desdeLocal(2025, 1, 20);
  constexpr double kInf = std::numeric_limits<double>::infinity();
  // The last rate is positive and still refused, so a test for greater than zero would not be
  // enough.
  const std::pair<double, double> casos[] = {{kInf, 92.47}, {10, std::nan("")}, {10, kInf},
                                             {10, 0},       {10, -36.5},        {10, 0.009}};
  for (const auto& [monto, bcv] : casos) {
    const auto res = aplicarPago(rs, 7, monto, "pm", nullptr, T, bcv);
    EXPECT_EQ(escribirRecibos(res.recibos), escribirRecibos(rs)) << monto << " at " << bcv;
    EXPECT_EQ(res.sobrante, 0) << monto << " at " << bcv;
  }
}

TEST(Fondo, SampleBuildingHolds94_92) {
  const auto d = datosEjemplo(1.75e12);
  // The total is the shares collected through receipts plus the movements: 9.92 + 85 = 94.92.
  EXPECT_EQ(fondoAcumulado(d.recibos, d.fondo), 94.92);
  EXPECT_EQ(aportesCobrados(d.recibos), 9.92);
}

TEST(Fondo, MovementsAddAndSubtractAndCanGoNegative) {
  std::vector<FondoMov> movs(3);
  movs[0].tipo = "ingreso";
  movs[0].monto = 10.0;
  movs[1].tipo = "egreso";
  movs[1].monto = 25.5;
  movs[2].tipo = "otro";  // anything but an inflow is an outflow
  movs[2].monto = 1.0;
  EXPECT_EQ(fondoAcumulado({}, movs), -16.5);
}

}  // namespace

// A batch of payments leaves the receipts and credits exactly as registering them one after
// another does (surcharges capitalised, a payment over several receipts, surpluses kept as
// credit, one to an apartment with no receipt), and a refused payment leaves everything as
// it was.
TEST(RegistrarPagos, ABatchIsThePaymentsOneAfterAnother) {
  const Cfg cfg = mora5();
  Recibos rs = {recibo(1, 7, "2025-01", 20, 2), recibo(2, 8, "2025-01", 30),
                recibo(3, 7, "2025-02", 25, 2), recibo(4, 8, "2025-02", 10)};
  const double T = desdeLocal(2025, 6, 10);
  DetallePago conRef;
  conRef.ref = "TRF1001";
  conRef.banco = "Banesco";
  const std::vector<PagoLote> lote = {{7, 30, "pm", conRef, 40},
                                      {8, 100, "transferencia", {}, 40},
                                      {9, 5, "zelle", {}, 40},
                                      {7, 30, "efectivo", {}, 40},
                                      {8, 1, "pm", {}, 40}};
  Recibos uno = rs;
  MovsFavor favor;
  double sobrante = 0;
  for (std::size_t k = 0; k < lote.size(); ++k) {
    const PagoLote& p = lote[k];
    // Each payment is stamped one millisecond after the previous one, while the batch below
    // receives only T, so it has to space its payments the same way for the texts to match.
    auto r = registrarPago(uno, favor, p.aptoId, p.usd, p.metodo, &cfg, T + static_cast<double>(k),
                           p.bcv, p.detalle);
    ASSERT_FALSE(r.error) << k;
    uno = std::move(r.recibos);
    favor = std::move(r.favor);
    sobrante = r2(sobrante + r.sobrante);
  }
  std::size_t avance = 0;
  const auto lot = registrarPagos(rs, {}, lote, &cfg, T, [&](std::size_t n) { avance = n; });
  ASSERT_FALSE(lot.error);
  EXPECT_EQ(escribirRecibos(lot.recibos), escribirRecibos(uno));
  EXPECT_EQ(escribirMovsFavor(lot.favor), escribirMovsFavor(favor));
  EXPECT_EQ(lot.sobrante, sobrante);
  EXPECT_EQ(lot.cambiados, (std::vector<std::size_t>{0, 1, 2, 3}));
  EXPECT_EQ(avance, lote.size());

  // The fourth payment is the bad one, so three valid payments come before it and none of them may
  // remain in the result.
  auto malo = lote;
  malo[3].metodo = "trueque";
  const auto r = registrarPagos(rs, {}, malo, &cfg, T);
  EXPECT_EQ(r.error, "Elija un método de pago.");
  EXPECT_EQ(escribirRecibos(r.recibos), escribirRecibos(rs));
  EXPECT_TRUE(r.favor.empty());
}
