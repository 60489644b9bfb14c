/*
 * Checks when the collections figures next change, and how text is lowercased. The expected
 * instants are not only listed: the figures from estadoEdificio are rendered as text at several
 * moments before each one and must stay identical. Small builders supply the receipts, apartments
 * and surcharge settings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ledger/Cobranza.h"
#include "ledger/Fechas.h"

using namespace ledger;

namespace {

// The id mixes the apartment with the length of `mes`: apartment 2 gets 2007 for "2025-02" and
// 2000 for "". Two months of equal length for one apartment would share an id.
Recibo recibo(double aptoId, const char* mes, double monto, const char* tipo = "mensual") {
  Recibo r;
  r.id = aptoId * 1000 + static_cast<double>(std::string(mes).size());
  r.tipo = tipo;
  r.mes = mes;
  r.aptoId = aptoId;
  r.monto = monto;
  r.ts = 1;
  r.conAbonos = true;
  return r;
}

Apto apto(double id) {
  Apto a;
  a.id = id;
  a.num = "Apto " + std::to_string(static_cast<int>(id));
  return a;
}

Cfg mora(double pct) {
  Cfg c = Cfg::porDefecto();
  c.moraActiva = true;
  c.moraPct = pct;
  return c;
}

/** What the collections screen shows for each apartment at `now`. */
std::string figuras(const Recibos& rs, const std::vector<Apto>& as, const Cfg* cfg, double now) {
  std::string s;
  for (const auto& e : estadoEdificio(rs, as, cfg, now))
    s += std::to_string(e.deudaTot) + (e.vencido ? "V " : "- ");
  return s;
}

}  // namespace

// The instants are local times of the zone the test runs in (run under several TZ values).
TEST(ProximoCambio, NothingChangesBeforeItAndTheDueMarkFlipsAtIt) {
  const std::vector<Apto> aptos{apto(1), apto(2)};
  // January falls due on 15 February and February on 15 March. The extra has no month and adds no
  // due date to the expected instants.
  const Recibos rs{recibo(1, "2025-01", 20), recibo(2, "2025-02", 30), recibo(2, "", 9, "extra")};
  const Cfg cfg = mora(5);
  struct Caso {
    const char* que;
    double now;
    double espera;
  };
  // The last millisecond of the 15th is still on time; the mark flips one millisecond later, hence
  // the `+ 1` in the cases.
  const double vence1 = desdeLocal(2025, 2, 15, 23, 59, 59, 999);
  const double vence2 = desdeLocal(2025, 3, 15, 23, 59, 59, 999);
  for (const Caso c : {
           Caso{"before the first due date", desdeLocal(2025, 2, 1, 8), vence1 + 1},
           Caso{"at the due instant itself", vence1, vence1 + 1},
           Caso{"overdue with surcharges: the next month's start", desdeLocal(2025, 2, 20),
                desdeLocal(2025, 3, 1)},
           Caso{"the next due date comes before the month's end", desdeLocal(2025, 3, 2),
                vence2 + 1},
           Caso{"both overdue: April begins", desdeLocal(2025, 3, 20), desdeLocal(2025, 4, 1)},
           Caso{"December rolls to January", desdeLocal(2025, 12, 5), desdeLocal(2026, 1, 1)},
       }) {
    SCOPED_TRACE(c.que);
    const double t = proximoCambio(rs, &cfg, c.now);
    EXPECT_EQ(t, c.espera);
    const std::string antes = figuras(rs, aptos, &cfg, c.now);
    // Samples lie between now and the last millisecond before the change. When now is the due
    // instant, that span is zero and they all fall on now.
    for (double k : {0.25, 0.5, 0.999})
      EXPECT_EQ(figuras(rs, aptos, &cfg, c.now + (t - 1 - c.now) * k), antes);
    EXPECT_EQ(figuras(rs, aptos, &cfg, t - 1), antes);
  }
  // The first due date is a real change: the mark and the surcharge appear at that instant.
  EXPECT_NE(figuras(rs, aptos, &cfg, vence1 + 1), figuras(rs, aptos, &cfg, vence1));
}

TEST(ProximoCambio, NeverWhenNothingCanChange) {
  const Cfg sinMora = Cfg::porDefecto();
  const Cfg cfg = mora(5);
  Recibo pagado = recibo(1, "2025-01", 20);
  Abono a;
  a.monto = 20;
  pagado.abonos.push_back(a);
  // Past 15 February, so an unpaid January receipt is already overdue here.
  const double marzo = desdeLocal(2025, 3, 10);
  EXPECT_TRUE(std::isinf(proximoCambio({}, &cfg, marzo)));
  EXPECT_TRUE(std::isinf(proximoCambio({pagado, recibo(1, "", 5, "extra")}, &cfg, marzo)));
  // Overdue already and no surcharge to grow; a month that does not read is never due.
  EXPECT_TRUE(std::isinf(proximoCambio({recibo(1, "2025-01", 20)}, &sinMora, marzo)));
  EXPECT_TRUE(std::isinf(proximoCambio({recibo(1, "x-y", 20)}, &cfg, marzo)));
  // The same receipt and settings with a real date would give the next month's start; a NaN clock
  // gives infinity.
  EXPECT_TRUE(std::isinf(proximoCambio({recibo(1, "2025-01", 20)}, &cfg, std::nan(""))));
}

TEST(Minusculas, LettersOfTheCoveredAlphabetsOnly) {
  struct Caso {
    const char* en;
    const char* sale;
  };
  // The sign × lies among the Latin capitals but has no lowercase, so it must stay. İ grows from
  // two bytes to three, an i plus a combining dot, so output length can differ from input. Invalid
  // UTF-8 bytes come through unchanged.
  for (const Caso c : {
           Caso{"ÁNGEL Núñez", "ángel núñez"},
           Caso{"PEÑA ÜBER ÇA", "peña über ça"},
           Caso{"ŁÓDŹ Ž Ÿ", "łódź ž ÿ"},
           Caso{"2×3 ß", "2×3 ß"},
           Caso{"ΑΘΉΝΑ", "αθήνα"},
           Caso{"МОСКВА Ёж", "москва ёж"},
           Caso{"İ", "i\xCC\x87"},
           Caso{"Torre 🏢 A", "torre 🏢 a"},
           Caso{"bad \xFF\xC3 end", "bad \xFF\xC3 end"},
       }) {
    EXPECT_EQ(minusculas(c.en), c.sale) << c.en;
  }
}
