// Moving in from the board's spreadsheet: a 1,000-row sheet (half the apartments already in
// the building, half new, each with a previous debt) read, its columns mapped and the preview
// checked against a 1,000-apartment × 10-year building (about 79,000 receipts), as CSV text
// and as an .xlsx workbook (goal < 200 ms each).

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <QFile>
#include <QTemporaryDir>
#include <string>

#include "bench/EdificioGenerado.h"
#include "domain/import/Csv.h"
#include "domain/import/Importacion.h"
#include "store/hojas/Hojas.h"

namespace {

constexpr int kFilas = 1000;

/** Row `i`: an apartment of the building for the first half, a new one for the rest. */
std::string num(const bench::Edificio& e, int i) {
  return i < kFilas / 2 ? e.datos.aptos[static_cast<std::size_t>(i)].num.value()
                        : "N-" + std::to_string(i);
}

const std::string& csv() {
  static const std::string texto = [] {
    const auto& e = bench::edificio(1000);
    std::string t = "Apartamento;Propietario;Teléfono;Alícuota (%);Deuda anterior ($)\n";
    for (int i = 0; i < kFilas; ++i)
      t += num(e, i) + ";Propietario " + std::to_string(i) + ";0414-" +
           std::to_string(1000000 + i) + ";0,1;" + std::to_string(i % 97) + ",50\n";
    return t;
  }();
  return texto;
}

const QByteArray& xlsx() {
  static const QByteArray bytes = [] {
    const auto& e = bench::edificio(1000);
    QTemporaryDir dir;
    const QByteArray ruta = dir.filePath(QStringLiteral("hoja.xlsx")).toLocal8Bit();
    lxw_workbook* libro = workbook_new(ruta.constData());
    lxw_worksheet* hoja = workbook_add_worksheet(libro, nullptr);
    const char* titulos[] = {"Apartamento", "Propietario", "Teléfono", "Alícuota (%)",
                             "Deuda anterior ($)"};
    for (lxw_col_t c = 0; c < 5; ++c) worksheet_write_string(hoja, 0, c, titulos[c], nullptr);
    for (int i = 0; i < kFilas; ++i) {
      const auto r = static_cast<lxw_row_t>(i + 1);
      worksheet_write_string(hoja, r, 0, num(e, i).c_str(), nullptr);
      worksheet_write_string(hoja, r, 1, ("Propietario " + std::to_string(i)).c_str(), nullptr);
      worksheet_write_string(hoja, r, 2, ("0414-" + std::to_string(1000000 + i)).c_str(), nullptr);
      worksheet_write_number(hoja, r, 3, 0.1, nullptr);
      worksheet_write_number(hoja, r, 4, i % 97 + 0.5, nullptr);
    }
    workbook_close(libro);
    QFile f(QString::fromLocal8Bit(ruta));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  return bytes;
}

void previa(benchmark::State& state, const tarvo::importacion::Lectura& l) {
  const auto& e = bench::edificio(1000);
  const auto m = tarvo::importacion::adivinarMapeo(l.tabla);
  const auto v = tarvo::importacion::vistaPrevia(l.tabla, m, e.datos.aptos, e.datos.recibos,
                                                 e.datos.favor, "58");
  if (v.filas.size() != kFilas || v.nuevos != kFilas / 2) state.SkipWithError("vista inesperada");
  benchmark::DoNotOptimize(v);
}

void BM_ImportarCsv(benchmark::State& state) {
  const std::string& t = csv();
  bench::edificio(1000);
  for (auto _ : state) previa(state, tarvo::importacion::leerCsv(t));
  state.counters["filas"] = kFilas;
}
BENCHMARK(BM_ImportarCsv)->Unit(benchmark::kMillisecond);

void BM_ImportarXlsx(benchmark::State& state) {
  const QByteArray& b = xlsx();
  if (b.isEmpty()) state.SkipWithError("no se pudo escribir el libro");
  for (auto _ : state) previa(state, tarvo::hojas::leerXlsx(b));
  state.counters["filas"] = kFilas;
}
BENCHMARK(BM_ImportarXlsx)->Unit(benchmark::kMillisecond);

}  // namespace
