/*
 * Tests the painting of documents, both to PDF and to an image. Small builders make a profile, an
 * apartment and a receipt, paid or not, from which whole documents are composed. PDFs are read
 * back with pdftotext and their rows searched in order, while images are checked pixel by pixel
 * for what text extraction cannot show, such as the drawn check mark and the white page.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <string>
#include <variant>
#include <vector>

#include "domain/documents/Documento.h"
#include "tests/ui/AplicacionGui.h"
#include "ui/printing/PintorDocumento.h"

namespace tarvo::impresion {
namespace {

using namespace tarvo::documentos;

const auto* const aplicacion = tarvo::prueba::conAplicacionGui();

// 2025-03-05 13:05 UTC.
constexpr double AHORA = 1741179900000;

ledger::Perfil perfil() {
  ledger::Perfil p;
  p.nombre = "Residencias Los Samanes";
  p.rif = "J-31234567-8";
  p.dir = "Av. Lara, Barquisimeto";
  p.tel = "0412-5551234";
  return p;
}

ledger::Apto apto() {
  ledger::Apto a;
  a.id = 7;
  a.num = "3-B";
  a.prop = "María Fernández";
  a.ali = 5.5;
  return a;
}

// The lines add up to the amount, 40 + 20 + 6 = 66, the last being 10% of the other two. When
// paid, one payment of 66, dated two days after the receipt, covers it whole.
ledger::Recibo recibo(bool pagado) {
  ledger::Recibo r;
  r.id = 40;
  r.tipo = "mensual";
  r.mes = "2025-02";
  r.aptoId = 7;
  r.monto = 66;
  r.ts = AHORA - 86400000.0 * 3;
  r.detalle = ledger::Lineas{{"Agua: Hidrocapital", 40, {}},
                             {"Vigilancia: Seguridad Centinela", 20, {}},
                             {"Fondo de reserva (10%)", 6, {}}};
  r.conDetalle = true;
  if (pagado) {
    ledger::Abono a;
    a.monto = 66;
    a.metodo = "transferencia";
    a.ts = AHORA - 86400000.0;
    a.bcv = 64.5;
    r.abonos.push_back(a);
    r.conAbonos = true;
  }
  return r;
}

Documento reciboDe(bool pagado) {
  return reciboCondominio(apto(), recibo(pagado), perfil(), nullptr, pagado ? 0 : 12.5, 65.2,
                          AHORA);
}

/** The text that pdftotext reads from the file, in reading order, or null when it fails. */
std::optional<QString> leerPdf(const QString& archivo) {
  QProcess proceso;
  proceso.start(QStringLiteral("pdftotext"),
                {QStringLiteral("-layout"), archivo, QStringLiteral("-")});
  // Also false when pdftotext could not be started, so that case and a non-zero exit code both
  // give nullopt.
  if (!proceso.waitForFinished(-1) || proceso.exitCode() != 0) return std::nullopt;
  return QString::fromUtf8(proceso.readAllStandardOutput());
}

/** Every row's label and value, and the title in capitals, appear in the text in order. */
void comprobarTexto(const Documento& d, const QString& texto) {
  qsizetype desde = texto.indexOf(QString::fromStdString(d.titulo).toUpper());
  ASSERT_GE(desde, 0) << "title in capitals\n" << texto.toStdString();
  ASSERT_GE(texto.indexOf(QString::fromStdString(d.negocio)), 0) << texto.toStdString();
  ASSERT_GE(texto.indexOf(QString::fromStdString(d.emitido)), 0);
  for (const Elemento& e : d.cuerpo) {
    const auto* f = std::get_if<Renglon>(&e);
    if (!f) continue;
    // The ✓ of a paid receipt is drawn, not written.
    QString valor = QString::fromStdString(f->valor).remove(QChar(0x2713)).trimmed();
    for (const QString& parte : {QString::fromStdString(f->etiqueta), valor}) {
      // A value that was only the check mark is empty by now and leaves no text to look for.
      if (parte.isEmpty()) continue;
      const qsizetype en = texto.indexOf(parte, desde);
      ASSERT_GE(en, 0) << "«" << parte.toStdString() << "» after offset " << desde << "\n"
                       << texto.toStdString();
      desde = en + parte.size();
    }
  }
  // Searched from the end of the last row, so the signature lines must come after the body.
  EXPECT_GE(texto.indexOf(QStringLiteral("Firma y sello de la junta"), desde), 0);
  EXPECT_GE(texto.indexOf(QStringLiteral("Recibido por"), desde), 0);
}

TEST(Pintor, ElReciboEnPdfDevuelveSuTextoEnOrden) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
    GTEST_SKIP() << "pdftotext is not installed";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (bool pagado : {false, true}) {
    const Documento d = reciboDe(pagado);
    const QString archivo = dir.filePath(QStringLiteral("recibo.pdf"));
    ASSERT_TRUE(escribirPdf(d, archivo));
    const auto texto = leerPdf(archivo);
    ASSERT_TRUE(texto.has_value());
    comprobarTexto(d, *texto);
    if (pagado) {
      EXPECT_TRUE(texto->contains(QStringLiteral("PAGADO")));
    }
  }
}

TEST(Pintor, UnaListaLargaSigueEnOtraPaginaSinPerderFilas) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
    GTEST_SKIP() << "pdftotext is not installed";
  std::vector<DeudaApto> lista;
  for (int i = 1; i <= 90; ++i) {
    ledger::Apto a = apto();
    a.id = i;
    a.num = std::to_string(100 + i);
    // Every third apartment owes nothing and the rest owe differing amounts: 999 for i = 1, 998
    // for i = 2, 0 for i = 3.
    lista.push_back({a, i % 3 == 0 ? 0.0 : 1000.0 - i});
  }
  const Documento d = listaMorosos(lista, perfil(), 65.2, AHORA);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString archivo = dir.filePath(QStringLiteral("morosos.pdf"));
  ASSERT_TRUE(escribirPdf(d, archivo));
  const auto texto = leerPdf(archivo);
  ASSERT_TRUE(texto.has_value());
  comprobarTexto(d, *texto);
  // pdftotext separates pages with a form feed: the rows went on past the first page.
  const qsizetype salto = texto->indexOf(QChar('\f'));
  // The first page break must fall after the first apartment and before the total, which proves
  // that the list itself was split between pages.
  ASSERT_GE(salto, 0);
  EXPECT_LT(salto, texto->indexOf(QStringLiteral("Total por cobrar")));
  EXPECT_GT(salto, texto->indexOf(QStringLiteral("Apto 101")));
}

TEST(Pintor, ElChequeSeVeAunqueLasFuentesNoLoTengan) {
  // The same row with the check alone and with nothing: only the check tells them apart.
  Documento con = reciboDe(true);
  // Only the body is replaced, so everything else in the two documents stays equal and cancels out
  // in the comparison.
  con.cuerpo = {Renglon{"Estado", "✓", true, false}};
  Documento sin = con;
  sin.cuerpo = {Renglon{"Estado", "", true, false}};
  const QImage a = imagen(con, 800);
  const QImage b = imagen(sin, 800);
  // Counts the positions that are dark with the check and light without it. The gap between the
  // limits 100 and 200 keeps faint differences at the edges of strokes from counting.
  int oscuros = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (qGray(a.pixel(x, y)) < 100 && qGray(b.pixel(x, y)) > 200) ++oscuros;
  EXPECT_GT(oscuros, 10);
}

TEST(Pintor, UnArchivoQueNoSePuedeEscribirDaFalso) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The parent folders "no/existe" were never created, so the file cannot be opened for writing.
  EXPECT_FALSE(escribirPdf(reciboDe(false), dir.filePath(QStringLiteral("no/existe/r.pdf"))));
}

TEST(Pintor, LaPaginaEsNegroSobreBlanco) {
  for (bool pagado : {false, true}) {
    const QImage img = imagen(reciboDe(pagado), 600);
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.width(), 600);
    EXPECT_EQ(img.height(), 849);
    // Pixel positions start at 0, so in an image of 600 by 849 the far corner is (599, 848).
    for (const QPoint& esquina : {QPoint(0, 0), QPoint(599, 0), QPoint(0, 848), QPoint(599, 848)})
      EXPECT_EQ(img.pixelColor(esquina), QColor(Qt::white));
    // Something is drawn in black near the top (the head band).
    bool negro = false;
    // Both loops stop at the first nearly black pixel within the top 150 rows.
    for (int y = 0; y < 150 && !negro; ++y)
      for (int x = 0; x < 600 && !negro; ++x) negro = qGray(img.pixel(x, y)) < 40;
    EXPECT_TRUE(negro);
  }
}

}  // namespace
}  // namespace tarvo::impresion
