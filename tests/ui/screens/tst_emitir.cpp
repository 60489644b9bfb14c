#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>

#include "ledger/Emision.h"
#include "tests/ui/AplicacionGui.h"
#include "tests/ui/screens/Entorno.h"
#include "ui/screens/EmitirModel.h"

using namespace tarvo;
using namespace tarvo::prueba;

namespace {

const auto* const aplicacion = tarvo::prueba::conAplicacionGui();

ledger::Apto apto(double id, const char* num, double ali) {
  ledger::Apto a;
  a.id = id;
  a.num = num;
  a.prop = "";
  a.ali = ali;
  return a;
}

ledger::Gasto gasto(double id, const char* mes, double monto, const char* desc) {
  ledger::Gasto g;
  g.id = id;
  g.mes = mes;
  g.cat = "agua";
  g.desc = desc;
  g.monto = monto;
  g.ts = id;
  return g;
}

/** Three apartments (50, 30 and 20 %), two expenses in December 2025, fund 10 %, rate 100. */
class EmitirTest : public Entorno {
 protected:
  void SetUp() override {
    datos().setAptos({apto(1, "1-A", 50), apto(2, "1-B", 30), apto(3, "PH", 20)});
    datos().setGastos({gasto(2, "2025-12", 100, "Conserje"), gasto(1, "2025-12", 50, "Agua"),
                       gasto(3, "2025-11", 7, "Otro mes")});
    datos().setRecibos({});
    datos().updateBcv(100);
    m_vm = std::make_unique<pantallas::EmitirModel>(estado(), salidas(), reloj());
    m_tester = std::make_unique<QAbstractItemModelTester>(
        m_vm->cuotas(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  }
  pantallas::EmitirModel& vm() { return *m_vm; }
  /** The board leaves the screen (its view-model goes) and, with `volver`, opens it again. */
  void salirDeLaPantalla(bool volver) {
    m_tester.reset();
    m_vm.reset();
    if (volver) m_vm = std::make_unique<pantallas::EmitirModel>(estado(), salidas(), reloj());
  }

 private:
  std::unique_ptr<pantallas::EmitirModel> m_vm;
  std::unique_ptr<QAbstractItemModelTester> m_tester;
};

TEST_F(EmitirTest, PreviewOfTheMonthInListOrderWithFundAndShares) {
  EXPECT_EQ(vm().mes(), "2025-12");
  EXPECT_EQ(vm().tituloResumen(), "Resumen de diciembre de 2025");
  ASSERT_EQ(vm().conceptos()->rowCount(), 2);
  EXPECT_EQ(vm().conceptos()->filas()[0].desc, "Conserje");
  EXPECT_EQ(vm().conceptos()->filas()[1].monto, "$50.00");
  EXPECT_EQ(vm().fondoEtiqueta(), "Fondo de reserva (10%)");
  EXPECT_EQ(vm().fondoValor(), "$15.00");
  EXPECT_EQ(vm().totalRepartir(), "$165.00");
  const auto& c = vm().cuotas()->filas();
  ASSERT_EQ(c.size(), 3u);
  EXPECT_EQ(c[0].num, "1-A");
  EXPECT_EQ(c[0].ali, " (50%)");
  EXPECT_EQ(c[0].usd, "$82.50");
  EXPECT_EQ(c[0].bs, "Bs 8.250.00");
  EXPECT_EQ(c[2].usd, "$33.00");
  EXPECT_EQ(vm().textoEmitir(), "Emitir 3 recibos de diciembre de 2025");
  EXPECT_TRUE(vm().puedeEmitir());
  EXPECT_FALSE(vm().emitido());

  // Equal parts: no aliquot on the rows, and the other subtitle.
  ledger::Cfg cfg = datos().cfg();
  cfg.reparto = "iguales";
  datos().setCfg(cfg);
  EXPECT_EQ(vm().cuotas()->filas()[0].ali, "");
  EXPECT_EQ(vm().cuotas()->filas()[0].usd, "$55.00");
  EXPECT_TRUE(vm().subtitulo().contains("partes iguales"));
}

// Once emitted, the month's summary is what its receipts billed: an expense added later, a new
// fund percentage or way of dividing change nothing of what the issued receipts say.
TEST_F(EmitirTest, AnEmittedMonthShowsWhatItsReceiptsBilled) {
  ASSERT_TRUE(vm().emitir());
  auto gastos = datos().gastos();
  gastos.push_back(gasto(9, "2025-12", 10, "Llegó tarde"));
  datos().setGastos(gastos);
  ledger::Cfg cfg = datos().cfg();
  cfg.fondoPct = 20;
  cfg.reparto = "iguales";
  datos().setCfg(cfg);

  ASSERT_EQ(vm().conceptos()->rowCount(), 2);
  EXPECT_EQ(vm().conceptos()->filas()[0].desc, "Conserje");
  EXPECT_EQ(vm().fondoEtiqueta(), "Fondo de reserva (10%)");
  EXPECT_EQ(vm().fondoValor(), "$15.00");
  EXPECT_EQ(vm().totalRepartir(), "$165.00");
  const auto& c = vm().cuotas()->filas();
  ASSERT_EQ(c.size(), 3u);
  EXPECT_EQ(c[0].usd, "$82.50");
  EXPECT_EQ(c[0].ali, " (50%)");

  // Annulled, the month is a preview again, with every expense and today's settings.
  ASSERT_TRUE(vm().bloqueoAnular().isEmpty());
  ASSERT_TRUE(vm().anular());
  EXPECT_FALSE(vm().emitido());
  EXPECT_EQ(vm().conceptos()->rowCount(), 3);
  EXPECT_EQ(vm().fondoEtiqueta(), "Fondo de reserva (20%)");
  EXPECT_EQ(vm().totalRepartir(), "$192.00");
}

TEST_F(EmitirTest, AMonthWithoutExpensesCannotBeEmitted) {
  datos().setGastos({gasto(1, "2025-11", 7, "Otro mes")});
  EXPECT_TRUE(vm().sinGastos());
  EXPECT_FALSE(vm().puedeEmitir());
  EXPECT_FALSE(vm().emitir());
  EXPECT_TRUE(datos().recibos().empty());
  vm().setMes("2024-01");  // not offered: ignored
  EXPECT_EQ(vm().mes(), "2025-12");
}

TEST_F(EmitirTest, EmitOnceThenAnnulOnlyWhileNothingIsPaid) {
  QSignalSpy recibos(&datos(), &estado::Datos::recibosChanged);
  ASSERT_TRUE(vm().emitir());
  EXPECT_EQ(recibos.count(), 1);  // one change
  EXPECT_EQ(datos().recibos().size(), 3u);
  // On disk before anything else runs: "emitted" is never shown over unsaved receipts.
  const auto guardados = ledger::leerRecibos(kv().get("condo_recibos").value_or(""));
  ASSERT_TRUE(guardados.has_value());
  EXPECT_EQ(guardados->size(), 3u);
  EXPECT_TRUE(vm().emitido());
  EXPECT_EQ(vm().textoEmitir(), "✓ ¡Recibos emitidos!");
  EXPECT_EQ(vm().avisoEmitido(),
            "✓ diciembre de 2025 ya fue emitido — los recibos están en Cobranza");
  EXPECT_FALSE(vm().emitir());  // never twice
  EXPECT_EQ(datos().recibos().size(), 3u);

  // An extraordinary receipt of the month stays through the annulment.
  auto rs =
      ledger::emitirExtra(datos().recibos(), datos().aptos(), 30, "Bomba", "alicuota", kAhora + 1);
  datos().setRecibos(rs);
  EXPECT_EQ(vm().preguntaAnular(),
            "¿Anular la emisión de diciembre de 2025? Los 3 recibos se eliminarán.");

  // A payment on one of the month's receipts refuses the annulment.
  ledger::Abono a;
  a.monto = 1;
  a.metodo = "pm";
  a.ts = kAhora;
  rs.editar(1).abonos.push_back(a);
  rs.editar(1).conAbonos = true;
  datos().setRecibos(rs);
  EXPECT_EQ(vm().bloqueoAnular(),
            "No se puede anular: ya hay pagos registrados sobre recibos de este mes.");
  EXPECT_FALSE(vm().anular());
  EXPECT_EQ(datos().recibos().size(), 6u);

  rs.editar(1).abonos.clear();
  datos().setRecibos(rs);
  ASSERT_TRUE(vm().anular());
  // On disk before any event runs: no frame shows the change unsaved.
  EXPECT_EQ(guardado("condo_recibos"), ledger::escribirRecibos(datos().recibos()));
  ASSERT_EQ(datos().recibos().size(), 3u);
  for (const auto& r : datos().recibos()) EXPECT_EQ(r.tipo.value(), "extra");
  EXPECT_FALSE(vm().emitido());
}

// When the ledger makes no receipt the screen says why, and never that the month was emitted.
TEST_F(EmitirTest, WhenNoReceiptIsMadeTheScreenSaysWhy) {
  struct Caso {
    std::vector<ledger::Apto> aptos;
    const char* motivo;
  };
  const std::vector<Caso> casos = {
      {{}, "No se emitió ningún recibo: no hay apartamentos. Agréguelos en Administración."},
      // 1-A and 1-B alone take 117 % of the month: PH would owe less than nothing.
      {{apto(1, "1-A", 50), apto(2, "1-B", 67), apto(3, "PH", 20)},
       "No se emitió ningún recibo: las alícuotas suman 137.00% y deben sumar 100%. Corríjalas "
       "en Administración."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.motivo);
    datos().setAptos(c.aptos);
    EXPECT_EQ(vm().sinRecibos(), "");
    EXPECT_TRUE(vm().puedeEmitir());
    EXPECT_FALSE(vm().emitir());
    EXPECT_TRUE(datos().recibos().empty());
    EXPECT_FALSE(vm().emitido());
    EXPECT_EQ(vm().sinRecibos(), c.motivo);
    EXPECT_NE(vm().textoEmitir(), "✓ ¡Recibos emitidos!");
  }
  // Corrected, the month is emitted and the reason goes.
  datos().setAptos({apto(1, "1-A", 50), apto(2, "1-B", 30), apto(3, "PH", 20)});
  EXPECT_EQ(vm().sinRecibos(), "");
  EXPECT_TRUE(vm().emitir());
  EXPECT_EQ(datos().recibos().size(), 3u);
}

}  // namespace

namespace {

// The pending document: a second request within the 80 ms replaces the first, the printer gets
// only the last, nothing stays pending afterwards, and the next request starts afresh.
TEST_F(EmitirTest, TheRelationGoesToThePrinterAsThePendingDocument) {
  std::vector<tarvo::documentos::Documento> impresos;
  salidas().cola().setImpresora(
      [&](const tarvo::documentos::Documento& d) { impresos.push_back(d); });
  vm().imprimirRelacion();
  ASSERT_TRUE(salidas().cola().pendiente());
  vm().setMes("2025-11");
  vm().imprimirRelacion();  // replaces the first within the 80 ms
  QSignalSpy pendiente(&salidas().cola(), &impresion::ColaImpresion::pendienteChanged);
  ASSERT_TRUE(pendiente.wait(10000));
  ASSERT_EQ(impresos.size(), 1u);
  EXPECT_NE(impresos[0].titulo.find("noviembre de 2025"), std::string::npos) << impresos[0].titulo;
  EXPECT_FALSE(salidas().cola().pendiente());

  vm().setMes("2025-12");
  vm().imprimirRelacion();
  ASSERT_TRUE(pendiente.wait(10000));  // cleared once printed
  ASSERT_EQ(impresos.size(), 2u);
  EXPECT_NE(impresos[1].titulo.find("diciembre de 2025"), std::string::npos);

  // A month without expenses has no relation to print.
  datos().setGastos({});
  vm().imprimirRelacion();
  EXPECT_FALSE(salidas().cola().pendiente());
}

}  // namespace

namespace {

// Only an emitted month offers its receipts as PDF. They go in a folder named after the
// building and month inside the one chosen: one file per apartment and one with all of them;
// the screen says how many were saved where and offers to open the folder. A chooser
// cancelled does nothing, and a folder that cannot be made says so and offers nothing.
// A saving goes on when the board leaves the screen: the files are written, and the board is
// told how it ended by the program's message box, once, unless the screen is open again to say
// it itself. A month whose receipts have no apartment left says so without asking a folder.
TEST_F(EmitirTest, LeavingTheScreenKeepsSavingAndTheBoardIsTold) {
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  interaccion().archivos = {tmp.path(), tmp.path()};
  QSignalSpy avisos(&datos(), &estado::Datos::aviso);
  QSignalSpy fin(&salidas().lotePdf(), &impresion::EscritorLote::terminado);
  ASSERT_TRUE(vm().emitir());

  vm().guardarPdf();
  ASSERT_TRUE(vm().guardandoPdf());
  salirDeLaPantalla(false);
  ASSERT_TRUE(fin.wait(30000));
  ASSERT_EQ(avisos.count(), 1);
  EXPECT_TRUE(avisos[0][0].toString().startsWith("Se guardaron 3 recibos en "));
  EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);

  // Back on the screen before the end: the screen shows the end, the message box does not.
  salirDeLaPantalla(true);
  vm().guardarPdf();
  salirDeLaPantalla(true);
  EXPECT_TRUE(vm().guardandoPdf());
  EXPECT_TRUE(vm().lineaPdf().startsWith("Guardando recibos… "));
  ASSERT_TRUE(fin.wait(30000));
  EXPECT_EQ(avisos.count(), 1);
  EXPECT_TRUE(vm().lineaPdf().startsWith("Se guardaron 3 recibos en "));

  // The month's apartments are gone: nothing to save, no folder asked.
  datos().setAptos({});
  vm().guardarPdf();
  EXPECT_EQ(interaccion().pedidos.size(), 2u);
  EXPECT_FALSE(vm().guardandoPdf());
  EXPECT_EQ(vm().lineaPdf(),
            "No hay recibos de diciembre de 2025 que guardar: sus apartamentos ya no están en la "
            "lista.");
}

TEST_F(EmitirTest, LosRecibosDelMesEmitidoSeGuardanEnPdf) {
  ledger::Perfil perfil = datos().perfil();
  perfil.nombre = "Residencias Las Palmas";
  datos().setPerfil(perfil);
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  QString elegida = tmp.path();
  interaccion().respuesta = [&](const auto&) { return elegida; };
  const auto& preguntas = interaccion().pedidos;
  QSignalSpy terminado(&vm(), &pantallas::EmitirModel::pdfTerminado);

  vm().guardarPdf();  // not emitted: nothing is asked
  EXPECT_TRUE(preguntas.empty());
  ASSERT_TRUE(vm().emitir());
  vm().guardarPdf();
  ASSERT_EQ(preguntas.size(), 1u);
  EXPECT_EQ(preguntas[0].que, "carpeta");
  EXPECT_EQ(preguntas[0].titulo,
            "Elige dónde guardar la carpeta «Residencias Las Palmas - diciembre de 2025»");
  // A new machine has no Documents folder: the chooser opens on one made for it.
  EXPECT_EQ(preguntas[0].donde, QDir(casa.ruta()).filePath(QStringLiteral("Documents")));
  EXPECT_TRUE(QFileInfo(preguntas[0].donde).isDir());
  EXPECT_TRUE(vm().guardandoPdf());
  EXPECT_EQ(vm().lineaPdf(), "Guardando recibos… 0 de 3");
  vm().guardarPdf();  // one saving at a time
  EXPECT_EQ(preguntas.size(), 1u);
  ASSERT_TRUE(terminado.wait(30000));
  EXPECT_FALSE(vm().guardandoPdf());

  const QString carpeta =
      QDir(tmp.path()).filePath(QStringLiteral("Residencias Las Palmas - diciembre de 2025"));
  const QString hecho = QStringLiteral("Se guardaron 3 recibos en ") +
                        QDir::toNativeSeparators(carpeta) +
                        QStringLiteral(", y todos juntos en «Recibos diciembre de 2025.pdf».");
  EXPECT_EQ(vm().lineaPdf(), hecho);
  EXPECT_EQ(terminado[0][0].toString(), hecho + QStringLiteral("\n\n¿Abrir la carpeta?"));
  EXPECT_TRUE(terminado[0][1].toBool());
  EXPECT_EQ(QDir(carpeta).entryList(QDir::Files, QDir::Name),
            (QStringList{"Recibo diciembre de 2025 1-A.pdf", "Recibo diciembre de 2025 1-B.pdf",
                         "Recibo diciembre de 2025 PH.pdf", "Recibos diciembre de 2025.pdf"}));
  vm().abrirCarpetaPdf();
  EXPECT_EQ(interaccion().abiertas,
            std::vector<std::string>{
                QUrl::fromLocalFile(carpeta).toString(QUrl::FullyEncoded).toStdString()});

  // Choosing that folder itself saves in it again, not in a folder inside it.
  elegida = carpeta;
  vm().guardarPdf();
  ASSERT_TRUE(terminado.wait(30000));
  EXPECT_EQ(vm().lineaPdf(), hecho);
  EXPECT_EQ(QDir(carpeta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 4);

  // Cancelled: nothing happens.
  elegida.clear();
  vm().guardarPdf();
  EXPECT_FALSE(vm().guardandoPdf());
  EXPECT_EQ(terminado.count(), 2);

  // A folder under a regular file cannot be made.
  const QString archivo = tmp.filePath(QStringLiteral("archivo"));
  QFile f(archivo);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  elegida = archivo;
  vm().guardarPdf();
  ASSERT_TRUE(terminado.wait(30000));
  const QString fallo = QStringLiteral("No se pudieron guardar los recibos en ") +
                        QDir::toNativeSeparators(QDir(archivo).filePath(
                            QStringLiteral("Residencias Las Palmas - diciembre de 2025"))) +
                        QStringLiteral(": no se pudo crear la carpeta.");
  EXPECT_EQ(vm().lineaPdf(), fallo);
  EXPECT_EQ(terminado[2][0].toString(), fallo);
  EXPECT_FALSE(terminado[2][1].toBool());

  // Another month clears the line; an annulled month offers nothing.
  vm().setMes("2025-11");
  EXPECT_EQ(vm().lineaPdf(), "");
  vm().setMes("2025-12");
  ASSERT_TRUE(vm().anular());
  elegida = tmp.path();
  vm().guardarPdf();
  EXPECT_EQ(preguntas.size(), 4u);
}

}  // namespace
