#include "domain/figures/Figuras.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "domain/figures/internal/Numeros.h"
#include "ledger/Dinero.h"
#include "ledger/Favor.h"
#include "ledger/Fechas.h"
#include "ledger/Historial.h"
#include "ledger/Pagos.h"
#include "ledger/SaldoInicial.h"

namespace tarvo::figuras {

using internal::acotar;
using internal::sumar;

namespace {

constexpr std::string_view kMenos = "\u2212";  // the minus sign of a negative result's tile

// A local midnight; a date past the instants a clock can show is held at the last one.
double medianoche(std::int64_t anio, int mes, int dia) {
  const double t = ledger::desdeLocal(static_cast<int>(anio), mes, dia);
  if (!std::isnan(t)) return t;
  return anio < 1970 ? -ledger::INSTANTE_MAX_MS : ledger::INSTANTE_MAX_MS;
}

// Index of the interval [lim[i], lim[i + 1]) holding t, looked for from the newest; -1 when
// none does.
int intervalo(const double* lim, int n, double t) {
  if (!(t >= lim[0] && t < lim[n])) return -1;
  for (int i = n - 1; i >= 0; --i)
    if (t >= lim[i]) return i;
  return -1;
}

std::string colorHex(std::uint32_t rgb) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%06X", static_cast<unsigned>(rgb & 0xFFFFFF));
  return buf;
}

// A whole share of a total: 0 when the total is 0.
double parteEntera(double suma, double total) {
  if (total == 0) return 0;
  return ledger::redondearMitadArriba(acotar(acotar(suma / total) * 100));
}

// suma ÷ the largest, held within 0..1 (0 when the largest is not above 0).
double relleno(double suma, double mayor) {
  if (!(mayor > 0)) return 0;
  return std::clamp(suma / mayor, 0.0, 1.0);
}

std::optional<Cambio> cambio(double a, double b, bool favorable) {
  const auto d = delta(a, b);
  if (!d) return std::nullopt;
  return Cambio{*d, favorable, dStr(*d)};
}

}  // namespace

std::string numeroPlano(double n) {
  n = acotar(n);
  if (n == 0) return "0";
  char buf[400];
  const auto res = std::to_chars(buf, buf + sizeof buf, n, std::chars_format::fixed);
  return std::string(buf, res.ptr);
}

std::string unDecimal(double n) {
  n = acotar(n);
  const bool negativo = n < 0;
  const double a = std::fabs(n);
  char buf[400];
  // A double is an exact tie at the tenths only when 4·|n| is an odd integer (fractions .25
  // and .75); the tie goes away from zero, everything else to_chars rounds exactly right.
  const double cuatro = a * 4;
  const bool empate =
      cuatro < 9007199254740992.0 && std::floor(cuatro) == cuatro && std::fmod(cuatro, 2.0) == 1.0;
  std::string s;
  if (empate) {
    const auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::fixed, 2);
    s.assign(buf, res.ptr);
    s.pop_back();  // the 5 of .25 or .75: the tenths digit (2 or 7) goes up, with no carry
    ++s.back();
  } else {
    const auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::fixed, 1);
    s.assign(buf, res.ptr);
  }
  if (negativo) s.insert(s.begin(), '-');
  return s;
}

std::optional<double> delta(double a, double b) {
  if (b == 0) return std::nullopt;
  return ledger::redondearMitadArriba(acotar((a - b) / std::fabs(b) * 100));
}

std::string dStr(double d) {
  return d >= 0 ? "+" + numeroPlano(d) + "%" : numeroPlano(d) + "%";
}

std::string_view colorMorosidad(double morosidad) {
  if (morosidad <= 20) return TOKEN_VERDE;
  if (morosidad <= 40) return TOKEN_AMBAR;
  return ROJO;
}

namespace {

/** The window's local calendar months, the current one last, and their bounds. */
struct Ventana {
  int n = 0;
  std::int64_t primero = 0;     // the first month's number
  bool clavesCanonicas = true;  // every month's key reads back as its number
  std::vector<double> limites;  // n + 1 midnights

  /** The month of the window a stored key names, or -1. */
  [[nodiscard]] int mesDeClave(const Figuras& f, const ledger::Str& clave) const {
    if (clavesCanonicas) {
      const auto m = ledger::numeroDeClave(clave.value());
      if (!m || *m < primero || *m >= primero + n) return -1;
      return static_cast<int>(*m - primero);
    }
    for (int k = 0; k < n; ++k)
      if (f.meses[static_cast<std::size_t>(k)].key == clave.value()) return k;
    return -1;
  }
};

Ventana ponerMeses(Figuras& f, const ledger::FechaLocal& hoy) {
  Ventana v;
  v.n = f.range;
  v.primero = ledger::numeroMes(hoy.anio, hoy.mes) - (v.n - 1);
  v.limites.resize(static_cast<std::size_t>(v.n) + 1);
  f.meses.resize(static_cast<std::size_t>(v.n));
  for (int k = 0; k <= v.n; ++k) {
    const std::int64_t m = v.primero + k;
    const auto [anio, mes] = ledger::anioMes(m);
    v.limites[static_cast<std::size_t>(k)] = medianoche(anio, mes, 1);
    if (k == v.n) break;
    MesReporte& r = f.meses[static_cast<std::size_t>(k)];
    r.label = std::string(ledger::MESES3[static_cast<std::size_t>(mes - 1)]);
    r.key = ledger::claveMes(m);
    v.clavesCanonicas = v.clavesCanonicas && ledger::numeroDeClave(r.key) == m;
  }
  for (int k = 0; k < v.n; ++k) {
    f.meses[static_cast<std::size_t>(k)].t0 = v.limites[static_cast<std::size_t>(k)];
    f.meses[static_cast<std::size_t>(k)].t1 = v.limites[static_cast<std::size_t>(k) + 1];
  }
  return v;
}

/** The last DIAS local calendar days, today last; their DIAS + 1 midnights. */
std::array<double, DIAS + 1> ponerDias(Figuras& f, const ledger::FechaLocal& hoy) {
  std::array<double, DIAS + 1> limDias{};
  for (int j = 0; j <= DIAS; ++j)
    limDias[j] = medianoche(hoy.anio, hoy.mes, hoy.dia - (DIAS - 1) + j);
  for (int j = 0; j < DIAS; ++j) {
    DiaReporte& d = f.dias[static_cast<std::size_t>(j)];
    d.t0 = limDias[static_cast<std::size_t>(j)];
    const ledger::FechaLocal l = ledger::aLocal(d.t0);
    d.label = std::to_string(l.dia) + "/" + std::to_string(l.mes);
  }
  return limDias;
}

/** What the walk over the receipts adds up month by month (the window's months). */
struct Cobros {
  std::vector<double> entro;                           // payments received in the month
  std::vector<double> emitido;                         // receipts of the month
  std::vector<double> cobrado;                         // paid on the month's receipts
  std::array<double, ledger::PAY.size()> porMetodo{};  // the current month's, by method
  double aportes = 0;                                  // the fund's part of what was paid
  std::vector<double> reembolsos;                      // credit given back in the month
};

// One walk over the receipts: payments by month, method and day; receipts by month; the
// balances and the fund's part.
Cobros recorrerRecibos(Figuras& f, const ledger::Recibos& recibos,
                       const std::vector<ledger::MovFavor>& favor, const Ventana& v,
                       const std::array<double, DIAS + 1>& limDias) {
  const auto n = static_cast<std::size_t>(v.n);
  Cobros c{
      std::vector<double>(n, 0.0), std::vector<double>(n, 0.0), std::vector<double>(n, 0.0), {}, 0,
      std::vector<double>(n, 0.0)};
  const int actual = v.n - 1;
  // Money received: each payment once, on the day it was paid, by its method. A reversed payment
  // was never received, and a credit applied at an emission was received with its payment.
  const ledger::Anulaciones anuladas(recibos, favor);
  const auto entro = [&](double m, double ts, const std::string& metodo) {
    const int k = intervalo(v.limites.data(), v.n, ts);
    if (k >= 0) {
      sumar(c.entro[static_cast<std::size_t>(k)], m);
      if (k == actual) {
        sumar(f.cobradoNow, m);
        for (std::size_t p = 0; p < ledger::PAY.size(); ++p) {
          if (metodo == ledger::PAY[p].key) {
            sumar(c.porMetodo[p], m);
            break;
          }
        }
      }
    }
    const int j = intervalo(limDias.data(), DIAS, ts);
    if (j >= 0) sumar(f.dias[static_cast<std::size_t>(j)].suma, m);
  };
  for (const ledger::MovFavor& m : favor) {
    if (m.tipo == ledger::FAVOR_SOBRANTE && !anuladas.de(m.aptoId.value(), m.pagoTs.value()))
      entro(acotar(m.monto), ledger::fechaDePago(m), m.metodo.value());
    // A refund is money that left, in the month it was given back (stored below 0).
    if (m.tipo == ledger::FAVOR_REEMBOLSO) {
      if (const int k = intervalo(v.limites.data(), v.n, m.ts.value()); k >= 0)
        sumar(c.reembolsos[static_cast<std::size_t>(k)], -acotar(m.monto));
    }
  }
  for (const ledger::Recibo& r : recibos) {
    const double monto = acotar(r.monto);
    double abonado = 0;
    for (const ledger::Abono& a : r.abonos) {
      const double m = acotar(a.monto);
      sumar(abonado, m);
      if (a.anula.present() || a.metodo == ledger::METODO_FAVOR) continue;
      if (!anuladas.vacias() && anuladas.de(r.aptoId.value(), a.ts.value())) continue;
      entro(m, ledger::fechaDePago(a), a.metodo.value());
    }
    sumar(f.totalEmitido, monto);
    sumar(f.totalSaldo, std::max(0.0, ledger::r2(acotar(monto - abonado))));
    // An opening balance was owed before the board began: it is no month's emission, and what
    // was paid on it is not the month's collection rate.
    if (const int k = ledger::esSaldoInicial(r) ? -1 : v.mesDeClave(f, r.mes); k >= 0) {
      sumar(c.emitido[static_cast<std::size_t>(k)], monto);
      sumar(c.cobrado[static_cast<std::size_t>(k)], abonado);
    }
    sumar(c.aportes, ledger::aporteFondo(acotar(r.fondoParte), monto, abonado));
  }
  return c;
}

// One walk over the expenses: by month, and the current month's by category in the order
// each category first appears. What went out each month.
std::vector<double> recorrerGastos(Figuras& f, const std::vector<ledger::Gasto>& gastos,
                                   const Ventana& v) {
  std::vector<double> salio(static_cast<std::size_t>(v.n), 0.0);
  std::unordered_map<std::string_view, std::size_t> indiceCat;
  for (const ledger::Gasto& g : gastos) {
    const int k = v.mesDeClave(f, g.mes);
    if (k < 0) continue;
    const double m = acotar(g.monto);
    sumar(salio[static_cast<std::size_t>(k)], m);
    if (k != v.n - 1) continue;
    const auto [it, nueva] = indiceCat.try_emplace(g.cat.value(), f.cats.size());
    if (nueva) {
      CategoriaReporte c;
      c.cat = g.cat.value();
      if (const auto* t = ledger::categoriaGasto(c.cat)) {
        c.label = std::string(t->label);
        c.icon = std::string(t->icon);
      } else {
        c.label = c.cat;
        c.icon = "📌";
      }
      f.cats.push_back(std::move(c));
    }
    sumar(f.cats[it->second].suma, m);
  }
  return salio;
}

/** The month figures and the current month's changes; what went out in the whole window. */
double ponerCifrasDeMeses(Figuras& f, const Cobros& c, const std::vector<double>& salio) {
  const int n = f.range;
  double salioVentana = 0;
  for (int k = 0; k < n; ++k) {
    const auto i = static_cast<std::size_t>(k);
    MesReporte& r = f.meses[i];
    r.entro = ledger::r2(c.entro[i]);
    r.salio = ledger::r2(salio[i]);
    r.reembolsos = ledger::r2(c.reembolsos[i]);
    r.resultado = ledger::r2(acotar(c.entro[i] - salio[i] - c.reembolsos[i]));
    r.emitido = ledger::r2(c.emitido[i]);
    r.cobrado = ledger::r2(c.cobrado[i]);
    r.pct = c.emitido[i] > 0
                ? ledger::redondearMitadArriba(acotar(acotar(c.cobrado[i] / c.emitido[i]) * 100))
                : 0;
    sumar(salioVentana, r.salio);
  }
  if (n >= 2) {
    const MesReporte& a = f.meses[static_cast<std::size_t>(n - 1)];
    const MesReporte& p = f.meses[static_cast<std::size_t>(n - 2)];
    f.cambioResultado = cambio(a.resultado, p.resultado, a.resultado >= p.resultado);
    f.cambioEntro = cambio(a.entro, p.entro, a.entro >= p.entro);
    f.cambioSalio = cambio(a.salio, p.salio, a.salio <= p.salio);
    f.cambioPct = cambio(a.pct, p.pct, a.pct >= p.pct);
  }
  return salioVentana;
}

/** The current month's methods, in table order, then largest first (stable). */
void ponerMetodos(Figuras& f, const std::array<double, ledger::PAY.size()>& porMetodo) {
  for (std::size_t p = 0; p < ledger::PAY.size(); ++p) {
    if (porMetodo[p] == 0) continue;
    f.metodos.push_back({std::string(ledger::PAY[p].key), std::string(ledger::PAY[p].name),
                         colorHex(ledger::PAY[p].color), porMetodo[p]});
  }
  std::stable_sort(f.metodos.begin(), f.metodos.end(),
                   [](const auto& a, const auto& b) { return a.suma > b.suma; });
  for (auto& m : f.metodos) {
    m.pct = parteEntera(m.suma, f.cobradoNow);
    m.relleno = relleno(m.suma, f.metodos.front().suma);
  }
}

/** The current month's categories, largest first (stable); colours follow the rank. */
void ponerCategorias(Figuras& f) {
  std::stable_sort(f.cats.begin(), f.cats.end(),
                   [](const auto& a, const auto& b) { return a.suma > b.suma; });
  for (const auto& c : f.cats) sumar(f.gastoMes, c.suma);
  for (std::size_t i = 0; i < f.cats.size(); ++i) {
    CategoriaReporte& c = f.cats[i];
    c.color = std::string(CAT_COLORS[i % CAT_COLORS.size()]);
    c.parte = f.gastoMes > 0 ? std::clamp(c.suma / f.gastoMes, 0.0, 1.0) : 0;
    c.pct = f.gastoMes > 0 ? parteEntera(c.suma, f.gastoMes) : 0;
    c.relleno = relleno(c.suma, f.cats.front().suma);
  }
}

/** Delinquency, months in the black, average spending and the months the fund covers. */
void ponerSalud(Figuras& f, double salioVentana) {
  const int n = f.range;
  f.morosidad =
      f.totalEmitido > 0
          ? ledger::redondearMitadArriba(acotar(acotar(f.totalSaldo / f.totalEmitido) * 100))
          : 0;
  for (int k = n - 1; k >= 0 && f.meses[static_cast<std::size_t>(k)].resultado > 0; --k)
    ++f.mesesPos;
  f.gastoProm = salioVentana / n;
  f.mesesCubre = f.gastoProm > 0 ? acotar(f.fondo / f.gastoProm) : 0;
}

}  // namespace

Figuras calcularFiguras(const ledger::Recibos& recibos, const std::vector<ledger::Gasto>& gastos,
                        const std::vector<ledger::FondoMov>& fondoMovs, int range, double now,
                        const std::vector<ledger::MovFavor>& favor) {
  Figuras f;
  f.range = std::clamp(range, 1, RANGO_MAXIMO);
  const ledger::FechaLocal hoy = ledger::aLocal(now);
  const Ventana ventana = ponerMeses(f, hoy);
  const auto limDias = ponerDias(f, hoy);

  const Cobros cobros = recorrerRecibos(f, recibos, favor, ventana, limDias);
  const std::vector<double> salio = recorrerGastos(f, gastos, ventana);
  double movimientos = 0;
  for (const ledger::FondoMov& m : fondoMovs)
    sumar(movimientos, m.tipo == "ingreso" ? acotar(m.monto) : -acotar(m.monto));
  f.fondo = ledger::r2(acotar(cobros.aportes + movimientos));

  const double salioVentana = ponerCifrasDeMeses(f, cobros, salio);
  ponerMetodos(f, cobros.porMetodo);
  ponerCategorias(f);
  ponerSalud(f, salioVentana);
  return f;
}

Presentacion presentar(const Figuras& f, double bcv) {
  Presentacion p;
  const MesReporte& c = f.cur();
  const auto usd = ledger::textoUsd;
  auto bs = [&](double v) { return ledger::textoBs(acotar(v * acotar(bcv))); };
  auto tarjeta = [](std::string label, std::string valor, std::string sub,
                    const std::optional<Cambio>& cambio) {
    Tarjeta t{std::move(label), std::move(valor), std::move(sub), cambio, {}, {}};
    if (cambio) {
      t.pildora = (cambio->favorable ? "▲ " : "▼ ") + cambio->texto;
      t.pildoraColor = std::string(cambio->favorable ? TOKEN_VERDE : ROJO);
    }
    return t;
  };
  p.tarjetas[0] = tarjeta(
      "📊 Resultado (" + c.label + ")",
      (c.resultado < 0 ? std::string(kMenos) : std::string("+")) + usd(std::fabs(c.resultado)),
      "recaudó " + usd(c.entro) + " · gastó " + usd(c.salio) +
          (c.reembolsos > 0 ? " · reembolsó " + usd(c.reembolsos) : std::string()),
      f.cambioResultado);
  p.tarjetas[1] = tarjeta("💵 Recaudado del mes", usd(c.entro), bs(c.entro), f.cambioEntro);
  p.tarjetas[2] = tarjeta("🧾 Gastos del mes", usd(c.salio), bs(c.salio), f.cambioSalio);
  p.tarjetas[3] =
      tarjeta("🎯 Recaudación", numeroPlano(c.pct) + "%",
              "cobró " + usd(c.cobrado) + " de " + usd(c.emitido) + " emitido", f.cambioPct);

  p.salud[0] = {"Morosidad", numeroPlano(f.morosidad) + "%",
                std::string(colorMorosidad(f.morosidad))};
  p.salud[1] = {"Total por cobrar", usd(f.totalSaldo), std::string(TOKEN_AMBAR)};
  p.salud[2] = {"Fondo de reserva", usd(f.fondo), std::string(TOKEN_VERDE)};
  p.salud[3] = {"Meses seguidos en positivo", std::to_string(f.mesesPos), std::string(TOKEN_VERDE)};
  p.salud[4] = {"La reserva cubre", unDecimal(f.mesesCubre) + " meses de gasto",
                std::string(TOKEN_TEXTO)};
  p.subtituloGasto = c.label + " · composición del gasto por categoría";
  return p;
}

}  // namespace tarvo::figuras
