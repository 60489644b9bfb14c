// The store that writes only what changed, on a generated building of 1,000 apartments × 120
// months (about 79,000 receipts) in an SQLite file with durable writes:
// - BM_PagoDuradero/1000: a payment from the apartment dialog ("Registrar": reading the amount,
//   aplicarPago, the new list made current, its changed rows written durably);
// - BM_PagoTextoEntero/1000: the same payment with the list written as one whole text, the
//   way the store wrote every list before it kept rows;
// - BM_EmisionDuradera/1000: a month emitted (1,000 new receipts) and written durably;
// - BM_Copia/1000: an automatic copy: the snapshot taken on the window's thread, then the
//   copy's text composed from the rows (on the service's thread in the program);
// - BM_ArranqueFrio/1000: a new process that opens the store and reads the state from it, with
//   its resident memory then and its peak after composing a copy.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/EdificioDeudor.h"
#include "ledger/Emision.h"
#include "ledger/Saldos.h"
#include "store/Claves.h"
#include "store/Respaldo.h"
#include "store/SqliteStore.h"
#include "store/Store.h"
#include "ui/screens/AptoDetalleModel.h"
#include "ui/state/AppState.h"

namespace {

using Reloj = std::chrono::steady_clock;
double ms(Reloj::time_point a, Reloj::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

/** A line of /proc/self/status in kB ("VmRSS", "VmHWM"); 0 where there is none. */
double memoriaKb(const char* campo) {
  std::ifstream f("/proc/self/status");
  std::string linea;
  const std::string prefijo = std::string(campo) + ":";
  while (std::getline(f, linea)) {
    if (linea.rfind(prefijo, 0) == 0) return std::atof(linea.c_str() + prefijo.size());
  }
  return 0;
}

struct Grande : bench::EdificioDeudor {
  Grande() : EdificioDeudor("bench_almacen_filas") {}
};

Grande& grande() {
  static Grande g;
  return g;
}

void pagar(benchmark::State& state, bool filas) {
  auto& g = grande();
  g.kv->setListasEnFilas(filas);
  bench::registrarPagos(state, g);
  state.counters["filas_escritas"] = static_cast<double>(g.kv->filasEscritas());
  g.kv->setListasEnFilas(true);
}

void BM_PagoDuradero(benchmark::State& state) {
  // The first write of the list in a run reads its rows once; the payments measured follow it.
  auto& g = grande();
  if (!g.estado->datos().escribirAhora()) state.SkipWithError("escritura rechazada");
  pagar(state, true);
}
BENCHMARK(BM_PagoDuradero)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_PagoTextoEntero(benchmark::State& state) {
  pagar(state, false);
  // Back to rows for what follows: the list is written as rows once, outside the measure.
  auto& g = grande();
  g.estado->datos().setRecibos(g.estado->datos().recibos());
}
BENCHMARK(BM_PagoTextoEntero)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_EmisionDuradera(benchmark::State& state) {
  auto& g = grande();
  auto& d = g.estado->datos();
  const std::string mes = "2099-01";
  auto gastos = d.gastos();
  gastos.push_back(ledger::Gasto{9e12, mes, "Servicios", "Electricidad", 500, g.ahora, {}});
  d.setGastos(std::move(gastos));
  if (!d.escribirAhora()) state.SkipWithError("escritura rechazada");
  const ledger::Recibos antes = d.recibos();
  std::size_t nuevos = 0;
  for (auto _ : state) {
    auto r = ledger::emitirMes(d.recibos(), d.gastos(), d.aptos(), mes, d.cfg().fondoPctValor(),
                               d.cfg().repartoValor(), g.ahora);
    nuevos = r.size() - antes.size();
    d.setRecibos(std::move(r));
    if (!d.escribirAhora()) state.SkipWithError("escritura rechazada");
    state.PauseTiming();
    d.setRecibos(antes);
    if (!d.escribirAhora()) state.SkipWithError("escritura rechazada");
    state.ResumeTiming();
  }
  state.counters["recibos_nuevos"] = static_cast<double>(nuevos);
}
BENCHMARK(BM_EmisionDuradera)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_Copia(benchmark::State& state) {
  auto& g = grande();
  double hilo = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    const auto t0 = Reloj::now();
    auto foto = g.kv->snapshot(store::PREFIJO_CLAVE);
    const auto t1 = Reloj::now();
    const std::string copia = store::contenidoCopia(*foto, {}, g.ahora);
    bytes = copia.size();
    benchmark::DoNotOptimize(copia.data());
    hilo += ms(t0, t1);
  }
  state.counters["hilo_ventana_ms"] = hilo / static_cast<double>(state.iterations());
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_Copia)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_Exportar(benchmark::State& state) {
  auto& g = grande();
  const auto destino =
      std::filesystem::path(g.dir.path().toStdString()) / "TARVO-condominio-respaldo.json";
  double hilo = 0;
  for (auto _ : state) {
    const auto t0 = Reloj::now();
    auto tarea = g.almacen->tareaExportar(destino);
    const auto t1 = Reloj::now();
    if (!tarea().ok) state.SkipWithError("exportación fallida");
    hilo += ms(t0, t1);
  }
  state.counters["hilo_ventana_ms"] = hilo / static_cast<double>(state.iterations());
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(destino)) / 1e6;
}
BENCHMARK(BM_Exportar)->Arg(1000)->Unit(benchmark::kMillisecond);

/** The child process: opens the store, reads the state, composes a copy; prints its figures. */
int arrancar(int argc, char** argv, const char* archivo) {
  const auto t0 = Reloj::now();
  QCoreApplication app(argc, argv);
  auto a = store::SqliteStore::abrir(archivo, "bench");
  store::Store::Config c;
  c.reiniciar = [] {};
  store::Store almacen(*a.store, nullptr, std::move(c));
  almacen.iniciar();
  tarvo::estado::AppState estado(
      almacen, tarvo::estado::AppState::Config{
                   store::relojSistema(), tarvo::estado::CostoPin::minimo(), {}, {}});
  const double listo = ms(t0, Reloj::now());
  const double rss = memoriaKb("VmRSS");
  std::size_t json = 0;
  for (const auto& [k, v] : a.store->entries(store::PREFIJO_CLAVE)) json += v.size();
  auto foto = a.store->snapshot(store::PREFIJO_CLAVE);
  const std::size_t copia = store::contenidoCopia(*foto, {}, 0).size();
  std::printf("%f %f %f %zu %zu %f\n", listo, rss, memoriaKb("VmHWM"), json, copia,
              memoriaKb("VmRSS"));
  return 0;
}

void BM_ArranqueFrio(benchmark::State& state) {
  auto& g = grande();
  if (!g.estado->datos().escribirAhora()) state.SkipWithError("escritura rechazada");
  const QString archivo = g.dir.path() + QStringLiteral("/almacen.sqlite3");
  double listo = 0, rss = 0, pico = 0, json = 0, copia = 0, tras = 0;
  for (auto _ : state) {
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--frio"), archivo});
    if (!p.waitForFinished(120000) || p.exitCode() != 0) state.SkipWithError("el proceso falló");
    std::sscanf(p.readAllStandardOutput().constData(), "%lf %lf %lf %lf %lf %lf", &listo, &rss,
                &pico, &json, &copia, &tras);
  }
  state.counters["estado_listo_ms"] = listo;
  state.counters["residente_MB"] = rss / 1024;
  state.counters["pico_con_copia_MB"] = pico / 1024;
  state.counters["residente_tras_copia_MB"] = tras / 1024;
  state.counters["json_MB"] = json / 1e6;
  state.counters["copia_MB"] = copia / 1e6;
  state.counters["residente_por_json"] = rss * 1024 / std::max(1.0, json);
}
BENCHMARK(BM_ArranqueFrio)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--frio") == 0) return arrancar(1, argv, argv[2]);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
