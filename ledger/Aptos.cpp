/*
 * Builds apartment lists, shares out 100 points of aliquot among them, fills in a sample building
 * and words an apartment's name for messages. genAptos lays out towers, levels and suffixes first
 * and hands the finished list to repartirIguales, because the share depends on how many apartments
 * came out. datosEjemplo goes through neither: its table carries its own aliquots, and the
 * receipts are worked out from them. The functions keep no state between calls and leave their
 * arguments unchanged.
 */
#include "ledger/Aptos.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "ledger/Dinero.h"
#include "ledger/Fechas.h"
#include "ledger/Json.h"

namespace ledger {

namespace {

// LETRAS[i], or the decimal text of i + 1 beyond the twelfth.
std::string letraO_numero(int i) {
  // The size is cast to int so that the comparison stays signed. 11 gives "L" and 12 gives "13".
  if (i >= 0 && i < static_cast<int>(LETRAS.size()))
    return std::string(1, LETRAS[static_cast<std::size_t>(i)]);
  return std::to_string(i + 1);
}

}  // namespace

std::vector<Apto> genAptos(int pisos, int porPiso, std::string_view estilo, int pbCant, int phCant,
                           int torres) {
  // The levels are listed once, bottom to top, and walked again for each tower, so this order is
  // also the order of the apartments. With pisos at 0 only PB and PH can remain.
  std::vector<std::pair<std::string, int>> niveles;
  if (pbCant > 0) niveles.emplace_back("PB", pbCant);
  for (int k = 1; k <= pisos; ++k) niveles.emplace_back(std::to_string(k), porPiso);
  if (phCant > 0) niveles.emplace_back("PH", phCant);

  // Zero or a negative count still builds one tower. A single tower gets no letter, since the name
  // below takes one only when torres > 1.
  const int nTorres = std::max(1, torres);
  std::vector<Apto> lista;
  // The id runs on across towers instead of restarting, which keeps it unique in the whole list.
  double id = 1;
  for (int t = 0; t < nTorres; ++t) {
    const std::string torre = torres > 1 ? letraO_numero(t) : std::string();
    for (const auto& [nivel, cant] : niveles) {
      for (int i = 0; i < cant; ++i) {
        // Any style other than "numeros" gives letters.
        const std::string sufijo = estilo == "numeros" ? std::to_string(i + 1) : letraO_numero(i);
        Apto a;
        a.id = id++;
        a.num = torre.empty() ? nivel + "-" + sufijo : torre + "-" + nivel + "-" + sufijo;
        a.prop = "";
        a.tel = "";
        a.ali = 0.0;
        if (torre.empty()) {
          a.torreNull = true;
        } else {
          a.torre = torre;
        }
        lista.push_back(std::move(a));
      }
    }
  }
  return repartirIguales(lista);
}

std::vector<Apto> repartirIguales(const std::vector<Apto>& aptos) {
  std::vector<Apto> out = aptos;
  // Must come before the divisions below, which would divide by zero on an empty list.
  if (out.empty()) return out;
  // In cents: 10000 ÷ n cut down for every apartment, then the remainder.
  const auto n = static_cast<long long>(out.size());
  // Whole cents keep the total exact: for n = 6, base is 1666 and resto 4, so five apartments get
  // 16.66 and the last 16.70, which makes 100. Beyond 10,000 apartments base is 0 and only the
  // last 10,000 get a cent.
  const long long base = 10000 / n;
  const long long resto = 10000 % n;
  for (auto& a : out) a.ali = static_cast<double>(base) / 100;
  if (n <= 100) {
    out.back().ali = static_cast<double>(base + resto) / 100;
  } else {
    // The remainder can be up to n − 1 cents: one each to the last `resto` apartments.
    for (auto i = static_cast<std::size_t>(n - resto); i < out.size(); ++i)
      out[i].ali = static_cast<double>(base + 1) / 100;
  }
  return out;
}

DatosEdificio datosEjemplo(double now) {
  constexpr double dia = static_cast<double>(DIA_MS);
  const std::string m0 = mesKey(now);
  // 32 days is longer than any calendar month, so m1 falls in an earlier month than m0.
  const std::string m1 = mesKey(now - 32 * dia);

  struct Fila {
    const char* num;
    double ali;
    const char* prop;
    const char* tel;
  };
  // The aliquots must add up to 100: 2 × 11.5 + 4 × 13 + 2 × 12.5.
  static constexpr Fila kAptos[] = {
      {"PB-A", 11.5, "María Fernanda Rojas", "04141234567"},
      {"PB-B", 11.5, "José Gregorio Pérez", "04241239876"},
      {"1-A", 13, "Carmen Elena Blanco", "04161237788"},
      {"1-B", 13, "Luis Alberto Méndez", "04121234455"},
      {"2-A", 13, "Ana Teresa Gil", "04261236611"},
      {"2-B", 13, "Pedro Rafael Salazar", "04141239922"},
      {"PH-A", 12.5, "Rosa Virginia Márquez", "04241233344"},
      {"PH-B", 12.5, "Carlos Eduardo Torres", "04121238800"},
  };

  DatosEdificio d;
  for (std::size_t i = 0; i < std::size(kAptos); ++i) {
    Apto a;
    a.id = static_cast<double>(i + 1);
    a.num = kAptos[i].num;
    a.prop = kAptos[i].prop;
    a.tel = kAptos[i].tel;
    a.ali = kAptos[i].ali;
    d.aptos.push_back(std::move(a));
  }

  struct FilaGasto {
    int id;
    bool actual;
    const char* cat;
    const char* desc;
    double monto;
    int diasAtras;
  };
  // The three rows of the earlier month add up to 160. The receipts below repeat those amounts, so
  // a change here has to be made there too.
  static constexpr FilaGasto kGastos[] = {
      {1, false, "personal", "Sueldo conserje", 120, 35},
      {2, false, "luz", "Corpoelec áreas comunes", 18, 34},
      {3, false, "compras", "Bombillos y cloro", 22, 33},
      {4, true, "personal", "Sueldo conserje", 120, 4},
      {5, true, "ascensor", "Mantenimiento bomba de agua", 45, 3},
      {6, true, "compras", "Pintura pasillo PB", 30, 1},
  };
  for (const auto& f : kGastos) {
    Gasto g;
    g.id = f.id;
    g.mes = f.actual ? m0 : m1;
    g.cat = f.cat;
    g.desc = f.desc;
    g.monto = f.monto;
    g.ts = now - f.diasAtras * dia;
    d.gastos.push_back(std::move(g));
  }

  static constexpr const char* kMetodos[] = {"pm", "zelle", "efectivo", "pm", "pm"};
  for (std::size_t i = 0; i < d.aptos.size(); ++i) {
    const Apto& a = d.aptos[i];
    Recibo r;
    r.id = 100 + a.id;
    r.tipo = "mensual";
    r.mes = m1;
    r.aptoId = a.id.value();
    // 176 is the 160 of expenses plus the 10% for the fund, 16. An aliquot of 11.5 pays 20.24, of
    // which 1.84 is the fund's part.
    r.monto = r2(176 * a.ali / 100);
    r.fondoParte = r2(16 * a.ali / 100);
    // The lines hold the building's amounts, not the apartment's share of them.
    r.detalle = {{"Sueldo conserje", 120, {}},
                 {"Corpoelec áreas comunes", 18, {}},
                 {"Bombillos y cloro", 22, {}},
                 {"Fondo de reserva (10%)", 16, {}}};
    r.conDetalle = true;
    r.conAbonos = true;
    // The first five receipts are paid in full, 20 to 16 days ago and so after their issue 30 days
    // ago; the other three stay pending.
    if (i < 5) {
      Abono ab;
      ab.monto = r.monto.value();
      ab.metodo = kMetodos[i];
      ab.ts = now - static_cast<double>(20 - static_cast<int>(i)) * dia;
      r.abonos.push_back(std::move(ab));
    }
    r.ts = now - 30 * dia;
    d.recibos.push_back(std::move(r));
  }

  FondoMov f;
  f.id = 1;
  f.tipo = "ingreso";
  f.desc = "Saldo inicial del fondo (traspaso junta anterior)";
  f.monto = 85;
  f.ts = now - 90 * dia;
  d.fondo.push_back(std::move(f));

  d.perfil.nombre = "";
  d.perfil.rif = "";
  d.perfil.tel = "";
  d.perfil.dir = "";
  d.perfil.logo = "";
  d.cfg = Cfg::porDefecto();
  return d;
}

std::string nombreApto(std::string_view num) {
  constexpr std::string_view kApto = "Apto ";
  // substr shortens itself to a brief num, so no length check is needed. The comparison is
  // case-sensitive and includes the space.
  if (num.substr(0, kApto.size()) == kApto) return std::string(num);
  return std::string(kApto) + std::string(num);
}

std::string nombreApto(const std::vector<Apto>& aptos, double id) {
  for (const Apto& a : aptos)
    if (a.id.value() == id) return nombreApto(a.num.value());
  return nombreApto(toJson(Json(id)));
}

bool alicuotasCuadran(double suma) {
  // Compared in whole cents so that 99.95 and 100.05 are inside.
  const auto centavos = std::llround(suma * 100);
  // Rounding to a whole number absorbs the error of the multiplication. 99.94 gives 9994 and stays
  // outside.
  return centavos >= 9995 && centavos <= 10005;
}

}  // namespace ledger
