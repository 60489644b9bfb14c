/*
 * Checks the view-model behind the backup card: exporting the store to a file, importing one, and
 * listing, making and restoring automatic copies. The fixture seeds a store in memory, gives it a
 * backup folder in memory and builds the model over both; a test queues chooser answers, calls the
 * model as the screen would, then compares messages, files, store entries and the restart count.
 * Answers arrive through the event loop, so a test has to let events run before it looks at a
 * result. Restoring goes in two steps, a question and then its confirmation, and many tests take a
 * snapshot of the whole store to show that nothing was written before the second.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "store/Mensajes.h"
#include "store/Respaldo.h"
#include "tests/ui/CarpetaCopiasPrueba.h"
#include "tests/ui/CasaNueva.h"
#include "tests/ui/EstadoPrueba.h"
#include "ui/setup/RespaldoModel.h"
#include "ui/state/Formato.h"
#include "ui/state/Textos.h"

using namespace tarvo;
using estado::formato::q;
namespace fs = std::filesystem;

namespace {

/** The export runs on a worker thread; its message comes back through the event loop. */
void esperarExportacion(const ajustes::RespaldoModel& vm) {
  // qWaitFor processes events between polls; a plain sleep would leave the worker's answer
  // undelivered. A timeout after 10 s is recorded as a failure but does not stop the test, so the
  // checks after the call still run.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !vm.exportando(); }, 10000));
}

// The text passes through as UTF-8 bytes, so a path outside ASCII needs a platform whose native
// narrow encoding is UTF-8.
fs::path ruta(const QString& s) {
  return fs::path(s.toStdString());
}

// Binary mode keeps line ends as given, and writing by size keeps embedded null bytes, which the
// "binario" import case depends on. An existing file is replaced.
void escribir(const fs::path& p, std::string_view texto) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(texto.data(), static_cast<std::streamsize>(texto.size()));
}

// A file that cannot be opened reads as an empty string, so a missing export shows up as a content
// mismatch rather than as an error here.
std::string leer(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/** A copy as the program writes it, holding `data`. */
std::string copia(const store::Entradas& data) {
  // The date inside the copy is always kAhora, whatever date its file name carries; the restore
  // test uses that difference.
  return store::contenidoCopia(data, prueba::kAhora);
}

/**
 * The card over a store in memory with a backup folder in memory; the file chooser and the
 * save dialog answer what the test queues in `interaccion().archivos`.
 */
class RespaldoTest : public ::testing::Test {
 protected:
  RespaldoTest() {
    QStandardPaths::setTestModeEnabled(true);
    // The state receives the address of `carpeta`, so the folder must outlive it; the member order
    // below sees to that.
    m_prueba = std::make_unique<prueba::EstadoPrueba>(store::SqliteStore::enMemoria(),
                                                      store::Clock{}, &carpeta);
    // Values are stored as JSON text, so the quotes belong to the theme's value. Imports that
    // bring "light" or another rate can then be told apart from an untouched store.
    m_prueba->kv().set("condo_theme", "\"dark\"");
    m_prueba->kv().set("condo_bcv", "36.5");
    m_vm = crear(m_prueba->estado());
    // Fatal mode aborts the run as soon as the list of copies breaks the item model contract, for
    // example by changing rows without announcing them.
    m_tester = std::make_unique<QAbstractItemModelTester>(
        m_vm->copias(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  }

  // Reads the clock from `m_prueba`, so it can be called only once that member is set.
  std::unique_ptr<ajustes::RespaldoModel> crear(estado::AppState& estado) {
    return std::make_unique<ajustes::RespaldoModel>(estado, m_prueba->reloj());
  }

  ajustes::RespaldoModel& vm() { return *m_vm; }
  /** A second card on the same state, as the screen opened again makes. */
  std::unique_ptr<ajustes::RespaldoModel> otraTarjeta() { return crear(m_prueba->estado()); }
  store::KeyValueStore& kv() { return m_prueba->kv(); }
  store::Copias& copias() { return m_prueba->almacen().copias(); }
  [[nodiscard]] int reinicios() const { return m_prueba->reinicios; }
  [[nodiscard]] fs::path tmp() const { return ruta(m_tmp.path()); }

  // Keeps the row order, so comparing the result checks the sorting as well as the dates.
  std::vector<QString> fechas() {
    std::vector<QString> out;
    for (const auto& f : vm().copias()->filas()) out.push_back(f.legible);
    return out;
  }
  prueba::InteraccionPrueba& interaccion() { return m_prueba->interaccion(); }
  /** Lists the folder and lets its answer arrive. */
  void refrescar() {
    // A fixed number of event rounds instead of a wait for a condition: one test expects the list
    // to stay as it was, and there would be no change to wait for.
    vm().refrescar();
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  }

  // Members are destroyed in reverse order, so these two, declared first, are still there while
  // the model and the state are torn down.
  prueba::CasaNueva casa;
  prueba::CarpetaCopiasPrueba carpeta;

 private:
  QTemporaryDir m_tmp;
  // The order matters: the tester watches a list owned by the model, and the model works on the
  // state, so each must go before the one it uses.
  std::unique_ptr<prueba::EstadoPrueba> m_prueba;
  std::unique_ptr<ajustes::RespaldoModel> m_vm;
  std::unique_ptr<QAbstractItemModelTester> m_tester;
};

// ---- export ------------------------------------------------------------------------------

TEST_F(RespaldoTest, ExportSuggestsTheDatedNameInDownloadsAndWritesTheWholeStore) {
  // With no file queued the dialog counts as cancelled. The spy shows that this leaves no message,
  // though the request itself is still recorded in `pedidos`.
  QSignalSpy mensajes(&vm(), &ajustes::RespaldoModel::mensajeChanged);
  vm().descargar();  // cancelled: nothing
  EXPECT_EQ(mensajes.count(), 0);
  // A new machine has no Downloads folder: the dialog opens on one made for it.
  const QString descargas = QDir(casa.ruta()).filePath(QStringLiteral("Downloads"));
  ASSERT_EQ(interaccion().pedidos.size(), 1u);
  // A reference into `pedidos`, so its checks stand before the next descargar(), which records
  // another request.
  const auto& pedido = interaccion().pedidos[0];
  EXPECT_EQ(pedido.que, "guardar");
  EXPECT_EQ(pedido.donde,
            QDir(descargas).filePath(QStringLiteral("TARVO-condominio-respaldo-2025-12-16.json")));
  EXPECT_EQ(pedido.filtro, "Respaldo de TARVO Condominio (*.json)");
  EXPECT_EQ(pedido.sufijo, "json");
  EXPECT_TRUE(QFileInfo(descargas).isDir());

  const QString guardarEn = QString::fromStdString((tmp() / "mi-respaldo.json").string());
  interaccion().archivos = {guardarEn};
  vm().descargar();
  // The end of the export is reported through the event loop, and none has run since the call, so
  // this holds however fast the worker is.
  EXPECT_TRUE(vm().exportando());
  vm().descargar();  // a second request while the first runs does nothing
  esperarExportacion(vm());
  // One message for three calls: the cancelled one and the one made during the export add none.
  EXPECT_EQ(mensajes.count(), 1);
  EXPECT_TRUE(vm().exito());
  EXPECT_EQ(vm().mensaje().toStdString(), store::MSG_EXPORTADO);
  const std::string texto = leer(ruta(guardarEn));
  // Reads the file back as an import would and compares entries, so the layout of the text does
  // not matter here.
  EXPECT_EQ(store::leerImportacion(texto), kv().entries("condo_"));
  EXPECT_NE(texto.find("\"app\": \"TARVO Condominio\""), std::string::npos);
}

// The board leaves the screen while its backup or a chosen copy is still being written or
// read: the work ends on its worker, the file is whole, and nothing answers to the gone card.
TEST_F(RespaldoTest, LeavingTheCardWhileItsFileIsWorkedOnEndsQuietly) {
  const QString destino = QString::fromStdString((tmp() / "dejado.json").string());
  auto restaurar = tmp() / "restaurar.json";
  escribir(restaurar, store::exportacion({{"condo_theme", "\"light\""}}, prueba::kAhora).texto);
  // Answers are taken in order: the first goes to the save dialog, the second to the file chooser.
  interaccion().archivos = {destino, QString::fromStdString(restaurar.string())};
  const store::Entradas antes = kv().entries("");
  {
    auto otra = otraTarjeta();
    otra->descargar();
    otra->restaurarDesdeArchivo();
    // Proves that the card is destroyed with its export still pending; without this the test could
    // pass without covering that case.
    ASSERT_TRUE(otra->exportando());
  }
  // Waits for the workers first and runs the events afterwards, so any answer queued for the
  // destroyed card would be delivered here and show itself.
  QThreadPool::globalInstance()->waitForDone();
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(store::leerImportacion(leer(ruta(destino))), kv().entries("condo_"));
  EXPECT_EQ(kv().entries(""), antes);
}

TEST_F(RespaldoTest, ExportUnderARegularFileFailsAndWritesNothing) {
  escribir(tmp() / "archivo", "intacto");
  // The parent of the target is a regular file, so the path cannot be created whatever permissions
  // the user has.
  interaccion().archivos = {QString::fromStdString((tmp() / "archivo" / "respaldo.json").string())};
  vm().descargar();
  esperarExportacion(vm());
  EXPECT_FALSE(vm().exito());
  EXPECT_EQ(vm().mensaje().toStdString(), store::MSG_EXPORTAR_FALLO);
  EXPECT_EQ(leer(tmp() / "archivo"), "intacto");
  // Lists the folder to show that the failed export left no partial or temporary file beside the
  // original.
  std::vector<std::string> hay;
  for (const auto& e : fs::directory_iterator(tmp())) hay.push_back(e.path().filename().string());
  EXPECT_EQ(hay, std::vector<std::string>{"archivo"});
}

// ---- import ------------------------------------------------------------------------------

// The file is read and checked on a worker thread: the call returns at once with "Leyendo el
// archivo…", then the card asks, naming the buildings and the file's date, and writes only
// once the board says yes (after the copy of the current data).
TEST_F(RespaldoTest, ImportAsksNamingTheBuildingsAndDateThenWritesAndRestarts) {
  vm().restaurarDesdeArchivo();  // cancelled: nothing
  EXPECT_FALSE(vm().restaurando());
  ASSERT_EQ(interaccion().pedidos.size(), 1u);
  EXPECT_EQ(interaccion().pedidos[0].que, "abrir");
  EXPECT_EQ(interaccion().pedidos[0].donde,
            QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));

  const store::Entradas data{
      {"condo_edificios",
       R"([{"id":"principal","nombre":"Res. El Ávila"},{"id":"edb","nombre":"Torre B"}])"},
      {"condo_theme", "\"light\""},
      {"condo_bcv", "40"}};
  const fs::path archivo = tmp() / "respaldo.json";
  // Three days before the test's present, so the question can pass only by showing the file's own
  // date and not today's.
  const double fecha = prueba::kAhora - 3 * prueba::kDia;
  escribir(archivo, store::exportacion(data, fecha).texto);
  // Cleared so that the count of 1 checked below covers this import alone: the two ignored
  // requests must not open a chooser.
  interaccion().pedidos.clear();
  interaccion().archivos = {QString::fromStdString(archivo.string())};
  const store::Entradas antes = kv().entries("");
  vm().restaurarDesdeArchivo();
  EXPECT_TRUE(vm().leyendo());   // the window's thread did not wait for the file
  vm().restaurarDesdeArchivo();  // a second request meanwhile does nothing
  ASSERT_TRUE(QTest::qWaitFor([&] { return !vm().pregunta().isEmpty(); }, 20000));
  EXPECT_FALSE(vm().leyendo());
  EXPECT_EQ(vm().pregunta(), QStringLiteral("¿Restaurar el respaldo del %1? Se reemplazan los "
                                            "datos de: Res. El Ávila, Torre B. Los demás edificios "
                                            "quedan como están, y antes se guarda una copia de "
                                            "seguridad de tus datos actuales.")
                                 .arg(q(store::fechaLegible(fecha))));
  vm().restaurarDesdeArchivo();  // nor while asking
  EXPECT_EQ(interaccion().pedidos.size(), 1u);
  EXPECT_EQ(kv().entries(""), antes);

  vm().confirmarRestauracion();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !vm().restaurando(); }, 20000));
  EXPECT_TRUE(vm().exito());
  EXPECT_EQ(vm().mensaje().toStdString(), store::MSG_IMPORTADO);
  EXPECT_EQ(kv().get("condo_theme"), "\"light\"");
  EXPECT_EQ(kv().get("condo_bcv"), "40");
  // rfind with position 0 tests whether the name starts with the prefix. The safety copy is found
  // this way because the rest of its name is not fixed here.
  const auto seguridad =
      std::find_if(carpeta.archivos.begin(), carpeta.archivos.end(),
                   [](const auto& a) { return a.first.rfind("tarvo-seguridad-", 0) == 0; });
  ASSERT_NE(seguridad, carpeta.archivos.end());
  // The copy equals the snapshot taken before the import, which shows it was made before the first
  // key was overwritten.
  EXPECT_EQ(store::leerCopia(seguridad->second), antes);
  EXPECT_EQ(reinicios(), 0);  // the message is read first
  EXPECT_TRUE(QTest::qWaitFor([&] { return reinicios() == 1; }, 20000));
}

TEST_F(RespaldoTest, CancellingTheQuestionWritesNothing) {
  const fs::path archivo = tmp() / "respaldo.json";
  escribir(archivo, store::exportacion({{"condo_theme", "\"light\""}}, prueba::kAhora).texto);
  interaccion().archivos = {QString::fromStdString(archivo.string())};
  const store::Entradas antes = kv().entries("");
  vm().restaurarDesdeArchivo();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !vm().pregunta().isEmpty(); }, 20000));
  // The file holds only a theme and no building to name, so the question uses the settings-only
  // wording.
  EXPECT_NE(vm().pregunta().indexOf(q(estado::MSG_SOLO_AJUSTES)), -1);
  vm().cancelarRestauracion();
  EXPECT_FALSE(vm().restaurando());
  EXPECT_TRUE(vm().pregunta().isEmpty());
  vm().confirmarRestauracion();  // nothing left to confirm
  // Waits 100 ms past the restart delay, so a restart scheduled by mistake would have happened
  // before the count is checked.
  QTest::qWait(store::REINICIO_IMPORTAR_MS + 100);
  EXPECT_EQ(kv().entries(""), antes);
  // Not even the safety copy is made: it belongs to the confirmed restore.
  EXPECT_TRUE(carpeta.archivos.empty());
  EXPECT_EQ(reinicios(), 0);
}

TEST_F(RespaldoTest, AFileThatIsNoBackupChangesNothingAndDoesNotRestart) {
  /** A file chosen for import and the message it gets. */
  struct Caso {
    const char* nombre;
    std::function<void(const fs::path&)> crear;
    std::string_view mensaje;
  };
  // The text is captured by value because the returned function runs later, when the argument is
  // gone.
  const auto texto = [](std::string t) { return [t](const fs::path& p) { escribir(p, t); }; };
  // Cases differ in where they fail: parsing, the shape of `data`, the receipts' content, opening
  // the path, or the size. The binary case gives its length, 12, because a plain literal would end
  // at its first null byte.
  const Caso casos[] = {
      {"no es JSON", texto("hola, no soy un respaldo"), store::MSG_IMPORTAR_FALLO},
      {"JSON sin data", texto(R"({"app":"TARVO Condominio","fecha":"x"})"),
       store::MSG_IMPORTAR_FALLO},
      {"data que no son textos", texto(R"({"data":{"condo_theme":5,"condo_bcv":{"a":1}}})"),
       store::MSG_IMPORTAR_FALLO},
      {"binario", texto(std::string("\x89PNG\r\n\x1a\n\0\0\xff\xfe", 12)),
       store::MSG_IMPORTAR_FALLO},
      {"recibos que son números", texto(R"({"data":{"condo_recibos":"[0,0,0]"}})"),
       store::MSG_IMPORTAR_NO_SON_RECIBOS},
      {"una carpeta", [](const fs::path& p) { fs::create_directory(p); },
       store::MSG_IMPORTAR_FALLO},
      {"un archivo que ya no está", [](const fs::path&) {}, store::MSG_IMPORTAR_FALLO},
      // 500 MB that take no room on the disk: refused by its size, never read.
      {"500 MB",
       [](const fs::path& p) {
         // resize_file needs an existing file, so an empty one is written first; 500 << 20 is then
         // 524,288,000 bytes.
         escribir(p, "");
         fs::resize_file(p, std::uintmax_t{500} << 20);
       },
       store::MSG_IMPORTAR_GRANDE},
  };
  const store::Entradas antes = kv().entries("");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // Each case gets a path of its own, so the folder left by one cannot disturb the next, and the
    // missing file really is missing.
    const fs::path p = tmp() / c.nombre;
    c.crear(p);
    interaccion().archivos = {QString::fromStdString(p.string())};
    vm().restaurarDesdeArchivo();
    // Waits on restaurando() and not on the message: several cases in a row expect the same text,
    // which could not tell a new answer from the previous one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !vm().restaurando(); }, 20000));
    EXPECT_FALSE(vm().exito());
    EXPECT_EQ(vm().mensaje().toStdString(), c.mensaje);
    EXPECT_EQ(kv().entries(""), antes);
  }
  QTest::qWait(store::REINICIO_IMPORTAR_MS + 100);
  EXPECT_EQ(reinicios(), 0);
}

// ---- the panel of automatic copies -------------------------------------------------------

TEST_F(RespaldoTest, ThePanelListsTheEightNewestCopiesByTheirDate) {
  for (int dia = 1; dia <= 10; ++dia) {
    // Pads the day to two digits, so 3 gives "03" and the name
    // tarvo-condominio-20250303-093005.json.
    const std::string dd = (dia < 10 ? "0" : "") + std::to_string(dia);
    carpeta.archivos["tarvo-condominio-202503" + dd + "-093005.json"] = "{}";
  }
  // Foreign names that sort before and after the real copies, three of them with a later date, so
  // they would take places in the list if they were not filtered by name.
  for (const char* ajeno : {"aaa.json", "TARVO-condominio-respaldo-2025-04-01.json",
                            "tarvo-rescate-20250401-000000.json", "zzz-20250401-000000.json"})
    carpeta.archivos[ajeno] = "{}";
  EXPECT_TRUE(vm().conCopias());
  refrescar();
  // Ten copies, eight rows: days 10 down to 3, with days 1 and 2 left out. The seconds in the
  // name, 05, are not shown.
  EXPECT_EQ(fechas(),
            (std::vector<QString>{"10/03/2025 09:30", "09/03/2025 09:30", "08/03/2025 09:30",
                                  "07/03/2025 09:30", "06/03/2025 09:30", "05/03/2025 09:30",
                                  "04/03/2025 09:30", "03/03/2025 09:30"}));
  EXPECT_EQ(vm().copias()->filas()[0].nombre, "tarvo-condominio-20250310-093005.json");

  // A listing that fails keeps what is shown.
  carpeta.fallaLista = true;
  // Emptied as well, so a listing that wrongly took effect would leave 0 rows instead of 8.
  carpeta.archivos.clear();
  refrescar();
  EXPECT_EQ(vm().copias()->rowCount(), 8);
}

TEST_F(RespaldoTest, BackUpNowSaysHowItWentAndListsTheFolderAgain) {
  /** The service's state and the status that follows "Respaldar ahora". */
  struct Caso {
    bool falla;
    std::string_view estado;
    int copias;
  };
  // The failure goes first, while the folder is still empty, so its expected count is 0; the
  // success then brings it to 1.
  for (const Caso c :
       {Caso{true, estado::MSG_NO_SE_PUDO, 0}, Caso{false, estado::MSG_COPIA_GUARDADA, 1}}) {
    SCOPED_TRACE(c.estado);
    carpeta.fallaEscritura = c.falla;
    vm().respaldarAhora();
    EXPECT_EQ(vm().estadoCopias().toStdString(), estado::MSG_GUARDANDO);
    ASSERT_TRUE(QTest::qWaitFor([&] { return vm().estadoCopias() != q(estado::MSG_GUARDANDO); }, 20000));
    EXPECT_EQ(vm().estadoCopias().toStdString(), c.estado);
    // The list is refreshed apart from the status text, so it gets its own wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return vm().copias()->rowCount() == c.copias; }, 20000));
  }
  const std::string nombre = vm().copias()->filas()[0].nombre.toStdString();
  ASSERT_TRUE(carpeta.archivos.count(nombre));
  EXPECT_EQ(store::leerCopia(carpeta.archivos[nombre]), kv().entries("condo_"));
}

// The automatic copy that follows a change, made while the panel is shown, is listed without
// leaving the screen.
TEST_F(RespaldoTest, ACopyMadeWhileThePanelIsShownIsListedAtOnce) {
  refrescar();
  ASSERT_EQ(vm().copias()->rowCount(), 0);
  // Calls the copy service directly, bypassing the card, so the row can appear only if the model
  // hears of copies it did not ask for.
  copias().doBackup();
  ASSERT_TRUE(QTest::qWaitFor([&] { return vm().copias()->rowCount() == 1; }, 20000));
  EXPECT_EQ(vm().estadoCopias(), QString());  // nobody pressed "Respaldar ahora"
}

TEST_F(RespaldoTest, RestoringACopyAsksWithItsDateThenWritesItsKeysAndRestarts) {
  carpeta.archivos["tarvo-condominio-20250314-093005.json"] =
      copia({{"condo_theme", "\"light\""}, {"condo_pin", "2580"}});
  vm().restaurar(QStringLiteral("tarvo-condominio-20250314-093005.json"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !vm().pregunta().isEmpty(); }, 20000));
  // The file name says 14 March 2025 but the copy was written with kAhora: the question takes its
  // date from the content.
  EXPECT_NE(vm().pregunta().indexOf(q(store::fechaLegible(prueba::kAhora))), -1);
  EXPECT_EQ(kv().get("condo_theme"), "\"dark\"");
  vm().confirmarRestauracion();
  // The restart comes after the write, so once it is counted the store can be checked in its final
  // state.
  ASSERT_TRUE(QTest::qWaitFor([&] { return reinicios() == 1; }, 20000));
  EXPECT_EQ(kv().get("condo_theme"), "\"light\"");
  EXPECT_EQ(kv().get("condo_pin"), "2580");
  EXPECT_EQ(kv().get("condo_bcv"), "36.5");  // a key the copy does not hold stays
  EXPECT_EQ(vm().mensaje().toStdString(), store::MSG_IMPORTADO);
  EXPECT_TRUE(vm().estadoCopias().isEmpty());
}

TEST_F(RespaldoTest, ACopyThatCannotBeReadIsSaidAndNothingHappens) {
  carpeta.archivos["tarvo-condominio-20250314-093005.json"] = "{roto";
  // Valid JSON with a good theme but receipts that are not receipts: the whole copy is refused
  // before any question, and the theme is not applied on its own.
  carpeta.archivos["tarvo-condominio-20250313-093005.json"] =
      copia({{"condo_theme", "\"light\""}, {"condo_recibos", "[0,0,0]"}});
  const store::Entradas antes = kv().entries("");
  // The second name is not in the folder, so the three cover a broken copy, a missing one and one
  // with invalid content.
  for (const char* nombre :
       {"tarvo-condominio-20250314-093005.json", "tarvo-condominio-20250315-093005.json",
        "tarvo-condominio-20250313-093005.json"}) {
    SCOPED_TRACE(nombre);
    vm().restaurar(QString::fromLatin1(nombre));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !vm().restaurando(); }, 20000));
    EXPECT_EQ(vm().estadoCopias().toStdString(), estado::MSG_NO_SE_PUDO_LEER);
    EXPECT_TRUE(vm().pregunta().isEmpty());
    EXPECT_EQ(kv().entries(""), antes);
  }
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(reinicios(), 0);
}

TEST(RespaldoSinServicio, OnlyExportAndImportWork) {
  QStandardPaths::setTestModeEnabled(true);
  prueba::EstadoPrueba p;  // no backup service: a read-only or in-memory store
  ajustes::RespaldoModel vm(p.estado(), p.reloj());
  EXPECT_FALSE(vm.conCopias());
  // Without a service these three calls must do nothing: no status, no rows, no restart.
  vm.respaldarAhora();
  vm.refrescar();
  vm.restaurar(QStringLiteral("tarvo-condominio-20250314-093005.json"));
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  EXPECT_TRUE(vm.estadoCopias().isEmpty());
  EXPECT_EQ(vm.copias()->rowCount(), 0);
  EXPECT_EQ(p.reinicios, 0);

  // Export needs only the store and a path, so it still ends with its usual message here.
  QTemporaryDir tmp;
  const QString destino = tmp.filePath(QStringLiteral("r.json"));
  p.interaccion().archivos = {destino};
  vm.descargar();
  esperarExportacion(vm);
  EXPECT_EQ(vm.mensaje().toStdString(), store::MSG_EXPORTADO);
}

}  // namespace
