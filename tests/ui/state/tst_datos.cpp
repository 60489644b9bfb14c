// The records the state loads and writes back: the first start, one write per event, the theme,
// damaged values and lists, the rate and closing with a change unsaved.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <algorithm>
#include <limits>
#include <memory>
#include <set>

#include "ledger/Emision.h"
#include "store/Claves.h"
#include "tests/ui/state/EstadoConEspia.h"

using namespace tarvo;
using prueba::AppStateTest;
using prueba::kAhora;
using prueba::procesar;

namespace {

TEST_F(AppStateTest, FirstStartWritesBackExactlyTheThemeAndTheBuildingsSixValues) {
  EXPECT_FALSE(datos().configurado());
  EXPECT_EQ(datos().aptos().size(), 8u);  // the sample building
  EXPECT_TRUE(kv().escritas.empty());
  estado().primerCuadro();
  const std::vector<std::string> esperadas = {"condo_theme",   "condo_aptos", "condo_gastos",
                                              "condo_recibos", "condo_fondo", "condo_perfil",
                                              "condo_cfg"};
  std::vector<std::string> delShell;
  for (const auto& k : kv().escritas)
    if (k != store::CLAVE_EDIFICIOS && k != store::CLAVE_EDIFICIO_ACTIVO) delShell.push_back(k);
  EXPECT_EQ(delShell, esperadas);
  EXPECT_EQ(kv().get("condo_theme"), "\"dark\"");
  EXPECT_EQ(kv().get("condo_cfg"), R"({"configurado":false,"fondoPct":10,"reparto":"alicuota"})");
  EXPECT_FALSE(kv().get("condo_bcv").has_value());
  EXPECT_FALSE(kv().get("condo_pin").has_value());
}

TEST_F(AppStateTest, ReplacementsOfOneEventAreWrittenOnceAfterItInTableOrder) {
  QSignalSpy recibos(&datos(), &estado::Datos::recibosChanged);
  auto gastos = datos().gastos();
  gastos.pop_back();
  const auto emitidos = ledger::emitirMes(datos().recibos(), gastos, datos().aptos(), "2025-12", 10,
                                          "alicuota", kAhora);
  datos().setRecibos(emitidos);
  datos().setGastos(gastos);
  datos().setRecibos(emitidos);
  EXPECT_EQ(recibos.count(), 2);
  EXPECT_TRUE(kv().escritas.empty());  // nothing until the event is over
  procesar();
  EXPECT_EQ(kv().escritas, (std::vector<std::string>{"condo_gastos", "condo_recibos"}));
  EXPECT_EQ(kv().get("condo_recibos"), ledger::escribirRecibos(emitidos));

  // Read back by the next start.
  iniciar();
  EXPECT_EQ(datos().recibos().size(), emitidos.size());
  EXPECT_EQ(datos().gastos().size(), gastos.size());
}

TEST_F(AppStateTest, ThemeIsToggledStoredAndRestored) {
  datos().toggleTheme();
  EXPECT_EQ(datos().theme(), "light");
  procesar();
  EXPECT_EQ(kv().get("condo_theme"), "\"light\"");
  iniciar();
  EXPECT_EQ(datos().theme(), "light");
  datos().toggleTheme();
  EXPECT_EQ(datos().theme(), "dark");
}

// A damaged record reads as its default; a damaged list keeps what it holds of its kind, and
// never becomes the sample building's list (here nothing: it is not a list at all).
TEST_F(AppStateTest, DamagedStoredValueReadsAsItsDefault) {
  kv().set("condo_cfg", "{roto");
  kv().set("condo_aptos", R"({"no":"es una lista"})");
  iniciar();
  EXPECT_EQ(datos().cfg().fondoPctValor(), 10);
  EXPECT_EQ(datos().aptos().size(), 0u);
}

// An unreadable stored list is not replaced by the sample data before a copy keeps it; with
// no copy possible it stays as stored until the board changes that list, and the board is
// told which list it was.
TEST_F(AppStateTest, AnUnreadableListIsKeptUntilACopyHoldsIt) {
  const std::string roto = R"([{"id":1,"desc":"Ascensor","monto":999)";  // cut short
  kv().set("condo_gastos", roto);
  iniciar();
  EXPECT_EQ(datos().ilegibles(), (std::vector<std::string>{"condo_gastos"}));
  QSignalSpy aviso(&datos(), &estado::Datos::aviso);
  estado().primerCuadro();
  ASSERT_TRUE(aviso.wait(10000));
  EXPECT_TRUE(aviso.at(0).at(0).toString().contains("gastos"));
  procesar();
  EXPECT_EQ(kv().get("condo_gastos"), roto);
  EXPECT_TRUE(kv().get("condo_aptos").has_value());  // the others are written back

  datos().setGastos({});  // the board's own change is written
  procesar();
  EXPECT_EQ(kv().get("condo_gastos"), "[]");
}

// One stray comma in the third of eight receipts costs that receipt only: the other seven are
// read (never the sample receipts in their place) and the list is told as damaged.
TEST_F(AppStateTest, AListWithOneBadRowKeepsEveryOtherRecord) {
  std::string recibos = "[";
  for (int i = 1; i <= 8; ++i) {
    if (i > 1) recibos += ",";
    recibos += i == 3 ? R"({"id":3,,"aptoId":3})"
                      : R"({"id":)" + std::to_string(i) + R"(,"aptoId":)" + std::to_string(i) +
                            R"(,"mes":"2026-11","tipo":"mensual","total":25,"abonos":[]})";
  }
  recibos += "]";
  kv().set("condo_recibos", recibos);
  iniciar();
  std::vector<double> ids;
  for (const auto& r : datos().recibos()) ids.push_back(r.id.value());
  EXPECT_EQ(ids, (std::vector<double>{1, 2, 4, 5, 6, 7, 8}));
  EXPECT_EQ(datos().ilegibles(), (std::vector<std::string>{"condo_recibos"}));
}

TEST_F(AppStateTest, ARateThatWouldBreakTheAmountsIsNeverTaken) {
  datos().updateBcv(36.5);
  for (double malo : {0.0, -36.5, 0.001, std::numeric_limits<double>::infinity(),
                      std::numeric_limits<double>::quiet_NaN()}) {
    datos().updateBcv(malo);
    EXPECT_EQ(datos().bcv(), 36.5) << malo;
  }
  EXPECT_EQ(kv().get("condo_bcv"), "36.5");
}

// A stored rate that no conversion can use (an edited store, a restored backup) starts as the
// initial rate, so no screen divides by it; the stored text stays as it was until the board
// saves a rate, so nothing the board typed is overwritten behind its back.
TEST_F(AppStateTest, AStoredRateThatWouldBreakTheAmountsStartsAsTheInitialOne) {
  for (const char* malo : {"0", "-36.5", "0.001", "1e999", "null", "\"36.5\""}) {
    kv().set("condo_bcv", malo);
    iniciar();
    EXPECT_EQ(datos().bcv(), 92.47) << malo;
    procesar();
    datos().escribirTodo();
    procesar();
    EXPECT_EQ(kv().get("condo_bcv"), malo);
  }
  kv().set("condo_bcv", "0.01");
  iniciar();
  EXPECT_EQ(datos().bcv(), 0.01);
}

// Closing asks first only while something the board did is still unsaved; the pending write
// of the event is made before the question.
TEST_F(AppStateTest, ClosingAsksOnlyWhileAChangeIsUnsaved) {
  EXPECT_TRUE(datos().guardarAntesDeCerrar());
  kv().lleno = true;
  datos().setGastos({});
  EXPECT_FALSE(datos().guardarAntesDeCerrar());  // written now, refused, still unsaved
  EXPECT_FALSE(datos().preguntaCerrar().isEmpty());
  kv().lleno = false;
  EXPECT_TRUE(datos().guardarAntesDeCerrar());  // written again on closing
  EXPECT_EQ(kv().get("condo_gastos"), "[]");
}

}  // namespace
