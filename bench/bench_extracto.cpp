// Reconciling a bank statement: a 10,000-line download (the bank's heading, then mostly credits
// with a reference and the payer's phone in the description, some naming the apartment, some
// of exactly an apartment's debt at the day's rate, some unidentified, a tenth debits, the
// closing balance) read as CSV, its columns guessed, its credits read and each matched with
// `conciliar` against a 1,000-apartment × 10-year building (about 79,000 receipts). Goal
// < 200 ms for the whole, and each part alone.

#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "bench/EdificioGenerado.h"
#include "domain/import/Conciliacion.h"
#include "domain/import/Csv.h"
#include "domain/import/Extracto.h"
#include "ledger/Dinero.h"
#include "ledger/Saldos.h"

namespace {

using namespace tarvo::importacion;

constexpr int kLineas = 10000;
constexpr double kTasa = 36.5;  // bolívars per dollar, every day of the statement

double tasa(double /*fecha*/) {
  return kTasa;
}

/** "1.234,56", as the bank writes amounts. */
std::string bs(double v) {
  const bool negativo = v < 0;
  const long centimos = static_cast<long>(ledger::r2(negativo ? -v : v) * 100 + 0.5);
  std::string entero = std::to_string(centimos / 100);
  for (int i = static_cast<int>(entero.size()) - 3; i > 0; i -= 3)
    entero.insert(static_cast<std::size_t>(i), ".");
  const long c = centimos % 100;
  const std::string fraccion = (c < 10 ? ",0" : ",") + std::to_string(c);
  return (negativo ? "-" : "") + entero + fraccion;
}

const std::string& csv() {
  static const std::string texto = [] {
    const auto& d = bench::edificio(1000).datos;
    std::map<double, double> deuda;  // apartment → dollars owed without surcharges
    for (const auto& r : d.recibos) deuda[r.aptoId.value()] += ledger::saldoR(r);
    std::vector<std::pair<std::string, double>> deudores;  // number, bolívars
    for (const auto& a : d.aptos)
      if (const double usd = ledger::r2(deuda[a.id.value()]); usd > 0)
        deudores.emplace_back(a.num.value(), ledger::r2(usd * kTasa));

    std::string t =
        "BANCO EJEMPLO;;;;\nCuenta Corriente: 0102-****-**-******0000;;;;\n"
        "Período: 01/12/2026 al 31/12/2026;;;;\n;;;;\n"
        "Fecha;Referencia;Concepto;Monto Bs.;Saldo Bs.\n";
    double saldo = 0;
    for (int i = 0; i < kLineas; ++i) {
      const auto& a = d.aptos[static_cast<std::size_t>(i) % d.aptos.size()];
      std::string concepto;
      double monto = 0;
      switch (i % 10) {
        case 0:  // a commission
          concepto = "COMISION PAGO MOVIL";
          monto = -(1 + i % 7) * 0.75;
          break;
        case 1:  // the apartment named
          concepto = "TRANSF. RECIBIDA APTO " + a.num.value();
          monto = 1000 + i % 500;
          break;
        case 2: {  // an apartment's whole debt
          const auto& [num, deudaBs] = deudores[static_cast<std::size_t>(i) % deudores.size()];
          concepto = "TRANSFERENCIA RECIBIDA";
          monto = deudaBs;
          break;
        }
        case 3:  // nobody to be found
          concepto = "DEPOSITO EN EFECTIVO";
          monto = 123.45 + i % 100;
          break;
        default:  // the payer's phone, as a mobile payment says it
          concepto = "PAGO MOVIL DE " + a.tel.value();
          monto = 2500 + i % 300;
      }
      saldo += monto;
      t += std::to_string(1 + i % 28) + "/12/2026;" + std::to_string(770000000000LL + i) + ";" +
           concepto + ";" + bs(monto) + ";" + bs(saldo) + "\n";
    }
    t += ";;Saldo Final;;" + bs(saldo) + "\n";
    return t;
  }();
  return texto;
}

Extracto leer(const std::string& texto) {
  const Lectura l = leerCsv(texto);
  return leerExtracto(l.tabla, adivinarMapeoExtracto(l.tabla));
}

std::vector<Sugerencia> conciliarTodo(const Extracto& e) {
  const auto& d = bench::edificio(1000).datos;
  return conciliar(e.creditos, d.aptos, d.recibos, d.favor, tasa, 0, "58");
}

/** Stops the run when the statement is not what it should be. */
void comprobar(benchmark::State& state, const Extracto& e, const std::vector<Sugerencia>& s) {
  if (e.creditos.size() != kLineas / 10 * 9 || !e.omitidas.empty()) {
    state.SkipWithError("créditos inesperados");
    return;
  }
  std::map<Razon, int> razones;
  for (const auto& x : s) ++razones[x.razon];
  if (razones[Razon::telefono] == 0 || razones[Razon::apartamento] == 0 ||
      razones[Razon::monto] == 0 || razones[Razon::sinIdentificar] == 0)
    state.SkipWithError("sugerencias inesperadas");
  state.counters["telefono"] = razones[Razon::telefono];
  state.counters["apartamento"] = razones[Razon::apartamento];
  state.counters["monto"] = razones[Razon::monto];
  state.counters["sin_identificar"] = razones[Razon::sinIdentificar];
}

// The whole: bytes to suggestions.
void BM_Extracto(benchmark::State& state) {
  const std::string& t = csv();
  bench::edificio(1000);
  std::vector<Sugerencia> s;
  Extracto e;
  for (auto _ : state) {
    e = leer(t);
    s = conciliarTodo(e);
    benchmark::DoNotOptimize(s.data());
  }
  comprobar(state, e, s);
  state.counters["lineas"] = kLineas;
  state.counters["bytes"] = static_cast<double>(t.size());
}
BENCHMARK(BM_Extracto)->Unit(benchmark::kMillisecond);

// The CSV read alone.
void BM_ExtractoCsv(benchmark::State& state) {
  const std::string& t = csv();
  for (auto _ : state) {
    const Lectura l = leerCsv(t);
    benchmark::DoNotOptimize(l.tabla.filas.data());
  }
}
BENCHMARK(BM_ExtractoCsv)->Unit(benchmark::kMillisecond);

// The columns guessed and the credits read from the cells.
void BM_ExtractoCreditos(benchmark::State& state) {
  const Lectura l = leerCsv(csv());
  for (auto _ : state) {
    const Extracto e = leerExtracto(l.tabla, adivinarMapeoExtracto(l.tabla));
    benchmark::DoNotOptimize(e.creditos.data());
  }
}
BENCHMARK(BM_ExtractoCreditos)->Unit(benchmark::kMillisecond);

// The matching alone (its indexes of the building included).
void BM_ExtractoConciliar(benchmark::State& state) {
  const Extracto e = leer(csv());
  std::vector<Sugerencia> s;
  for (auto _ : state) {
    s = conciliarTodo(e);
    benchmark::DoNotOptimize(s.data());
  }
  comprobar(state, e, s);
}
BENCHMARK(BM_ExtractoConciliar)->Unit(benchmark::kMillisecond);

}  // namespace
