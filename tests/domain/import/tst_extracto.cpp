#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/import/Csv.h"
#include "domain/import/Extracto.h"
#include "domain/import/Formatos.h"
#include "ledger/Fechas.h"

using namespace tarvo::importacion;

namespace {

struct Layout {
  const char* banco;
  std::string bytes;
  std::vector<double> montos;  // the credits read, in order
  std::vector<std::string> refs;
  std::vector<std::string> omitidas;
};

double dia(int d, int m, int a) {
  return ledger::desdeLocal(a, m, d);
}

}  // namespace

// Four layouts as banks export them: a heading above the titles, one signed column or two,
// Latin-1 and CRLF, two-digit years, "Bs" amounts, a summary line at the end.
TEST(Extracto, EachLayoutGivesItsCreditsAndOnlyThem) {
  const std::vector<Layout> layouts = {
      {"one signed column under the bank's heading, a closing balance line",
       "BANCO EJEMPLO UNO;;;;\r\nCuenta corriente 0102-0000-00-0000000000;;;;\r\n"
       "Fecha;Referencia;Descripción;Monto;Saldo\r\n"
       "01/12/2026;000123;PAGO MOVIL DE 04141234567;1.234,56;10.000,00\r\n"
       "02/12/2026;000124;COMISION;-12,00;9.988,00\r\n"
       "03/12/2026;000125;TRANSF COND 2-B;620,00;10.608,00\r\n"
       ";;Saldo final;;10.608,00\r\n",
       {1234.56, 620},
       {"000123", "000125"},
       {}},
      {"credits and debits in two columns, commas",
       "Fecha,Concepto,Referencia,Débito,Crédito\n"
       "\"05/12/2026\",\"TRANSFERENCIA RECIBIDA, APTO 1-A\",\"9911\",\"\",\"800,00\"\n"
       "\"06/12/2026\",\"PAGO PROVEEDOR\",\"9912\",\"1.500,00\",\"\"\n",
       {800},
       {"9911"},
       {}},
      {"Latin-1 with tabs, two-digit years and a bad date",
       "Fecha\tN\xBA Documento\tDescripci\xF3n\tAbono\tCargo\r\n"
       "07/12/26\t5551\tDEP\xD3SITO\t50,00\t\r\n"
       "31/02/26\t5552\tERROR\t10,00\t\r\n",
       {50},
       {"5551"},
       {"Fila 3: la fecha «31/02/26» no existe."}},
      {"Bs amounts, no reference column, an amount that is not one",
       "Fecha;Descripcion;Monto Bs\n08/12/2026;PM 0416-5550000;Bs 1.500,00\n"
       "09/12/2026;RARO;1e308\n",
       {1500},
       {""},
       {"Fila 3: el monto «1e308» no se puede leer."}},
      {"an unsigned amount and a type column, under a dozen heading lines",
       "BANCO EJEMPLO\nRIF J-00000000-0\nAv. Principal, Caracas\nTitular: CONDOMINIO EJEMPLO\n"
       "Cuenta: 0000-****-**-****0000\nMoneda: VES\nDesde: 01/12/2026\nHasta: 15/12/2026\n"
       "Saldo inicial: 1.000,00\nSaldo final: 1.455,50\n\n\n"
       "Fecha;Referencia;Descripción;Tipo;Monto;Saldo\n"
       "01/12/2026;71;PAGO MOVIL;C;500,00;1.500,00\n"
       "02/12/2026;72;COMISION;D;120,00;1.380,00\n"
       "03/12/2026;73;TRANSFERENCIA;NC;75,50;1.455,50\n"
       "04/12/2026;74;AJUSTE;X;10,00;1.465,50\n",
       {500, 75.5},
       {"71", "73"},
       {"Fila 17: el tipo «X» no dice si es un crédito o un débito."}},
  };
  for (const auto& l : layouts) {
    const Lectura leida = leerCsv(l.bytes);
    ASSERT_EQ(leida.error, "") << l.banco;
    const MapeoExtracto m = adivinarMapeoExtracto(leida.tabla);
    const Extracto e = leerExtracto(leida.tabla, m);
    EXPECT_EQ(e.error, "") << l.banco;
    std::vector<double> montos;
    std::vector<std::string> refs;
    for (const auto& c : e.creditos) {
      montos.push_back(c.monto);
      refs.push_back(c.ref);
    }
    EXPECT_EQ(montos, l.montos) << l.banco;
    EXPECT_EQ(refs, l.refs) << l.banco;
    EXPECT_EQ(e.omitidas, l.omitidas) << l.banco;
  }
}

TEST(Extracto, DatesDescriptionsAndTheRowsLeftOutAreKept) {
  const Lectura leida = leerCsv(
      "Fecha;Referencia;Descripción;Monto\n"
      "01/12/2026;1;PAGO MOVIL DE 04141234567;100,00\n"
      "31/02/2026;2;X;5,00\n"
      "02/12/2026;3;Y;muchos\n");
  const Extracto e = leerExtracto(leida.tabla, adivinarMapeoExtracto(leida.tabla));
  ASSERT_EQ(e.creditos.size(), 1u);
  EXPECT_EQ(e.creditos[0].fecha, dia(1, 12, 2026));
  EXPECT_EQ(e.creditos[0].desc, "PAGO MOVIL DE 04141234567");
  EXPECT_EQ(e.lineaCredito, std::vector<std::size_t>{2});
  EXPECT_EQ(e.omitidas, (std::vector<std::string>{"Fila 3: la fecha «31/02/2026» no existe.",
                                                  "Fila 4: el monto «muchos» no se puede leer."}));

  // Without the titles nothing is guessed: the board must say which column is which.
  const Lectura sin = leerCsv("01/12/2026;1;X;100,00\n");
  EXPECT_EQ(leerExtracto(sin.tabla, adivinarMapeoExtracto(sin.tabla)).error,
            "Elija las columnas de la fecha y del monto.");
}

// The rows a message names: all of them up to five, then the first five and how many more.
TEST(Extracto, RowsAreNamedAllOrTheFirstFiveAndHowManyMore) {
  const std::vector<std::pair<std::vector<std::size_t>, std::string>> casos = {
      {{4}, "Fila 4"},
      {{4, 7}, "Filas 4 y 7"},
      {{4, 7, 9}, "Filas 4, 7 y 9"},
      {{4, 7, 9, 12, 15}, "Filas 4, 7, 9, 12 y 15"},
      {{4, 7, 9, 12, 15, 16}, "Filas 4, 7, 9, 12, 15 y 1 fila más"},
      {{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18},
       "Filas 2, 3, 4, 5, 6 y 12 filas más"},
  };
  for (const auto& [filas, texto] : casos) EXPECT_EQ(nombrarFilas(filas), texto);
}

// A statement whose every row is unreadable (20,000 of them were 20,000 lines under the
// screen's title, each made on the window's thread): ten named, the rest counted.
TEST(Extracto, RowsLeftOutPastTenAreCounted) {
  const auto omitidas = [](int filas) {
    std::string texto = "Fecha;Referencia;Descripción;Monto\n";
    for (int i = 0; i < filas; ++i) texto += "31/02/2026;" + std::to_string(i) + ";X;5,00\n";
    const Lectura l = leerCsv(texto);
    return leerExtracto(l.tabla, adivinarMapeoExtracto(l.tabla)).omitidas;
  };
  EXPECT_EQ(omitidas(10).size(), 10u);
  EXPECT_EQ(omitidas(10).back(), "Fila 11: la fecha «31/02/2026» no existe.");
  const std::vector<std::pair<int, std::string>> casos = {
      {11, "Y 1 fila más que no se pudo leer."},
      {19999, "Y 19989 filas más que no se pudieron leer."},
  };
  for (const auto& [filas, ultima] : casos) {
    const auto o = omitidas(filas);
    ASSERT_EQ(o.size(), 11u) << filas;
    EXPECT_EQ(o[9], "Fila 11: la fecha «31/02/2026» no existe.") << filas;
    EXPECT_EQ(o[10], ultima) << filas;
  }
}

// The payment a credit stands for keeps the statement's reference as the payment panel keeps
// it: a transfer's or a Zelle confirmation's letters, the zeros a bank pads it with; a sign the
// panel would refuse is left out, never the reference.
TEST(Extracto, ACreditsPaymentKeepsItsReference) {
  const struct {
    const char* ref;
    const char* guardada;
  } casos[] = {
      {"TRF-1001", "TRF1001"},
      {"zl 88231", "ZL88231"},
      {"000981230", "000981230"},
      {"#88231", "88231"},
      {"", ""},
  };
  for (const auto& c : casos) {
    const Credito credito{dia(1, 12, 2026), c.ref, "TRANSFERENCIA RECIBIDA", 400, 2};
    const auto p = pagoDeCredito(credito, 40, dia(5, 12, 2026));
    ASSERT_TRUE(p) << c.ref;
    EXPECT_EQ(p->detalle.ref, c.guardada) << c.ref;
  }
}

// The bank each payment came from: the statement's bank column (a bank the payment panel
// offers by that name, another as written), or else the bank the statement's heading names;
// the payment registered from the credit keeps it.
TEST(Extracto, EachCreditKeepsTheBankTheStatementNames) {
  const struct {
    const char* caso;
    std::string bytes;
    std::vector<std::string> bancos;
  } casos[] = {
      {"the heading names the bank",
       "BANCO DE VENEZUELA;;;\nCuenta: 0102-****-4821;;;\nFecha;Referencia;Descripción;Monto\n"
       "01/12/2026;1;PAGO MOVIL;10,00\n",
       {"Banco de Venezuela"}},
      {"BBVA's heading, its own titles",
       "BBVA Provincial\nFecha;Nº Documento;Concepto;Importe\n01/12/2026;1;ABONO;10,00\n",
       {"Provincial"}},
      {"a bank column: a known bank, another bank, an empty cell",
       "Mercantil Banco Universal\nFecha;Referencia;Descripción;Monto;Banco emisor\n"
       "01/12/2026;1;A;10,00;0134 - BANESCO\n02/12/2026;2;B;20,00;Banco Fondo Común\n"
       "03/12/2026;3;C;30,00;\n",
       {"Banesco", "Banco Fondo Común", "Mercantil"}},
      {"no bank named", "Fecha;Referencia;Descripción;Monto\n01/12/2026;1;PAGO;10,00\n", {""}},
  };
  for (const auto& c : casos) {
    const Lectura leida = leerCsv(c.bytes);
    const Extracto e = leerExtracto(leida.tabla, adivinarMapeoExtracto(leida.tabla));
    ASSERT_EQ(e.error, "") << c.caso;
    std::vector<std::string> bancos;
    for (const Credito& cr : e.creditos) {
      bancos.push_back(cr.banco);
      const auto p = pagoDeCredito(cr, 40, dia(5, 12, 2026));
      ASSERT_TRUE(p) << c.caso;
      EXPECT_EQ(p->detalle.banco, cr.banco) << c.caso;
    }
    EXPECT_EQ(bancos, c.bancos) << c.caso;
  }
}
