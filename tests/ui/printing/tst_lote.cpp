/*
 * Tests the writing of a month's receipts into a folder, one PDF per receipt plus one that holds
 * them all. A fixture builds three apartments with their receipts and turns them into a batch,
 * which goes either through the asynchronous writer, followed by its signals, or through a direct
 * call that returns the result. The tests compare that result with what the folder really
 * contains, and read PDFs back with the poppler tools where text or page counts matter. The
 * failing cases are a limited disk, an impossible folder, a blocked file name and a stop midway.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "domain/documents/Documento.h"
#include "domain/documents/NombreArchivo.h"
#include "ledger/Dinero.h"
#include "store/EscrituraSegura.h"
#include "tests/ui/AplicacionGui.h"
#include "ui/printing/EscritorLote.h"

namespace tarvo::impresion {
namespace {

using namespace tarvo::documentos;

// Initialised with the other namespace-scope objects, so the call has run before the first test
// body starts.
const auto* const aplicacion = tarvo::prueba::conAplicacionGui();

// 2025-03-05 13:05 UTC.
constexpr double AHORA = 1741179900000;

/** What a poppler tool prints for `archivo`, or nothing when it fails. */
std::optional<QString> poppler(const QString& programa, QStringList argumentos) {
  QProcess proceso;
  proceso.start(programa, argumentos);
  // A timeout of -1 waits as long as the tool needs. waitForFinished is also false when the
  // program could not be started, so a missing tool ends as nullopt just like a non-zero exit
  // code.
  if (!proceso.waitForFinished(-1) || proceso.exitCode() != 0) return std::nullopt;
  return QString::fromUtf8(proceso.readAllStandardOutput());
}

std::optional<QString> texto(const QString& archivo) {
  // The final dash makes pdftotext write to standard output, which is where the helper collects
  // the text.
  return poppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), archivo, "-"});
}

// Takes the count from the "Pages:" line of pdfinfo, for example 3 from "Pages:   3". A failed
// tool and an output without that line both give -1, which no expected page count equals.
int paginas(const QString& archivo) {
  const auto info = poppler(QStringLiteral("pdfinfo"), {archivo});
  if (!info) return -1;
  const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(*info);
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Tests that read PDFs back skip when either tool is absent. The others judge by bytes, names and
// the returned result, so they run without poppler.
bool hayPoppler() {
  return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() &&
         !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty();
}

/** Three apartments with a receipt of February 2025 each, of 41.25, 52.50 and 63.75. */
struct Mes {
  std::vector<ledger::Apto> aptos;
  ledger::Recibos recibos;

  Mes() {
    // The slash in "2/B" cannot be part of a file name, so this apartment shows that the planned
    // name replaces it ("2-B") while the printed text keeps it.
    const std::vector<std::string> nums = {"1-A", "2/B", "PH"};
    for (int i = 0; i < 3; ++i) {
      ledger::Apto a;
      a.id = i + 1;
      a.num = nums[static_cast<std::size_t>(i)];
      a.prop = "";
      a.ali = 10;
      aptos.push_back(a);
      ledger::Recibo r;
      r.id = 100 + i;
      r.tipo = "mensual";
      r.mes = "2025-02";
      r.aptoId = i + 1;
      r.monto = 41.25 + 11.25 * i;
      r.ts = AHORA - 86400000.0;
      recibos.push_back(r);
    }
  }

  // Repeats the constructor's formula, so the two must change together: monto(2) formats 41.25 +
  // 22.50 = 63.75. As the three amounts differ, a receipt saved under another's name would be
  // noticed.
  [[nodiscard]] static std::string monto(int i) { return ledger::fmt(41.25 + 11.25 * i); }

  /** The batch of the month's receipts into `carpeta`. */
  [[nodiscard]] Lote lote(const QString& carpeta) const {
    ledger::Perfil perfil;
    perfil.nombre = "Residencias Las Palmas";
    auto rs = recibosDelMes(aptos, recibos, "2025-02", perfil, nullptr, 65.2, AHORA);
    std::vector<std::string> nums;
    // The plan is made from the numbers in receipt order, and the tests rely on it: nombres.at(i)
    // names the file of documentos.at(i), which is also the i-th apartment.
    for (const auto& r : rs) nums.push_back(r.num);
    const auto plan = planRecibos("Residencias Las Palmas", "febrero de 2025", nums);
    Lote l;
    l.carpeta = carpeta;
    for (auto& r : rs) l.documentos.push_back(std::move(r.doc));
    for (const auto& n : plan.recibos) l.nombres << QString::fromStdString(n);
    l.nombreTodos = QString::fromStdString(plan.todos);
    return l;
  }
};

// Hidden entries are included so that a leftover temporary file shows up even if its name starts
// with a dot. The names come sorted, and a folder that does not exist gives an empty list.
QStringList contenido(const QString& carpeta) {
  return QDir(carpeta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                 QDir::Name);
}

TEST(Lote, CadaReciboEnSuArchivoYTodosEnUno) {
  if (!hayPoppler()) GTEST_SKIP() << "poppler-utils is not installed";
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  const QString carpeta = tmp.filePath(QStringLiteral("Residencias Las Palmas - febrero de 2025"));
  const Lote lote = Mes().lote(carpeta);

  EscritorLote escritor;
  // The spies are connected before the batch starts, so no signal is emitted unseen.
  QSignalSpy progreso(&escritor, &EscritorLote::progreso);
  QSignalSpy terminado(&escritor, &EscritorLote::terminado);
  ASSERT_TRUE(escritor.iniciar(lote));
  EXPECT_TRUE(escritor.ocupado());
  EXPECT_FALSE(escritor.iniciar(lote));  // one batch at a time
  // Runs the event loop until the signal arrives or 30 seconds pass. The result is read only after
  // this.
  ASSERT_TRUE(terminado.wait(30000));
  EXPECT_FALSE(escritor.ocupado());
  ASSERT_FALSE(progreso.isEmpty());
  // The last progress is 3 of 3: the total counts the receipts and leaves out the file with all of
  // them.
  EXPECT_EQ(progreso.last().at(0).toInt(), 3);
  EXPECT_EQ(progreso.last().at(1).toInt(), 3);

  const ResultadoLote& r = escritor.resultado();
  EXPECT_TRUE(r.completo());
  EXPECT_EQ(r.escritos, lote.nombres);
  EXPECT_TRUE(r.fallidos.isEmpty());
  EXPECT_TRUE(r.motivo.isEmpty());
  // The combined file is not listed in escritos but does exist in the folder, so its name is added
  // here. Sorting is needed because contenido returns names in order, not in batch order.
  QStringList esperados = lote.nombres;
  esperados << lote.nombreTodos;
  esperados.sort();
  EXPECT_EQ(contenido(carpeta), esperados);  // no temporary file left
  EXPECT_TRUE(lote.nombres.contains(QStringLiteral("Recibo febrero de 2025 2-B.pdf")));

  const std::vector<QString> nums = {"1-A", "2/B", "PH"};
  for (int i = 0; i < 3; ++i) {
    const QString archivo = QDir(carpeta).filePath(lote.nombres.at(i));
    const auto t = texto(archivo);
    ASSERT_TRUE(t.has_value()) << archivo.toStdString();
    EXPECT_TRUE(t->contains(nums[static_cast<std::size_t>(i)])) << t->toStdString();
    EXPECT_TRUE(t->contains(QString::fromStdString(Mes::monto(i)))) << t->toStdString();
    EXPECT_EQ(paginas(archivo), 1);
  }
  const QString todos = QDir(carpeta).filePath(lote.nombreTodos);
  EXPECT_EQ(paginas(todos), 3);
  const auto t = texto(todos);
  ASSERT_TRUE(t.has_value());
  // One receipt a page, in the apartments' order.
  const QStringList hojas = t->split(QChar('\f'), Qt::SkipEmptyParts);
  // pdftotext ends each page with a form feed, so three pages split into three sheets and an empty
  // tail, which SkipEmptyParts drops.
  ASSERT_GE(hojas.size(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(hojas.at(i).contains(nums[static_cast<std::size_t>(i)]));
    EXPECT_TRUE(hojas.at(i).contains(QString::fromStdString(Mes::monto(i))));
  }
}

// A file that cannot be opened gives empty bytes, which neither equal an earlier PDF nor pass
// pdfEntero, so a vanished file is not taken for an unchanged one.
QByteArray leer(const QString& archivo) {
  QFile f(archivo);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

/** A PDF as its writer ends it: nothing after the end-of-file marker but a line end. */
bool pdfEntero(const QByteArray& b) {
  // A file cut short keeps its header but loses the closing marker, hence the look at both ends.
  return b.startsWith("%PDF") && b.endsWith("%%EOF\n");
}

// A disk that fills while the batch is written, whether the write says so or claims success:
// no file is counted as saved unless it reads back whole, and a board's earlier file under the
// same name stays as it was.
TEST(Lote, UnDiscoLlenoNoDaPorGuardadoUnArchivoIncompletoNiPisaElAnterior) {
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  // The batch on a roomy disk, for the sizes and for earlier files that are good PDFs.
  const Lote ref = Mes().lote(tmp.filePath(QStringLiteral("ref")));
  ASSERT_TRUE(escribirLote(ref, {}, {}).completo());
  const QDir dirRef(ref.carpeta);
  qint64 mayor = 0;
  for (const QString& n : ref.nombres)
    mayor = std::max(mayor, QFileInfo(dirRef.filePath(n)).size());
  const qint64 todos = QFileInfo(dirRef.filePath(ref.nombreTodos)).size();
  ASSERT_LT(mayor, todos);

  struct Caso {
    const char* nombre;
    bool silencioso;  // the disk claims every byte was written
    qint64 capacidad;
    bool caben;  // the receipts fit, the file with all of them does not
  };
  // Each capacity is tried with writes that claim success and with writes that report the failure;
  // both must leave the same files and the same result.
  for (const Caso& c : {Caso{"nada-cabe-callado", true, mayor / 2, false},
                        Caso{"nada-cabe", false, mayor / 2, false},
                        Caso{"solo-recibos-callado", true, (mayor + todos) / 2, true},
                        Caso{"solo-recibos", false, (mayor + todos) / 2, true}}) {
    SCOPED_TRACE(c.nombre);
    const Lote lote = Mes().lote(tmp.filePath(QString::fromLatin1(c.nombre)));
    const QDir dir(lote.carpeta);
    ASSERT_TRUE(QDir().mkpath(lote.carpeta));
    // The board's earlier files: each name holds another good receipt.
    QList<QByteArray> antes;
    // The shift by one puts receipts 1, 2 and 0 under names 0, 1 and 2. Each earlier file is thus
    // a good PDF that still differs from the one about to be written, so a replacement can be told
    // from a file left alone.
    for (int i = 0; i < 3; ++i) antes << leer(dirRef.filePath(ref.nombres.at((i + 1) % 3)));
    antes << leer(dirRef.filePath(ref.nombres.at(0)));
    QStringList nombres = lote.nombres;
    nombres << lote.nombreTodos;
    for (int i = 0; i < 4; ++i) {
      QFile f(dir.filePath(nombres.at(i)));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      ASSERT_EQ(f.write(antes.at(i)), antes.at(i).size());
    }

    // Declared outside the block so that it outlives the limited disk, which is destroyed before
    // the folder is examined.
    ResultadoLote r;
    {
      const store::prueba::DiscoLimitado disco(static_cast<std::size_t>(c.capacidad), c.silencioso);
      r = escribirLote(lote, {}, {});
    }

    EXPECT_FALSE(r.completo());
    EXPECT_FALSE(r.todosEscrito);
    EXPECT_EQ(r.escritos, c.caben ? lote.nombres : QStringList());
    const QString mensaje = mensajeLote(r, lote.carpeta, lote.nombreTodos);
    EXPECT_TRUE(c.caben ? mensaje.startsWith(QStringLiteral("Se guardaron los 3 recibos")) &&
                              mensaje.contains(QStringLiteral(", pero no «"))
                        : mensaje.startsWith(QStringLiteral("No se pudieron guardar")))
        << mensaje.toStdString();
    // Index 3 is the combined file, which fits in none of the cases, so it must keep its earlier
    // bytes even where the three receipts were replaced.
    for (int i = 0; i < 4; ++i) {
      const QByteArray ahora = leer(dir.filePath(nombres.at(i)));
      if (i < 3 && c.caben) {
        EXPECT_TRUE(pdfEntero(ahora)) << nombres.at(i).toStdString();
        EXPECT_NE(ahora, antes.at(i)) << nombres.at(i).toStdString();
      } else {
        EXPECT_EQ(ahora, antes.at(i)) << nombres.at(i).toStdString();
      }
    }
    EXPECT_EQ(contenido(lote.carpeta).size(), 4);  // nothing temporary left behind
  }
}

TEST(Lote, UnArchivoExistenteSeReemplazaEntero) {
  if (!hayPoppler()) GTEST_SKIP() << "poppler-utils is not installed";
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  const Lote lote = Mes().lote(tmp.path());
  const QString archivo = tmp.filePath(lote.nombres.at(0));
  {
    QFile viejo(archivo);
    ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
    viejo.write(QByteArray(1 << 20, 'x'));  // larger than any receipt
  }
  const ResultadoLote r = escribirLote(lote, {}, {});
  EXPECT_TRUE(r.completo());
  QFile nuevo(archivo);
  ASSERT_TRUE(nuevo.open(QIODevice::ReadOnly));
  const QByteArray datos = nuevo.readAll();
  EXPECT_TRUE(datos.startsWith("%PDF"));
  // A smaller size and no run of 64 x show that the old content is gone, not merely overwritten at
  // its start.
  EXPECT_LT(datos.size(), 1 << 20);
  EXPECT_FALSE(datos.contains(QByteArray(64, 'x')));
  const auto t = texto(archivo);
  ASSERT_TRUE(t.has_value());
  EXPECT_TRUE(t->contains(QStringLiteral("1-A")));
}

// Paths under a regular file cannot be folders, whoever runs the test (root included).
TEST(Lote, UnaCarpetaImposibleNoDejaNada) {
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  const QString archivo = tmp.filePath(QStringLiteral("archivo.txt"));
  {
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
  }
  struct Caso {
    QString carpeta;
    QString motivo;
  };
  // In the first case the target folder is itself the regular file; in the second the file is a
  // parent within the path, so the folders cannot be created. Each has its own reason text.
  for (const Caso& c : {Caso{archivo, QStringLiteral("ya hay un archivo con ese nombre")},
                        Caso{archivo + QStringLiteral("/recibos/marzo"),
                             QStringLiteral("no se pudo crear la carpeta")}}) {
    const Lote lote = Mes().lote(c.carpeta);
    const ResultadoLote r = escribirLote(lote, {}, {});
    EXPECT_FALSE(r.completo());
    EXPECT_TRUE(r.escritos.isEmpty());
    // The three receipts and the combined file all count as failed: 3 + 1 = 4.
    EXPECT_EQ(r.fallidos.size(), 4);
    EXPECT_EQ(r.motivo, c.motivo);
    EXPECT_EQ(contenido(tmp.path()), QStringList{QStringLiteral("archivo.txt")});
  }
}

TEST(Lote, UnFalloAMitadDiceCualesFaltanYGuardaLosDemas) {
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  const Lote lote = Mes().lote(tmp.path());
  // A folder where the second receipt's file should go: that file cannot be put there.
  ASSERT_TRUE(QDir(tmp.path()).mkdir(lote.nombres.at(1)));
  const ResultadoLote r = escribirLote(lote, {}, {});
  EXPECT_FALSE(r.completo());
  // The failure at index 1 does not end the batch: index 2 is still written, and so is the
  // combined file.
  EXPECT_EQ(r.escritos, (QStringList{lote.nombres.at(0), lote.nombres.at(2)}));
  EXPECT_EQ(r.fallidos, QStringList{lote.nombres.at(1)});
  EXPECT_TRUE(r.todosEscrito);
  EXPECT_TRUE(r.motivo.startsWith(QStringLiteral("no se pudo escribir el archivo")))
      << r.motivo.toStdString();
  EXPECT_EQ(contenido(tmp.path()).size(), 4);  // three files and the folder, nothing temporary
}

TEST(Lote, DetenidoEntreDosArchivosNoDejaElDeTodos) {
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  const Lote lote = Mes().lote(tmp.path());
  int hechos = 0;
  // The first callback receives how many files are done and the second says whether to stop. After
  // the first receipt hechos is 1, so the next question is answered yes, and neither the other
  // receipts nor the combined file get written.
  const ResultadoLote r = escribirLote(
      lote, [&](int n) { hechos = n; }, [&] { return hechos >= 1; });
  EXPECT_TRUE(r.cancelado);
  EXPECT_FALSE(r.completo());
  EXPECT_EQ(r.escritos, QStringList{lote.nombres.at(0)});
  EXPECT_EQ(contenido(tmp.path()), QStringList{lote.nombres.at(0)});
}

}  // namespace
}  // namespace tarvo::impresion
