#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/Dinero.h"
#include "ledger/Registros.h"

namespace ledger {

/** Letters for towers and for apartments on a level. */
inline constexpr std::string_view LETRAS = "ABCDEFGHIJKL";

/**
 * Generates a building's apartments: PB (when pbCant > 0), floors 1..pisos, PH (when
 * phCant > 0), repeated for each tower. Names join tower, level and suffix with "-":
 * PB-A, 1-B, A-PH-1. The caller keeps the arguments in range; aliquots are split equally.
 */
[[nodiscard]] std::vector<Apto> genAptos(int pisos, int porPiso, std::string_view estilo,
                                         int pbCant, int phCant, int torres = 1);

/**
 * The equal aliquot split, adding up to exactly 100. Every apartment gets 100 ÷ n cut down to
 * the cent; up to 100 apartments the last one also takes the remaining cents (n = 3: 33.33,
 * 33.33, 33.34; n = 7: six times 14.28 and 14.32; n = 24: 23 times 4.16 and 4.32). Above 100
 * apartments the remainder can come near a whole point, so the remaining cents go one each to
 * the last apartments instead (n = 150: 50 times 0.66 then 100 times 0.67; n = 5,760: 1,520
 * times 0.01 then 4,240 times 0.02).
 */
[[nodiscard]] std::vector<Apto> repartirIguales(const std::vector<Apto>& aptos);

/**
 * r2 of the total of the aliquots, added in list order; `apto` gives each element's apartment
 * (a list of screen rows holding one each). A plain walk: a few thousand additions, and the
 * same total the stored list gives, which a running sum adjusted per edit would not guarantee.
 */
template <class Lista, class Proyeccion = std::identity>
[[nodiscard]] double sumaAlicuotas(const Lista& aptos, Proyeccion apto = {}) {
  double total = 0;
  for (const auto& e : aptos) total += std::invoke(apto, e).ali.value();
  return r2(total);
}

/**
 * An apartment as every message names it: "Apto " and its number ("1-A" → "Apto 1-A"), or its
 * number alone when it already says so (an apartment added on the administration screen is
 * numbered "Apto 21": "Apto 21", never "Apto Apto 21").
 */
[[nodiscard]] std::string nombreApto(std::string_view num);
/** nombreApto of the apartment `id` of the list; one not in it by its id ("Apto 17"). */
[[nodiscard]] std::string nombreApto(const std::vector<Apto>& aptos, double id);

/** A sum of aliquots (already r2) adds up: within 0.05 of 100, both ends included. */
[[nodiscard]] bool alicuotasCuadran(double suma);

/** A building's stored values: the six of every building, and its credit balances. */
struct DatosEdificio {
  std::vector<Apto> aptos;
  std::vector<Gasto> gastos;
  Recibos recibos;
  std::vector<FondoMov> fondo;
  Perfil perfil;
  Cfg cfg;
  std::vector<MovFavor> favor;
};

/**
 * The sample building a store holds before the first-run wizard: eight apartments, six
 * expenses over the current month and the one of 32 days before, that earlier month emitted
 * with five receipts paid, one opening fund movement. Every instant derives from `now`.
 */
[[nodiscard]] DatosEdificio datosEjemplo(double now);

}  // namespace ledger
