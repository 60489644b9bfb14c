// The store's share of a backup copy on a large building (1,000 apartments, ten years): what
// the interface thread spends (pinning the snapshot and handing the copy to the worker, goal
// under 20 ms), and, for reference, the worker's part (reading, composing, writing the file),
// the plain snapshot and the opening of the store.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <chrono>
#include <deque>

#include "bench/Generador.h"
#include "ledger/Registros.h"
#include "store/Claves.h"
#include "store/Copias.h"
#include "store/EscrituraSegura.h"
#include "store/SqliteStore.h"

namespace {

/** A backup service that only keeps what it is asked: the worker's part is run by hand. */
class ServicioEnCola final : public store::BackupService {
 public:
  void write(std::string name, std::function<std::string()> contents, QObject*, Hecho) override {
    m_escrituras.push_back({std::move(name), std::move(contents)});
  }
  void read(std::string, QObject*, std::function<void(store::Result<std::string>)>) override {}
  void list(QObject*, std::function<void(store::Result<std::vector<std::string>>)>) override {}
  void remove(std::string, QObject*, Hecho) override {}

  std::deque<std::pair<std::string, std::function<std::string()>>> m_escrituras;
};

/** The large store, made once per run in a temporary folder. */
struct Grande {
  Grande() {
    static int argc = 1;
    static char nombre[] = "bench_almacen_copia";
    static char* argv[] = {nombre, nullptr};
    QStandardPaths::setTestModeEnabled(true);
    app = std::make_unique<QCoreApplication>(argc, argv);
    archivo = std::filesystem::path(dir.path().toStdString()) / "almacen.sqlite3";
    auto a = store::SqliteStore::abrir(archivo, "bench");
    kv = std::move(a.store);
    const bench::Edificio e = bench::generarEdificio(1000, 120);
    kv->set(store::CLAVE_APTOS, ledger::escribirAptos(e.datos.aptos));
    kv->set(store::CLAVE_GASTOS, ledger::escribirGastos(e.datos.gastos));
    kv->set(store::CLAVE_RECIBOS, ledger::escribirRecibos(e.datos.recibos));
    kv->set(store::CLAVE_FONDO, ledger::escribirFondoMovs(e.datos.fondo));
    kv->set(store::CLAVE_PERFIL, ledger::escribirPerfil(e.datos.perfil));
    kv->set(store::CLAVE_CFG, ledger::escribirCfg(e.datos.cfg));
    kv->set(store::CLAVE_EDIFICIOS, R"([{"id":"principal","nombre":"Grande"}])");
    kv->set(store::CLAVE_TEMA, "\"dark\"");
    kv->set(store::CLAVE_BCV, "92.47");
    bytes = 0;
    for (const auto& [k, v] : kv->entries("condo_")) bytes += k.size() + v.size();
  }
  std::unique_ptr<QCoreApplication> app;
  QTemporaryDir dir;
  std::filesystem::path archivo;
  std::unique_ptr<store::SqliteStore> kv;
  std::size_t bytes = 0;
};

Grande& grande() {
  static Grande g;
  return g;
}

/** Interface thread: doBackup up to the moment the worker has the copy in hand. */
void BM_DoBackupHiloInterfaz(benchmark::State& state) {
  auto& g = grande();
  ServicioEnCola servicio;
  store::Copias copias(*g.kv, &servicio, [] { return 1741959005123.0; });
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    copias.doBackup();
    const auto t1 = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    servicio.m_escrituras.clear();  // releases the pinned snapshot
  }
  state.counters["MB"] = static_cast<double>(g.bytes) / 1e6;
}
BENCHMARK(BM_DoBackupHiloInterfaz)->UseManualTime()->Unit(benchmark::kMillisecond);

/** Worker thread: read the pinned snapshot, compose the copy and write it into place. */
void BM_DoBackupHiloTrabajo(benchmark::State& state) {
  auto& g = grande();
  ServicioEnCola servicio;
  store::Copias copias(*g.kv, &servicio, [] { return 1741959005123.0; });
  const auto destino = g.archivo.parent_path() / "copia.json";
  for (auto _ : state) {
    state.PauseTiming();
    copias.doBackup();
    auto [nombre, contenido] = std::move(servicio.m_escrituras.front());
    servicio.m_escrituras.clear();
    state.ResumeTiming();
    const std::string texto = contenido();
    if (store::escribirAtomico(destino, texto)) state.SkipWithError("no se pudo escribir");
    benchmark::DoNotOptimize(texto.data());
  }
}
BENCHMARK(BM_DoBackupHiloTrabajo)->Unit(benchmark::kMillisecond);

/** The plain snapshot (export, and stores without a file). */
void BM_SnapshotData(benchmark::State& state) {
  auto& g = grande();
  for (auto _ : state) {
    auto e = g.kv->entries("condo_");
    benchmark::DoNotOptimize(e.data());
  }
}
BENCHMARK(BM_SnapshotData)->Unit(benchmark::kMillisecond);

/** Opening the store at start, integrity check included. */
void BM_AbrirAlmacen(benchmark::State& state) {
  auto& g = grande();
  for (auto _ : state) {
    auto a = store::SqliteStore::abrir(g.archivo, "bench");
    if (a.estado != store::SqliteStore::Estado::Normal) state.SkipWithError(a.error.c_str());
  }
}
BENCHMARK(BM_AbrirAlmacen)->Unit(benchmark::kMillisecond);

}  // namespace
