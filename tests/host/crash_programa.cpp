// Works the program's screens on a store file until it is killed: expenses through the
// expenses screen, the month's emission, payments through the apartment dialog, each from an
// event of its own, as the board's clicks come. Every change the board would see confirmed is
// announced on standard output as soon as the view-model reports it, one line each, so the
// parent knows what must survive:
//   ok gasto <id>            ok emision <yyyy-mm>            ok pago <aptoId> <instant>
//   ok favor <aptoId> <instant> (the payment left credit)    ok anulado <aptoId> <payment's
//   instant>
// As the program, it takes the store's lock before opening the store (another process holding it:
// "ocupado" on standard error, exit code 4) and answers later starts of the program on the same
// folder, announcing each request as "ok ventana".
// The clock is the building's own: three days further at every step, from the newest instant the
// store holds, so each run goes on where the last one was cut.

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "host/CommandService.h"
#include "host/Instancia.h"
#include "ledger/Fechas.h"
#include "ledger/Saldos.h"
#include "store/BloqueoAlmacen.h"
#include "store/SqliteStore.h"
#include "store/Store.h"
#include "ui/screens/AptoDetalleModel.h"
#include "ui/screens/EmitirModel.h"
#include "ui/screens/FondoModel.h"
#include "ui/screens/GastosModel.h"
#include "ui/state/AppState.h"

namespace {

constexpr double kInicio = 1765900000000;  // Tue 16 Dec 2025 15:46:40 UTC
constexpr double kDia = static_cast<double>(ledger::DIA_MS);

void anunciar(const std::string& linea) {
  std::fputs((linea + "\n").c_str(), stdout);
  std::fflush(stdout);
}

std::string entero(double v) {
  char s[32];
  std::snprintf(s, sizeof s, "%.0f", v);
  return s;
}

/** The newest instant of the building's records: ids and stamps of expenses, receipts, payments. */
double ultimoInstante(const tarvo::estado::Datos& d) {
  double t = 0;
  for (const auto& g : d.gastos()) t = std::max({t, g.id.value(), g.ts.value()});
  for (const auto& r : d.recibos()) {
    t = std::max(t, r.ts.value());
    for (const auto& a : r.abonos) t = std::max(t, a.ts.value());
  }
  for (const auto& f : d.fondoMovs()) t = std::max(t, f.ts.value());
  return t;
}

/** The board at work: one change per step. */
class Junta {
 public:
  Junta(tarvo::estado::AppState& estado, double& ahora)
      : m_estado(estado),
        m_salidas(estado.datos(), nullptr),
        m_ahora(ahora),
        m_reloj([&ahora] { return ahora; }) {}

  void paso(int k) {
    m_ahora += 3 * kDia;
    bool hecho = false;
    if (k % 3 == 1) hecho = pago(k);
    if (k % 3 == 2) hecho = emitir();
    if (!hecho && k % 4 == 0) hecho = fondo(k);
    if (!hecho && k % 5 == 2) hecho = anular(k);
    if (!hecho && k % 7 == 3) hecho = borrarGasto();
    if (!hecho) gasto(k);
  }

 private:
  void gasto(int k) {
    tarvo::pantallas::GastosModel vm(m_estado, m_reloj);
    vm.setDescripcion(QStringLiteral("Gasto %1").arg(k));
    vm.setMonto(QString::number(10 + k % 90) + QStringLiteral(".25"));
    if (!vm.agregar()) return;
    anunciar("ok gasto " + entero(m_estado.datos().gastos().front().id.value()));
  }

  bool fondo(int k) {
    tarvo::pantallas::FondoModel vm(m_estado, m_reloj);
    vm.setTipo(QStringLiteral("ingreso"));
    vm.setDescripcion(QStringLiteral("Aporte %1").arg(k));
    vm.setMonto(QStringLiteral("12.5"));
    if (!vm.registrar()) return false;
    anunciar("ok fondo " + entero(m_estado.datos().fondoMovs().front().id.value()));
    return true;
  }

  /** The oldest expense goes; announced before (it may then be gone or not) and after. */
  bool borrarGasto() {
    const auto& gastos = m_estado.datos().gastos();
    if (gastos.size() < 2) return false;
    const double id = gastos.back().id.value();
    anunciar("ok borrando " + entero(id));
    tarvo::pantallas::GastosModel vm(m_estado, m_reloj);
    if (!vm.eliminar(id)) return false;
    anunciar("ok borrado " + entero(id));
    return true;
  }

  bool emitir() {
    tarvo::pantallas::EmitirModel vm(m_estado, m_salidas, m_reloj);
    if (vm.emitido() || !vm.puedeEmitir()) return false;
    const std::string mes = vm.mes().toStdString();
    if (!vm.emitir()) return false;
    anunciar("ok emision " + mes);
    return true;
  }

  /** The newest payment of an apartment that has one is reversed, with a reason, the lock open. */
  bool anular(int k) {
    auto& candado = m_estado.candado();
    if (candado.pideClave())
      static_cast<void>(candado.crearClave(QStringLiteral("1357"), QStringLiteral("1357")));
    else if (!candado.unlocked())
      static_cast<void>(candado.intentarPin(QStringLiteral("1357")));
    tarvo::pantallas::AptoDetalleModel vm(m_estado, m_salidas, m_reloj);
    const auto& aptos = m_estado.datos().aptos();
    for (std::size_t i = 0; i < aptos.size(); ++i) {
      const double id = aptos[(static_cast<std::size_t>(k) + i) % aptos.size()].id.value();
      vm.setAptoId(id);
      for (const auto& f : vm.pagos()->filas()) {
        if (!f.anulable) continue;
        if (!vm.anularPago(f.ts, QStringLiteral("Prueba %1").arg(k)).isEmpty()) return false;
        anunciar("ok anulado " + entero(id) + " " + entero(f.ts));
        return true;
      }
    }
    return false;
  }

  bool pago(int k) {
    tarvo::pantallas::AptoDetalleModel vm(m_estado, m_salidas, m_reloj);
    const auto& aptos = m_estado.datos().aptos();
    for (std::size_t i = 0; i < aptos.size(); ++i) {
      const double id = aptos[(static_cast<std::size_t>(k) + i) % aptos.size()].id.value();
      vm.setAptoId(id);
      if (!vm.debe()) continue;
      // Now and then more than the debt: the rest is kept as the apartment's credit.
      const bool demas = k % 4 == 1;
      const double deuda =
          ledger::deudaAptoTot(m_estado.datos().recibos(), id, &m_estado.datos().cfg(), m_ahora);
      vm.setMonto(demas ? QString::number(deuda + 7.25, 'f', 2)
                        : QString::number(5 + k % 40) + QStringLiteral(".5"));
      vm.setReferencia(QString::number(100000 + k));
      vm.registrar();
      if (vm.mensajeError() || !vm.mensaje().startsWith(QStringLiteral("✓"))) return false;
      anunciar("ok pago " + entero(id) + " " + entero(m_ahora));
      if (vm.mensaje().contains(QStringLiteral("saldo a favor")))
        anunciar("ok favor " + entero(id) + " " + entero(m_ahora));
      return true;
    }
    return false;
  }

  tarvo::estado::AppState& m_estado;
  tarvo::impresion::Salidas m_salidas;
  double& m_ahora;
  store::Clock m_reloj;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  QStandardPaths::setTestModeEnabled(true);
  QCoreApplication app(argc, argv);
  const std::filesystem::path carpeta = argv[1];

  // The program's start: the store's lock and the answer to later starts, the store file, the
  // copies on the worker, the state read from the store and written back as after the first
  // frame.
  const std::filesystem::path archivo = carpeta / "almacen.sqlite3";
  store::BloqueoAlmacen bloqueo(archivo);
  switch (bloqueo.tomar()) {
    case store::BloqueoAlmacen::Resultado::Tomado:
      break;
    case store::BloqueoAlmacen::Resultado::Ocupado:
      std::fprintf(stderr, "ocupado por el proceso %lld\n",
                   static_cast<long long>(bloqueo.pidDelDueno()));
      return 4;
    case store::BloqueoAlmacen::Resultado::SinBloqueo:
      std::fputs("no se pudo crear el archivo de bloqueo\n", stderr);
      return 5;
  }
  host::Instancia instancia(host::Instancia::nombre(archivo));
  if (!instancia.escuchar()) {
    std::fprintf(stderr, "no escucha: %s\n", qPrintable(instancia.error()));
    return 6;
  }
  QObject::connect(&instancia, &host::Instancia::ventanaPedida, [] { anunciar("ok ventana"); });
  auto a = store::SqliteStore::abrir(archivo, "programa");
  if (a.estado != store::SqliteStore::Estado::Normal) {
    std::fprintf(stderr, "almacen no normal: %s\n", a.error.c_str());
    return 3;
  }
  host::CommandService servicio([c = carpeta / "copias"] { return std::optional(c); });
  store::Store::Config config;
  config.demoraCopiaMs = 30;  // copies close behind the changes, so kills land in them too
  store::Store almacen(*a.store, &servicio, std::move(config));
  almacen.iniciar();
  double ahora = kInicio;
  tarvo::estado::AppState estado(
      almacen, {[&ahora] { return ahora; }, tarvo::estado::CostoPin::minimo(), {}, {}});
  tarvo::estado::AppState::setActual(&estado);
  ahora = std::max(ahora, ultimoInstante(estado.datos()));
  estado.primerCuadro();

  Junta junta(estado, ahora);
  std::mt19937 azar(static_cast<unsigned>(std::stoul(argv[2])));
  std::uniform_int_distribution<int> pausa(0, 60);
  int k = 0;
  QTimer siguiente;
  siguiente.setSingleShot(true);
  QObject::connect(&siguiente, &QTimer::timeout, [&] {
    junta.paso(k);
    if (++k % 8 == 0) almacen.copias().doBackup();
    siguiente.start(pausa(azar));
  });
  siguiente.start(0);
  return app.exec();
}
