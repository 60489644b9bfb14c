// Writes PNGs of the shell for a visual check: both themes, both layouts, the PIN gate's two
// forms (the creation form also over a damaged stored PIN), the building selector open, a card
// over a checkerboard, a dialog, the home and expenses screens on the sample building, the
// first-run wizard's two steps, the emission screen, the three printed documents (as the
// painter draws them on an image, and as pages of their PDF files rendered by pdftoppm), the
// apartment dialog, the collections screen and the administration screen, and the keyboard's
// focus ring on a few controls. Runs offscreen on a store in memory that holds a configured
// building and a second one. Last, the backup card and its copies panel, in a run of its own
// whose automatic copies go to a folder in memory:
//   tarvo_screens <folder>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <tuple>

#include "bench/Generador.h"
#include "domain/documents/Documento.h"
#include "domain/import/Extracto.h"
#include "host/Aplicacion.h"
#include "ledger/Correcciones.h"
#include "ledger/Emision.h"
#include "ledger/Favor.h"
#include "ledger/Fechas.h"
#include "ledger/Pagos.h"
#include "ledger/Saldos.h"
#include "store/SqliteStore.h"
#include "store/Store.h"
#include "store/hojas/Hojas.h"
#include "tests/ui/CarpetaCopiasPrueba.h"
#include "tests/ui/InteraccionPrueba.h"
#include "ui/printing/PintorDocumento.h"
#include "ui/setup/AdminModel.h"
#include "ui/setup/ImportarModel.h"
#include "ui/setup/RespaldoModel.h"
#include "ui/theme/Fuentes.h"

namespace {

void esperar(int ms) {
  QEventLoop bucle;
  QTimer::singleShot(ms, &bucle, &QEventLoop::quit);
  bucle.exec();
}

/** Saves the window as `carpeta/nombre.png` once the animations have settled. */
class Fotografo {
 public:
  Fotografo(QQuickWindow* ventana, QString carpeta)
      : m_ventana(ventana), m_carpeta(std::move(carpeta)) {}

  bool foto(const QString& nombre) {
    esperar(800);
    const QString archivo = QDir(m_carpeta).filePath(nombre + QStringLiteral(".png"));
    const bool ok = m_ventana->grabWindow().save(archivo);
    std::printf("%s %s\n", ok ? "escrita" : "FALLÓ", qPrintable(archivo));
    return ok;
  }

 private:
  QQuickWindow* m_ventana;
  QString m_carpeta;
};

/** Scrolls the list `vista` so that `elemento`, inside it, is near the top of the window. */
void mostrarArriba(QObject* vista, QObject* elemento) {
  auto* lista = qobject_cast<QQuickItem*>(vista);
  auto* item = qobject_cast<QQuickItem*>(elemento);
  auto* contenido = lista ? lista->property("contentItem").value<QQuickItem*>() : nullptr;
  if (!contenido || !item) return;
  lista->setProperty("arriba", false);  // as if the user had scrolled: it stays where it is put
  lista->setProperty("contentY", item->mapToItem(contenido, QPointF(0, 0)).y() - 16);
}

constexpr const char* kModal = R"(
import QtQuick
import Tarvo.Theme
Modal {
    title: "Registrar pago"
    sub: "Apto 4-B · Residencias Los Sauces"
    Texto {
        text: "Monto recibido en dólares"
        fontSize: 13.5
    }
    Campo {
        placeholderText: "0.00"
    }
    footer: [
        BotonSecundario { text: "Cancelar" },
        BotonPrimario { text: "Registrar" }
    ]
}
)";

// A card over a checkerboard of accent and background squares: along its edges the card
// must show its own border over its fill, never the squares beneath.
constexpr const char* kTarjeta = R"(
import QtQuick
import QtQuick.Layouts
import Tarvo.Theme
Rectangle {
    anchors.fill: parent
    color: Tema.bg
    Grid {
        anchors.centerIn: parent
        columns: 48
        Repeater {
            model: 48 * 32
            Rectangle {
                required property int index
                width: 10
                height: 10
                color: (index % 48 + Math.floor(index / 48)) % 2 ? Tema.accent : Tema.bg
            }
        }
    }
    Card {
        anchors.centerIn: parent
        width: 360
        padding: 26
        Texto {
            text: "Una tarjeta sobre un fondo a cuadros"
            Layout.fillWidth: true
        }
    }
}
)";

// ---- The reports screen ---------------------------------------------------------------------

/** Points the mouse at the middle of mark `indice` of a chart's repeater (its tooltip shows). */
bool senalarMarca(QQuickWindow* ventana, const char* grafico, const char* repetidor, int indice) {
  auto* g = ventana->findChild<QQuickItem*>(QString::fromLatin1(grafico));
  auto* rep = g ? g->property(repetidor).value<QObject*>() : nullptr;
  QQuickItem* marca = nullptr;
  if (!rep ||
      !QMetaObject::invokeMethod(rep, "itemAt", Q_RETURN_ARG(QQuickItem*, marca),
                                 Q_ARG(int, indice)) ||
      !marca)
    return false;
  const QPointF p = marca->mapToScene(QPointF(marca->width() / 2, marca->height() / 2));
  QMouseEvent mover(QEvent::MouseMove, p, p, ventana->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(ventana, &mover);
  return true;
}

/**
 * The reports screen of `app`, opened anew (6 months) and at 12 months, wide and narrow (tall
 * windows: the whole screen in one picture), both themes: `prefijo`-6m-ancho-oscuro.png, …
 */
bool fotosReportes(host::Aplicacion& app, const QString& carpeta, const QString& prefijo) {
  QQuickWindow* ventana = app.ventana();
  tarvo::estado::Datos& datos = app.estado()->datos();
  tarvo::estado::Navegacion& nav = app.estado()->navegacion();
  Fotografo f(ventana, carpeta);
  bool ok = true;
  const auto tema = [&] {
    return datos.theme() == QLatin1String("light") ? QStringLiteral("-claro")
                                                   : QStringLiteral("-oscuro");
  };
  for (const auto& [ancho, alto, nombre] :
       {std::tuple{1150, 2150, "ancho"}, std::tuple{420, 2300, "estrecho"}}) {
    ventana->resize(ancho, alto);
    nav.go(QStringLiteral("home"));
    nav.go(QStringLiteral("reportes"));
    nav.setMenuOpen(false);
    for (const int meses : {6, 12}) {
      esperar(100);
      auto* vista = ventana->findChild<QObject*>(QStringLiteral("lugar_reportes"));
      auto* modelo = vista ? vista->property("modelo").value<QObject*>() : nullptr;
      if (!modelo) return false;
      modelo->setProperty("range", meses);
      for (int i = 0; i < 2; ++i) {
        ok &= f.foto(prefijo + QStringLiteral("-%1m-").arg(meses) + QString::fromLatin1(nombre) +
                     tema());
        datos.toggleTheme();
      }
    }
  }
  // The pointer over the current month's spending bar, and over today's point.
  ventana->resize(1150, 2150);
  nav.go(QStringLiteral("home"));
  nav.go(QStringLiteral("reportes"));
  esperar(400);
  ok &= senalarMarca(ventana, "graficoFlujo", "barras", 11);
  ok &= f.foto(prefijo + QStringLiteral("-consejo-barra") + tema());
  ok &= senalarMarca(ventana, "graficoDiario", "puntos", 13);
  ok &= f.foto(prefijo + QStringLiteral("-consejo-dia") + tema());
  return ok;
}

// ---- The backup card ------------------------------------------------------------------

// The backup card on a plain page, in its section as the administration screen shows it.
constexpr const char* kRespaldo = R"(
import QtQuick
import QtQuick.Layouts
import Tarvo.Theme
import Tarvo.Setup
Rectangle {
    anchors.fill: parent
    color: Tema.bg
    ColumnLayout {
        x: 24
        y: 24
        width: parent.width - 48
        spacing: 0
        Sec {
            icon: "💾"
            title: "Copia de seguridad"
            RespaldoCard {
                Layout.fillWidth: true
            }
        }
    }
}
)";

/**
 * The backup card in a run of its own whose automatic copies go to a folder in memory holding
 * ten copies: after a download (its message) and "Respaldar ahora" (its status, the eight
 * newest copies listed). Wide and narrow, both themes.
 */
bool fotosRespaldo(const QString& carpeta) {
  tarvo::prueba::CarpetaCopiasPrueba copias;
  for (int dia = 1; dia <= 10; ++dia)
    copias.archivos["tarvo-condominio-202503" + std::string(dia < 10 ? "0" : "") +
                    std::to_string(dia) + "-0930" + std::to_string(10 + dia) + ".json"] = "{}";
  auto kv = store::SqliteStore::enMemoria();
  kv->set("condo_cfg", R"({"configurado":true,"fondoPct":10,"reparto":"alicuota"})");
  store::Store almacen(*kv, &copias, store::Store::Config{});
  tarvo::estado::AppState::Config config;
  config.costoPin = tarvo::estado::CostoPin::minimo();
  auto interaccion = std::make_shared<tarvo::prueba::InteraccionPrueba>();
  config.interaccion = interaccion;
  host::Aplicacion aplicacion(almacen, std::move(config));
  if (!aplicacion.iniciar()) {
    std::fprintf(stderr, "no se pudo crear la ventana: %s\n", qPrintable(aplicacion.error()));
    return false;
  }
  QQuickWindow* ventana = aplicacion.ventana();
  QQmlEngine& engine = *qmlEngine(ventana);
  tarvo::estado::Datos& datos = aplicacion.estado()->datos();
  QQmlComponent componente(&engine);
  componente.setData(kRespaldo, QUrl(QStringLiteral("qrc:/tarvo_screens/Respaldo.qml")));
  QObject* pagina = componente.beginCreate(engine.rootContext());
  if (!pagina) {
    std::fprintf(stderr, "%s\n", qPrintable(componente.errorString()));
    return false;
  }
  if (auto* item = qobject_cast<QQuickItem*>(pagina)) item->setParentItem(ventana->contentItem());
  componente.completeCreate();
  auto modelo = [pagina](const char* vista) {
    QObject* v = pagina->findChild<QObject*>(QString::fromLatin1(vista));
    return v ? qobject_cast<tarvo::ajustes::RespaldoModel*>(v->property("modelo").value<QObject*>())
             : nullptr;
  };
  tarvo::ajustes::RespaldoModel* tarjeta = modelo("respaldoCard");
  tarvo::ajustes::RespaldoModel* panel = modelo("copiasAutoCondo");
  QTemporaryDir descargas;
  if (tarjeta) {
    const QString destino = descargas.filePath(QStringLiteral("respaldo.json"));
    interaccion->archivos = {destino};
    tarjeta->descargar();
    // The export ends on a worker thread; its message is part of the shot.
    for (QDeadlineTimer fin(10000); tarjeta->exportando() && !fin.hasExpired();)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  if (panel) panel->respaldarAhora();

  Fotografo f(ventana, carpeta);
  bool ok = tarjeta != nullptr && panel != nullptr;
  for (const int ancho : {1150, 420}) {
    ventana->resize(ancho, ancho < 860 ? 1000 : 900);
    const QString base =
        ancho < 860 ? QStringLiteral("respaldo-estrecho") : QStringLiteral("respaldo-ancho");
    for (int i = 0; i < 2; ++i) {
      ok &= f.foto(base + (datos.theme() == QLatin1String("light") ? QStringLiteral("-claro")
                                                                   : QStringLiteral("-oscuro")));
      datos.toggleTheme();
    }
  }
  delete pagina;
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_QUICK_BACKEND", "software");
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "uso: tarvo_screens <carpeta>\n");
    return 2;
  }
  const QString carpeta = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(carpeta);
  tarvo::tema::cargarFuentes();

  // A configured building and a second one, so the selector shows its removal button.
  auto kv = store::SqliteStore::enMemoria();
  kv->set(
      "condo_edificios",
      R"([{"id":"principal","nombre":"Residencias Los Sauces"},{"id":"ed2","nombre":"Torre Norte"}])");
  kv->set("condo_cfg", R"({"configurado":true,"fondoPct":10,"reparto":"alicuota"})");
  kv->set("condo_perfil",
          R"({"nombre":"Residencias Los Sauces","rif":"","tel":"","dir":"","logo":""})");
  store::Store almacen(*kv, nullptr, store::Store::Config{});
  tarvo::estado::AppState::Config config;
  config.costoPin = tarvo::estado::CostoPin::minimo();
  host::Aplicacion aplicacion(almacen, std::move(config));
  if (!aplicacion.iniciar()) {
    std::fprintf(stderr, "no se pudo crear la ventana: %s\n", qPrintable(aplicacion.error()));
    return 1;
  }
  QQuickWindow* ventana = aplicacion.ventana();
  QQmlEngine& engine = *qmlEngine(ventana);
  tarvo::estado::Datos& datos = aplicacion.estado()->datos();
  tarvo::estado::Navegacion& nav = aplicacion.estado()->navegacion();
  Fotografo f(ventana, carpeta);
  auto hijo = [ventana](const char* nombre) {
    return ventana->findChild<QObject*>(QString::fromLatin1(nombre));
  };
  bool ok = true;

  ventana->resize(1150, 740);
  ok &= f.foto(QStringLiteral("shell-ancho-oscuro"));
  datos.toggleTheme();
  ok &= f.foto(QStringLiteral("shell-ancho-claro"));

  ventana->resize(420, 800);
  nav.setMenuOpen(true);
  ok &= f.foto(QStringLiteral("shell-estrecho-menu-claro"));
  datos.toggleTheme();
  ok &= f.foto(QStringLiteral("shell-estrecho-menu-oscuro"));
  nav.go(QStringLiteral("fondo"));
  ok &= f.foto(QStringLiteral("puerta-estrecho-oscuro"));

  ventana->resize(1150, 740);
  nav.go(QStringLiteral("reportes"));
  ok &= f.foto(QStringLiteral("puerta-creacion-oscuro"));
  aplicacion.estado()->candado().cambiarPin("2580");
  nav.go(QStringLiteral("emitir"));
  ok &= f.foto(QStringLiteral("puerta-entrada-oscuro"));
  if (auto* tarjeta = hijo("pinCard")) QMetaObject::invokeMethod(tarjeta, "intentar");
  ok &= f.foto(QStringLiteral("puerta-error-oscuro"));
  datos.toggleTheme();
  ok &= f.foto(QStringLiteral("puerta-error-claro"));
  datos.toggleTheme();

  nav.go(QStringLiteral("home"));
  esperar(100);
  if (auto* selector = hijo("selectorEdificios")) selector->setProperty("abierto", true);
  ok &= f.foto(QStringLiteral("selector-abierto-oscuro"));
  datos.toggleTheme();
  ok &= f.foto(QStringLiteral("selector-abierto-claro"));
  if (auto* selector = hijo("selectorEdificios")) selector->setProperty("abierto", false);
  datos.toggleTheme();

  // A card over a non-uniform background, dark theme.
  {
    QQmlComponent tarjeta(&engine);
    tarjeta.setData(kTarjeta, QUrl(QStringLiteral("qrc:/tarvo_screens/Tarjeta.qml")));
    QObject* fondo = tarjeta.beginCreate(engine.rootContext());
    if (auto* item = qobject_cast<QQuickItem*>(fondo)) item->setParentItem(ventana->contentItem());
    if (fondo) tarjeta.completeCreate();
    if (!fondo) std::fprintf(stderr, "%s\n", qPrintable(tarjeta.errorString()));
    ok &= fondo != nullptr && f.foto(QStringLiteral("tarjeta-cuadros-oscuro"));
    delete fondo;
  }

  QQmlComponent componente(&engine);
  componente.setData(kModal, QUrl(QStringLiteral("qrc:/tarvo_screens/Modal.qml")));
  QObject* modal = componente.beginCreate(engine.rootContext());
  if (auto* item = qobject_cast<QQuickItem*>(modal)) item->setParentItem(ventana->contentItem());
  if (modal) componente.completeCreate();
  if (!modal) std::fprintf(stderr, "%s\n", qPrintable(componente.errorString()));
  ok &= modal != nullptr && f.foto(QStringLiteral("modal-oscuro"));
  datos.toggleTheme();
  ok &= modal != nullptr && f.foto(QStringLiteral("modal-claro"));
  delete modal;

  // The home dashboard and the expenses screen on the sample building, in both themes.
  const auto ambos = [&](const QString& nombre) {
    ok &= f.foto(nombre + (datos.theme() == QLatin1String("light") ? QStringLiteral("-claro")
                                                                   : QStringLiteral("-oscuro")));
    datos.toggleTheme();
    ok &= f.foto(nombre + (datos.theme() == QLatin1String("light") ? QStringLiteral("-claro")
                                                                   : QStringLiteral("-oscuro")));
  };
  nav.go(QStringLiteral("home"));
  ambos(QStringLiteral("home-ancho"));
  ventana->resize(420, 1000);
  nav.setMenuOpen(false);
  ambos(QStringLiteral("home-estrecho"));
  ventana->resize(1150, 900);
  // Seven apartments in debt (four more through an extraordinary charge): five are listed.
  {
    const std::vector<ledger::Apto> cuatro(datos.aptos().begin(), datos.aptos().begin() + 4);
    datos.setRecibos(ledger::emitirExtra(datos.recibos(), cuatro, 100, "Reparación del ascensor",
                                         "alicuota", datos.ahora()));
  }
  ambos(QStringLiteral("home-siete-deudores"));
  nav.go(QStringLiteral("gastos"));
  ambos(QStringLiteral("gastos-usd"));
  if (auto* gastos = hijo("lugar_gastos")) {
    auto* modelo = gastos->property("modelo").value<QObject*>();
    modelo->setProperty("moneda", QStringLiteral("BS"));
    modelo->setProperty("descripcion", QStringLiteral("Factura Corpoelec"));
    modelo->setProperty("monto", QStringLiteral("1000"));
  }
  ambos(QStringLiteral("gastos-bs"));
  ventana->resize(420, 1000);
  ambos(QStringLiteral("gastos-bs-estrecho"));

  // The keyboard's focus ring: on "Agregar" of the expenses screen, on the current and on
  // another entry of the navigation, and on a field, as Tab leaves them; wide, both themes.
  // Looked up in the items' tree: a Repeater's rows and a dialog in the overlay have no
  // QObject parent to find them by.
  const auto enfocar = [&](const char* nombre) {
    const auto buscar = [](auto&& propia, QQuickItem* raiz, const QString& n) -> QQuickItem* {
      if (!raiz->isVisible()) return nullptr;
      if (raiz->objectName() == n) return raiz;
      for (QQuickItem* h : raiz->childItems())
        if (QQuickItem* r = propia(propia, h, n)) return r;
      return nullptr;
    };
    if (QQuickItem* item = buscar(buscar, ventana->contentItem(), QString::fromLatin1(nombre)))
      item->forceActiveFocus(Qt::TabFocusReason);
    else
      std::fprintf(stderr, "no hay %s\n", nombre);
  };
  ventana->resize(1150, 740);
  esperar(100);  // the narrow layout goes
  enfocar("agregar");
  ambos(QStringLiteral("teclado-boton"));
  enfocar("nav_gastos");
  ambos(QStringLiteral("teclado-nav-actual"));
  enfocar("nav_cobranza");
  ambos(QStringLiteral("teclado-nav"));
  enfocar("campoMonto");
  ambos(QStringLiteral("teclado-campo"));
  if (auto* item = qobject_cast<QQuickItem*>(hijo("shell"))) item->forceActiveFocus();

  // The emission screen behind the opened lock: the month before emission, then emitted, wide
  // and narrow.
  ventana->resize(1150, 900);
  aplicacion.estado()->candado().intentarPin(QStringLiteral("2580"));
  nav.go(QStringLiteral("emitir"));
  ambos(QStringLiteral("emitir-sin-emitir"));
  if (auto* emitir = hijo("lugar_emitir"))
    QMetaObject::invokeMethod(emitir->property("modelo").value<QObject*>(), "emitir");
  ambos(QStringLiteral("emitir-emitido"));
  ventana->resize(420, 1000);
  ambos(QStringLiteral("emitir-emitido-estrecho"));
  // The expenses screen on the month just emitted: the warning before anything is added.
  ventana->resize(1150, 900);
  nav.go(QStringLiteral("gastos"));
  esperar(100);
  if (auto* gastos = hijo("lugar_gastos"))
    gastos->property("modelo").value<QObject*>()->setProperty(
        "mes", QString::fromStdString(ledger::mesKey(datos.ahora())));
  ambos(QStringLiteral("gastos-mes-emitido"));
  ventana->resize(420, 1000);
  ambos(QStringLiteral("gastos-mes-emitido-estrecho"));

  // The reserve fund behind the opened lock: with an outflow and an inflow too large for one
  // line, then in deficit; and the rate editor's three states in the administration's place.
  // Wide and narrow, both themes.
  {
    ventana->resize(1150, 900);
    nav.go(QStringLiteral("fondo"));
    esperar(100);
    QObject* fondo =
        hijo("lugar_fondo") ? hijo("lugar_fondo")->property("modelo").value<QObject*>() : nullptr;
    const auto registrar = [&](const char* tipo, const char* desc, const char* monto) {
      if (!fondo) return;
      fondo->setProperty("tipo", QString::fromUtf8(tipo));
      fondo->setProperty("descripcion", QString::fromUtf8(desc));
      fondo->setProperty("monto", QString::fromUtf8(monto));
      QMetaObject::invokeMethod(fondo, "registrar");
      esperar(5);  // a movement's id is its instant
    };
    registrar("egreso", "Reparación bomba de agua", "14.92");
    registrar("ingreso",
              "Donación de la familia Rodríguez para impermeabilizar la azotea y pintar las "
              "áreas comunes del edificio",
              "9999999999999");
    if (fondo) fondo->setProperty("descripcion", QStringLiteral("Rifa"));
    ambos(QStringLiteral("fondo-movimientos"));
    ventana->resize(420, 1000);
    ambos(QStringLiteral("fondo-movimientos-estrecho"));
    // Without the inflows only the outflow is left against the contributions: $-5.00.
    auto movs = datos.fondoMovs();
    std::erase_if(movs, [](const ledger::FondoMov& m) { return m.tipo.value() == "ingreso"; });
    datos.setFondoMovs(std::move(movs));
    ambos(QStringLiteral("fondo-deficit-estrecho"));
    ventana->resize(1150, 900);
    ambos(QStringLiteral("fondo-deficit"));

    const double tasa = datos.bcv();
    for (const int ancho : {1150, 420}) {
      ventana->resize(ancho, 900);
      nav.go(QStringLiteral("admin"));
      esperar(100);
      const QString sufijo = ancho < 860 ? QStringLiteral("-estrecho") : QString();
      mostrarArriba(hijo("lugar_admin"), hijo("secTasa"));
      QObject* editor =
          hijo("bcvEditor") ? hijo("bcvEditor")->property("modelo").value<QObject*>() : nullptr;
      ambos(QStringLiteral("tasa-sin-cambios") + sufijo);
      if (editor) editor->setProperty("texto", QStringLiteral("36,5"));
      ambos(QStringLiteral("tasa-cambiada") + sufijo);
      // "✓ Tasa guardada" lasts 1,800 ms: saved again before each picture.
      for (int i = 0; i < 2; ++i) {
        if (editor) QMetaObject::invokeMethod(editor, "guardar");
        ok &= f.foto(QStringLiteral("tasa-guardada") + sufijo +
                     (datos.theme() == QLatin1String("light") ? QStringLiteral("-claro")
                                                              : QStringLiteral("-oscuro")));
        datos.toggleTheme();
      }
      datos.updateBcv(tasa);
    }
  }

  // ---- The administration screen ---------------------------------------------------------
  // Behind the opened lock: by aliquot without a logo and with a sum that is not 100, in equal
  // parts with a logo, and its last sections with both reset buttons armed (pressed once, not
  // twice). Wide and narrow, both themes. The building's records are left as they were.
  {
    QTemporaryDir carpetaLogo;
    const QString rutaLogo = carpetaLogo.filePath(QStringLiteral("logo.png"));
    {
      QImage img(600, 300, QImage::Format_ARGB32);
      img.fill(Qt::transparent);
      QPainter p(&img);
      p.setRenderHint(QPainter::Antialiasing);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(0x1F, 0x6F, 0xB2));
      p.drawRoundedRect(QRectF(0, 0, 600, 300), 60, 60);
      p.setBrush(QColor(0xF5, 0xA6, 0x23));
      p.drawEllipse(QPointF(300, 150), 110, 110);
      img.save(rutaLogo);
    }
    // The administration screen opened, and its view-model (null: the screen did not load).
    const auto abrirAdmin = [&]() -> tarvo::ajustes::AdminModel* {
      nav.go(QStringLiteral("admin"));
      esperar(100);
      auto* vista = hijo("lugar_admin");
      return vista ? qobject_cast<tarvo::ajustes::AdminModel*>(
                         vista->property("modelo").value<QObject*>())
                   : nullptr;
    };
    const auto aptos = datos.aptos();
    for (const int ancho : {1150, 420}) {
      ventana->resize(ancho, 1300);
      nav.setMenuOpen(false);
      const QString sufijo = ancho < 860 ? QStringLiteral("-estrecho") : QString();
      auto* admin = abrirAdmin();
      auto* vista = hijo("lugar_admin");
      if (!admin) {
        ok = false;
        continue;
      }
      admin->setReparto(QStringLiteral("alicuota"));
      admin->setApto(aptos.front().id.value(), QStringLiteral("ali"), QStringLiteral("9,5"));
      ambos(QStringLiteral("admin-alicuota") + sufijo);
      datos.setAptos(aptos);
      admin->cargarLogo(rutaLogo);
      admin->setReparto(QStringLiteral("iguales"));
      esperar(100);  // laid out again before it is scrolled
      mostrarArriba(vista, hijo("secAptos"));
      ambos(QStringLiteral("admin-iguales-logo") + sufijo);
      mostrarArriba(vista, hijo("secEdificio"));
      ambos(QStringLiteral("admin-logo") + sufijo);
      admin->quitarLogo();
      admin->setReparto(QStringLiteral("alicuota"));
      esperar(100);
      mostrarArriba(vista, hijo("secDatos"));
      // Armed for 3,500 ms: armed again before each picture.
      for (int i = 0; i < 2; ++i) {
        if (!admin->borrarArmado()) admin->borrarDatos();
        if (!admin->reinicioArmado()) admin->resetTotal();
        ok &= f.foto(QStringLiteral("admin-reset-armado") + sufijo +
                     (datos.theme() == QLatin1String("light") ? QStringLiteral("-claro")
                                                              : QStringLiteral("-oscuro")));
        datos.toggleTheme();
      }
    }
    // Surcharges turned on: the section grown in place with its two fields; wide and narrow.
    for (const int ancho : {1150, 420}) {
      ventana->resize(ancho, 900);
      nav.setMenuOpen(false);
      auto* admin = abrirAdmin();
      auto* vista = hijo("lugar_admin");
      if (!admin) {
        ok = false;
        continue;
      }
      admin->setMoraActiva(true);
      esperar(100);
      mostrarArriba(vista, hijo("secMora"));
      ambos(QStringLiteral("admin-recargo") +
            (ancho < 860 ? QStringLiteral("-estrecho") : QString()));
      admin->setMoraActiva(false);
    }
    // "Datos para pagar" filled in, with the lines the receipt and the reminder add; wide and
    // narrow. They stay filled for the printed documents below.
    for (const int ancho : {1150, 420}) {
      ventana->resize(ancho, 900);
      nav.setMenuOpen(false);
      auto* admin = abrirAdmin();
      auto* vista = hijo("lugar_admin");
      if (!admin) {
        ok = false;
        continue;
      }
      admin->setDatoPago(QStringLiteral("pmTel"), QStringLiteral("0414-1234567"));
      admin->setDatoPago(QStringLiteral("pmBanco"), QStringLiteral("Banesco"));
      admin->setDatoPago(QStringLiteral("pmCedula"), QStringLiteral("J-40123456-7"));
      admin->setDatoPago(QStringLiteral("trBanco"), QStringLiteral("Banco de Venezuela"));
      admin->setDatoPago(QStringLiteral("trCuenta"), QStringLiteral("0102-0123-45-0000123456"));
      admin->setDatoPago(QStringLiteral("trTitular"),
                         QStringLiteral("Junta Residencias Los Sauces"));
      admin->setDatoPago(QStringLiteral("zelle"), QStringLiteral("junta.lossauces@correo.com"));
      esperar(100);
      mostrarArriba(vista, hijo("secDatosPago"));
      ambos(QStringLiteral("admin-datos-pago") +
            (ancho < 860 ? QStringLiteral("-estrecho") : QString()));
    }
    // "Tasa BCV" with its history after two changes (wide and narrow); the rate is put back.
    {
      const double tasa = datos.bcv();
      datos.updateBcv(95.5);
      datos.updateBcv(96.12);
      for (const int ancho : {1150, 420}) {
        ventana->resize(ancho, 900);
        nav.setMenuOpen(false);
        ok &= abrirAdmin() != nullptr;
        esperar(100);
        mostrarArriba(hijo("lugar_admin"), hijo("secTasa"));
        ambos(QStringLiteral("admin-tasa-historial") +
              (ancho < 860 ? QStringLiteral("-estrecho") : QString()));
      }
      datos.updateBcv(tasa);
    }
    // "Importar desde Excel o CSV" over the screen: a sheet with previous debts and a carried
    // credit, three rows marked (a duplicate, an aliquot that is not a number, a phone the
    // reminder cannot use); wide and narrow, both themes.
    {
      const QString hojaCsv = carpetaLogo.filePath(QStringLiteral("apartamentos.csv"));
      QFile archivoHoja(hojaCsv);
      if (archivoHoja.open(QIODevice::WriteOnly)) {
        archivoHoja.write(
            "Apto;Propietario;Teléfono;Alícuota;Deuda anterior\n"
            "PB-A;Rosa Virginia Márquez;0424-1233344;12,5;120,00\n"
            "PB-B;Luis Alberto Mora;0414-5550101;12,5;\n"
            "1-A;Carmen Díaz;0412-7778899;12,5;-20\n"
            "1-B;José Gregorio Pérez;123;12,5;45,50\n"
            "2-A;Ana Lucía Rivas;;doce;\n"
            "2-B;Pedro Salas;0416-3332211;12,5;310,75\n"
            "2-A;Repetido;;12,5;\n"
            "PH-A;María Fernanda León;0426-9990000;12,5;\n");
        archivoHoja.close();
      }
      for (const int ancho : {1150, 420}) {
        ventana->resize(ancho, 900);
        nav.setMenuOpen(false);
        abrirAdmin();
        auto* boton = hijo("abrirImportar");
        ok &= boton != nullptr;
        if (!boton) continue;
        QMetaObject::invokeMethod(boton, "clicked");
        esperar(100);
        auto* cargador = hijo("cargadorImportar");
        auto* dialogo = cargador ? cargador->property("item").value<QObject*>() : nullptr;
        auto* importar = dialogo ? qobject_cast<tarvo::ajustes::ImportarModel*>(
                                       dialogo->property("modelo").value<QObject*>())
                                 : nullptr;
        ok &= importar != nullptr;
        if (!importar) continue;
        importar->cargar(hojaCsv);
        esperar(100);
        ambos(QStringLiteral("importar") + (ancho < 860 ? QStringLiteral("-estrecho") : QString()));
        cargador->setProperty("active", false);
      }
    }
    // The distribution's choice buttons at the narrowest window and at 600 px.
    for (const int ancho : {380, 600}) {
      ventana->resize(ancho, 900);
      nav.setMenuOpen(false);
      esperar(100);
      mostrarArriba(hijo("lugar_admin"), hijo("secAptos"));
      ambos(QStringLiteral("botones-opcion-%1").arg(ancho));
    }
    // The narrow menu open over the page scrolled down, at 600 px.
    mostrarArriba(hijo("lugar_admin"), hijo("secAptos"));
    nav.setMenuOpen(true);
    ambos(QStringLiteral("menu-estrecho-600"));
    nav.setMenuOpen(false);
    ventana->resize(1150, 900);
  }

  // The three documents as the page shows them, from the data on screen now.
  {
    namespace doc = tarvo::documentos;
    // Each as the painter draws it on an image (documento-X.png) and as its PDF file looks
    // once written (pdf-X-1.png, a page each, rendered by pdftoppm at 100 dpi).
    QTemporaryDir pdfs;
    const auto guardar = [&](const doc::Documento& d, const char* nombre) {
      const QString base = QString::fromLatin1(nombre);
      const QString archivo = QDir(carpeta).filePath(QStringLiteral("documento-") + base + ".png");
      const bool escrita = tarvo::impresion::imagen(d, 900).save(archivo);
      std::printf("%s %s\n", escrita ? "escrita" : "FALLÓ", qPrintable(archivo));
      ok &= escrita;
      const QString pdf = pdfs.filePath(base + QStringLiteral(".pdf"));
      const QString paginas = QDir(carpeta).filePath(QStringLiteral("pdf-") + base);
      bool pagina = tarvo::impresion::escribirPdf(d, pdf);
      if (pagina) {
        QProcess pdftoppm;
        pdftoppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"),
                                                    QStringLiteral("100"), pdf, paginas});
        pagina = pdftoppm.waitForFinished(-1) && pdftoppm.exitStatus() == QProcess::NormalExit &&
                 pdftoppm.exitCode() == 0;
      }
      std::printf("%s %s-*.png\n", pagina ? "escritas" : "FALLÓ", qPrintable(paginas));
      ok &= pagina;
    };
    const auto& rs = datos.recibos();
    const auto& aptos = datos.aptos();
    if (!rs.empty() && !aptos.empty()) {
      const ledger::Recibo& r = rs.back();
      const auto apto = std::find_if(aptos.begin(), aptos.end(),
                                     [&](const ledger::Apto& a) { return a.id == r.aptoId; });
      if (apto != aptos.end())
        guardar(doc::reciboCondominio(*apto, r, datos.perfil(), &datos.cfg(),
                                      doc::deudaAnterior(rs, *apto, r), datos.bcv(), datos.ahora()),
                "recibo");
      // The same apartment after paying its debt and $12.50 more: the receipt paid, the rest
      // kept as its credit.
      if (apto != aptos.end()) {
        const double deuda = ledger::deudaApto(rs, apto->id);
        const auto pago =
            ledger::registrarPago(rs, datos.favor(), apto->id, ledger::r2(deuda + 12.5), "zelle",
                                  &datos.cfg(), datos.ahora(), datos.bcv(), ledger::DetallePago{});
        const auto pagado = std::find_if(pago.recibos.begin(), pago.recibos.end(),
                                         [&](const ledger::Recibo& x) { return x.id == r.id; });
        if (!pago.error && pagado != pago.recibos.end())
          guardar(
              doc::reciboCondominio(*apto, *pagado, datos.perfil(), &datos.cfg(),
                                    doc::deudaAnterior(pago.recibos, *apto, *pagado), datos.bcv(),
                                    datos.ahora(), ledger::saldoFavor(pago.favor, apto->id)),
              "recibo-favor");
        else
          ok = false;
      }
    }
    const std::string mes = ledger::mesKey(datos.ahora());
    const double pct = datos.cfg().fondoPctValor();
    guardar(doc::relacionGastos(
                doc::relacionDe(ledger::calcularEmision(datos.gastos(), aptos, mes, pct), mes, pct),
                datos.perfil(), datos.bcv(), datos.ahora()),
            "relacion");
    guardar(
        doc::listaMorosos(doc::listaDeudas(aptos, rs), datos.perfil(), datos.bcv(), datos.ahora()),
        "morosos");
  }

  // ---- The apartment dialog -----------------------------------------------------------
  // Over the home screen, surcharges on: 2-B with a settled receipt, one paid in part and
  // overdue, an unpaid extraordinary charge and the two latest months, bolívars typed in its
  // panel; PB-B up to date; PH-A just settled (the result message alone). Wide and narrow.
  {
    ventana->resize(1150, 900);
    nav.go(QStringLiteral("home"));
    ledger::Cfg conMora = datos.cfg();
    conMora.moraActiva = true;
    conMora.moraPct = 5;
    datos.setCfg(conMora);
    const double ahora = datos.ahora();
    constexpr double dia = 86400000;
    const auto viejo = [&](double id, double aptoId, int dias, double monto) {
      ledger::Recibo r;
      r.id = id;
      r.tipo = "mensual";
      r.mes = ledger::mesKey(ahora - dias * dia);
      r.aptoId = aptoId;
      r.monto = monto;
      r.ts = ahora - dias * dia;
      r.conAbonos = true;
      return r;
    };
    const auto pago = [&](double monto, const char* metodo, int dias) {
      ledger::Abono a;
      a.monto = monto;
      a.metodo = metodo;
      a.ts = ahora - dias * dia;
      a.bcv = datos.bcv();
      return a;
    };
    ledger::Recibo saldado = viejo(9001, 6, 125, 22.88);
    saldado.abonos = {pago(22.88, "pm", 118)};
    ledger::Recibo parcial = viejo(9002, 6, 95, 22.88);
    parcial.abonos = {pago(10, "zelle", 80)};
    ledger::Recibo extra = viejo(9003, 6, 70, 40);
    extra.tipo = "extra";
    extra.extraDesc = "Impermeabilización de la azotea";
    // A transfer with its reference and bank, reversed ten days later.
    ledger::Abono devuelta = pago(15, "transferencia", 20);
    devuelta.ref = "01023344";
    devuelta.banco = "Banesco";
    devuelta.fechaPago = ahora - 21 * dia;
    extra.abonos = {devuelta};
    ledger::Recibos rs = {saldado, parcial, extra};
    for (const auto& r : datos.recibos()) rs.push_back(r);
    rs = ledger::aplicarPago(rs, 2, 1000, "pm", &conMora, ahora, datos.bcv()).recibos;
    rs = ledger::anularPago(rs, {}, 6, devuelta.ts, "Transferencia devuelta por el banco",
                            ahora - 10 * dia)
             .recibos;
    datos.setRecibos(std::move(rs));

    constexpr const char* kDetalle = R"(
import QtQuick
import Tarvo.Screens
AptoDetalle {}
)";
    QQmlComponent componenteDetalle(&engine);
    componenteDetalle.setData(kDetalle, QUrl(QStringLiteral("qrc:/tarvo_screens/Detalle.qml")));
    const auto abrir = [&](double aptoId) -> QObject* {
      QObject* d = componenteDetalle.beginCreate(engine.rootContext());
      if (!d) {
        std::fprintf(stderr, "%s\n", qPrintable(componenteDetalle.errorString()));
        ok = false;
        return nullptr;
      }
      d->setProperty("aptoId", aptoId);
      if (auto* item = qobject_cast<QQuickItem*>(d)) item->setParentItem(ventana->contentItem());
      componenteDetalle.completeCreate();
      return d;
    };

    if (QObject* d = abrir(6)) {
      auto* modelo = d->property("modelo").value<QObject*>();
      modelo->setProperty("moneda", QStringLiteral("BS"));
      modelo->setProperty("monto", QStringLiteral("1000"));
      modelo->setProperty("referencia", QStringLiteral("0102 3344"));
      modelo->setProperty("banco", QStringLiteral("Banesco"));
      ambos(QStringLiteral("detalle-ancho"));
      ventana->resize(420, 1000);
      ambos(QStringLiteral("detalle-estrecho"));
      ventana->resize(1150, 900);
      // Tab has reached "Registrar" (a green button) and, next, the close button.
      enfocar("registrarPago");
      ambos(QStringLiteral("teclado-detalle-registrar"));
      enfocar("cerrarModal");
      ambos(QStringLiteral("teclado-detalle-cerrar"));
      delete d;
    }
    if (QObject* d = abrir(2)) {
      ambos(QStringLiteral("detalle-al-dia-ancho"));
      ventana->resize(420, 1000);
      ambos(QStringLiteral("detalle-al-dia-estrecho"));
      ventana->resize(1150, 900);
      delete d;
    }
    if (QObject* d = abrir(7)) {
      auto* modelo = d->property("modelo").value<QObject*>();
      modelo->setProperty("monto", QStringLiteral("100"));
      QMetaObject::invokeMethod(modelo, "registrar");
      const QString tema = datos.theme() == QLatin1String("light") ? QStringLiteral("-claro")
                                                                   : QStringLiteral("-oscuro");
      ok &= f.foto(QStringLiteral("detalle-saldado-mensaje") + tema);
      // "Reembolsar" pressed on that credit, with the reason typed.
      auto* reembolsar = d->findChild<QObject*>(QStringLiteral("reembolsar"));
      auto* motivo = d->findChild<QObject*>(QStringLiteral("motivoReembolso"));
      ok &= reembolsar && motivo;
      if (reembolsar && motivo) {
        QMetaObject::invokeMethod(reembolsar, "clicked");
        motivo->setProperty("text", QStringLiteral("Devuelto en efectivo"));
        esperar(50);
        ok &= f.foto(QStringLiteral("detalle-reembolso") + tema);
      }
      delete d;
    }
    conMora.moraActiva = false;
    datos.setCfg(std::move(conMora));
  }

  // Collections on the sample building with the month emitted, surcharges on, an unpaid
  // receipt of three months ago on PH-A (overdue), a partial payment from 2-A and PB-A paid
  // up: all apartments, those in debt, and a search that finds nothing; wide and narrow.
  {
    auto rs = datos.recibos();
    const auto ph = std::find_if(rs.begin(), rs.end(), [](const ledger::Recibo& r) {
      return r.aptoId == 7 && r.tipo.value() == "mensual";
    });
    if (ph != rs.end()) {
      ledger::Recibo viejo = *ph;
      viejo.id = datos.ahora() - 95 * 86400000.0;
      viejo.ts = viejo.id;
      viejo.mes = ledger::mesKey(viejo.ts);
      viejo.abonos.clear();
      rs.push_back(std::move(viejo));
    }
    ledger::Cfg mora = datos.cfg();
    mora.moraActiva = true;
    mora.moraPct = 2;
    datos.setCfg(mora);
    rs = ledger::aplicarPago(rs, 5, 10, "pm", &datos.cfg(), datos.ahora(), datos.bcv()).recibos;
    datos.setRecibos(
        ledger::aplicarPago(rs, 1, 1000, "zelle", &datos.cfg(), datos.ahora(), datos.bcv())
            .recibos);
  }
  // The view is looked up before each change: a change of layout builds it anew.
  const auto filtrar = [&](const char* pestana, const QString& busqueda) {
    esperar(100);
    auto* vista = hijo("lugar_cobranza");
    auto* modelo = vista ? vista->property("modelo").value<QObject*>() : nullptr;
    if (!modelo) {
      ok = false;
      return;
    }
    modelo->setProperty("pestana", QString::fromLatin1(pestana));
    modelo->setProperty("busqueda", busqueda);
  };
  const auto cobranza = [&](const QString& sufijo) {
    filtrar("todos", QString());
    ambos(QStringLiteral("cobranza-todos") + sufijo);
    filtrar("morosos", QString());
    ambos(QStringLiteral("cobranza-con-deuda") + sufijo);
    filtrar("morosos", QStringLiteral("zzz"));
    ambos(QStringLiteral("cobranza-sin-resultado") + sufijo);
  };
  ventana->resize(1150, 900);
  nav.go(QStringLiteral("cobranza"));
  cobranza(QString());
  ventana->resize(420, 1000);
  nav.setMenuOpen(false);
  cobranza(QStringLiteral("-estrecho"));

  // The extraordinary charges screen, behind the opened lock: the empty preview, the preview
  // by aliquot and in equal parts, two charges listed (the older one partly collected), wide
  // and narrow, and a thirteen-digit total on the narrow layout. The receipts are put back
  // afterwards.
  {
    const ledger::Recibos antes = datos.recibos();
    ledger::Recibos mensuales;
    for (const auto& r : antes)
      if (r.tipo != "extra") mensuales.push_back(r);
    datos.setRecibos(mensuales);
    ventana->resize(1150, 900);
    nav.go(QStringLiteral("extra"));
    esperar(100);
    // The screen, and its model with it, is made anew when the layout changes.
    const auto modelo = [&]() -> QObject* {
      QObject* vista = hijo("lugar_extra");
      return vista ? vista->property("modelo").value<QObject*>() : nullptr;
    };
    ok &= modelo() != nullptr;
    ambos(QStringLiteral("extra-vacia"));
    if (auto* m = modelo()) {
      m->setProperty("descripcion", QStringLiteral("Reparación del ascensor"));
      m->setProperty("total", QStringLiteral("1200"));
    }
    ambos(QStringLiteral("extra-alicuota"));
    if (auto* m = modelo()) m->setProperty("modo", QStringLiteral("iguales"));
    ambos(QStringLiteral("extra-iguales"));

    const double hace20 = datos.ahora() - 20 * 86400000.0;
    auto rs = ledger::emitirExtra(datos.recibos(), datos.aptos(), 2400,
                                  "Impermeabilización de la azotea", "alicuota", hace20);
    for (std::size_t i = 0; i < 3 && i < datos.aptos().size(); ++i)
      rs = ledger::aplicarPago(rs, datos.aptos()[i].id.value(), 1000, "pm", &datos.cfg(),
                               hace20 + 86400000.0, datos.bcv())
               .recibos;
    datos.setRecibos(std::move(rs));
    if (auto* m = modelo()) QMetaObject::invokeMethod(m, "emitir");
    ambos(QStringLiteral("extra-cargos"));
    ventana->resize(420, 1000);
    nav.setMenuOpen(false);
    esperar(100);
    ambos(QStringLiteral("extra-cargos-estrecho"));
    if (auto* m = modelo()) {
      m->setProperty("descripcion", QStringLiteral("Obra"));
      m->setProperty("total", QStringLiteral("9999999999999"));
    }
    ambos(QStringLiteral("extra-enorme-estrecho"));
    datos.setRecibos(antes);
  }

  // "Conciliar con el banco" behind the opened lock: a statement with a credit already
  // registered (its reference), a phone in a description, an apartment named, an amount equal to
  // a debt, a repeated reference and one nobody can tell; wide and narrow. The receipts are put
  // back afterwards.
  {
    const ledger::Recibos antes = datos.recibos();
    const auto favorAntes = datos.favor();
    const auto& aptos = datos.aptos();
    ledger::DetallePago ya;
    ya.ref = "5550001";
    (void)datos.registrarPagos({{aptos[1].id.value(), 5, "pm", ya, datos.bcv()}},
                               datos.ahora() - 86400000.0);
    const std::string hoy = ledger::fechaCorta(datos.ahora());
    const double deuda3 = ledger::r2(ledger::deudaApto(datos.recibos(), aptos[3].id));
    std::string exacto = ledger::fmt(ledger::r2(deuda3 * datos.bcv()));  // "1.234.56"
    const std::size_t coma = exacto.rfind('.');
    exacto[coma] = ',';
    exacto.erase(std::remove(exacto.begin(), exacto.begin() + static_cast<long>(coma), '.'),
                 exacto.begin() + static_cast<long>(coma));
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("banco-diciembre.csv"));
    QFile archivo(ruta);
    if (archivo.open(QIODevice::WriteOnly)) {
      archivo.write(("BANCO DE EJEMPLO;;;\nCuenta 0102-****-0000;;;\n"
                     "Fecha;Referencia;Descripción;Monto\n" +
                     hoy + ";5550001;PAGO MOVIL;462,35\n" + hoy + ";5550002;PAGO MOVIL DE " +
                     aptos[0].tel.value() + ";1.850,00\n" + hoy + ";5550003;TRANSF COND " +
                     aptos[2].num.value() + ";920,00\n" + hoy + ";5550004;TRANSFERENCIA RECIBIDA;" +
                     exacto + "\n" + hoy + ";5550002;PAGO MOVIL;1.850,00\n" + hoy +
                     ";5550005;DEPOSITO EN EFECTIVO;300,00\n" + hoy + ";5550006;COMISION;-8,50\n")
                        .c_str());
      archivo.close();
    }
    auto& sesion = aplicacion.estado()->conciliacion();
    auto lectura = tarvo::hojas::leerHoja(ruta);
    sesion.archivo = QStringLiteral("banco-diciembre.csv");
    sesion.tabla = std::move(lectura.tabla);
    sesion.mapeo = tarvo::importacion::adivinarMapeoExtracto(sesion.tabla);
    ventana->resize(1150, 1100);
    nav.go(QStringLiteral("conciliar"));
    esperar(100);
    ambos(QStringLiteral("conciliar"));
    ventana->resize(420, 1000);
    nav.setMenuOpen(false);
    esperar(100);
    ambos(QStringLiteral("conciliar-estrecho"));
    sesion = {};
    datos.setRecibos(antes);
    datos.setFavor(favorAntes);
    ventana->resize(1150, 900);
    nav.go(QStringLiteral("home"));
  }

  // The reports screen on the sample building as the blocks above left it, behind the opened
  // lock: 6 and 12 months, wide and narrow, both themes, and two tooltips.
  {
    ok &= fotosReportes(aplicacion, carpeta, QStringLiteral("reportes-ejemplo"));
    ventana->resize(1150, 900);
    nav.go(QStringLiteral("home"));
  }

  // The wizard: three towers with a ground floor and penthouses, then its list.
  ventana->resize(1150, 900);
  ledger::Cfg cfg = datos.cfg();
  cfg.configurado = false;
  datos.setCfg(std::move(cfg));
  esperar(100);
  QObject* asistente = nullptr;
  if (auto* vista = hijo("bienvenidaCondo")) {
    asistente = vista->property("modelo").value<QObject*>();
    asistente->setProperty("torres", QStringLiteral("3"));
    asistente->setProperty("pisos", QStringLiteral("6"));
    asistente->setProperty("pbOn", true);
    asistente->setProperty("pbCant", QStringLiteral("2"));
    asistente->setProperty("phOn", true);
    asistente->setProperty("phCant", QStringLiteral("1"));
  }
  ambos(QStringLiteral("asistente-paso1"));
  ventana->resize(380, 1000);
  ambos(QStringLiteral("asistente-paso1-380"));
  ventana->resize(1150, 900);
  if (asistente) QMetaObject::invokeMethod(asistente, "generar");
  ambos(QStringLiteral("asistente-paso2"));
  ventana->resize(420, 1000);
  ambos(QStringLiteral("asistente-paso2-estrecho"));

  // The gate over a stored PIN whose digest asks for far more work than the program spends:
  // a run of its own on a store that holds it (a restored copy from another computer).
  {
    auto kvDanado = store::SqliteStore::enMemoria();
    kvDanado->set("condo_cfg", R"({"configurado":true,"fondoPct":10,"reparto":"alicuota"})");
    kvDanado->set("condo_perfil",
                  R"({"nombre":"Residencias Los Sauces","rif":"","tel":"","dir":"","logo":""})");
    kvDanado->set("condo_pin",
                  "$argon2id$v=19$m=65536,t=4294967295,p=1$KNMRscnU64Vdu1rTm+ahJQ$"
                  "BQecl+MzMzSnNKqg9XORkc0WRhIidIQAwU2Z+hSyXko");
    store::Store almacenDanado(*kvDanado, nullptr, store::Store::Config{});
    tarvo::estado::AppState::Config configDanado;
    configDanado.costoPin = tarvo::estado::CostoPin::minimo();
    host::Aplicacion danada(almacenDanado, std::move(configDanado));
    const bool abierta = danada.iniciar();
    if (abierta) {
      danada.ventana()->resize(1150, 740);
      danada.estado()->navegacion().go(QStringLiteral("reportes"));
      ok &= Fotografo(danada.ventana(), carpeta).foto(QStringLiteral("puerta-pin-danado-oscuro"));
    } else {
      std::fprintf(stderr, "no se pudo crear la ventana: %s\n", qPrintable(danada.error()));
    }
    ok &= abierta;
  }

  // The reports screen on a generated building with a year of history (40 apartments), on the
  // generator's clock, with a large repair this month: a negative current month.
  {
    auto gen = bench::generarEdificio(40, 12);
    auto kvGen = store::SqliteStore::enMemoria();
    kvGen->set("condo_theme", "dark");
    store::Store almacenGen(*kvGen, nullptr, store::Store::Config{});
    tarvo::estado::AppState::Config configGen;
    configGen.costoPin = tarvo::estado::CostoPin::minimo();
    configGen.reloj = [now = gen.now] { return now; };
    host::Aplicacion generado(almacenGen, std::move(configGen));
    bool abierta = generado.iniciar();
    if (abierta) {
      tarvo::estado::Datos& d = generado.estado()->datos();
      ledger::Gasto reparacion;
      reparacion.id = gen.now;
      reparacion.ts = gen.now;
      reparacion.mes = ledger::mesKey(gen.now);
      reparacion.cat = "reparacion";
      reparacion.desc = "Reparación del ascensor";
      reparacion.monto = 9000;
      gen.datos.gastos.push_back(reparacion);
      gen.datos.cfg.configurado = true;
      gen.datos.perfil.nombre = "Torre Generada";
      d.setAptos(gen.datos.aptos);
      d.setGastos(gen.datos.gastos);
      d.setRecibos(gen.datos.recibos);
      d.setFondoMovs(gen.datos.fondo);
      d.setPerfil(gen.datos.perfil);
      d.setCfg(gen.datos.cfg);
      generado.estado()->candado().cambiarPin("2580");
      generado.estado()->candado().intentarPin(QStringLiteral("2580"));
      abierta = fotosReportes(generado, carpeta, QStringLiteral("reportes-generado"));
    } else {
      std::fprintf(stderr, "no se pudo crear la ventana: %s\n", qPrintable(generado.error()));
    }
    ok &= abierta;
  }

  ok &= fotosRespaldo(carpeta);
  return ok && asistente != nullptr ? 0 : 1;
}
