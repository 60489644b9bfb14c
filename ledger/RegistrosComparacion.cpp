// Whether two records would be stored as the same text: numbers compared bit for bit, a
// member's presence counts, and extra members in their order.

#include "ledger/Registros.h"

#include <bit>
#include <cstdint>

namespace ledger {

namespace {

// Compares bit patterns, because == would call 0 and -0 equal and would make a NaN differ from
// itself.
bool mismos(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}
// Presence is compared as well as the value, since an absent number also holds 0: a missing field
// is not written at all, while a stored 0 is.
bool mismos(const Num& a, const Num& b) {
  return a.present() == b.present() && mismos(a.value(), b.value());
}
bool mismos(const Str& a, const Str& b) {
  return a.present() == b.present() && a.value() == b.value();
}
// Members are matched position by position, so the same members in another order count as
// different. Values go through mismoTexto for Json, which comes back here for nested objects.
bool mismos(const Extras& a, const Extras& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].key != b[i].key || !mismoTexto(a[i].value, b[i].value)) return false;
  }
  return true;
}

}  // namespace

// The kind of `a` decides the branch and `b` must be of the same kind, so the number 1 and the
// text "1" differ, as do null and false.
bool mismoTexto(const Json& a, const Json& b) {
  if (a.isNull()) return b.isNull();
  if (a.isBool()) return b.isBool() && a.asBool() == b.asBool();
  if (a.isNumber()) return b.isNumber() && mismos(a.asNumber(), b.asNumber());
  if (a.isString()) return b.isString() && a.asString() == b.asString();
  if (a.isArray()) {
    if (!b.isArray() || a.asArray().size() != b.asArray().size()) return false;
    for (std::size_t i = 0; i < a.asArray().size(); ++i) {
      if (!mismoTexto(a.asArray()[i], b.asArray()[i])) return false;
    }
    return true;
  }
  return b.isObject() && mismos(a.asObject(), b.asObject());
}

// torreNull is compared apart from torre because the writer puts null for it whatever torre holds.
bool mismoTexto(const Apto& a, const Apto& b) {
  return mismos(a.id, b.id) && mismos(a.num, b.num) && mismos(a.prop, b.prop) &&
         mismos(a.tel, b.tel) && mismos(a.ali, b.ali) && mismos(a.torre, b.torre) &&
         a.torreNull == b.torreNull && mismos(a.extra, b.extra);
}

bool mismoTexto(const Gasto& a, const Gasto& b) {
  return mismos(a.id, b.id) && mismos(a.mes, b.mes) && mismos(a.cat, b.cat) &&
         mismos(a.desc, b.desc) && mismos(a.monto, b.monto) && mismos(a.ts, b.ts) &&
         mismos(a.extra, b.extra);
}

// A new field of Abono belongs both here and in escribirAbonoEn; left out here, two payments that
// differ only in it would pass as the same text.
bool mismoTexto(const Abono& a, const Abono& b) {
  return mismos(a.monto, b.monto) && mismos(a.metodo, b.metodo) && mismos(a.ts, b.ts) &&
         mismos(a.bcv, b.bcv) && mismos(a.ref, b.ref) && mismos(a.banco, b.banco) &&
         mismos(a.fechaPago, b.fechaPago) && mismos(a.pagoBs, b.pagoBs) &&
         mismos(a.anula, b.anula) && mismos(a.motivo, b.motivo) && mismos(a.origen, b.origen) &&
         mismos(a.extra, b.extra);
}

// conAbonos and conDetalle count on their own: a list stored empty is written as [], an absent one
// is left out, though both hold nothing. The number of payments is checked before the loop, which
// indexes both lists with one counter.
bool mismoTexto(const Recibo& a, const Recibo& b) {
  if (!(mismos(a.id, b.id) && mismos(a.tipo, b.tipo) && mismos(a.mes, b.mes) &&
        mismos(a.aptoId, b.aptoId) && mismos(a.monto, b.monto) && a.conAbonos == b.conAbonos &&
        mismos(a.ts, b.ts) && mismos(a.fondoParte, b.fondoParte) &&
        mismos(a.repartoModo, b.repartoModo) && a.conDetalle == b.conDetalle &&
        mismos(a.venceBase, b.venceBase) && mismos(a.extraDesc, b.extraDesc) &&
        mismos(a.extraModo, b.extraModo) && a.abonos.size() == b.abonos.size() &&
        mismos(a.extra, b.extra))) {
    return false;
  }
  for (std::size_t i = 0; i < a.abonos.size(); ++i) {
    if (!mismoTexto(a.abonos[i], b.abonos[i])) return false;
  }
  // A relation is kept with its stored text, shared by the receipts of one emission.
  return &a.detalle.json() == &b.detalle.json() || a.detalle.json() == b.detalle.json();
}

bool mismoTexto(const FondoMov& a, const FondoMov& b) {
  return mismos(a.id, b.id) && mismos(a.tipo, b.tipo) && mismos(a.desc, b.desc) &&
         mismos(a.monto, b.monto) && mismos(a.ts, b.ts) && mismos(a.extra, b.extra);
}

bool mismoTexto(const MovFavor& a, const MovFavor& b) {
  return mismos(a.aptoId, b.aptoId) && mismos(a.tipo, b.tipo) && mismos(a.monto, b.monto) &&
         mismos(a.ts, b.ts) && mismos(a.pagoTs, b.pagoTs) && mismos(a.metodo, b.metodo) &&
         mismos(a.ref, b.ref) && mismos(a.motivo, b.motivo) && mismos(a.banco, b.banco) &&
         mismos(a.fechaPago, b.fechaPago) && mismos(a.pagoBs, b.pagoBs) && mismos(a.bcv, b.bcv) &&
         mismos(a.extra, b.extra);
}

}  // namespace ledger
