// The records the state loads and writes back: the first start, one write per event, the theme,
// damaged values and lists, the rate and closing with a change unsaved.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <algorithm>
#include <limits>
#include <memory>
#include <set>

#include <QTemporaryDir>
#include <QTest>

#include "ledger/Emision.h"
#include "ledger/Json.h"
#include "ledger/Saldos.h"
#include "store/Claves.h"
#include "tests/ui/CarpetaCopiasPrueba.h"
#include "tests/ui/state/EstadoConEspia.h"

using namespace tarvo;
using prueba::AppStateTest;
using prueba::kAhora;
using prueba::procesar;

namespace {

// ---- a damaged row of a list kept as rows ------------------------------------------------

/** A building whose lists are all long enough that a damaged row has neighbours on both sides. */
ledger::DatosEdificio edificioDePrueba() {
  ledger::DatosEdificio d = ledger::datosEjemplo(kAhora);  // 8 apartments, 6 expenses
  // Sixteen receipts, two per apartment, none paid: what is owed is the sum of their amounts,
  // 16.09 + 17.09 + … + 31.09 = 377.44.
  ledger::Recibos recibos;
  for (int i = 1; i <= 16; ++i) {
    ledger::Recibo r;
    r.id = kAhora + i;
    r.tipo = "mensual";
    r.mes = i <= 8 ? "2025-11" : "2025-12";
    r.aptoId = (i - 1) % 8 + 1;
    r.monto = 15.09 + i;
    r.conAbonos = true;
    r.ts = kAhora + i;
    recibos.push_back(std::move(r));
  }
  d.recibos = std::move(recibos);
  d.fondo.clear();
  for (int i = 1; i <= 4; ++i) {
    ledger::FondoMov f;
    f.id = kAhora + i;
    f.tipo = "ingreso";
    f.desc = "Aporte, cuota " + std::to_string(i);
    f.monto = 10 * i;
    f.ts = kAhora + i;
    d.fondo.push_back(std::move(f));
  }
  for (int i = 1; i <= 3; ++i) {
    ledger::MovFavor m;
    m.aptoId = i;
    m.tipo = "sobrante";
    m.monto = 5;
    m.ts = kAhora + i;
    m.pagoTs = kAhora + i;
    m.metodo = "Transferencia";
    d.favor.push_back(std::move(m));
  }
  return d;
}

/** What the state holds of one list: its count. */
std::size_t cuantos(estado::Datos& d, std::string_view clave) {
  if (clave == store::CLAVE_APTOS) return d.aptos().size();
  if (clave == store::CLAVE_GASTOS) return d.gastos().size();
  if (clave == store::CLAVE_RECIBOS) return d.recibos().size();
  if (clave == store::CLAVE_FONDO) return d.fondoMovs().size();
  return d.favor().size();
}

/** The building's stored rows of one list. */
ledger::Filas filasDe(const ledger::DatosEdificio& d, std::string_view clave) {
  if (clave == store::CLAVE_APTOS) return ledger::filasDe(d.aptos);
  if (clave == store::CLAVE_GASTOS) return ledger::filasDe(d.gastos);
  if (clave == store::CLAVE_RECIBOS) return ledger::filasDe(d.recibos);
  if (clave == store::CLAVE_FONDO) return ledger::filasDe(d.fondo);
  return ledger::filasDe(d.favor);
}

std::string unir(const ledger::Filas& filas) {
  std::string out = "[";
  for (std::size_t i = 0; i < filas.size(); ++i) out += (i ? "," : "") + *filas[i];
  return out + "]";
}

struct Dano {
  const char* nombre;
  std::string_view clave;
  std::size_t fila;
  const char* texto;  // what the row holds instead of its record
};

std::ostream& operator<<(std::ostream& os, const Dano& d) {
  return os << d.clave << "[" << d.fila << "]=" << d.texto;
}

/**
 * A store file in a temporary folder holding the test building, one row of one list replaced
 * by an unbalanced text, and the program started on it with a backup folder for the rescue copy.
 */
class FilaDanada : public ::testing::TestWithParam<Dano> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    auto a = abrir();
    const Dano& dano = GetParam();
    for (const auto clave : {store::CLAVE_APTOS, store::CLAVE_GASTOS, store::CLAVE_RECIBOS,
                             store::CLAVE_FONDO, store::CLAVE_FAVOR}) {
      ledger::Filas filas = filasDe(m_edificio, clave);
      if (clave == dano.clave) {
        m_sanas = filas;
        m_sanas.erase(m_sanas.begin() + static_cast<std::ptrdiff_t>(dano.fila));
        filas[dano.fila] = std::make_shared<const std::string>(dano.texto);
      }
      ASSERT_TRUE(a->setFilas(clave, filas));
    }
    ASSERT_TRUE(a->set(store::CLAVE_CFG, ledger::escribirCfg(m_edificio.cfg)));
  }

  std::unique_ptr<store::SqliteStore> abrir() {
    auto a = store::SqliteStore::abrir(m_dir.filePath("almacen.sqlite3").toStdString(), "x");
    EXPECT_EQ(a.estado, store::SqliteStore::Estado::Normal);
    return std::move(a.store);
  }

  QTemporaryDir m_dir;
  ledger::DatosEdificio m_edificio = edificioDePrueba();
  /** The damaged list's rows without the damaged one, as stored. */
  ledger::Filas m_sanas;
  prueba::CarpetaCopiasPrueba m_copias;
};

// The damaged row costs only itself: every other record of its list is read, the list is
// written back as those rows exactly, the rescue copy names the row set aside (its list, its
// position, its text as it was), and the next start reads the same records again.
TEST_P(FilaDanada, CostsOnlyItselfAndTheRescueCopyNamesIt) {
  const Dano& dano = GetParam();
  const std::size_t total = filasDe(m_edificio, dano.clave).size();
  {
    prueba::EstadoPrueba programa(abrir(), {}, &m_copias);
    EXPECT_EQ(cuantos(programa.datos(), dano.clave), total - 1);
    EXPECT_EQ(programa.datos().ilegibles(), std::vector<std::string>{std::string(dano.clave)});
    programa.estado().primerCuadro();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return programa.guardado(std::string(dano.clave)) == unir(m_sanas); }));
    ASSERT_EQ(m_copias.archivos.size(), 1u);
    const auto& [nombre, texto] = *m_copias.archivos.begin();
    EXPECT_EQ(nombre.rfind(store::PREFIJO_RESCATE, 0), 0u) << nombre;
    const auto copia = ledger::parseJson(texto);
    ASSERT_TRUE(copia && copia->find("apartadas"));
    const auto& apartadas = copia->find("apartadas")->asArray();
    ASSERT_EQ(apartadas.size(), 1u);
    EXPECT_EQ(apartadas[0].find("clave")->asString(), dano.clave);
    EXPECT_EQ(apartadas[0].find("fila")->asNumber(), static_cast<double>(dano.fila));
    EXPECT_EQ(apartadas[0].find("texto")->asString(), dano.texto);
  }
  prueba::EstadoPrueba otraVez(abrir(), {}, &m_copias);
  EXPECT_EQ(cuantos(otraVez.datos(), dano.clave), total - 1);
  EXPECT_TRUE(otraVez.datos().ilegibles().empty());
  EXPECT_EQ(otraVez.guardado(std::string(dano.clave)), unir(m_sanas));
}

// An open brace, an open quote and a stray closing bracket, in each list; the apartments'
// first row and the receipts' second as the damage was first found.
const Dano kDanos[] = {
    {"aptos_llave", store::CLAVE_APTOS, 0, "{"},
    {"aptos_comilla", store::CLAVE_APTOS, 0, "\"abc"},
    {"aptos_corchete", store::CLAVE_APTOS, 0, "]"},
    {"recibos_llave", store::CLAVE_RECIBOS, 1, "{"},
    {"recibos_comilla", store::CLAVE_RECIBOS, 1, "\""},
    {"recibos_corchete", store::CLAVE_RECIBOS, 1, "]"},
    {"gastos_llave", store::CLAVE_GASTOS, 2, "{\"id\":3,\"desc\":\"Bombillos"},
    {"gastos_comilla", store::CLAVE_GASTOS, 2, "\"Bombillos, cloro"},
    {"gastos_corchete", store::CLAVE_GASTOS, 2, "{\"id\":3,\"desc\":\"Bombillos\"}]"},
    {"fondo_llave", store::CLAVE_FONDO, 1, "{"},
    {"fondo_comilla", store::CLAVE_FONDO, 1, "\""},
    {"fondo_corchete", store::CLAVE_FONDO, 1, "]"},
    {"favor_llave", store::CLAVE_FAVOR, 0, "{"},
    {"favor_comilla", store::CLAVE_FAVOR, 0, "\""},
    {"favor_corchete", store::CLAVE_FAVOR, 0, "]"},
};
const auto kNombre = [](const auto& info) { return std::string(info.param.nombre); };
INSTANTIATE_TEST_SUITE_P(Listas, FilaDanada, ::testing::ValuesIn(kDanos), kNombre);

class ReciboDanado : public FilaDanada {};

// Sixteen receipts, the second one damaged: the other fifteen still owe what they owed
// (377.44 less the 17.09 of the damaged one), before and after the next start.
TEST_P(ReciboDanado, TheOthersStillOweWhatTheyOwed) {
  const auto deuda = [](estado::Datos& d) {
    double total = 0;
    for (const auto& a : d.aptos()) total += ledger::deudaApto(d.recibos(), a.id.value());
    return ledger::r2(total);
  };
  {
    prueba::EstadoPrueba programa(abrir(), {}, &m_copias);
    EXPECT_EQ(deuda(programa.datos()), 360.35);
    programa.estado().primerCuadro();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_copias.archivos.empty(); }));
    procesar();
  }
  prueba::EstadoPrueba otraVez(abrir(), {}, &m_copias);
  EXPECT_EQ(deuda(otraVez.datos()), 360.35);
}
INSTANTIATE_TEST_SUITE_P(Recibos, ReciboDanado, ::testing::ValuesIn(kDanos + 3, kDanos + 6),
                         kNombre);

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
