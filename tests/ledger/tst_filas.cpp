/*
 * Checks that record comparison and the rows kept for a list of receipts agree with the written
 * JSON text. mismoTexto must say the same as comparing textoRegistro of both records. filasDe
 * makes one shared row for each receipt, and renovarFilas brings those rows from the old list to
 * the new one, either by comparing both lists or from the positions that a payment reports as
 * changed. Joined with commas inside brackets, the rows must equal escribirRecibos, and untouched
 * receipts must keep the very same row object.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "bench/Generador.h"
#include "ledger/Filas.h"
#include "ledger/Pagos.h"

using namespace ledger;

namespace {

Abono abono(double monto, const char* metodo, double ts, double bcv) {
  Abono a;
  a.monto = monto;
  a.metodo = metodo;
  a.ts = ts;
  a.bcv = bcv;
  return a;
}

// extraDesc and extraModo are left unset, so the cases that fill them test a member appearing,
// while the others change or remove a value that is present.
Recibo reciboCompleto() {
  Recibo r;
  r.id = 7;
  r.tipo = "mensual";
  r.mes = "2025-03";
  r.aptoId = 2;
  r.monto = 30.5;
  r.abonos = {abono(10, "bs", 1741000000000, 36.5)};
  r.conAbonos = true;
  r.ts = 1740000000000;
  r.fondoParte = 2.5;
  r.repartoModo = "alicuota";
  r.detalle = Lineas{{"Luz", 10, std::nullopt}};
  r.conDetalle = true;
  r.venceBase = 1740500000000;
  r.extra = {JsonMember{"nota", Json(Json::Object{{"a", Json(1)}, {"b", Json("x")}})}};
  return r;
}

// Every field of a receipt that its text shows: a change to any of them is a changed record.
TEST(MismoTexto, CadaCampoDelReciboCuenta) {
  // Each entry starts from a fresh copy of the base and makes one change. The amount moves to the
  // next double after 30.5, the smallest step there is, so a comparison with a tolerance would
  // fail here.
  const std::vector<std::pair<const char*, std::function<void(Recibo&)>>> cambios = {
      {"id", [](Recibo& r) { r.id = 8; }},
      {"tipo", [](Recibo& r) { r.tipo = "extra"; }},
      {"mes ausente", [](Recibo& r) { r.mes = Str(); }},
      {"aptoId", [](Recibo& r) { r.aptoId = 3; }},
      {"monto en el ultimo bit", [](Recibo& r) { r.monto = std::nextafter(30.5, 31.0); }},
      {"un abono mas",
       [](Recibo& r) {
         r.abonos.push_back(abono(1, "usd", 1, 1));
       }},
      {"metodo del abono", [](Recibo& r) { r.abonos[0].metodo = "usd"; }},
      {"tasa del abono", [](Recibo& r) { r.abonos[0].bcv = 36.6; }},
      {"abonos sin miembro",
       [](Recibo& r) {
         // Clearing the list alone would leave an empty member in the text; the flag decides
         // whether the member is there at all.
         r.conAbonos = false;
         r.abonos.clear();
       }},
      {"ts", [](Recibo& r) { r.ts = 1; }},
      {"fondoParte", [](Recibo& r) { r.fondoParte = 0; }},
      {"repartoModo", [](Recibo& r) { r.repartoModo = "iguales"; }},
      {"detalle",
       [](Recibo& r) {
         r.detalle = Lineas{{"Luz", 10.5, std::nullopt}};
       }},
      {"detalle sin miembro",
       [](Recibo& r) {
         r.conDetalle = false;
         r.detalle = Lineas();
       }},
      {"venceBase", [](Recibo& r) { r.venceBase = Num(); }},
      {"extraDesc", [](Recibo& r) { r.extraDesc = "Pintura"; }},
      {"extraModo", [](Recibo& r) { r.extraModo = "iguales"; }},
      {"miembro desconocido",
       [](Recibo& r) {
         // Same members and values in another order. Json equality ignores that order, but the
         // text does not, so comparing the values with == would miss this change.
         r.extra[0].value = Json(Json::Object{{"b", Json("x")}, {"a", Json(1)}});
       }},
  };
  const Recibo base = reciboCompleto();
  EXPECT_TRUE(mismoTexto(base, Recibo(base)));
  for (const auto& [nombre, cambiar] : cambios) {
    Recibo r = base;
    cambiar(r);
    EXPECT_FALSE(mismoTexto(base, r)) << nombre;
    // The quick comparison and the full text are checked side by side, as a disagreement would
    // leave a stale row in place.
    EXPECT_NE(textoRegistro(base), textoRegistro(r)) << nombre;
  }
  // The same relation made anew is the same text.
  Recibo otra = base;
  // Built separately from the base's relation, so sharing the same storage cannot be what makes
  // two receipts equal.
  otra.detalle = Lineas{{"Luz", 10, std::nullopt}};
  EXPECT_TRUE(mismoTexto(base, otra));
}

TEST(MismoTexto, OtrosRegistros) {
  Apto a{1, "1-A", "Ana", "0414", 12.5, {}, false, {}};
  Apto b = a;
  // The flag alone makes the two apartments differ in their text.
  b.torreNull = true;
  EXPECT_TRUE(mismoTexto(a, Apto(a)));
  EXPECT_FALSE(mismoTexto(a, b));
  Gasto g{1, "2025-03", "Luz", "Corpoelec", 12, 5, {}};
  Gasto h = g;
  // A trailing space counts: texts are compared as they stand, without trimming.
  h.desc = "Corpoelec ";
  EXPECT_FALSE(mismoTexto(g, h));
  FondoMov f{1, "ingreso", "Aporte", 5, 9, {}};
  FondoMov e = f;
  e.tipo = "egreso";
  EXPECT_FALSE(mismoTexto(f, e));
}

// After any change the rows are the new list's text, and records left alone keep their rows.
TEST(RenovarFilas, LasFilasSonSiempreElTextoDeLaLista) {
  // Long enough for several blocks of the shared list, so both kept and written blocks occur.
  const auto ed = bench::generarEdificio(16, 14);
  const Recibos& base = ed.datos.recibos;
  // The cases remove positions 70 to 75 and edit 2 * kBloque + 5, so a shorter list would not
  // reach the blocks they are meant for.
  ASSERT_GT(base.size(), 3 * Recibos::kBloque);
  // Returns a copy of the base without positions desde to hasta - 1; sin(3, 9) drops six receipts.
  const auto sin = [&](std::size_t desde, std::size_t hasta) {
    std::size_t i = 0;
    auto v = base;
    // The predicate sees a record but not its position, so i counts the calls. This relies on one
    // call for each record, in list order.
    erase_if(v, [&](const Recibo&) {
      const bool fuera = i >= desde && i < hasta;
      ++i;
      return fuera;
    });
    return v;
  };
  const double deudor = base.front().aptoId;
  const std::vector<std::pair<const char*, Recibos>> casos = {
      {"pago", aplicarPago(base, deudor, 1000, "usd", &ed.datos.cfg, 1.8e12, 36.5).recibos},
      {"emision al final",
       [&] {
         auto v = base;
         // The appended receipt repeats the first one under id 999, so the old rows are a prefix
         // of the new ones.
         v.push_back(base.front());
         v.editar(v.size() - 1).id = 999;
         return v;
       }()},
      {"bloque fuera", sin(3, 9)},
      {"bloque fuera en medio", sin(70, 76)},
      {"un cambio en el tercer bloque",
       [&] {
         auto v = base;
         v.editar(2 * Recibos::kBloque + 5).monto = 1234.5;
         return v;
       }()},
      {"primero fuera", sin(0, 1)},
      {"todo fuera", Recibos{}},
      {"al reves", Recibos(base.rbegin(), base.rend())},
  };
  for (const auto& [nombre, despues] : casos) {
    SCOPED_TRACE(nombre);
    Filas filas = filasDe(base);
    // Keeps the rows from before the renewal, to tell afterwards which ones were carried over and
    // which were made anew.
    const Filas antes = filas;
    renovarFilas(filas, base, despues);
    std::string unido = "[";
    for (std::size_t i = 0; i < filas.size(); ++i) unido += (i ? "," : "") + *filas[i];
    EXPECT_EQ(unido + "]", escribirRecibos(despues));
    // A row kept is the very same row (shared), so the store need not compare its bytes.
    std::size_t compartidas = 0;
    for (const auto& f : filas) {
      compartidas += std::find(antes.begin(), antes.end(), f) != antes.end() ? 1 : 0;
    }
    if (std::string(nombre) == "pago") {
      // At most eight rows may be written again for one payment, however long the list is.
      EXPECT_GE(compartidas, base.size() - 8);
    }
    if (std::string(nombre).starts_with("bloque fuera")) {
      // Both cases remove six receipts, and those after the gap move to lower positions. Their
      // rows must still be carried over, so matching by position alone would not do.
      EXPECT_EQ(compartidas, base.size() - 6);
    }
    if (std::string(nombre) == "un cambio en el tercer bloque") {
      // One receipt edited in place costs one new row; its neighbours in the block keep theirs.
      EXPECT_EQ(compartidas, base.size() - 1);
    }
  }
}

}  // namespace

namespace {

// A payment names the receipts it changed: the rows renewed from that alone are the new text.
TEST(RenovarFilas, LosCambiadosDeUnPagoBastan) {
  const auto ed = bench::generarEdificio(8, 6);
  const auto& base = ed.datos.recibos;
  // From a single cent up to a million, so the number of receipts touched can vary between runs.
  for (const double monto : {0.01, 25.0, 1e6}) {
    SCOPED_TRACE(monto);
    const auto r = aplicarPago(base, base.back().aptoId, monto, "usd", &ed.datos.cfg, 1.9e12, 36.5);
    ASSERT_FALSE(r.cambiados.empty());
    for (std::size_t i = 0; i < base.size(); ++i) {
      const bool nombrado =
          std::find(r.cambiados.begin(), r.cambiados.end(), i) != r.cambiados.end();
      // Tested in both directions: a changed receipt left out would keep an old row, and an
      // unchanged one named would be written for nothing.
      EXPECT_EQ(nombrado, !mismoTexto(base[i], r.recibos[i])) << i;
    }
    Filas filas = filasDe(base);
    // This form gets the changed positions, so an omission in them would show up as a wrong row in
    // the joined text.
    renovarFilas(filas, base, r.recibos, r.cambiados);
    std::string unido = "[";
    for (std::size_t i = 0; i < filas.size(); ++i) unido += (i ? "," : "") + *filas[i];
    EXPECT_EQ(unido + "]", escribirRecibos(r.recibos));
  }
  // A payment of zero changes no receipt and names none.
  EXPECT_TRUE(aplicarPago(base, base.back().aptoId, 0, "usd", &ed.datos.cfg, 1.9e12, 36.5)
                  .cambiados.empty());
}

}  // namespace
