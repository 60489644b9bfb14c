/*
 * Checks how a month's expenses become receipts: calcularEmision adds up the month and splits it,
 * emitirMes turns the shares into receipts, and emisionFacturada reads those receipts back into an
 * emission. The expected amounts are worked out to the cent, with the last apartment taking what
 * rounding leaves. Special charges take a second path, calcularExtra and emitirExtra, whose
 * receipts must not pass for a month's emission. The emitting calls take the earlier receipts as
 * an argument and return a new list, so emissions are chained by passing the previous result on.
 */
#include <gtest/gtest.h>

#include "ledger/Aptos.h"
#include "ledger/Dinero.h"
#include "ledger/Emision.h"
#include "ledger/Fechas.h"
#include "ledger/Saldos.h"

using namespace ledger;

namespace {

// The amount also serves as id and ts, so gasto("2025-03", 120) has id 120. Two expenses of the
// same amount share an id; a test that needs distinct ones must use distinct amounts.
Gasto gasto(const char* mes, double monto, const char* desc = "Gasto") {
  Gasto g;
  g.id = monto;
  g.mes = mes;
  g.cat = "otros";
  g.desc = desc;
  g.monto = monto;
  g.ts = monto;
  return g;
}

std::vector<Apto> ejemplo() {
  return datosEjemplo(1.75e12).aptos;
}

// The receipts of one emission share one relation; a change to one receipt's relation (or to a
// copy of the list) must leave every other receipt, and the list it came from, as it was.
TEST(Emision, ASharedRelationChangesOnlyWhereItIsChanged) {
  const std::vector<Gasto> gastos = {gasto("2025-03", 120), gasto("2025-03", 45)};
  const auto rs = emitirMes({}, gastos, ejemplo(), "2025-03", 10, "alicuota", 1.75e12);
  ASSERT_GE(rs.size(), 2u);
  const std::string antes = escribirRecibos(rs);

  // The copy is taken after the text was saved, and the change goes through editar, which gives
  // write access to one receipt. Receipt 0 of the copy grows by a line, while receipt 1 still
  // shows the same relation as in rs.
  auto copia = rs;
  copia.editar(0).detalle.push_back({"Reparación", 7, {}});
  EXPECT_EQ(escribirRecibos(rs), antes);
  EXPECT_EQ(copia[0].detalle.size(), rs[0].detalle.size() + 1);
  EXPECT_EQ(copia[1].detalle.json(), rs[1].detalle.json());
  EXPECT_NE(copia[0].detalle.json(), rs[0].detalle.json());
  EXPECT_NE(escribirRecibos(copia), antes);
}

TEST(Emision, SampleBuildingByAliquotAndInEqualParts) {
  // March adds up to 120 + 45 + 30 = 195; the 999 of February must stay out. The 10% fund is 19.5,
  // so 214.5 is shared out, and the relation has three expense lines plus the fund line.
  const std::vector<Gasto> gastos = {gasto("2025-03", 120, "Sueldo conserje"),
                                     gasto("2025-02", 999), gasto("2025-03", 45),
                                     gasto("2025-03", 30)};
  const auto e = calcularEmision(gastos, ejemplo(), "2025-03", 10);
  EXPECT_EQ(e.totalGastos, 195);
  EXPECT_EQ(e.fondoMonto, 19.5);
  EXPECT_EQ(e.totalRepartir, 214.5);
  ASSERT_EQ(e.detalle.size(), 4u);
  EXPECT_EQ(e.detalle[0].label, "Sueldo conserje");
  EXPECT_EQ(e.detalle[3].label, "Fondo de reserva (10%)");
  std::vector<double> montos;
  std::vector<double> fondos;
  for (const auto& c : e.porApto) {
    montos.push_back(c.monto);
    fondos.push_back(c.fondoParte);
  }
  EXPECT_EQ(montos, (std::vector<double>{24.67, 24.67, 27.89, 27.89, 27.89, 27.89, 26.81, 26.79}));
  EXPECT_EQ(fondos, (std::vector<double>{2.24, 2.24, 2.54, 2.54, 2.54, 2.54, 2.44, 2.42}));

  // In equal parts 214.5 / 8 = 26.8125, rounded to 26.81 for the first seven, which makes 187.67
  // and leaves 26.83 for the last. The fund goes the same way: seven times 2.44 is 17.08, and 19.5
  // - 17.08 = 2.42.
  const auto iguales = calcularEmision(gastos, ejemplo(), "2025-03", 10, "iguales");
  EXPECT_EQ(iguales.porApto.front().monto, 26.81);
  EXPECT_EQ(iguales.porApto.back().monto, 26.83);
  EXPECT_EQ(iguales.porApto.back().fondoParte, 2.42);
  EXPECT_EQ(etiquetaFondo(12.5), "Fondo de reserva (12.5%)");
}

TEST(Emision, SharesAlwaysAddUpToTheTotalToTheCent) {
  // Odd aliquots and awkward totals: the last apartment absorbs every rounding remainder.
  auto aptos = genAptos(7, 3, "letras", 1, 0);
  aptos[0].ali = 13.37;
  for (double total : {0.01, 99.99, 1234.56, 7777.77}) {
    const auto e = calcularEmision({gasto("2025-05", total)}, aptos, "2025-05", 12.5, "alicuota");
    double suma = 0;
    double sumaF = 0;
    for (const auto& c : e.porApto) {
      // Rounded at each step so that binary drift in the running sum cannot upset the exact
      // comparison after the loop.
      suma = r2(suma + c.monto);
      sumaF = r2(sumaF + c.fondoParte);
    }
    EXPECT_EQ(suma, e.totalRepartir) << total;
    EXPECT_EQ(sumaF, e.fondoMonto) << total;
  }
}

TEST(EmitirMes, AppendsOneReceiptPerApartmentOnce) {
  const auto aptos = ejemplo();
  const std::vector<Gasto> gastos = {gasto("2025-03", 100)};
  const double T = 1741000000000;
  const Recibos antes;
  const auto rs = emitirMes(antes, gastos, aptos, "2025-03", 10, "iguales", T);
  ASSERT_EQ(rs.size(), 8u);
  // The position is added to the instant to tell the ids apart, while ts stays at the instant
  // itself.
  EXPECT_EQ(rs[3].id, T + 3);
  EXPECT_EQ(rs[3].ts, T);
  EXPECT_EQ(rs[3].aptoId, aptos[3].id);
  EXPECT_EQ(rs[3].repartoModo, "iguales");
  EXPECT_TRUE(rs[3].conAbonos);
  EXPECT_TRUE(antes.empty());
  EXPECT_TRUE(mesEmitido(rs, "2025-03"));

  // Emitted once; a month without expenses (or adding up to 0), and no apartments, make none.
  EXPECT_EQ(emitirMes(rs, gastos, aptos, "2025-03", 10, "alicuota", T + 1).size(), 8u);
  EXPECT_TRUE(emitirMes({}, gastos, aptos, "2025-04", 10, "alicuota", T).empty());
  EXPECT_TRUE(emitirMes({}, {gasto("2025-04", 0)}, aptos, "2025-04", 10, "alicuota", T).empty());
  EXPECT_TRUE(emitirMes({}, gastos, {}, "2025-03", 10, "alicuota", T).empty());

  // The receipts keep the relation as it was: later expenses of the month do not reach them.
  auto mas = gastos;
  mas.push_back(gasto("2025-03", 50));
  // One expense and the fund line. Emitting March again with the extra 50 leaves the count at 8,
  // because the month is already in rs.
  EXPECT_EQ(rs[0].detalle.size(), 2u);
  EXPECT_EQ(emitirMes(rs, mas, aptos, "2025-03", 10, "alicuota", T + 9).size(), 8u);
}

// What an emitted month billed is read from its receipts: an expense added afterwards changes
// the month's expenses, never what the issued receipts (and their relation) say.
TEST(EmisionFacturada, IsWhatTheReceiptsBilledNotTheExpensesNow) {
  const auto aptos = ejemplo();
  const std::vector<Gasto> gastos = {gasto("2025-03", 120, "Sueldo conserje"),
                                     gasto("2025-03", 45, "Agua")};
  const double T = 1741000000000;
  auto rs = emitirMes({}, gastos, aptos, "2025-03", 10, "iguales", T);
  // A month without receipts and an empty list both give no result, so a caller must test it
  // before reading from it.
  EXPECT_FALSE(emisionFacturada(rs, aptos, "2025-04"));
  EXPECT_FALSE(emisionFacturada({}, aptos, "2025-03"));

  auto mas = gastos;
  mas.push_back(gasto("2025-03", 10, "Llegó tarde"));
  const auto emitida = calcularEmision(gastos, aptos, "2025-03", 10, "iguales");
  const auto f = emisionFacturada(rs, aptos, "2025-03");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->modo, "iguales");
  // Neither the expenses nor the fund percentage is passed in: 165, 16.5 and 181.5 come from the
  // receipts. The items hold the two expenses alone, while detalle keeps the fund as its last
  // line.
  EXPECT_EQ(f->totalGastos, 165);
  EXPECT_EQ(f->fondoMonto, 16.5);
  EXPECT_EQ(f->totalRepartir, 181.5);
  ASSERT_EQ(f->items.size(), 2u);
  EXPECT_EQ(f->items[0].desc.value(), "Sueldo conserje");
  EXPECT_EQ(f->detalle.back().label, "Fondo de reserva (10%)");
  ASSERT_EQ(f->porApto.size(), emitida.porApto.size());
  for (std::size_t i = 0; i < f->porApto.size(); ++i) {
    EXPECT_EQ(f->porApto[i].apto.id.value(), emitida.porApto[i].apto.id.value());
    EXPECT_EQ(f->porApto[i].monto, emitida.porApto[i].monto);
    EXPECT_EQ(f->porApto[i].fondoParte, emitida.porApto[i].fondoParte);
  }
  // With the late 10 a fresh calculation gives 175, while the receipts still say 165.
  EXPECT_NE(calcularEmision(mas, aptos, "2025-03", 10, "iguales").totalGastos, f->totalGastos);

  // An apartment added after the emission has no receipt and no share.
  auto conNuevo = aptos;
  // A copy of the first apartment under an id that no receipt carries; being alike in its other
  // fields must not earn it a share.
  conNuevo.push_back(aptos.front());
  conNuevo.back().id = 999;
  EXPECT_EQ(emisionFacturada(rs, conNuevo, "2025-03")->porApto.size(), aptos.size());

  // Receipts written without a relation give nothing to read back.
  for (std::size_t i = 0; i < rs.size(); ++i) {
    // The flag is cleared together with the list, because a receipt without a relation is not the
    // same as one whose relation is empty.
    rs.editar(i).detalle = Lineas{};
    rs.editar(i).conDetalle = false;
  }
  EXPECT_FALSE(emisionFacturada(rs, aptos, "2025-03"));
}

TEST(MesPorEmitir, IsTheMonthAfterTheNewestEmittedAndTheExpensesScreenOffersIt) {
  const auto aptos = ejemplo();
  const double T = 1741000000000;  // March 2025
  EXPECT_EQ(mesPorEmitir({}), "");
  // December is emitted before November, so the newest month is not the last one added. The extra
  // charge falls in 2025-03 by its instant; counting it would give 2025-04 instead of 2025-01.
  auto rs = emitirMes({}, {gasto("2024-12", 50)}, aptos, "2024-12", 10, "alicuota", T);
  rs = emitirMes(rs, {gasto("2024-11", 50)}, aptos, "2024-11", 10, "alicuota", T + 100);
  rs = emitirExtra(rs, aptos, 70, "Pintura", "alicuota", T + 200);  // not a month's emission
  EXPECT_EQ(mesPorEmitir(rs), "2025-01");
  // Three sources merge, newest first: the month of T, the month to emit and the months of the
  // expenses. With no expenses and no month to emit, the month of T remains.
  EXPECT_EQ(mesesParaGastos({gasto("2024-12", 50)}, mesPorEmitir(rs), T),
            (std::vector<std::string>{"2025-03", "2025-01", "2024-12"}));
  EXPECT_EQ(mesesParaGastos({}, "", T), (std::vector<std::string>{"2025-03"}));
}

TEST(EmitirExtra, NeedsAPositiveTotalAndADescription) {
  const auto aptos = genAptos(1, 3, "numeros", 0, 0);
  const double T = 1738373400000;  // 2025-02-01T01:30:00Z, still January in Caracas
  const auto rs = emitirExtra({}, aptos, 110, "  Reparación del ascensor \n", "iguales", T);
  ASSERT_EQ(rs.size(), 3u);
  // 110 / 3 = 36.666..., so the first two pay 36.67 and the last pays 110 - 73.34 = 36.66.
  EXPECT_EQ(rs[2].monto, 36.66);
  EXPECT_EQ(rs[0].monto, 36.67);
  EXPECT_EQ(rs[0].mes, "2025-02");  // the month of the instant in UTC
  EXPECT_EQ(rs[0].extraDesc, "Reparación del ascensor");
  EXPECT_FALSE(rs[0].fondoParte.present());
  EXPECT_FALSE(rs[0].conDetalle);
  EXPECT_FALSE(mesEmitido(rs, "2025-02"));
  // The last text is a tab and a UTF-8 no-break space: trimming has to know more than the ASCII
  // blanks, or this would pass as a description.
  for (const char* desc : {"", "   ", "\t\xC2\xA0"})
    EXPECT_TRUE(emitirExtra({}, aptos, 110, desc, "iguales", T).empty()) << desc;
  EXPECT_TRUE(emitirExtra({}, aptos, 0, "Algo", "iguales", T).empty());
  EXPECT_TRUE(emitirExtra({}, aptos, -5, "Algo", "iguales", T).empty());
}

TEST(CalcularExtra, LastApartmentPaysWhatTheAliquotsLeave) {
  auto aptos = genAptos(1, 3, "letras", 0, 0);
  for (auto& a : aptos) a.ali = 30.0;
  auto montos = [](const std::vector<CuotaExtra>& v) {
    std::vector<double> out;
    for (const auto& c : v) out.push_back(c.monto);
    return out;
  };
  // 30% of 110 is 33 for the first two, and the last takes 110 - 66 = 44 rather than its own 33.
  EXPECT_EQ(montos(calcularExtra(aptos, 110)), (std::vector<double>{33, 33, 44}));
  aptos[0].ali = 50.0;
  aptos[1].ali = 50.0;
  aptos[2].ali = 20.0;
  // The first two already cover the 110, so the last pays 0 and its 20%, which would be 22, is not
  // charged.
  EXPECT_EQ(montos(calcularExtra(aptos, 110)), (std::vector<double>{55, 55, 0}));
  // A lone apartment is also the last one, so it takes the total whole.
  EXPECT_EQ(montos(calcularExtra({aptos[0]}, 77.77, "iguales")), (std::vector<double>{77.77}));
}

}  // namespace
