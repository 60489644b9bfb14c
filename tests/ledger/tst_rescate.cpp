#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ledger/Filas.h"
#include "ledger/Rescate.h"

namespace {

struct Caso {
  const char* nombre;
  std::string texto;
  std::vector<double> ids;         // records kept, in order
  std::vector<std::size_t> filas;  // positions set aside
};

std::vector<double> ids(const ledger::Recibos& r) {
  std::vector<double> out;
  for (const auto& x : r) out.push_back(x.id.value());
  return out;
}

// One bad row costs only itself: every row that is a receipt is kept in its order, every other
// one is set aside with its position and its text as it was.
TEST(Rescate, EveryReadableReceiptIsKeptAndEveryOtherRowSetAside) {
  const std::string r1 = R"({"id":1,"aptoId":1,"mes":"2026-01","total":10,"abonos":[]})";
  const std::string r2 = R"({"id":2,"aptoId":2,"mes":"2026-01","total":10,"abonos":[{"m":1}]})";
  const std::string r4 = R"({"id":4,"aptoId":4,"mes":"2026-01","total":10,"abonos":[]})";
  const Caso casos[] = {
      {"coma suelta en la tercera",
       "[" + r1 + "," + r2 + R"(,{"id":3,,"total":1},)" + r4 + "]",
       {1, 2, 4},
       {2}},
      {"coma doble entre filas", "[" + r1 + ",," + r2 + "]", {1, 2}, {1}},
      {"cortada a la mitad", "[" + r1 + "," + r2 + R"(,{"id":4,"aptoId":4,"mes":"20)", {1, 2}, {2}},
      {"sin cerrar", "[" + r1 + "," + r2, {1, 2}, {}},
      {"no es una lista", r1, {}, {0}},
      {"filas que no son recibos", "[0," + r1 + R"(,"texto",[1],null)" + "]", {1}, {0, 2, 3, 4}},
      {"nada legible", "{{{", {}, {0}},
      {"vacía", "[]", {}, {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    const auto r = ledger::rescatarRecibos(c.texto);
    EXPECT_EQ(ids(r.lista), c.ids);
    std::vector<std::size_t> filas;
    for (const auto& a : r.apartadas) {
      filas.push_back(a.pos);
      EXPECT_NE(c.texto.find(a.texto), std::string::npos);
    }
    EXPECT_EQ(filas, c.filas);
  }
  // The set-aside row keeps its text exactly, so nothing of it is lost.
  const auto r = ledger::rescatarRecibos("[" + r1 + R"(,{"id":3,,"total":1}])");
  ASSERT_EQ(r.apartadas.size(), 1u);
  EXPECT_EQ(r.apartadas[0].texto, R"({"id":3,,"total":1})");
  EXPECT_EQ(r.lista[0].abonos.size(), 0u);
}

// The other lists are read the same way.
TEST(Rescate, ApartmentsExpensesAndFundMovementsAreRescuedRowByRow) {
  const std::string texto = R"([{"id":1,"num":"1A"},{"id":2,"num":},{"id":3,"num":"3A"}])";
  EXPECT_EQ(ledger::rescatarAptos(texto).lista.size(), 2u);
  EXPECT_EQ(ledger::rescatarGastos(texto).lista.size(), 2u);
  EXPECT_EQ(ledger::rescatarFondoMovs(texto).lista.size(), 2u);
  EXPECT_EQ(ledger::rescatarAptos(texto).apartadas.at(0).pos, 1u);
}

// A list kept whole as one text (an older file): an unbalanced row ends where the writer put
// the next record, so it never takes the records after it along. Receipts with payments (the
// writer's "},{" inside a record) and texts with commas around the damage.
struct Desbalance {
  const char* nombre;
  std::size_t fila;
  const char* texto;
};

void PrintTo(const Desbalance& d, std::ostream* os) {
  *os << d.fila << ": " << d.texto;
}

class TextoDesbalanceado : public ::testing::TestWithParam<Desbalance> {};

TEST_P(TextoDesbalanceado, SetsAsideOnlyTheDamagedRow) {
  const Desbalance& d = GetParam();
  std::vector<std::string> filas;
  std::vector<double> esperados;
  for (int i = 1; i <= 6; ++i) {
    filas.push_back(R"({"id":)" + std::to_string(i) + R"(,"aptoId":)" + std::to_string(i) +
                    R"(,"mes":"2026-01","detalle":[["Luz, agua",5]],"abonos":[{"monto":1,)"
                    R"("metodo":"Pago, móvil"},{"monto":2}],"monto":10})");
    esperados.push_back(i);
  }
  filas[d.fila] = d.texto;
  esperados.erase(esperados.begin() + static_cast<std::ptrdiff_t>(d.fila));
  std::string texto = "[";
  for (std::size_t i = 0; i < filas.size(); ++i) texto += (i ? "," : "") + filas[i];
  texto += "]";

  const auto r = ledger::rescatarRecibos(texto);
  EXPECT_EQ(ids(r.lista), esperados);
  EXPECT_EQ(r.apartadas, (std::vector<ledger::FilaApartada>{{d.fila, d.texto}}));
  // The rows still join back into the text exactly, so the store keeps it byte for byte.
  std::string unidas = "[";
  for (const auto f : ledger::partirLista(texto)) unidas += std::string(f) + ",";
  unidas.back() = ']';
  EXPECT_EQ(unidas, texto);
}

INSTANTIATE_TEST_SUITE_P(
    Filas, TextoDesbalanceado,
    ::testing::Values(Desbalance{"llave_primera", 0, "{"}, Desbalance{"llave", 2, "{"},
                      Desbalance{"llave_ultima", 5, "{"}, Desbalance{"comilla_primera", 0, "\""},
                      Desbalance{"comilla", 1, R"("abc)"}, Desbalance{"comilla_ultima", 5, "\""},
                      Desbalance{"corchete_primero", 0, "]"}, Desbalance{"corchete", 3, "]"},
                      Desbalance{"corchete_ultimo", 5, "]"},
                      Desbalance{"cortada", 2, R"({"id":3,"abonos":[{"monto":1})"},
                      Desbalance{"cadena_abierta", 2, R"({"id":3,"mes":"2026-0)"}),
    [](const auto& caso) { return std::string(caso.param.nombre); });

// A text made to break at every record still comes apart into its records' texts, each set
// aside, and nothing of it is lost.
TEST(Rescate, ATextBrokenAtEveryRecordSetsAsideEachRecord) {
  constexpr std::size_t n = 3000;
  std::string texto = "[";
  for (std::size_t i = 0; i < n; ++i)
    texto += i ? R"(,{"id":1,"abonos":[1)" : R"({"id":1,"abonos":[1)";
  texto += "]";
  const auto r = ledger::rescatarRecibos(texto);
  EXPECT_TRUE(r.lista.empty());
  ASSERT_EQ(r.apartadas.size(), n);
  EXPECT_EQ(r.apartadas[n - 1], (ledger::FilaApartada{n - 1, R"({"id":1,"abonos":[1)"}));
}

}  // namespace
