#include <gtest/gtest.h>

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
      "3-B;;;;12 dólares\n"                        // a debt read as the ledger reads amounts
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
      {7, Accion::nuevo, false, {}},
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
  EXPECT_EQ(*v.filas[5].deuda, 12);
  EXPECT_EQ(v.nuevos, 2u);
  EXPECT_EQ(v.actualizados, 1u);
  EXPECT_EQ(v.bloqueadas, 6u);
  // 1-A keeps 50, 1-B becomes 25, 2-A brings 25, 3-B none.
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
