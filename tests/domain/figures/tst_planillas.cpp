#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "domain/figures/Figuras.h"
#include "domain/figures/Planillas.h"
#include "ledger/Dinero.h"
#include "ledger/Favor.h"
#include "ledger/Fechas.h"
#include "ledger/Historial.h"
#include "tests/domain/figures/EdificioPequeno.h"

using namespace tarvo::figuras;
using tarvo::prueba::EdificioPequeno;

namespace {

// Cells written as the test reads them: "" empty, the text, a number, or a day "d/m/yyyy".
std::string ver(const CeldaPlanilla& c, TipoColumna tipo) {
  if (std::holds_alternative<std::monostate>(c)) return "";
  if (const auto* t = std::get_if<std::string>(&c)) return *t;
  const double n = std::get<double>(c);
  if (tipo == TipoColumna::fecha) return ledger::fechaCorta(n);
  return numeroPlano(n);
}

std::vector<std::vector<std::string>> filas(const Planilla& p) {
  std::vector<std::vector<std::string>> out;
  for (const FilaPlanilla& f : p.filas) {
    EXPECT_EQ(f.size(), p.columnas.size()) << p.hoja;
    std::vector<std::string> fila;
    for (std::size_t c = 0; c < f.size() && c < p.columnas.size(); ++c)
      fila.push_back(ver(f[c], p.columnas[c].tipo));
    out.push_back(fila);
  }
  return out;
}

std::vector<std::string> titulos(const Planilla& p) {
  std::vector<std::string> out;
  for (const auto& c : p.columnas) out.push_back(c.titulo);
  return out;
}

Periodo periodo(const char* desde, const char* hasta) {
  const LecturaPeriodo l = leerPeriodo(desde, hasta);
  EXPECT_TRUE(l.periodo) << l.error;
  return l.periodo.value_or(Periodo{});
}

class PlanillasTest : public ::testing::Test {
 protected:
  EdificioPequeno e;
};

// Every apartment, largest debt first as the screen lists them, with its surcharge, its credit
// and its latest payment whole, on the day the owner paid it (2-A's $40 of 12/3, not the credit
// applied on 18/3; 1-A's $60 paid on 4/3 and typed on 5/3).
TEST_F(PlanillasTest, CollectionsListEveryApartmentAsTheScreenOrdersThem) {
  const Planilla p = planillaCobranza(e.aptos, e.recibos, &e.cfg, e.favor, e.ahora);
  EXPECT_EQ(p.hoja, "Cobranza");
  EXPECT_EQ(titulos(p), (std::vector<std::string>{"Apartamento", "Propietario", "Teléfono",
                                                  "Deuda ($)", "Vencido", "Saldo a favor ($)",
                                                  "Último pago", "Monto último pago ($)"}));
  const auto f = filas(p);
  ASSERT_EQ(f.size(), 3u);
  EXPECT_EQ(f[0][0], "1-B");
  EXPECT_EQ((std::vector<std::string>(f[0].begin(), f[0].begin() + 6)),
            (std::vector<std::string>{"1-B", "José Gómez", "", "102.5", "Sí", "0"}));
  EXPECT_EQ(f[1], (std::vector<std::string>{"2-A", "", "", "20", "No", "0", "12/3/2025", "40"}));
  EXPECT_EQ(f[2], (std::vector<std::string>{"1-A", "María Pérez", "0414-1111111", "0", "No", "10",
                                            "4/3/2025", "60"}));
  // A month later the overdue receipt carries a second month of surcharge.
  const Planilla despues =
      planillaCobranza(e.aptos, e.recibos, &e.cfg, e.favor, ledger::desdeLocal(2025, 4, 20, 12));
  EXPECT_EQ(ver(despues.filas[0][3], TipoColumna::numero), "105");
}

// One row per payment the board registered, with the day the owner paid; the credit applied at
// the emission of the 18th is not money received again and is not listed. A reversed payment
// was never received: it counts 0 and its state says what it was.
TEST_F(PlanillasTest, PaymentsOfTheMonthWithTheirDetailsAndTheReversal) {
  const Planilla p = planillaPagos(e.aptos, e.recibos, e.favor, periodo("1/3/2025", "31/3/2025"));
  EXPECT_EQ(p.hoja, "Pagos");
  EXPECT_EQ(titulos(p),
            (std::vector<std::string>{"Fecha de pago", "Registrado", "Apartamento", "Propietario",
                                      "Monto ($)", "Método", "Referencia", "Banco", "Monto Bs",
                                      "Tasa", "Saldo a favor ($)", "Estado"}));
  EXPECT_EQ(
      filas(p),
      (std::vector<std::vector<std::string>>{
          {"4/3/2025", "5/3/2025", "1-A", "María Pérez", "60", "Pago Móvil", "0123", "Banesco",
           "2190", "36.5", "10", ""},
          {"8/3/2025", "8/3/2025", "1-B", "José Gómez", "0", "Transferencia", "", "", "", "36.5",
           "", "Anulado el 9/3/2025 ($30.00): Cheque devuelto"},
          {"12/3/2025", "12/3/2025", "2-A", "", "40", "Zelle", "", "", "", "36.5", "10", ""}}));
}

// Credit given back is a row of money that left, below 0, with its reason: the amount column
// sums to what came in during the range less what went back.
TEST_F(PlanillasTest, ARefundIsARowOfMoneyThatLeft) {
  const auto r = ledger::reembolsarFavor(e.favor, 1, 4, "Se muda", EdificioPequeno::dia(15, 3));
  ASSERT_FALSE(r.error) << *r.error;
  const Planilla p = planillaPagos(e.aptos, e.recibos, r.favor, periodo("1/3/2025", "31/3/2025"));
  const auto f = filas(p);
  ASSERT_EQ(f.size(), 4u);
  EXPECT_EQ(f[3],
            (std::vector<std::string>{"15/3/2025", "15/3/2025", "1-A", "María Pérez", "-4",
                                      "Reembolso", "", "", "", "", "", "Reembolso: Se muda"}));
  double suma = 0;
  for (const FilaPlanilla& fila : p.filas) suma += std::get<double>(fila[4]);
  EXPECT_EQ(ledger::r2(suma), ledger::recibidoPorMes(e.recibos, r.favor).at("2025-03") - 4);
  // Outside the range, no row.
  EXPECT_EQ(
      filas(planillaPagos(e.aptos, e.recibos, r.favor, periodo("1/3/2025", "14/3/2025"))).size(),
      3u);
}

// The range holds whole local days at both ends and reads the day paid, not the day
// registered.
TEST_F(PlanillasTest, PaymentsRangeIsWholeDaysOfTheDayPaid) {
  struct Caso {
    const char* desde;
    const char* hasta;
    std::vector<std::string> aptos;
  };
  for (const Caso& c : std::vector<Caso>{{"5/3/2025", "31/3/2025", {"1-B", "2-A"}},
                                         {"4/3/2025", "4/3/2025", {"1-A"}},
                                         {"1/3/2025", "12/3/2025", {"1-A", "1-B", "2-A"}},
                                         {"13/3/2025", "31/12/2025", {}},
                                         {"1/1/2025", "3/3/2025", {}}}) {
    std::vector<std::string> vistos;
    for (const auto& f :
         filas(planillaPagos(e.aptos, e.recibos, e.favor, periodo(c.desde, c.hasta))))
      vistos.push_back(f[2]);
    EXPECT_EQ(vistos, c.aptos) << c.desde << " – " << c.hasta;
  }
}

// Expenses of the range's months, oldest month first, with the category's label (or its key
// when the table lacks it) and the day registered.
TEST_F(PlanillasTest, ExpensesOfTheRangesMonths) {
  const Planilla p = planillaGastos(e.gastos, periodo("15/2/2025", "10/3/2025"));
  EXPECT_EQ(p.hoja, "Gastos");
  EXPECT_EQ(titulos(p), (std::vector<std::string>{"Mes", "Categoría", "Descripción", "Monto ($)",
                                                  "Registrado"}));
  EXPECT_EQ(filas(p), (std::vector<std::vector<std::string>>{
                          {"febrero de 2025", "Electricidad áreas comunes", "Factura de febrero",
                           "120", "3/2/2025"},
                          {"marzo de 2025", "Agua", "Cisterna", "45.5", "2/3/2025"},
                          {"marzo de 2025", "jardineria", "Poda", "30.25", "6/3/2025"}}));
  EXPECT_TRUE(planillaGastos(e.gastos, periodo("1/5/2025", "31/12/2025")).filas.empty());
}

// The reports' workbook holds the CSV's figures, month by month.
TEST_F(PlanillasTest, ReportsHoldTheWindowsMonthFigures) {
  const Figuras f = calcularFiguras(e.recibos, e.gastos, {}, RANGO_LARGO, e.ahora, e.favor);
  const Planilla p = planillaReportes(f);
  EXPECT_EQ(p.hoja, "Reportes 12 meses");
  EXPECT_LE(p.hoja.size(), 31u);
  ASSERT_EQ(p.filas.size(), 12u);
  const auto marzo = filas(p).back();
  EXPECT_EQ(marzo, (std::vector<std::string>{
                       "marzo de 2025", numeroPlano(f.cur().entro), numeroPlano(f.cur().salio),
                       numeroPlano(f.cur().resultado), numeroPlano(f.cur().emitido),
                       numeroPlano(f.cur().cobrado), numeroPlano(f.cur().pct)}));
  EXPECT_EQ(marzo[1], "100");  // $60 and $40; the reversed $30 was never received
  EXPECT_EQ(marzo[2], "75.75");
}

TEST(LeerPeriodo, ReadsTwoDatesInOrderOrSaysWhichIsWrong) {
  struct Caso {
    const char* desde;
    const char* hasta;
    const char* error;  // the start of the message; nullptr when read
  };
  for (const Caso& c :
       std::vector<Caso>{{"1/3/2025", "31/3/2025", nullptr},
                         {" 01/03/2025 ", "1/3/2025", nullptr},
                         {"31/2/2025", "1/3/2025", "La fecha «Desde» no es válida"},
                         {"", "1/3/2025", "La fecha «Desde» no es válida"},
                         {"1/3/2025", "marzo", "La fecha «Hasta» no es válida"},
                         {"2/3/2025", "1/3/2025", "La fecha «Desde» es posterior"}}) {
    const LecturaPeriodo l = leerPeriodo(c.desde, c.hasta);
    if (c.error) {
      EXPECT_FALSE(l.periodo) << c.desde;
      EXPECT_EQ(l.error.rfind(c.error, 0), 0u) << l.error;
    } else {
      ASSERT_TRUE(l.periodo) << l.error;
      EXPECT_EQ(l.periodo->desde, ledger::desdeLocal(2025, 3, 1));
    }
  }
}

TEST(NombresPlanillas, NameTheWindowTheDayAndTheRange) {
  EXPECT_EQ(nombreXlsx(6), "TARVO-condominio-reportes-6meses.xlsx");
  EXPECT_EQ(nombreCobranza(ledger::desdeLocal(2025, 3, 5, 23, 30)),
            "TARVO-condominio-cobranza-2025-03-05.xlsx");
  EXPECT_EQ(
      nombrePeriodo("gastos", {ledger::desdeLocal(2025, 1, 1), ledger::desdeLocal(2025, 12, 31)}),
      "TARVO-condominio-gastos-2025-01-01-a-2025-12-31.xlsx");
}

}  // namespace
