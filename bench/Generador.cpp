/*
 * Builds a whole building history from one seeded random stream, so every draw depends on the ones
 * before it and an added or removed draw shifts all later data. Apartments, their shares and the
 * settings come first, because emission and payments read them. The months then run from oldest to
 * newest: expenses are generated, the month is emitted from them through the ledger's own
 * functions, and payments are applied to each new receipt. Extraordinary charges and fund
 * movements are added in certain months of the same loop.
 */
#include "bench/Generador.h"

#include <algorithm>
#include <string>

#include "ledger/Dinero.h"
#include "ledger/Emision.h"
#include "ledger/Fechas.h"
#include "ledger/Pagos.h"

namespace bench {

namespace {

using namespace ledger;

/** A small deterministic random source (splitmix64). */
class Azar {
 public:
  explicit Azar(std::uint64_t semilla) : m_s(semilla) {}
  std::uint64_t siguiente() {
    std::uint64_t z = (m_s += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  /** Uniform in [0, 1). */
  double real() { return static_cast<double>(siguiente() >> 11) * 0x1.0p-53; }
  /** Uniform integer in [a, b]. */
  int entre(int a, int b) {
    // Needs a <= b: the span b - a + 1 is the divisor, so entre(0, 11) reduces by 12 and yields 0
    // to 11.
    return a + static_cast<int>(siguiente() % static_cast<std::uint64_t>(b - a + 1));
  }

 private:
  std::uint64_t m_s;
};

// Epoch ms of a UTC date-time; month may run past 12.
double utc(int anio, int mes, int dia, int hora = 0) {
  // Carries extra months into the year, as emission in the month after December needs: month 13 of
  // 2025 becomes month 1 of 2026.
  anio += (mes - 1) / 12;
  mes = (mes - 1) % 12 + 1;
  // Years are counted from March, which puts the leap day last; January and February belong to the
  // year before. For 10 January 2026, y is 2025, era 5, yoe 25 and doy 315.
  const int y = anio - (mes <= 2);
  const int era = y / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (mes > 2 ? mes - 3 : mes + 9) + 2) / 5 + dia - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // Each 400-year era has 146,097 days, and 719,468 is the distance from 1 March of year 0 to 1
  // January 1970. 10 January 2026 gives 730485 + 9446 - 719468 = 20463 days.
  const long long dias = static_cast<long long>(era) * 146097 + doe - 719468;
  return static_cast<double>((dias * 24 + hora) * 3600000LL);
}

const char* const kNombres[] = {"María", "José",   "Carmen", "Luis",  "Ana",    "Pedro",
                                "Rosa",  "Carlos", "Elena",  "Jorge", "Isabel", "Miguel"};
const char* const kApellidos[] = {"Rojas",   "Pérez",  "Blanco", "Méndez",    "Gil",    "Salazar",
                                  "Márquez", "Torres", "Díaz",   "Hernández", "Suárez", "Rivas"};
const char* const kGastos[][2] = {{"personal", "Sueldo conserje"},
                                  {"luz", "Corpoelec áreas comunes"},
                                  {"agua", "Hidrocapital"},
                                  {"aseo", "Aseo urbano"},
                                  {"ascensor", "Mantenimiento ascensores"},
                                  {"vigilancia", "Vigilancia nocturna"},
                                  {"reparacion", "Reparación de bomba"},
                                  {"compras", "Bombillos y cloro"},
                                  {"admin", "Papelería y fotocopias"},
                                  {"otros", "Gastos varios"}};

}  // namespace

Edificio generarEdificio(int aptos, int meses, std::uint64_t semilla) {
  Azar azar(semilla);
  Edificio e;
  DatosEdificio& d = e.datos;

  // Apartments in towers of 2 on PB, floors of 4 and 2 on PH; aliquots vary around the mean.
  const int porTorre = 2 + 4 * 20 + 2;
  // Rounds up to whole towers of 86, with at least one: 1,000 apartments need 12 towers, and the
  // resize below cuts their 1,032 down to 1,000.
  const int torres = std::max(1, (aptos + porTorre - 1) / porTorre);
  auto lista = genAptos(20, 4, "letras", 2, 2, torres);
  lista.resize(static_cast<std::size_t>(std::max(aptos, 0)));
  double suma = 0;
  std::vector<double> pesos;
  for (std::size_t i = 0; i < lista.size(); ++i) {
    pesos.push_back(0.8 + 0.4 * azar.real());
    suma += pesos.back();
  }
  double acum = 0;
  for (std::size_t i = 0; i < lista.size(); ++i) {
    Apto& a = lista[i];
    // The last apartment takes what is left of 100, so the rounding of the other shares does not
    // move the total.
    if (i + 1 == lista.size()) {
      a.ali = r2(100 - acum);
    } else {
      a.ali = r2(100 * pesos[i] / suma);
      acum = r2(acum + a.ali);
    }
    a.prop = std::string(kNombres[azar.entre(0, 11)]) + " " + kApellidos[azar.entre(0, 11)];
    // The offset keeps seven digits after the prefix, from 1000000 to 9999999.
    a.tel = "0414" + std::to_string(1000000 + azar.entre(0, 8999999));
  }
  d.aptos = std::move(lista);

  d.cfg = Cfg::porDefecto();
  d.cfg.configurado = true;
  d.cfg.moraActiva = true;
  d.cfg.moraPct = 2.0;
  d.cfg.diaVence = 15.0;
  d.perfil.nombre = "Residencias Generadas";
  d.perfil.rif = "J-12345678-9";
  d.perfil.tel = "02121234567";
  d.perfil.dir = "Av. Principal, Caracas";
  d.perfil.logo = "";

  // The months end with the one before "now" (10 January 2026, noon UTC).
  const int mesFinal = 2026 * 12;  // January 2026, counted from year 0
  e.now = utc(2026, 1, 10, 12);
  const char* const metodos[] = {"pm", "pdv", "zelle", "binance", "efectivo"};
  const double bcv = 92.47;
  const double dia = static_cast<double>(DIA_MS);

  for (int k = meses; k >= 1; --k) {
    // With k = 1 this is 24311, which splits into year 2025 and month 12; k = 120 gives January
    // 2016.
    const int absoluto = mesFinal - k;  // the month being emitted
    const int anio = absoluto / 12;
    const int mes = absoluto % 12 + 1;
    const std::string clave = mesKey(utc(anio, mes, 15));

    const int n = azar.entre(5, 8);
    for (int g = 0; g < n; ++g) {
      Gasto gasto;
      // Expenses fall three days apart, from day 1 to day 22 at most, so the timestamp is unique
      // and can serve as the id.
      const double ts = utc(anio, mes, 1 + g * 3, 14);
      gasto.id = ts;
      gasto.mes = clave;
      // At most eight consecutive entries of ten are taken, so no category repeats within a month;
      // k shifts the starting one.
      gasto.cat = kGastos[(g + k) % 10][0];
      gasto.desc = kGastos[(g + k) % 10][1];
      gasto.monto = 20 + aptos * (0.5 + azar.real()) + static_cast<double>(azar.entre(0, 99)) / 100;
      gasto.ts = ts;
      // Expenses go in at the front, newest first, while receipts are appended, oldest first.
      d.gastos.insert(d.gastos.begin(), std::move(gasto));
    }

    // Emitted on the 1st of the next month; most receipts are paid within the month, some
    // in part, some late (after the due day, so a surcharge is capitalised), some never.
    const double T = utc(anio, mes + 1, 1, 13);
    const std::string modo = k % 2 == 0 ? "alicuota" : "iguales";
    // Starting from an empty list returns this month's receipts alone, ready to be paid one by
    // one.
    auto nuevos = emitirMes({}, d.gastos, d.aptos, clave, 10, modo, T).vector();
    const bool reciente = k <= 3;
    for (auto& r : nuevos) {
      const double p = azar.real();
      const char* metodo = metodos[azar.entre(0, 4)];
      // Older receipts are 82% paid in full, 8% by half, 6% late and 4% unpaid; the last three
      // months use 40, 15, 5 and 40%. Payment 1 to 12 days after the 1st stays ahead of the due
      // day, the 15th.
      if (p < (reciente ? 0.4 : 0.82)) {
        auto res =
            aplicarPago({r}, r.aptoId, r.monto, metodo, &d.cfg, T + azar.entre(1, 12) * dia, bcv);
        r = res.recibos.front();
      } else if (p < (reciente ? 0.55 : 0.9)) {
        auto res = aplicarPago({r}, r.aptoId, r2(r.monto * 0.5), metodo, &d.cfg,
                               T + azar.entre(2, 20) * dia, bcv);
        r = res.recibos.front();
      } else if (p < (reciente ? 0.6 : 0.96)) {
        // The extra 20% leaves room for the surcharge that 50 to 80 days of delay add to the
        // amount.
        auto res = aplicarPago({r}, r.aptoId, r.monto * 1.2, metodo, &d.cfg,
                               T + azar.entre(50, 80) * dia, bcv);
        r = res.recibos.front();
      }
      d.recibos.push_back(std::move(r));
    }

    // June's charge totals 50 per apartment, split by aliquot; about 85% of its receipts are paid,
    // 15 days after their issue.
    if (mes == 6) {
      auto extra = emitirExtra({}, d.aptos, 50.0 * aptos, "Impermeabilización de techos",
                               "alicuota", T + 5 * dia)
                       .vector();
      for (auto& r : extra) {
        if (azar.real() < 0.85) {
          auto res = aplicarPago({r}, r.aptoId, r.monto, "zelle", &d.cfg, T + 20 * dia, bcv);
          r = res.recibos.front();
        }
        d.recibos.push_back(std::move(r));
      }
    }
    // April, August and December get a movement: income of 40 in December, an expense of 15 to 45
    // otherwise.
    if (mes % 4 == 0) {
      FondoMov f;
      f.id = T + 7 * dia;
      f.tipo = mes == 12 ? "ingreso" : "egreso";
      f.desc = mes == 12 ? "Intereses de la cuenta" : "Reparación de emergencia";
      f.monto = mes == 12 ? 40.0 : 15.0 + azar.entre(0, 30);
      f.ts = T + 7 * dia;
      d.fondo.insert(d.fondo.begin(), std::move(f));
    }
  }
  return e;
}

}  // namespace bench
