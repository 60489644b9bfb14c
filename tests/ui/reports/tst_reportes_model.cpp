#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "domain/figures/Csv.h"
#include "domain/figures/Figuras.h"
#include "domain/figures/Planillas.h"
#include "ledger/Fechas.h"
#include "ledger/Pagos.h"
#include "store/EscrituraSegura.h"
#include "store/hojas/Hojas.h"
#include "tests/ui/Golden.h"
#include "tests/ui/screens/Entorno.h"
#include "ui/reports/ReportesModel.h"

using namespace tarvo;
using namespace tarvo::prueba;

namespace {

/** The process's time zone for one scope (TZ and the C library's view of it), then back. */
class ZonaFija {
 public:
  explicit ZonaFija(const char* zona)
      : m_antes(qgetenv("TZ")), m_habia(qEnvironmentVariableIsSet("TZ")) {
    qputenv("TZ", zona);
    tzset();
  }
  ~ZonaFija() {
    if (m_habia) {
      qputenv("TZ", m_antes);
    } else {
      qunsetenv("TZ");
    }
    tzset();
  }
  ZonaFija(const ZonaFija&) = delete;
  ZonaFija& operator=(const ZonaFija&) = delete;

 private:
  QByteArray m_antes;
  bool m_habia;
};

/** The reports screen on the sample building, at the fixture's instant. */
class ReportesTest : public Entorno {
 protected:
  void SetUp() override {
    Entorno::SetUp();
    QStandardPaths::setTestModeEnabled(true);
    m_vm = std::make_unique<reportes::ReportesModel>(estado(), reloj());
    for (estado::ModeloFilasBase* m :
         {static_cast<estado::ModeloFilasBase*>(m_vm->tarjetas()),
          static_cast<estado::ModeloFilasBase*>(m_vm->categorias()),
          static_cast<estado::ModeloFilasBase*>(m_vm->metodos()),
          static_cast<estado::ModeloFilasBase*>(m_vm->flujo()->barras())})
      m_testers.push_back(std::make_unique<QAbstractItemModelTester>(
          m, QAbstractItemModelTester::FailureReportingMode::Fatal));
  }

  reportes::ReportesModel& vm() { return *m_vm; }
  /** What the screen must show: the figures computed straight from the records now. */
  figuras::Presentacion esperado(int range) {
    return figuras::presentar(figuras::calcularFiguras(datos().recibos(), datos().gastos(),
                                                       datos().fondoMovs(), range, ahora),
                              datos().bcv());
  }

 private:
  std::unique_ptr<reportes::ReportesModel> m_vm;
  std::vector<std::unique_ptr<QAbstractItemModelTester>> m_testers;
};

TEST_F(ReportesTest, WindowSwitchesBetweenSixAndTwelveMonthsAndANewScreenStartsOnSix) {
  struct Paso {
    int pedido;
    int range;
  };
  // 7 is not offered: ignored.
  for (const Paso p : {Paso{6, 6}, Paso{12, 12}, Paso{7, 12}, Paso{6, 6}, Paso{12, 12}}) {
    SCOPED_TRACE(p.pedido);
    vm().setRange(p.pedido);
    EXPECT_EQ(vm().range(), p.range);
    EXPECT_EQ(vm().figuras().meses.size(), static_cast<std::size_t>(p.range));
    EXPECT_EQ(vm().flujo()->barras()->rowCount(), 2 * p.range);
    EXPECT_EQ(vm().resultado()->barras()->rowCount(), p.range);
    EXPECT_EQ(vm().flujo()->meses()->rowCount(), p.range);
  }
  reportes::ReportesModel otraVez(estado(), reloj());
  EXPECT_EQ(otraVez.range(), 6);
  EXPECT_EQ(otraVez.flujo()->barras()->rowCount(), 12);
}

// The sample building's four lists as the screen shows them (golden/reportes_*.json): the
// figure tiles with their pills, the month's categories and payment methods with their shares
// and bars after two payments today, and the health lines with their tones. The sample's payments
// fall near midnight, in another month east of Caracas, so the files are the building's as seen in
// Caracas (the other tests follow each zone).
TEST_F(ReportesTest, TheSampleBuildingsListsAsTheScreenShowsThem) {
  const ZonaFija caracas("America/Caracas");
  // Two apartments with unpaid receipts pay today: $40 by mobile payment, $15 by Zelle.
  std::vector<double> deudores;
  for (const auto& r : datos().recibos())
    if (r.abonos.empty() &&
        std::find(deudores.begin(), deudores.end(), r.aptoId.value()) == deudores.end())
      deudores.push_back(r.aptoId.value());
  ASSERT_GE(deudores.size(), 2u);
  auto rs = ledger::aplicarPago(datos().recibos(), deudores[0], 40, "pm", &datos().cfg(), ahora,
                                datos().bcv())
                .recibos;
  rs = ledger::aplicarPago(rs, deudores[1], 15, "zelle", &datos().cfg(), ahora, datos().bcv())
           .recibos;
  datos().setRecibos(rs);
  reportes::ReportesModel m(estado(), reloj());
  EXPECT_TRUE(igualAlGolden(*m.tarjetas(), QStringLiteral("reportes_tarjetas.json")));
  EXPECT_TRUE(igualAlGolden(*m.categorias(), QStringLiteral("reportes_categorias.json")));
  EXPECT_TRUE(igualAlGolden(*m.metodos(), QStringLiteral("reportes_metodos.json")));
  EXPECT_TRUE(igualAlGolden(*m.salud(), QStringLiteral("reportes_salud.json")));
}

TEST_F(ReportesTest, FiguresFollowAPaymentOnceAndReadsNeverRecompute) {
  QSignalSpy cambios(&vm(), &reportes::ReportesModel::cambiado);
  const int antes = vm().calculos();
  const QString recaudadoAntes = vm().tarjetas()->filas()[1].valor;
  const double hoyAntes = vm().figuras().dias.back().suma;
  const QString puntoAntes = vm().diario()->puntos()->filas().back().tooltip;

  // An apartment with an unpaid receipt pays $40 today by mobile payment.
  double aptoId = 0;
  for (const auto& r : datos().recibos())
    if (r.abonos.empty()) aptoId = r.aptoId.value();
  ASSERT_NE(aptoId, 0);
  const auto pagado = ledger::aplicarPago(datos().recibos(), aptoId, 40, "pm", &datos().cfg(),
                                          ahora, datos().bcv());
  datos().setRecibos(pagado.recibos);

  EXPECT_EQ(vm().calculos(), antes + 1);
  EXPECT_EQ(cambios.count(), 1);
  const auto e = esperado(6);
  EXPECT_NE(vm().tarjetas()->filas()[1].valor, recaudadoAntes);
  for (std::size_t i = 0; i < e.tarjetas.size(); ++i) {
    EXPECT_EQ(vm().tarjetas()->filas()[i].valor.toStdString(), e.tarjetas[i].valor);
    EXPECT_EQ(vm().tarjetas()->filas()[i].pildora.toStdString(), e.tarjetas[i].pildora);
  }
  ASSERT_FALSE(vm().metodos()->filas().empty());
  EXPECT_EQ(vm().figuras().cobradoNow,
            figuras::calcularFiguras(datos().recibos(), {}, {}, 6, ahora).cobradoNow);
  // Today's point carries the payment (what found a balance).
  EXPECT_DOUBLE_EQ(vm().figuras().dias.back().suma, hoyAntes + 40 - pagado.sobrante);
  EXPECT_NE(vm().diario()->puntos()->filas().back().tooltip, puntoAntes);

  // Reading (as every paint does) computes nothing.
  for (int i = 0; i < 3; ++i) {
    (void)vm().tarjetas()->data(vm().tarjetas()->index(0), Qt::UserRole + 2);
    (void)vm().gastoMes();
    (void)vm().flujo()->barras()->rowCount();
  }
  EXPECT_EQ(vm().calculos(), antes + 1);

  // A new rate rewrites the bolívars without computing the figures again.
  datos().updateBcv(36.5);
  EXPECT_EQ(vm().calculos(), antes + 1);
  EXPECT_EQ(vm().tarjetas()->filas()[1].sub.toStdString(), esperado(6).tarjetas[1].sub);
}

enum class Dialogo { guarda, cancela, rutaImposible, discoLleno };

struct CasoCsv {
  const char* nombre;
  int range;
  Dialogo dialogo;
  bool escrito;
};

class CsvTest : public ReportesTest, public ::testing::WithParamInterface<CasoCsv> {};

// The board's earlier file under the chosen name stays as it was unless the new one is saved
// whole; a failure is said on the screen.
TEST_P(CsvTest, SavesTheWholeTextOnlyWhereTheDialogAnswers) {
  const CasoCsv& c = GetParam();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // A file where a folder should be: nothing can be written under it, not even by root.
  QFile tapon(dir.filePath(QStringLiteral("no-es-carpeta")));
  ASSERT_TRUE(tapon.open(QIODevice::WriteOnly));
  tapon.close();
  const QString ruta = c.dialogo == Dialogo::rutaImposible
                           ? dir.filePath(QStringLiteral("no-es-carpeta/reporte.csv"))
                           : dir.filePath(QStringLiteral("reporte.csv"));
  const QByteArray anterior = "Mes,Recaudado\n2025-01,100\n";
  if (c.dialogo != Dialogo::rutaImposible) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(anterior), anterior.size());
  }
  interaccion().archivos = {c.dialogo == Dialogo::cancela ? QString() : ruta};
  vm().setRange(c.range);
  QSignalSpy cambios(&vm(), &reportes::ReportesModel::cambiado);
  QSignalSpy mensajes(&vm(), &reportes::ReportesModel::mensajeCsvChanged);

  {
    // A disk that keeps a few bytes and claims it kept them all.
    const std::optional<store::prueba::DiscoLimitado> disco =
        c.dialogo == Dialogo::discoLleno ? std::make_optional<store::prueba::DiscoLimitado>(8, true)
                                         : std::nullopt;
    vm().exportarCsv();
  }

  ASSERT_EQ(interaccion().pedidos.size(), 1u);
  const QString sugerido = interaccion().pedidos[0].donde;
  EXPECT_EQ(interaccion().pedidos[0].filtro, "CSV (*.csv);;Todos los archivos (*)");
  const QString nombre = QStringLiteral("TARVO-condominio-reportes-") + QString::number(c.range) +
                         QStringLiteral("meses.csv");
  // A new machine has no Downloads folder: the dialog opens on one made for it.
  const QString descargas = QDir(casa.ruta()).filePath(QStringLiteral("Downloads"));
  EXPECT_EQ(sugerido, QDir(descargas).filePath(nombre));
  EXPECT_TRUE(QFileInfo(descargas).isDir());
  EXPECT_EQ(cambios.count(), 0);  // the figures did not change
  const bool fallo = c.dialogo == Dialogo::rutaImposible || c.dialogo == Dialogo::discoLleno;
  EXPECT_EQ(mensajes.count(), fallo ? 1 : 0);
  EXPECT_EQ(vm().mensajeCsv().startsWith(QStringLiteral("No se pudo guardar el CSV")), fallo)
      << vm().mensajeCsv().toStdString();
  // Only the blocker and the file: no temporary file left behind.
  const QStringList quedan =
      QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
  EXPECT_EQ(quedan.size(), c.dialogo == Dialogo::rutaImposible ? 1 : 2)
      << quedan.join(u',').toStdString();
  if (c.dialogo != Dialogo::rutaImposible) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray texto = f.readAll();
    if (c.escrito) {
      EXPECT_EQ(texto.toStdString(), figuras::exportarCsv(vm().figuras()));
      EXPECT_EQ(texto.count('\n'), c.range);  // header + one line a month, no final line feed
    } else {
      EXPECT_EQ(texto, anterior);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Exportar, CsvTest,
                         ::testing::Values(CasoCsv{"SeisMeses", 6, Dialogo::guarda, true},
                                           CasoCsv{"DoceMeses", 12, Dialogo::guarda, true},
                                           CasoCsv{"Cancelado", 6, Dialogo::cancela, false},
                                           CasoCsv{"CarpetaImposible", 6, Dialogo::rutaImposible,
                                                   false},
                                           CasoCsv{"DiscoLleno", 6, Dialogo::discoLleno, false}),
                         [](const auto& caso) { return std::string(caso.param.nombre); });

TEST_F(ReportesTest, AFailureIsSaidUntilACsvIsSaved) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString ruta = dir.filePath(QStringLiteral("reporte.csv"));
  interaccion().respuesta = [&](const auto&) { return ruta; };
  {
    const store::prueba::DiscoLimitado disco(0, false);
    vm().exportarCsv();
  }
  EXPECT_FALSE(vm().mensajeCsv().isEmpty());
  vm().exportarCsv();
  EXPECT_TRUE(vm().mensajeCsv().isEmpty());
  EXPECT_TRUE(QFileInfo(ruta).isFile());
}

// Where the user's Downloads folder cannot be made (a file holds its name), the dialog opens
// on the home folder.
TEST_F(ReportesTest, WithoutADownloadsFolderTheDialogOpensOnTheHomeFolder) {
  QFile tapon(QDir(casa.ruta()).filePath(QStringLiteral("Downloads")));
  ASSERT_TRUE(tapon.open(QIODevice::WriteOnly));
  tapon.close();
  vm().exportarCsv();
  ASSERT_EQ(interaccion().pedidos.size(), 1u);
  EXPECT_EQ(QFileInfo(interaccion().pedidos[0].donde).absolutePath(),
            QDir(casa.ruta()).absolutePath());
}

enum class Libro { reportes, pagos, gastos };

struct CasoExcel {
  const char* nombre;
  Libro libro;
  Dialogo dialogo;
};

class ExcelTest : public ReportesTest, public ::testing::WithParamInterface<CasoExcel> {
 protected:
  void pulsar(Libro libro) {
    switch (libro) {
      case Libro::reportes:
        return vm().descargarExcel();
      case Libro::pagos:
        return vm().descargarPagos();
      case Libro::gastos:
        return vm().descargarGastos();
    }
  }
  QString mensaje(Libro libro) {
    return libro == Libro::reportes ? vm().mensajeExcel() : vm().mensajePeriodo();
  }
};

// Each workbook is offered under its name in the Downloads folder and replaces the earlier file
// only when written whole; a cancelled dialog writes nothing and a failure is said.
TEST_P(ExcelTest, SavesTheWorkbookOnlyWhereTheDialogAnswers) {
  const CasoExcel& c = GetParam();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString ruta = dir.filePath(QStringLiteral("libro.xlsx"));
  const QByteArray anterior = "un archivo anterior";
  {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(anterior), anterior.size());
  }
  interaccion().archivos = {c.dialogo == Dialogo::cancela ? QString() : ruta};
  {
    const std::optional<store::prueba::DiscoLimitado> disco =
        c.dialogo == Dialogo::discoLleno ? std::make_optional<store::prueba::DiscoLimitado>(8, true)
                                         : std::nullopt;
    pulsar(c.libro);
  }

  // The window's first day and today, in this zone.
  const auto periodo = figuras::leerPeriodo(
      ledger::fechaCorta(figuras::calcularFiguras({}, {}, {}, 6, ahora).meses.front().t0),
      ledger::fechaCorta(ahora));
  ASSERT_TRUE(periodo.periodo);
  const std::string nombre = c.libro == Libro::reportes ? "TARVO-condominio-reportes-6meses.xlsx"
                             : c.libro == Libro::pagos
                                 ? figuras::nombrePeriodo("pagos", *periodo.periodo)
                                 : figuras::nombrePeriodo("gastos", *periodo.periodo);
  ASSERT_EQ(interaccion().pedidos.size(), 1u);
  EXPECT_EQ(interaccion().pedidos[0].donde,
            QDir(QDir(casa.ruta()).filePath(QStringLiteral("Downloads")))
                .filePath(QString::fromStdString(nombre)));
  EXPECT_EQ(interaccion().pedidos[0].sufijo, ".xlsx");

  const bool fallo = c.dialogo == Dialogo::discoLleno;
  EXPECT_EQ(mensaje(c.libro).startsWith(QStringLiteral("No se pudo guardar el archivo de Excel")),
            fallo)
      << mensaje(c.libro).toStdString();
  if (!fallo) {
    EXPECT_TRUE(mensaje(c.libro).isEmpty()) << mensaje(c.libro).toStdString();
  }
  QFile f(ruta);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  if (c.dialogo != Dialogo::guarda) {
    EXPECT_EQ(bytes, anterior);
    return;
  }
  // A workbook whose first row holds the titles and whose rows are the sample's.
  const auto leido = hojas::leerXlsx(bytes);
  ASSERT_TRUE(leido.error.empty()) << leido.error;
  const auto& filas = leido.tabla.filas;
  ASSERT_FALSE(filas.empty());
  const figuras::Planilla esperada =
      c.libro == Libro::reportes ? figuras::planillaReportes(vm().figuras())
      : c.libro == Libro::pagos  ? figuras::planillaPagos(datos().aptos(), datos().recibos(),
                                                          datos().favor(), *periodo.periodo)
                                 : figuras::planillaGastos(datos().gastos(), *periodo.periodo);
  ASSERT_EQ(filas[0].size(), esperada.columnas.size());
  for (std::size_t i = 0; i < filas[0].size(); ++i)
    EXPECT_EQ(filas[0][i], esperada.columnas[i].titulo);
  EXPECT_EQ(filas.size(), esperada.filas.size() + 1);
  EXPECT_GT(esperada.filas.size(), 1u) << "the sample building has rows in the window";
}

INSTANTIATE_TEST_SUITE_P(
    Descargar, ExcelTest,
    ::testing::Values(CasoExcel{"Reportes", Libro::reportes, Dialogo::guarda},
                      CasoExcel{"ReportesCancelado", Libro::reportes, Dialogo::cancela},
                      CasoExcel{"ReportesDiscoLleno", Libro::reportes, Dialogo::discoLleno},
                      CasoExcel{"Pagos", Libro::pagos, Dialogo::guarda},
                      CasoExcel{"PagosCancelado", Libro::pagos, Dialogo::cancela},
                      CasoExcel{"PagosDiscoLleno", Libro::pagos, Dialogo::discoLleno},
                      CasoExcel{"Gastos", Libro::gastos, Dialogo::guarda},
                      CasoExcel{"GastosDiscoLleno", Libro::gastos, Dialogo::discoLleno}),
    [](const auto& caso) { return std::string(caso.param.nombre); });

// The range starts on the window's first day and ends today; it follows the window until the
// board types a day of its own.
TEST_F(ReportesTest, TheRangeStartsWithTheWindowAndEndsToday) {
  const auto inicio = [&](int range) {
    return QString::fromStdString(
        ledger::fechaCorta(figuras::calcularFiguras({}, {}, {}, range, ahora).meses.front().t0));
  };
  EXPECT_EQ(vm().desde(), inicio(6));
  EXPECT_EQ(vm().hasta().toStdString(), ledger::fechaCorta(ahora));
  vm().setRange(12);
  EXPECT_EQ(vm().desde(), inicio(12));
  vm().setDesde(QStringLiteral("3/2/2025"));
  vm().setRange(6);
  EXPECT_EQ(vm().desde(), QStringLiteral("3/2/2025"));
}

// Dates that cannot be read, a range the wrong way round or one with nothing in it are said
// under the fields, and no dialog opens; editing a date clears the message.
TEST_F(ReportesTest, ARangeThatCannotBeDownloadedIsSaidAndNoDialogOpens) {
  struct Caso {
    const char* desde;
    const char* hasta;
    bool pagos;
    const char* mensaje;
  };
  for (const Caso& c :
       std::vector<Caso>{{"31/2/2025", "1/3/2025", true, "La fecha «Desde» no es válida"},
                         {"1/3/2025", "ayer", false, "La fecha «Hasta» no es válida"},
                         {"2/3/2025", "1/3/2025", true, "La fecha «Desde» es posterior a «Hasta»"},
                         {"1/1/1990", "31/1/1990", true, "No hay pagos en ese período."},
                         {"1/1/1990", "31/1/1990", false, "No hay gastos en ese período."}}) {
    vm().setDesde(QString::fromUtf8(c.desde));
    vm().setHasta(QString::fromUtf8(c.hasta));
    if (c.pagos)
      vm().descargarPagos();
    else
      vm().descargarGastos();
    EXPECT_TRUE(vm().mensajePeriodo().startsWith(QString::fromUtf8(c.mensaje)))
        << vm().mensajePeriodo().toStdString();
  }
  EXPECT_TRUE(interaccion().pedidos.empty());
  vm().setDesde(QStringLiteral("1/2/1990"));
  EXPECT_TRUE(vm().mensajePeriodo().isEmpty());
}

}  // namespace
