// The printed documents: one receipt composed (its previous debt over the whole list
// included), one receipt composed and written as a PDF file, and a whole month's receipts of
// a generated building written as PDF files (one per apartment and one with all of them)
// through the batch writer on its worker thread, as "Guardar recibos en PDF" does.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "bench/Generador.h"
#include "domain/documents/Documento.h"
#include "domain/documents/NombreArchivo.h"
#include "ledger/Fechas.h"
#include "ui/printing/EscritorLote.h"
#include "ui/printing/PintorDocumento.h"
#include "ui/theme/Fuentes.h"

namespace {

namespace doc = tarvo::documentos;
namespace imp = tarvo::impresion;

QGuiApplication& aplicacion() {
  static int argc = 1;
  static char nombre[] = "bench_documentos";
  static char* argv[] = {nombre, nullptr};
  static QGuiApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    auto* a = new QGuiApplication(argc, argv);
    tarvo::tema::cargarFuentes();
    return a;
  }();
  return *app;
}

/** A generated building of `aptos` apartments × 120 months, made once per size. */
const bench::Edificio& edificio(int aptos) {
  static std::map<int, bench::Edificio> hechos;
  auto it = hechos.find(aptos);
  if (it == hechos.end()) it = hechos.emplace(aptos, bench::generarEdificio(aptos, 120)).first;
  return it->second;
}

/** The last month emitted. */
std::string ultimoMes(const bench::Edificio& e) {
  return ledger::mesKey(e.now - 20 * 86400000.0);
}

/** The last receipt of the building (the last apartment's receipt of the last month). */
doc::Documento componer(const bench::Edificio& e) {
  const auto& d = e.datos;
  const ledger::Recibo& r = d.recibos.back();
  const ledger::Apto* apto = nullptr;
  for (const auto& a : d.aptos)
    if (a.id.value() == r.aptoId.value()) apto = &a;
  return doc::reciboCondominio(*apto, r, d.perfil, &d.cfg, doc::deudaAnterior(d.recibos, *apto, r),
                               80, e.now);
}

void BM_ComponerRecibo(benchmark::State& state) {
  const auto& e = edificio(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(componer(e));
  state.counters["recibos"] = static_cast<double>(e.datos.recibos.size());
}
BENCHMARK(BM_ComponerRecibo)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_ReciboEnPdf(benchmark::State& state) {
  aplicacion();
  const auto& e = edificio(static_cast<int>(state.range(0)));
  QTemporaryDir tmp;
  const QString archivo = tmp.filePath(QStringLiteral("recibo.pdf"));
  for (auto _ : state) {
    if (!imp::escribirPdf(componer(e), archivo)) state.SkipWithError("no se pudo escribir");
  }
}
BENCHMARK(BM_ReciboEnPdf)->Arg(1000)->Unit(benchmark::kMillisecond);

// The whole saving: composing on this thread, painting and writing on the worker; real time.
void BM_MesEnPdf(benchmark::State& state) {
  aplicacion();
  const auto& e = edificio(static_cast<int>(state.range(0)));
  const auto& d = e.datos;
  const std::string mes = ultimoMes(e);
  std::size_t archivos = 0;
  // The processor time of the whole process (both threads) next to the real time: on a
  // machine busy with other work the real time says little. std::clock() is that time on
  // Linux and macOS (on Windows it is real time).
  const std::clock_t inicio = std::clock();
  for (auto _ : state) {
    QTemporaryDir tmp;
    auto rs = doc::recibosDelMes(d.aptos, d.recibos, mes, d.perfil, &d.cfg, 80, e.now);
    std::vector<std::string> nums;
    for (const auto& r : rs) nums.push_back(r.num);
    const auto plan = doc::planRecibos(d.perfil.nombreNeg(), ledger::mesLabel(mes), nums);
    imp::Lote lote;
    lote.carpeta = tmp.filePath(QString::fromStdString(plan.carpeta));
    for (auto& r : rs) lote.documentos.push_back(std::move(r.doc));
    for (const auto& n : plan.recibos) lote.nombres << QString::fromStdString(n);
    lote.nombreTodos = QString::fromStdString(plan.todos);

    imp::EscritorLote escritor;
    QEventLoop espera;
    QObject::connect(&escritor, &imp::EscritorLote::terminado, &espera, &QEventLoop::quit);
    escritor.iniciar(std::move(lote));
    espera.exec();
    if (!escritor.resultado().completo()) state.SkipWithError("no se guardó todo");
    archivos = static_cast<std::size_t>(escritor.resultado().escritos.size()) + 1;
    state.PauseTiming();
    tmp.remove();
    state.ResumeTiming();
  }
  state.counters["archivos"] = static_cast<double>(archivos);
  state.counters["cpu_s"] = benchmark::Counter(static_cast<double>(std::clock() - inicio) /
                                               CLOCKS_PER_SEC / state.iterations());
}
BENCHMARK(BM_MesEnPdf)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
