#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "domain/import/Csv.h"
#include "domain/import/Importacion.h"
#include "ledger/Fechas.h"
#include "ledger/Pagos.h"
#include "ledger/SaldoInicial.h"
#include "ledger/Saldos.h"

using namespace tarvo::importacion;

namespace {

constexpr double kAhora = 1797000000000;  // December 2026

ledger::Apto apto(double id, const char* num, const char* prop, double ali) {
  ledger::Apto a;
  a.id = id;
  a.num = num;
  a.prop = prop;
  a.tel = "";
  a.ali = ali;
  return a;
}

/** Two apartments already in the building, 1-A with an opening debt of 50 partly paid. */
struct Edificio {
  std::vector<ledger::Apto> aptos{apto(1, "1-A", "Ana", 50), apto(2, "1-B", "Luis", 50)};
  ledger::Recibos recibos;
  ledger::MovsFavor favor;
  Edificio() {
    auto s = ledger::fijarSaldosIniciales({}, {}, {{1, 50}}, kAhora - 10 * ledger::DIA_MS,
                                          kAhora - 5 * ledger::DIA_MS);
    recibos =
        ledger::aplicarPago(s.recibos, 1, 10, "pm", nullptr, kAhora - ledger::DIA_MS, 40).recibos;
  }
};

Tabla tabla(const char* csv) {
  Lectura l = leerCsv(csv);
  EXPECT_EQ(l.error, "");
  return l.tabla;
}

}  // namespace

TEST(Importacion, ColumnsAreFoundByTheirNamesOrTakenInTheTemplatesOrder) {
  Mapeo m = adivinarMapeo(tabla("Teléfono;APARTAMENTO;Propietario;% Alícuota;Saldo anterior\n"));
  EXPECT_TRUE(m.encabezado);
  EXPECT_EQ(m.de(Campo::num), 1);
  EXPECT_EQ(m.de(Campo::prop), 2);
  EXPECT_EQ(m.de(Campo::tel), 0);
  EXPECT_EQ(m.de(Campo::ali), 3);
  EXPECT_EQ(m.de(Campo::deuda), 4);
  EXPECT_EQ(nombresColumnas(tabla("Apto;;x\n"), true),
            (std::vector<std::string>{"A · Apto", "Columna B", "C · x"}));

  m = adivinarMapeo(tabla("1-A;Ana;0414-1234567\n"));
  EXPECT_FALSE(m.encabezado);
  EXPECT_EQ(m.columna, (std::array<int, N_CAMPOS>{0, 1, 2, -1, -1}));
}

TEST(Importacion, ThePreviewMarksEveryProblemInItsRow) {
  const Edificio e;
  const Tabla t = tabla(
      "Apto;Propietario;Teléfono;Alícuota;Deuda\n"
      "1-b;Luis Mora;0414-1234567;25;$1.234,56\n"  // updates 1-B, matched without case
      "2-A;Rosa;123;25;-20\n"                      // new, a phone the reminder cannot use
      ";Sin apto;;;\n"                             // no apartment
      "2-A;Otra vez;;;\n"                          // twice
      "3-A;;;abc;\n"                               // aliquot not a number
      "3-B;;;;12 dólares\n"                        // a debt with words after it
      "3-C;;;150;\n"                               // aliquot out of range
      "4-A;;;;muchos\n"                            // debt not a number
      "1-A;;;;60\n"                                // its opening balance has a payment
      ";;;;\n");                                   // blank: left out
  const Vista v = vistaPrevia(t, adivinarMapeo(t), e.aptos, e.recibos, e.favor, "58");
  ASSERT_EQ(v.filas.size(), 9u);
  struct Esperado {
    std::size_t fila;
    Accion accion;
    bool bloquea;
    std::vector<std::string> problemas;
  };
  const std::vector<Esperado> esperado = {
      {2, Accion::actualiza, false, {}},
      {3, Accion::nuevo, false, {"El recordatorio por WhatsApp no podrá usar este teléfono."}},
      {4, Accion::nuevo, true, {"Falta el apartamento."}},
      {5, Accion::nuevo, true, {"El apartamento 2-A ya está en la fila 3."}},
      {6, Accion::nuevo, true, {"La alícuota no es un número de 0 a 100."}},
      {7, Accion::nuevo, true, {"La deuda anterior no es un número."}},
      {8, Accion::nuevo, true, {"La alícuota no es un número de 0 a 100."}},
      {9, Accion::nuevo, true, {"La deuda anterior no es un número."}},
      {10, Accion::actualiza, true, {"Su saldo anterior ya tiene pagos: no se puede cambiar."}},
  };
  for (std::size_t i = 0; i < esperado.size(); ++i) {
    EXPECT_EQ(v.filas[i].fila, esperado[i].fila);
    EXPECT_EQ(v.filas[i].accion, esperado[i].accion) << "fila " << esperado[i].fila;
    EXPECT_EQ(v.filas[i].bloquea, esperado[i].bloquea) << "fila " << esperado[i].fila;
    EXPECT_EQ(v.filas[i].problemas, esperado[i].problemas) << "fila " << esperado[i].fila;
  }
  EXPECT_EQ(*v.filas[0].deuda, 1234.56);
  EXPECT_EQ(*v.filas[1].deuda, -20);
  EXPECT_FALSE(v.filas[5].deuda);
  EXPECT_EQ(v.nuevos, 1u);
  EXPECT_EQ(v.actualizados, 1u);
  EXPECT_EQ(v.bloqueadas, 7u);
  // 1-A keeps 50, 1-B becomes 25, 2-A brings 25.
  EXPECT_EQ(v.sumaAli, 100);
  EXPECT_TRUE(v.cuadra);
  EXPECT_FALSE(v.importable());
}

TEST(Importacion, AnImportUpdatesAddsAndSetsOpeningBalancesWithoutRemovingAnything) {
  const Edificio e;
  const Tabla t = tabla(
      "Apto;Propietario;Teléfono;Alícuota;Deuda\n"
      "1-B;Luis Mora;0414-1234567;30;80\n"
      "2-A;Rosa;;20;-15,5\n"
      "1-A;;;;50\n");  // the same opening balance: nothing to change, not refused
  const Vista v = vistaPrevia(t, adivinarMapeo(t), e.aptos, e.recibos, e.favor, "58");
  ASSERT_TRUE(v.importable());
  EXPECT_EQ(v.filas[2].accion, Accion::igual);
  EXPECT_EQ(v.sumaAli, 100);

  const auto r =
      aplicarImportacion(v, e.aptos, e.recibos, e.favor, kAhora - ledger::DIA_MS, kAhora);
  ASSERT_FALSE(r.error) << *r.error;
  ASSERT_EQ(r.aptos.size(), 3u);
  EXPECT_EQ(r.aptos[0].prop.value(), "Ana");  // untouched
  EXPECT_EQ(r.aptos[1].prop.value(), "Luis Mora");
  EXPECT_EQ(r.aptos[1].tel.value(), "0414-1234567");
  EXPECT_EQ(r.aptos[1].ali.value(), 30);
  EXPECT_EQ(r.aptos[2].num.value(), "2-A");
  EXPECT_EQ(r.aptos[2].id.value(), kAhora);
  EXPECT_EQ(ledger::deudaApto(r.recibos, 1), 40);
  EXPECT_EQ(ledger::deudaApto(r.recibos, 2), 80);
  EXPECT_EQ(ledger::saldoFavor(r.favor, kAhora), 15.5);
  EXPECT_TRUE(r.recibosCambiados);
  EXPECT_TRUE(r.favorCambiado);

  // A preview with a blocked row imports nothing.
  const Tabla mala = tabla("Apto;Alícuota\n9-Z;abc\n");
  const Vista vm = vistaPrevia(mala, adivinarMapeo(mala), e.aptos, e.recibos, e.favor, "58");
  const auto nada = aplicarImportacion(vm, e.aptos, e.recibos, e.favor, kAhora, kAhora);
  EXPECT_EQ(nada.error, "Corrija los problemas marcados en la hoja antes de importar.");
  EXPECT_EQ(nada.aptos.size(), 2u);
}

TEST(Importacion, WithoutAnApartmentColumnNothingCanBeImported) {
  const Edificio e;
  const Tabla t = tabla("Nombre;Deuda\nAna;10\n");
  Mapeo m = adivinarMapeo(t);
  m.poner(Campo::num, -1);
  EXPECT_EQ(vistaPrevia(t, m, e.aptos, e.recibos, e.favor, "58").error,
            "Elija la columna que dice el apartamento.");
}

namespace {

/** One row of the sheet, `cell` in the debt column, previewed against the small building. */
FilaVista filaConDeuda(const std::string& celda) {
  const Edificio e;
  const Tabla t = tabla(("Apto;Deuda\n9-Z;" + celda + "\n").c_str());
  const Vista v = vistaPrevia(t, adivinarMapeo(t), e.aptos, e.recibos, e.favor, "58");
  EXPECT_EQ(v.filas.size(), 1u);
  return v.filas.empty() ? FilaVista{} : v.filas.front();
}

struct CasoDeuda {
  const char* celda;
  std::optional<double> deuda;  // nothing: the row says it cannot be read and is not imported
  const char* problema = "La deuda anterior no es un número.";
};

class DeudaAnterior : public ::testing::TestWithParam<CasoDeuda> {};

}  // namespace

// A debt is read whole, as the bank statements are, or not at all: never a number taken from
// the start of the cell.
TEST_P(DeudaAnterior, IsReadWholeOrTheRowIsHeldBack) {
  const CasoDeuda& c = GetParam();
  const FilaVista f = filaConDeuda(c.celda);
  EXPECT_EQ(f.deuda, c.deuda);
  if (c.deuda) {
    EXPECT_FALSE(f.bloquea);
    EXPECT_TRUE(f.problemas.empty());
  } else {
    EXPECT_TRUE(f.bloquea);
    EXPECT_EQ(f.problemas, std::vector<std::string>{c.problema});
  }
}

INSTANTIATE_TEST_SUITE_P(
    Celdas, DeudaAnterior,
    ::testing::Values(CasoDeuda{"50-", -50},  // a credit, its sign written after it
                      CasoDeuda{"(20)", -20}, CasoDeuda{"$1.234,56", 1234.56},
                      CasoDeuda{"-$20", -20}, CasoDeuda{"$ 35,50", 35.5},
                      // as the statement reader takes it: one group is a decimal point
                      CasoDeuda{"1.250", 1.25}, CasoDeuda{"1.250,00", 1250},
                      CasoDeuda{"12abc", std::nullopt}, CasoDeuda{"1 250,00", std::nullopt},
                      CasoDeuda{"50--", std::nullopt}, CasoDeuda{"1e3", std::nullopt},
                      CasoDeuda{"Bs 500", std::nullopt,
                                "La deuda anterior va en dólares, no en bolívares."}));

namespace {

/** 24 apartments: 18 of 4,1667 % and six that bring the total to exactly 100. */
std::string hoja24() {
  std::string csv = "Apto;Alícuota\n";
  for (int i = 1; i <= 24; ++i)
    csv += "A-" + std::to_string(i) + ";" +
           (i <= 18  ? "4,1667"
            : i < 24 ? "4,1666"
                     : "4,1664") +
           "\n";
  return csv;
}

}  // namespace

// Aliquots keep the four decimals typed: rounded to the cent, 24 shares of a third of a
// twelfth would add to 100.08 and every share would be off.
TEST(Importacion, AliquotsAreKeptAsTypedAndAnUnchangedSheetChangesNothing) {
  const Tabla t = tabla(hoja24().c_str());
  const Vista v = vistaPrevia(t, adivinarMapeo(t), {}, {}, {}, "58");
  ASSERT_EQ(v.filas.size(), 24u);
  EXPECT_EQ(v.filas[0].ali, 4.1667);
  EXPECT_EQ(v.filas[23].ali, 4.1664);
  EXPECT_EQ(v.sumaAli, 100);
  EXPECT_TRUE(v.cuadra);
  const auto r = aplicarImportacion(v, {}, {}, {}, kAhora - ledger::DIA_MS, kAhora);
  ASSERT_FALSE(r.error);
  ASSERT_EQ(r.aptos.size(), 24u);
  EXPECT_EQ(r.aptos[17].ali.value(), 4.1667);
  EXPECT_EQ(r.aptos[18].ali.value(), 4.1666);

  // The same sheet over the building it made: every row as it is, nothing to import.
  const Vista otra = vistaPrevia(t, adivinarMapeo(t), r.aptos, r.recibos, r.favor, "58");
  EXPECT_EQ(otra.actualizados, 0u);
  EXPECT_EQ(otra.nuevos, 0u);
  for (const FilaVista& f : otra.filas) EXPECT_EQ(f.accion, Accion::igual) << f.num;
  EXPECT_FALSE(otra.importable());
}

namespace {

struct CasoClave {
  const char* num;
  const char* clave;
};

class ClaveApto : public ::testing::TestWithParam<CasoClave> {};

}  // namespace

TEST_P(ClaveApto, WritesTheSameApartmentTheSameWay) {
  EXPECT_EQ(claveApto(GetParam().num), GetParam().clave);
}

INSTANTIATE_TEST_SUITE_P(
    Numeros, ClaveApto,
    ::testing::Values(CasoClave{" PB-A ", "pb-a"}, CasoClave{"PB-Á", "pb-a"},
                      CasoClave{"pb-á", "pb-a"},
                      CasoClave{"PB-A\u0301", "pb-a"},    // the accent as a mark of its own
                      CasoClave{"\uFF11-\uFF21", "1-a"},  // full-width, as some keyboards type
                      CasoClave{"N 3\u30002", "n 3 2"}, CasoClave{"ÀÉÎÕÜÇÝ", "aeioucy"},
                      CasoClave{"Torre Ñ", "torre ñ"}, CasoClave{"Torre N\u0303", "torre ñ"},
                      CasoClave{"Ø-ß", "ø-ß"},
                      CasoClave{"\xFF"
                                "A",
                                "\xFF"
                                "a"}));

// A number written with an accent, in another case or in full-width characters is the
// apartment the building has, and the row says which; written two ways in the sheet it is
// the same apartment twice.
TEST(Importacion, ApartmentsAreFoundWhateverTheWayTheirNumberIsWritten) {
  std::vector<ledger::Apto> aptos{apto(1, "PB-A", "Ana", 50), apto(2, "1-A", "Luis", 50),
                                  apto(3, "Ofi-b", "", 0), apto(4, "OFI-B", "", 0)};
  const Tabla t = tabla(
      "Apto;Propietario\n"
      "PB-Á;Ana María\n"
      "\uFF11-A;Luis\n"
      "pb-a;Otra\n"
      "ofi-B;Eva\n");
  const Vista v = vistaPrevia(t, adivinarMapeo(t), aptos, {}, {}, "58");
  ASSERT_EQ(v.filas.size(), 4u);
  EXPECT_EQ(v.filas[0].accion, Accion::actualiza);
  EXPECT_EQ(v.filas[0].aptoId, 1);
  EXPECT_EQ(v.filas[0].aptoNum, "PB-A");
  EXPECT_EQ(v.filas[1].accion, Accion::igual);
  EXPECT_EQ(v.filas[1].aptoId, 2);
  EXPECT_EQ(v.filas[1].aptoNum, "1-A");
  EXPECT_EQ(v.filas[2].problemas,
            std::vector<std::string>{"El apartamento pb-a ya está en la fila 2."});
  EXPECT_EQ(v.filas[3].problemas,
            std::vector<std::string>{"«ofi-B» puede ser Ofi-b o OFI-B: escríbalo como está en "
                                     "la lista de apartamentos."});
  EXPECT_TRUE(v.filas[3].bloquea);
  EXPECT_EQ(v.nuevos, 0u);
  // Written as the building has them, they are those two, neither of them twice.
  const Tabla exacta = tabla("Apto;Propietario\nOfi-b;Eva\nOFI-B;Eva\n");
  const Vista ve = vistaPrevia(exacta, adivinarMapeo(exacta), aptos, {}, {}, "58");
  ASSERT_EQ(ve.filas.size(), 2u);
  EXPECT_EQ(ve.filas[0].aptoId, 3);
  EXPECT_EQ(ve.filas[1].aptoId, 4);
  EXPECT_EQ(ve.filas[1].aptoNum, "");
  EXPECT_EQ(ve.bloqueadas, 0u);

  const Tabla buena = tabla("Apto;Propietario\nPB-Á;Ana María\n");
  const Vista vb = vistaPrevia(buena, adivinarMapeo(buena), aptos, {}, {}, "58");
  const auto r = aplicarImportacion(vb, aptos, {}, {}, kAhora - ledger::DIA_MS, kAhora);
  ASSERT_EQ(r.aptos.size(), 4u);
  EXPECT_EQ(r.aptos[0].num.value(), "PB-A");  // the building's way of writing it stays
  EXPECT_EQ(r.aptos[0].prop.value(), "Ana María");
}
