/*
 * Checks when receipts fall due, what surcharge they gather and what remains owed, first on small
 * hand-built records and then on generated buildings. The builders make receipts, payments and
 * settings, and the time-dependent calls receive their "now" as an argument, so a test can stand
 * exactly on a boundary. The larger comparison computes the building summary in one call and holds
 * it against the single-apartment functions. The last test shows that a generated building has
 * debts worth comparing.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "bench/Generador.h"
#include "ledger/Fechas.h"
#include "ledger/Historial.h"
#include "ledger/Saldos.h"

using namespace ledger;

namespace {

// The id comes from the apartment alone, so two receipts of apartment 1 both get id 1000; tests
// tell them apart by position or month.
Recibo recibo(double aptoId, const char* mes, double monto, const char* tipo = "mensual") {
  Recibo r;
  r.id = aptoId * 1000;
  r.tipo = tipo;
  r.mes = mes;
  r.aptoId = aptoId;
  r.monto = monto;
  r.ts = aptoId;
  r.conAbonos = true;
  return r;
}

Abono abono(double monto, double ts) {
  Abono a;
  a.monto = monto;
  a.metodo = "pm";
  a.ts = ts;
  return a;
}

// A `dia` of 0 leaves the default due day in place, which the tests below expect to be the 15th.
Cfg mora(double pct, double dia = 0) {
  Cfg c = Cfg::porDefecto();
  c.moraActiva = true;
  c.moraPct = pct;
  if (dia != 0) c.diaVence = dia;
  return c;
}

// The instants below are local times of the zone the test runs in (CTest runs this file under
// several TZ values), so each rule is checked in that zone's own calendar.

TEST(Vencimiento, DueAtTheEndOfTheDueDayInTheFollowingMonth) {
  const Recibo r = recibo(1, "2025-01", 20);
  // Without settings the due day is still the 15th, and the whole of that day counts as on time.
  EXPECT_EQ(venceTs(r, nullptr), desdeLocal(2025, 2, 15, 23, 59, 59, 999));
  const Cfg dia28 = mora(5, 28);
  // December rolls over into January of the next year.
  EXPECT_EQ(venceTs(recibo(1, "2025-12", 20), &dia28), desdeLocal(2026, 1, 28, 23, 59, 59, 999));

  Recibo capitalizado = r;
  capitalizado.venceBase = 1234.0;
  // A set `venceBase` wins over both the month and the configured day 28.
  EXPECT_EQ(venceTs(capitalizado, &dia28), 1234.0);
  // A month that is missing, malformed or has a zero part gives an infinite due instant instead of
  // an invented date.
  for (const char* mala : {"", "2025", "2025-00", "0-05", "x-y"})
    EXPECT_TRUE(std::isinf(venceTs(recibo(1, mala, 20), nullptr))) << mala;
}

TEST(Vencimiento, OverdueOneMillisecondAfterTheDueInstant) {
  const Cfg cfg = mora(5);
  const Recibo r = recibo(1, "2025-01", 20);
  const double v = desdeLocal(2025, 2, 15, 23, 59, 59, 999);
  EXPECT_FALSE(vencidoR(r, &cfg, v));
  EXPECT_EQ(mesesVencido(r, &cfg, v), 0);
  EXPECT_EQ(recargo(r, &cfg, v), 0);
  EXPECT_TRUE(vencidoR(r, &cfg, v + 1));
  EXPECT_EQ(mesesVencido(r, &cfg, v + 1), 1);
  // One month at 5% of 20 is 1.
  EXPECT_EQ(recargo(r, &cfg, v + 1), 1);
  // Overdue does not depend on surcharges being on; extraordinary charges are never overdue.
  EXPECT_TRUE(vencidoR(r, nullptr, v + 1));
  EXPECT_FALSE(vencidoR(recibo(1, "2025-01", 20, "extra"), &cfg, v + 1));
}

TEST(Recargo, OneMonthUntilTheEndOfTheNextMonthThenOneMore) {
  const Cfg cfg = mora(5);
  const Recibo r = recibo(1, "2025-01", 20);
  struct Caso {
    int mes, dia, meses;
    double recargo;
  };
  // With the due date on 15 February, 16 February to 31 March counts as one month, 1 April starts
  // the second and 1 May the third. Each adds 5% of the original 20, so two months cost 2, not a
  // compounded 2.05.
  for (const Caso c : {Caso{2, 16, 1, 1}, Caso{2, 28, 1, 1}, Caso{3, 1, 1, 1}, Caso{3, 31, 1, 1},
                       Caso{4, 1, 2, 2}, Caso{5, 1, 3, 3}, Caso{1, 1, 0, 0}}) {
    const double now = desdeLocal(2025, c.mes, c.dia, 12);
    EXPECT_EQ(mesesVencido(r, &cfg, now), c.meses) << c.mes << "/" << c.dia;
    EXPECT_EQ(recargo(r, &cfg, now), c.recargo) << c.mes << "/" << c.dia;
  }
  const double abril = desdeLocal(2025, 4, 10, 12);
  const Cfg apagada = [] {
    Cfg c = mora(5);
    c.moraActiva = false;
    return c;
  }();
  EXPECT_EQ(recargo(r, &apagada, abril), 0);
  EXPECT_EQ(recargo(r, nullptr, abril), 0);
  EXPECT_EQ(recargo(recibo(1, "2025-01", 20, "extra"), &cfg, abril), 0);
  // The balance of 20 plus two months' surcharge of 2.
  EXPECT_EQ(saldoTot(r, &cfg, abril), 22);
}

TEST(Saldos, BalancesPendingAndPayments) {
  Recibos rs = {recibo(1, "2025-01", 20), recibo(2, "2025-01", 30), recibo(1, "2025-02", 20),
                recibo(1, "2025-03", 0.004)};
  rs.editar(0).ts = 300.0;
  rs.editar(2).ts = 100.0;
  rs.editar(0).abonos = {abono(20, 500)};  // paid exactly in full
  // Both payments carry ts 600, which is what makes them two parts of one payment further down.
  rs.editar(2).abonos = {abono(5, 600), abono(2.5, 600)};
  EXPECT_EQ(saldoR(rs[0]), 0);
  EXPECT_EQ(saldoR(rs[3]), 0);  // under half a cent counts as settled
  EXPECT_EQ(abonadoR(rs[2]), 7.5);
  // January is settled, February leaves 20 - 7.5 = 12.5, and March's 0.004 adds nothing.
  EXPECT_EQ(deudaApto(rs, 1), 12.5);
  EXPECT_TRUE(tieneParcial(rs, 1));
  EXPECT_FALSE(tieneParcial(rs, 2));
  const auto pend = recibosPend(rs, 1);
  ASSERT_EQ(pend.size(), 1u);
  EXPECT_EQ(pend[0].mes, "2025-02");

  const auto pagos = pagosDeApto(rs, 1);
  ASSERT_EQ(pagos.size(), 3u);
  EXPECT_EQ(pagos[0].abono.monto, 5);  // newest first; equal ts keep their stored order
  EXPECT_EQ(pagos[1].abono.monto, 2.5);
  // `recibo` is the position in the list, not the receipt's id.
  EXPECT_EQ(pagos[2].recibo, 0u);
  EXPECT_EQ(ultimoPago(rs, {}, 1)->total, 7.5);  // the whole payment, both its parts
  EXPECT_FALSE(ultimoPago(rs, {}, 2).has_value());
}

/** The whole-building figures agree exactly with the per-apartment queries. */
class EstadoEdificio : public ::testing::TestWithParam<std::tuple<int, int, int>> {};

// Amounts are compared exactly, not within a tolerance, so a summary that rounds or adds
// differently from the single-apartment functions can fail here.
TEST_P(EstadoEdificio, EqualsThePerApartmentQueries) {
  const auto [aptos, meses, semilla] = GetParam();
  auto e = bench::generarEdificio(aptos, meses, static_cast<std::uint64_t>(semilla));
  auto& d = e.datos;
  // An apartment that shares an id with another and receipts of an apartment no longer listed.
  d.aptos.push_back(d.aptos.front());
  d.recibos.push_back(recibo(99999, "2020-01", 15));

  // Takes neither "now" nor settings, so one result serves every pass of the loops.
  const auto ultimos = ultimosPagos(d.recibos, d.favor);
  // The second instant is 40 days later, so more receipts can fall due and surcharges can grow.
  for (const double now : {e.now, e.now + 40 * 86400000.0}) {
    for (const Cfg* cfg : {static_cast<const Cfg*>(&d.cfg), static_cast<const Cfg*>(nullptr)}) {
      const auto todos = estadoEdificio(d.recibos, d.aptos, cfg, now);
      ASSERT_EQ(todos.size(), d.aptos.size());
      // The summary is matched by position, so the repeated apartment must get its own full entry.
      for (std::size_t i = 0; i < d.aptos.size(); ++i) {
        const double id = d.aptos[i].id;
        const EstadoApto& s = todos[i];
        ASSERT_EQ(s.deuda, deudaApto(d.recibos, id)) << id;
        ASSERT_EQ(s.deudaTot, deudaAptoTot(d.recibos, id, cfg, now)) << id;
        ASSERT_EQ(s.parcial, tieneParcial(d.recibos, id)) << id;
        ASSERT_EQ(static_cast<std::size_t>(s.pendientes), recibosPendIdx(d.recibos, id).size());
        // Overdue is worked out again receipt by receipt, as the independent answer for the
        // summary's flag.
        bool vencido = false;
        for (const auto& r : d.recibos)
          if (r.aptoId == id && vencidoR(r, cfg, now)) vencido = true;
        ASSERT_EQ(s.vencido, vencido) << id;
        const auto ultimo = ultimoPago(d.recibos, d.favor, id);
        const auto u = ultimos.find(id);
        // An apartment without payments must be absent from the map, not present with a zero
        // total.
        ASSERT_EQ(u != ultimos.end(), ultimo.has_value()) << id;
        if (ultimo) {
          ASSERT_EQ(u->second.ts, ultimo->ts) << id;
          ASSERT_EQ(u->second.total, ultimo->total) << id;
          ASSERT_EQ(u->second.recibos, ultimo->recibos) << id;
        }
      }
    }
  }
}

// Each tuple is apartments, months and seed.
INSTANTIATE_TEST_SUITE_P(Edificios, EstadoEdificio,
                         ::testing::Values(std::make_tuple(12, 30, 1), std::make_tuple(40, 24, 7),
                                           std::make_tuple(1, 13, 3)));

TEST(EstadoEdificio, SomeDebtsAreOverdueAndSurchargedInTheGeneratedBuilding) {
  // Guards the equality test above against a generator that makes nothing interesting.
  const auto e = bench::generarEdificio(20, 24);
  const auto todos = estadoEdificio(e.datos.recibos, e.datos.aptos, &e.datos.cfg, e.now);
  int vencidos = 0;
  int conRecargo = 0;
  int parciales = 0;
  for (const auto& s : todos) {
    vencidos += s.vencido;
    // The total exceeds the plain debt only when a surcharge was added.
    conRecargo += s.deudaTot > s.deuda;
    parciales += s.parcial;
  }
  EXPECT_GT(vencidos, 0);
  EXPECT_GT(conRecargo, 0);
  EXPECT_GT(parciales, 0);
}

}  // namespace
