#include <gtest/gtest.h>

#include <QTest>

#include <zlib.h>
#include <QAbstractItemModelTester>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <set>

#if defined(__unix__)
#include <sys/resource.h>
#endif

#include "ledger/Json.h"
#include "store/Claves.h"
#include "tests/ui/EstadoPrueba.h"
#include "tests/ui/Golden.h"
#include "ui/setup/AdminModel.h"

using namespace tarvo;

namespace {

/** An in-memory store that refuses writes and removals of the keys in `rechazadas`. */
class AlmacenQueRechaza final : public store::KeyValueStore {
 public:
  std::optional<std::string> get(std::string_view k) override { return m_kv->get(k); }
  bool set(std::string_view k, std::string_view v) override {
    return !rechazadas.contains(std::string(k)) && m_kv->set(k, v);
  }
  bool remove(std::string_view k) override {
    return !rechazadas.contains(std::string(k)) && m_kv->remove(k);
  }
  std::vector<std::string> keys() override { return m_kv->keys(); }
  store::Entradas entries(std::string_view p) override { return m_kv->entries(p); }
  std::set<std::string, std::less<>> rechazadas;

 private:
  std::unique_ptr<store::SqliteStore> m_kv = store::SqliteStore::enMemoria();
};

/** The sample building (eight apartments) with the administration screen's model on it. */
class AdminTest : public ::testing::Test, protected prueba::EstadoPrueba {
 protected:
  explicit AdminTest(std::unique_ptr<store::KeyValueStore> kv = store::SqliteStore::enMemoria())
      : prueba::EstadoPrueba(std::move(kv)) {}
  void SetUp() override { abrir(); }

  /** The screen opened on the current state (again after a restart). */
  void abrir() {
    m_tester.reset();
    m_vm = std::make_unique<ajustes::AdminModel>(estado(), reloj());
    m_tester = std::make_unique<QAbstractItemModelTester>(
        m_vm->aptos(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  }
  ajustes::AdminModel& vm() { return *m_vm; }
  const std::vector<ajustes::FilaApto>& filas() { return vm().aptos()->filas(); }
  /** Lets the writes made after the event, and a queued restart, happen. */
  static void eventos() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }

  /** `n` apartments of equal aliquot, "Apto 1"…, ids 1…n. */
  void aptos(int n, double ali) {
    std::vector<ledger::Apto> v;
    for (int i = 1; i <= n; ++i) {
      ledger::Apto a;
      a.id = i;
      a.num = "Apto " + std::to_string(i);
      a.prop = "";
      a.ali = ali;
      v.push_back(std::move(a));
    }
    datos().setAptos(std::move(v));
  }

 private:
  std::unique_ptr<ajustes::AdminModel> m_vm;
  std::unique_ptr<QAbstractItemModelTester> m_tester;
};

// ---- readings through the fields ------------------------------------------------------------

struct Lectura {
  const char* nombre;
  void (ajustes::AdminModel::*campo)(const QString&);
  const char* tecleado;
  double (*guardado)(const ledger::Cfg&);
  double esperado;
};

double diaGuardado(const ledger::Cfg& c) {
  return c.diaVence.value();
}
double fondoGuardado(const ledger::Cfg& c) {
  return c.fondoPct.value();
}
double moraGuardada(const ledger::Cfg& c) {
  return c.moraPct.value();
}

TEST_F(AdminTest, FieldsStoreWhatTheirTextReadsAsAndKeepTheText) {
  const Lectura casos[] = {
      {"day 0", &ajustes::AdminModel::setDiaVence, "0", diaGuardado, 1},
      {"day emptied", &ajustes::AdminModel::setDiaVence, "", diaGuardado, 1},
      {"day in letters", &ajustes::AdminModel::setDiaVence, "abc", diaGuardado, 1},
      {"day 31", &ajustes::AdminModel::setDiaVence, "31", diaGuardado, 28},
      {"day 15", &ajustes::AdminModel::setDiaVence, "15", diaGuardado, 15},
      {"fund 12,5", &ajustes::AdminModel::setFondoPct, "12,5", fondoGuardado, 12},
      {"fund 12.5", &ajustes::AdminModel::setFondoPct, "12.5", fondoGuardado, 12.5},
      {"surcharge emptied", &ajustes::AdminModel::setMoraPct, "", moraGuardada, 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    (vm().*c.campo)(QStringLiteral("x"));  // every case starts from another text
    (vm().*c.campo)(QString::fromUtf8(c.tecleado));
    EXPECT_EQ(c.guardado(datos().cfg()), c.esperado);
    eventos();
    const auto cfg = ledger::leerCfg(*kv().get(store::CLAVE_CFG));
    ASSERT_TRUE(cfg);
    EXPECT_EQ(c.guardado(*cfg), c.esperado);
  }
  EXPECT_EQ(vm().diaVence(), "15");
  EXPECT_EQ(vm().fondoPct(), "12.5");
  EXPECT_EQ(vm().moraPct(), "");
}

TEST_F(AdminTest, SurchargeHintNamesTheDefaultsAndWhatWasTyped) {
  // Nothing stored: the fields show the values in force, as the hint does.
  ASSERT_FALSE(datos().cfg().diaVence.present());
  ASSERT_FALSE(datos().cfg().moraPct.present());
  EXPECT_EQ(vm().diaVence(), "15");
  EXPECT_EQ(vm().moraPct(), "0");
  EXPECT_EQ(vm().pistaMora(),
            "El recibo de cada mes vence el día 15 del mes siguiente. Pasada esa fecha, se suma "
            "0% sobre el saldo por cada mes de atraso. El recargo se capitaliza (pasa a formar "
            "parte de la deuda) cuando el vecino paga.");
  vm().setMoraPct("2.5");
  vm().setDiaVence("5");
  EXPECT_TRUE(
      vm().pistaMora().startsWith("El recibo de cada mes vence el día 5 del mes "
                                  "siguiente. Pasada esa fecha, se suma 2.5% sobre"));
  vm().setMoraPct("");
  EXPECT_TRUE(vm().pistaMora().contains("se suma 0% sobre"));

  EXPECT_EQ(vm().textoMora(), "Desactivada");
  vm().setMoraActiva(true);
  EXPECT_TRUE(datos().cfg().moraActiva);
  EXPECT_EQ(vm().textoMora(), "Activada ✓");
}

TEST_F(AdminTest, FundExampleFollowsThePercentage) {
  vm().setFondoPct("10");
  EXPECT_EQ(vm().ejemploFondo(),
            "Ejemplo: si el mes gastó $200 con 10%, se reparten $220.00 y $20.00 van "
            "acumulándose al fondo a medida que los vecinos pagan.");
  vm().setFondoPct("12,5");
  EXPECT_TRUE(vm().ejemploFondo().contains("con 12%, se reparten $224.00 y $24.00 van"));
}

TEST_F(AdminTest, ProfileFieldsWriteTheProfileAndTheNameRenamesTheBuilding) {
  vm().setNombre("Torre Sur");
  vm().setRif("J-12345678-9");
  vm().setTel("0412-5550000");
  vm().setDir("Av. Bolívar");
  // On disk before any event runs: no frame shows the change unsaved.
  EXPECT_EQ(guardado("condo_perfil"), ledger::escribirPerfil(datos().perfil()));
  eventos();
  const auto perfil = ledger::leerPerfil(*kv().get(store::CLAVE_PERFIL));
  ASSERT_TRUE(perfil);
  EXPECT_EQ(perfil->nombre.value(), "Torre Sur");
  EXPECT_EQ(perfil->rif.value(), "J-12345678-9");
  EXPECT_EQ(perfil->tel.value(), "0412-5550000");
  EXPECT_EQ(perfil->dir.value(), "Av. Bolívar");
  ASSERT_EQ(almacen().edificios().size(), 1u);
  EXPECT_EQ(almacen().edificios()[0].nombre, "Torre Sur");
}

TEST_F(AdminTest, PaymentDataAreWrittenAtOnceAndClearingThemRestoresTheStoredProfile) {
  const std::string antes = ledger::escribirPerfil(datos().perfil());
  vm().setDatoPago("pmTel", "0414-1234567");
  vm().setDatoPago("pmBanco", "Banesco");
  vm().setDatoPago("zelle", "junta@correo.com");
  vm().setDatoPago("desconocido", "x");  // not a payment field: nothing changes
  EXPECT_EQ(guardado("condo_perfil"), ledger::escribirPerfil(datos().perfil()));
  EXPECT_EQ(vm().datosPago().value("pmBanco").toString(), "Banesco");
  EXPECT_EQ(vm().datosPago().value("trCuenta").toString(), "");
  EXPECT_EQ(vm().vistaDatosPago(), "Pago Móvil: 0414-1234567 · Banesco\nZelle: junta@correo.com");
  EXPECT_EQ(datos().perfil().extra.size(), 0u);

  // Blank is no value: the record goes back to the shape it had before.
  for (const char* campo : {"pmTel", "pmBanco", "zelle"}) vm().setDatoPago(campo, "  ");
  EXPECT_EQ(*kv().get(store::CLAVE_PERFIL), antes);
  EXPECT_EQ(vm().vistaDatosPago(), "");
}

// ---- the logo ---------------------------------------------------------------------------------

/** The size of the image a PNG data URL holds; invalid when it is not one. */
QSize tamanoPng(const QString& url) {
  const QString prefijo = QStringLiteral("data:image/png;base64,");
  if (!url.startsWith(prefijo)) return {};
  QImage img;
  img.loadFromData(QByteArray::fromBase64(url.mid(prefijo.size()).toLatin1()), "PNG");
  return img.size();
}

/**
 * A PNG of w × h black 8-bit RGB pixels, written cheaply whatever its size: every row is the
 * same run of zeros, so the compressed block of one row (flushed to a byte boundary) is
 * repeated for all of them.
 */
QByteArray pngNegro(quint32 w, quint32 h) {
  const auto be = [](QByteArray& out, quint32 v) {
    const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    out.append(b, 4);
  };
  const auto trozo = [&](QByteArray& out, const char* tipo, const QByteArray& datos) {
    be(out, static_cast<quint32>(datos.size()));
    const QByteArray td = QByteArray(tipo, 4) + datos;
    out += td;
    be(out, static_cast<quint32>(
                crc32(0, reinterpret_cast<const Bytef*>(td.constData()), uInt(td.size()))));
  };
  QByteArray png("\x89PNG\r\n\x1a\n", 8);
  QByteArray ihdr;
  be(ihdr, w);
  be(ihdr, h);
  ihdr.append("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB, not interlaced
  trozo(png, "IHDR", ihdr);

  const QByteArray fila(3 * qsizetype(w) + 1, '\0');  // filter byte and pixels
  z_stream z{};
  deflateInit(&z, Z_BEST_COMPRESSION);
  QByteArray bloque(qsizetype(deflateBound(&z, uLong(fila.size())) + 16), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(fila.constData()));
  z.avail_in = uInt(fila.size());
  z.next_out = reinterpret_cast<Bytef*>(bloque.data());
  z.avail_out = uInt(bloque.size());
  deflate(&z, Z_SYNC_FLUSH);
  bloque.truncate(qsizetype(bloque.size() - z.avail_out));
  deflateEnd(&z);
  QByteArray idat = bloque.left(2);  // the zlib header
  const QByteArray cuerpo = bloque.mid(2);
  uLong adler = adler32(0, nullptr, 0);
  const uLong adlerFila =
      adler32(adler, reinterpret_cast<const Bytef*>(fila.constData()), uInt(fila.size()));
  for (quint32 y = 0; y < h; ++y) {
    idat += cuerpo;
    adler = adler32_combine(adler, adlerFila, fila.size());
  }
  idat.append("\x03\x00", 2);  // the last, empty block
  be(idat, static_cast<quint32>(adler));
  trozo(png, "IDAT", idat);
  trozo(png, "IEND", {});
  return png;
}

/** The process's peak resident memory so far, in MB; -1 where the system does not say. */
long memoriaMaximaMb() {
#if defined(__unix__)
  rusage uso{};
  getrusage(RUSAGE_SELF, &uso);
  return uso.ru_maxrss / 1024;
#else
  return -1;
#endif
}

class AdminLogoTest : public AdminTest {
 protected:
  QString archivo(const char* nombre, const QByteArray& bytes) {
    const QString ruta = m_dir.filePath(QString::fromLatin1(nombre));
    QFile f(ruta);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return ruta;
  }
  QString imagen(const char* nombre, int w, int h, const char* formato = "PNG") {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, formato);
    return archivo(nombre, bytes);
  }

 private:
  QTemporaryDir m_dir;
};

TEST_F(AdminLogoTest, ImagesAreStoredAsPngOfAtMost200PxASide) {
  struct Caso {
    int w, h;
    const char* formato;
    QSize guardado;
  };
  const Caso casos[] = {{1000, 500, "PNG", {200, 100}},
                        {150, 80, "PNG", {150, 80}},
                        {1, 1000, "PNG", {1, 200}},
                        {640, 480, "JPG", {200, 150}}};
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " " << c.formato);
    ASSERT_TRUE(vm().cargarLogo(imagen("logo", c.w, c.h, c.formato)));
    EXPECT_EQ(tamanoPng(vm().logo()), c.guardado);
    EXPECT_EQ(vm().textoBotonLogo(), "Cambiar logo");
  }
  eventos();
  const auto perfil = ledger::leerPerfil(*kv().get(store::CLAVE_PERFIL));
  EXPECT_EQ(estado::formato::q(perfil->logo.value()), vm().logo());

  vm().quitarLogo();
  EXPECT_EQ(datos().perfil().logo.value(), "");
  EXPECT_FALSE(vm().tieneLogo());
  EXPECT_EQ(vm().textoBotonLogo(), "Subir logo");
}

TEST_F(AdminLogoTest, AFileThatIsNotAnImageChangesNothing) {
  ASSERT_TRUE(vm().cargarLogo(imagen("logo", 20, 10)));
  const QString antes = vm().logo();
  EXPECT_FALSE(vm().cargarLogo(archivo("texto.png", "esto no es una imagen")));
  EXPECT_FALSE(vm().cargarLogo(archivo("vacio.png", {})));
  EXPECT_FALSE(vm().cargarLogo(QStringLiteral("/no/existe.png")));
  EXPECT_EQ(vm().logo(), antes);
}

// Read whole, 6,000 × 6,000 pixels would take 144 MB, over the image readers' allocation limit
// (the file would not be read at all); scaled while it is read, a few rows at a time. The peak
// is a high-water mark: ctest runs this test in a process of its own, so no earlier test has
// raised it already.
TEST_F(AdminLogoTest, AHugeImageIsScaledWhileReadInLittleMemory) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer guarda la memoria liberada: el pico no es el del programa";
#endif
  if (memoriaMaximaMb() < 0) GTEST_SKIP() << "el sistema no informa la memoria máxima";
  const QString ruta = archivo("enorme.png", pngNegro(6000, 6000));
  const long antes = memoriaMaximaMb();
  ASSERT_TRUE(vm().cargarLogo(ruta));
  EXPECT_EQ(tamanoPng(vm().logo()), QSize(200, 200));
  EXPECT_LT(memoriaMaximaMb() - antes, 40);
}

TEST_F(AdminLogoTest, TheChooserIsOpenedAgainEveryTime) {
  const QString ruta = imagen("logo", 300, 300);
  interaccion().archivos = {ruta, ruta};  // the third time the board cancels
  for (int i = 0; i < 3; ++i) vm().elegirLogo();
  ASSERT_EQ(interaccion().pedidos.size(), 3u);
  EXPECT_EQ(interaccion().pedidos[0].titulo, "Logo del edificio");
  EXPECT_TRUE(interaccion().pedidos[0].filtro.contains("*.png"));
  // The file is read on a worker thread; the last choice read is the logo.
  for (int i = 0; i < 3000 && vm().leyendoLogo(); ++i) QTest::qWait(10);
  ASSERT_FALSE(vm().leyendoLogo());
  EXPECT_EQ(tamanoPng(vm().logo()), QSize(200, 200));
}

// ---- apartments and distribution -----------------------------------------------------------

TEST_F(AdminTest, SwitchingToEqualPartsAndBackKeepsTheAliquots) {
  aptos(20, 5);
  vm().setApto(3, "ali", "7,5");
  EXPECT_EQ(vm().reparto(), "alicuota");
  vm().setReparto("iguales");
  EXPECT_TRUE(vm().iguales());
  EXPECT_EQ(vm().infoIguales(),
            "Cada apartamento paga <b>1/20 de los gastos del mes</b> (5.00% c/u). Los "
            "porcentajes del documento quedan guardados por si algún día vuelven a alícuotas.");
  vm().setReparto("otra cosa");
  EXPECT_EQ(datos().cfg().repartoValor(), "iguales");
  vm().setReparto("alicuota");
  EXPECT_EQ(datos().aptos()[2].ali.value(), 7.5);
  EXPECT_EQ(filas()[2].ali, "7,5");  // as typed
  EXPECT_EQ(filas()[3].ali, "5");
}

// The table as the screen shows it (golden/admin_aptos.json): an owner and a phone, one
// without, an aliquot as typed with its comma, and one that is not a number.
TEST_F(AdminTest, TheApartmentsTableAsTheScreenShowsIt) {
  aptos(4, 25);
  vm().setApto(1, "prop", "Ana Teresa Gil");
  vm().setApto(1, "tel", "0412-1234567");
  vm().setApto(2, "num", "PB-A");
  vm().setApto(3, "ali", "12,5");
  vm().setApto(4, "ali", "doce");
  EXPECT_TRUE(prueba::igualAlGolden(*vm().aptos(), QStringLiteral("admin_aptos.json")));
}

TEST_F(AdminTest, EditsWriteTheApartmentsAndChangeOneRow) {
  aptos(3, 33);
  QSignalSpy filasCambiadas(vm().aptos(), &QAbstractItemModel::dataChanged);
  vm().setApto(2, "prop", "María Pérez");
  vm().setApto(2, "tel", "0414-1234567");
  vm().setApto(2, "num", "1-B");
  vm().setApto(2, "ali", "12,5");
  vm().setApto(99, "prop", "nadie");
  EXPECT_EQ(filasCambiadas.count(), 4);
  const ledger::Apto& a = datos().aptos()[1];
  EXPECT_EQ(a.prop.value(), "María Pérez");
  EXPECT_EQ(a.tel.value(), "0414-1234567");
  EXPECT_EQ(a.num.value(), "1-B");
  EXPECT_EQ(a.ali.value(), 12.5);
  eventos();
  EXPECT_EQ(*kv().get(store::CLAVE_APTOS), ledger::escribirAptos(datos().aptos()));
}

TEST_F(AdminTest, SumIndicatorAndEqualSplit) {
  aptos(3, 32.33);  // 96.99
  EXPECT_EQ(vm().sumaTexto(), "Suma de alícuotas: 96.99% ");
  EXPECT_FALSE(vm().sumaCuadra());
  EXPECT_EQ(vm().sumaMarca(), "— debe ser 100%");
  vm().emparejar();
  // On disk before any event runs: no frame shows the change unsaved.
  EXPECT_EQ(guardado("condo_aptos"), ledger::escribirAptos(datos().aptos()));
  ASSERT_EQ(datos().aptos().size(), 3u);
  EXPECT_EQ(datos().aptos()[0].ali.value(), 33.33);
  EXPECT_EQ(datos().aptos()[1].ali.value(), 33.33);
  EXPECT_EQ(datos().aptos()[2].ali.value(), 33.34);
  EXPECT_EQ(filas()[2].ali, "33.34");
  EXPECT_EQ(vm().sumaTexto(), "Suma de alícuotas: 100.00% ");
  EXPECT_TRUE(vm().sumaCuadra());
  EXPECT_EQ(vm().sumaMarca(), "✓");
  vm().setApto(3, "ali", "33.29");  // 99.95, still square
  EXPECT_TRUE(vm().sumaCuadra());
  vm().setApto(3, "ali", "33.28");
  EXPECT_FALSE(vm().sumaCuadra());
}

TEST_F(AdminTest, AddedApartmentTakesTheNextNumberAndANewId) {
  aptos(20, 5);
  vm().agregarApto();
  ASSERT_EQ(datos().aptos().size(), 21u);
  const ledger::Apto nuevo = datos().aptos().back();
  EXPECT_EQ(nuevo.num.value(), "Apto 21");
  for (std::size_t i = 0; i + 1 < datos().aptos().size(); ++i)
    EXPECT_NE(datos().aptos()[i].id.value(), nuevo.id.value());
  EXPECT_EQ(nuevo.ali.value(), 0);
  EXPECT_EQ(vm().tituloAptos(), "Apartamentos y reparto (21)");
  vm().agregarApto();  // the same instant: still a new id
  EXPECT_NE(datos().aptos().back().id.value(), nuevo.id.value());
  EXPECT_EQ(filas().size(), 22u);
}

TEST_F(AdminTest, DeletingAsksAndKeepsTheReceipts) {
  const auto recibos = datos().recibos();
  const double id = datos().aptos()[0].id.value();
  ASSERT_TRUE(std::any_of(recibos.begin(), recibos.end(),
                          [id](const ledger::Recibo& r) { return r.aptoId.value() == id; }));
  EXPECT_FALSE(vm().eliminarApto(id));
  EXPECT_EQ(datos().aptos().size(), 8u);
  EXPECT_EQ(interaccion().ultimoTexto(),
            "¿Eliminar este apartamento? Se perderán sus datos. Esta acción no se puede deshacer.");
  interaccion().acepta = true;
  EXPECT_TRUE(vm().eliminarApto(id));
  EXPECT_EQ(datos().aptos().size(), 7u);
  EXPECT_EQ(filas().size(), 7u);
  EXPECT_EQ(datos().recibos().size(), recibos.size());
  EXPECT_EQ(interaccion().mostrados(), 2);
}

// ---- the two resets -----------------------------------------------------------------------

struct Reinicio {
  const char* nombre;
  std::string activo;
  bool total;
};

/**
 * Two buildings with data of their own, a PIN, a theme and a rate; the screen is opened on the
 * building `activo`.
 */
class AdminReinicioTest : public AdminTest, public ::testing::WithParamInterface<Reinicio> {
 protected:
  void SetUp() override {
    kv().set(store::CLAVE_EDIFICIOS,
             R"([{"id":"principal","nombre":"Principal"},{"id":"ed2","nombre":"Segundo"}])");
    kv().set(store::CLAVE_PIN, "2580");
    kv().set(store::CLAVE_TEMA, R"("light")");
    kv().set(store::CLAVE_BCV, "40.5");
    for (const std::string sufijo : {"", "@ed2"}) {
      kv().set(std::string(store::CLAVE_APTOS) + sufijo,
               R"([{"id":1,"num":"1-A","prop":"Ana","tel":"","ali":100}])");
      kv().set(std::string(store::CLAVE_GASTOS) + sufijo,
               R"([{"id":5,"mes":"2025-12","cat":"agua","desc":"Agua","monto":10,"ts":5}])");
      kv().set(std::string(store::CLAVE_RECIBOS) + sufijo,
               R"([{"id":7,"tipo":"extra","mes":"2025-12","aptoId":1,"monto":3,"abonos":[],)"
               R"("ts":7,"extraDesc":"Pintura","extraModo":"iguales"}])");
      kv().set(std::string(store::CLAVE_FONDO) + sufijo,
               R"([{"id":9,"tipo":"ingreso","desc":"Inicial","monto":50,"ts":9}])");
      kv().set(std::string(store::CLAVE_PERFIL) + sufijo, R"({"nombre":"X","logo":""})");
      kv().set(std::string(store::CLAVE_CFG) + sufijo,
               R"({"configurado":true,"fondoPct":10,"reparto":"iguales"})");
    }
    kv().set(store::CLAVE_EDIFICIO_ACTIVO, GetParam().activo);
    iniciar();
    abrir();
    m_antes = kv().entries("condo_");
  }

  [[nodiscard]] std::string clave(std::string_view k, bool activo) const {
    const bool principal = (GetParam().activo == "principal") == activo;
    return std::string(k) + (principal ? "" : "@ed2");
  }
  void pulsar() {
    if (GetParam().total)
      vm().resetTotal();
    else
      vm().borrarDatos();
  }
  [[nodiscard]] std::optional<std::string> antes(const std::string& k) const {
    for (const auto& [clave, valor] : m_antes)
      if (clave == k) return valor;
    return std::nullopt;
  }

  store::Entradas m_antes;
};

TEST_P(AdminReinicioTest, ASinglePressOnlyArms) {
  pulsar();
  eventos();
  EXPECT_EQ(kv().entries("condo_"), m_antes);
  EXPECT_EQ(reinicios, 0);
  if (GetParam().total) {
    EXPECT_TRUE(vm().reinicioArmado());
    EXPECT_FALSE(vm().borrarArmado());
    EXPECT_EQ(vm().textoReset(), "⚠️ Toca otra vez: se borra TODO");
    EXPECT_EQ(vm().temporizadorReset().interval(), 3500);
  } else {
    EXPECT_TRUE(vm().borrarArmado());
    EXPECT_EQ(vm().textoBorrar(), "⚠️ Toca otra vez para confirmar");
    EXPECT_EQ(vm().temporizadorBorrar().interval(), 3500);
  }
}

TEST_P(AdminReinicioTest, TheSecondPressChangesOnlyThisBuildingAndRestarts) {
  pulsar();
  pulsar();
  eventos();
  EXPECT_EQ(reinicios, 1);
  EXPECT_EQ(vm().mensajeReset(), "");

  const auto movimientos = {store::CLAVE_GASTOS, store::CLAVE_RECIBOS, store::CLAVE_FONDO};
  const auto conservados = {store::CLAVE_APTOS, store::CLAVE_PERFIL, store::CLAVE_CFG};
  for (auto k : movimientos) {
    SCOPED_TRACE(std::string(k));
    EXPECT_EQ(kv().get(clave(k, true)),
              GetParam().total ? std::nullopt : std::optional<std::string>("[]"));
  }
  for (auto k : conservados) {
    SCOPED_TRACE(std::string(k));
    EXPECT_EQ(kv().get(clave(k, true)), GetParam().total ? std::nullopt : antes(clave(k, true)));
  }
  // Everything else is as it was: the other building, registry, active building, PIN, theme
  // and rate.
  std::set<std::string> delActivo;
  for (auto c : store::CLAVES_EDIFICIO) delActivo.insert(clave(c, true));
  for (const auto& [k, v] : m_antes) {
    if (!delActivo.contains(k)) {
      EXPECT_EQ(kv().get(k), v) << k;
    }
  }

  // The next run: the gate locked; after "Empezar de cero" the wizard on the sample building.
  iniciar();
  EXPECT_FALSE(estado().candado().unlocked());
  EXPECT_EQ(datos().configurado(), !GetParam().total);
  if (GetParam().total) {
    EXPECT_EQ(datos().aptos().size(), 8u);
  } else {
    EXPECT_TRUE(datos().gastos().empty());
    EXPECT_TRUE(datos().recibos().empty());
    EXPECT_TRUE(datos().fondoMovs().empty());
    EXPECT_EQ(datos().aptos().size(), 1u);
  }
}

INSTANTIATE_TEST_SUITE_P(Edificios, AdminReinicioTest,
                         ::testing::Values(Reinicio{"BorrarPrincipal", "principal", false},
                                           Reinicio{"BorrarSegundo", "ed2", false},
                                           Reinicio{"CeroPrincipal", "principal", true},
                                           Reinicio{"CeroSegundo", "ed2", true}),
                         [](const auto& caso) { return std::string(caso.param.nombre); });

class AdminRechazoTest : public AdminTest {
 protected:
  AdminRechazoTest() : AdminTest(std::make_unique<AlmacenQueRechaza>()) {}
  AlmacenQueRechaza& almacenKv() { return static_cast<AlmacenQueRechaza&>(kv()); }
  void SetUp() override {
    datos().escribirTodo();  // the sample building in the store
    abrir();
  }
};

// A refusal half-way puts back what was already changed: no restart into a half-cleared
// building, and the board is told.
TEST_F(AdminRechazoTest, ARefusedChangeLeavesTheBuildingAsItWasAndDoesNotRestart) {
  const auto antes = kv().entries("condo_");
  for (const bool total : {false, true}) {
    SCOPED_TRACE(total ? "Empezar de cero" : "Borrar movimientos");
    almacenKv().rechazadas = {std::string(total ? store::CLAVE_PERFIL : store::CLAVE_FONDO)};
    for (int i = 0; i < 2; ++i) total ? vm().resetTotal() : vm().borrarDatos();
    eventos();
    EXPECT_EQ(reinicios, 0);
    EXPECT_EQ(kv().entries("condo_"), antes);
    EXPECT_EQ(
        vm().mensajeReset(),
        "⚠️ No se pudo borrar: el almacenamiento de la app no aceptó el cambio, así que "
        "los datos quedan como estaban. Libera espacio en el equipo e inténtalo de nuevo.");
  }
}

// An expense list the full store refused earlier is still waiting to be written; the reset
// replaces it, so the restart must not write it back over the empty list.
TEST_F(AdminRechazoTest, AValueRefusedEarlierIsNotWrittenBackOverTheReset) {
  almacenKv().rechazadas = {std::string(store::CLAVE_GASTOS)};
  datos().setGastos(ledger::datosEjemplo(prueba::kAhora).gastos);
  eventos();
  ASSERT_TRUE(almacen().haySinGuardar());
  almacenKv().rechazadas.clear();

  vm().borrarDatos();
  vm().borrarDatos();
  eventos();
  EXPECT_EQ(reinicios, 1);
  EXPECT_EQ(kv().get(store::CLAVE_GASTOS), "[]");
  EXPECT_FALSE(almacen().haySinGuardar());
}

}  // namespace
