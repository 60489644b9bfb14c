/*
 * Divides a month's expenses, or a one-off charge, among the apartments and turns the shares into
 * receipts. calcularEmision works out the shares and the lines, emitirMes checks them and appends
 * one receipt per share, and emisionFacturada goes the other way, from receipts back to those
 * figures. calcularExtra and emitirExtra are the shorter path, without a fund. No state is kept
 * between calls: the lists passed in stay as they are, and the caller has to keep the one
 * returned.
 */
#include "ledger/Emision.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>

#include "ledger/Dinero.h"
#include "ledger/Fechas.h"
#include "ledger/Json.h"
#include "ledger/Texto.h"

namespace ledger {

namespace {

// What a receipt may hold as an amount: a finite number, not below 0. A fund percentage or
// aliquots out of range (1e308, −200 %, aliquots −50 and 150) give shares that are not.
bool montoEmitible(double v) {
  return std::isfinite(v) && v >= 0;
}

}  // namespace

std::vector<Gasto> gastosDeMes(const std::vector<Gasto>& gastos, std::string_view mes) {
  std::vector<Gasto> out;
  for (const auto& g : gastos)
    if (g.mes.present() && g.mes == mes) out.push_back(g);
  return out;
}

// Adds the raw amounts and rounds once at the end, as calcularEmision does, so both reach the same
// total for a month.
double totalGastosMes(const std::vector<Gasto>& gastos, std::string_view mes) {
  double s = 0;
  for (const auto& g : gastos)
    if (g.mes.present() && g.mes == mes) s += g.monto;
  return r2(s);
}

// Extraordinary receipts carry a month too but do not count here, so a charge made during a month
// leaves its monthly emission open.
bool mesEmitido(const Recibos& recibos, std::string_view mes) {
  for (const auto& r : recibos)
    if (r.tipo == "mensual" && r.mes.present() && r.mes == mes) return true;
  return false;
}

// The newest month is found by comparing the keys as text, so their text order must be their time
// order.
std::string mesPorEmitir(const Recibos& recibos) {
  const std::string* ultimo = nullptr;
  for (const auto& r : recibos)
    if (r.tipo == "mensual" && r.mes.present() && (!ultimo || r.mes.value() > *ultimo))
      ultimo = &r.mes.value();
  return ultimo ? mesSiguiente(*ultimo) : std::string();
}

std::vector<std::string> mesesParaGastos(const std::vector<Gasto>& gastos,
                                         std::string_view porEmitir, double now) {
  std::vector<std::string> meses = mesesLista(gastos, now);
  if (!porEmitir.empty()) {
    meses.emplace_back(porEmitir);
    // unique drops only neighbouring repeats, so the sort has to come first; it also moves
    // porEmitir from the end to its place.
    std::sort(meses.begin(), meses.end(), std::greater<>());
    meses.erase(std::unique(meses.begin(), meses.end()), meses.end());
  }
  return meses;
}

double montoFondo(double totalGastos, double fondoPct) {
  return r2(totalGastos * fondoPct / 100);
}

std::string etiquetaFondo(double fondoPct) {
  return "Fondo de reserva (" + numberToString(fondoPct) + "%)";
}

// Compares only the beginning, so fund lines written at 10% and at 12.5% are both recognised. It
// must match how etiquetaFondo starts, or emisionFacturada would count the fund as an expense.
bool esLineaFondo(std::string_view label) {
  return label.rfind("Fondo de reserva", 0) == 0;
}

// Expenses of 100 with a 10% fund give 110 to divide. Three apartments in equal parts get 36.67,
// 36.67 and 36.66, of which 3.33, 3.33 and 3.34 are fund: monto already includes fondoParte.
Emision calcularEmision(const std::vector<Gasto>& gastos, const std::vector<Apto>& aptos,
                        std::string_view mes, double fondoPct, std::string_view modo) {
  Emision e;
  e.items = gastosDeMes(gastos, mes);
  e.modo = std::string(modo);
  double suma = 0;
  for (const auto& g : e.items) suma += g.monto;
  e.totalGastos = r2(suma);
  e.fondoMonto = montoFondo(e.totalGastos, fondoPct);
  e.totalRepartir = r2(e.totalGastos + e.fondoMonto);
  std::vector<Linea> detalle;
  detalle.reserve(e.items.size() + 1);
  for (const auto& g : e.items) detalle.push_back({g.desc, g.monto, {}});
  // Goes last, even when the fund is 0, because emisionFacturada looks for it only at the end.
  detalle.push_back({etiquetaFondo(fondoPct), e.fondoMonto, {}});
  e.detalle = Lineas(std::move(detalle));

  // Every share but the last is rounded; the last apartment takes what is left, so the
  // shares add up to the total (and the fund shares to the fund) to the cent.
  const auto n = static_cast<double>(aptos.size());
  // Any text other than "iguales" divides by aliquot.
  const bool iguales = modo == "iguales";
  double acum = 0;
  double acumF = 0;
  e.porApto.reserve(aptos.size());
  for (std::size_t i = 0; i < aptos.size(); ++i) {
    const Apto& a = aptos[i];
    Cuota c{a, 0, 0};
    // The last apartment's own aliquot is not read. If the earlier aliquots add up to more than
    // 100, this remainder is negative and emitirMes refuses the month.
    if (i + 1 == aptos.size()) {
      c.monto = r2(e.totalRepartir - acum);
      c.fondoParte = r2(e.fondoMonto - acumF);
    } else {
      if (iguales) {
        c.monto = r2(e.totalRepartir / n);
        c.fondoParte = r2(e.fondoMonto / n);
      } else {
        c.monto = r2(e.totalRepartir * a.ali / 100);
        c.fondoParte = r2(e.fondoMonto * a.ali / 100);
      }
      // Rounding the running sum at each step keeps binary residue out of the remainder left to
      // the last apartment.
      acum = r2(acum + c.monto);
      acumF = r2(acumF + c.fondoParte);
    }
    e.porApto.push_back(std::move(c));
  }
  return e;
}

std::vector<CuotaExtra> calcularExtra(const std::vector<Apto>& aptos, double total,
                                      std::string_view modo) {
  std::vector<CuotaExtra> out;
  out.reserve(aptos.size());
  const auto n = static_cast<double>(aptos.size());
  const bool iguales = modo == "iguales";
  double acum = 0;
  for (std::size_t i = 0; i < aptos.size(); ++i) {
    const Apto& a = aptos[i];
    double monto;
    if (i + 1 == aptos.size()) {
      monto = r2(total - acum);
    } else {
      monto = iguales ? r2(total / n) : r2(total * a.ali / 100);
      acum = r2(acum + monto);
    }
    out.push_back({a, monto});
  }
  return out;
}

// The lines come from a single receipt, since emitirMes gives the whole relation to each one; the
// shares come from each apartment's own receipt.
std::optional<Emision> emisionFacturada(const Recibos& recibos, const std::vector<Apto>& aptos,
                                        std::string_view mes) {
  std::unordered_map<double, const Recibo*> delMes;
  const Recibo* conRelacion = nullptr;
  for (const auto& r : recibos) {
    if (r.tipo != "mensual" || !r.mes.present() || r.mes != mes) continue;
    // emplace keeps the first receipt when an apartment has two for the month.
    delMes.emplace(r.aptoId.value(), &r);
    if (!conRelacion && r.conDetalle && !r.detalle.empty()) conRelacion = &r;
  }
  if (!conRelacion) return std::nullopt;

  Emision e;
  e.modo = conRelacion->repartoModo.present() ? std::string(conRelacion->repartoModo.value())
                                              : std::string("alicuota");
  e.detalle = conRelacion->detalle;
  const auto& lineas = e.detalle.items();
  // The fund line closes the relation the emission wrote; a relation without it lists
  // expenses only.
  const bool conFondo = esLineaFondo(lineas.back().label);
  const std::size_t nGastos = lineas.size() - (conFondo ? 1 : 0);
  double suma = 0;
  for (std::size_t i = 0; i < nGastos; ++i) {
    Gasto g;
    g.mes = std::string(mes);
    g.desc = lineas[i].label;
    g.monto = lineas[i].monto;
    e.items.push_back(std::move(g));
    suma += lineas[i].monto;
  }
  e.totalGastos = r2(suma);
  e.fondoMonto = conFondo ? r2(lineas.back().monto) : 0;
  e.totalRepartir = r2(e.totalGastos + e.fondoMonto);
  // An apartment without a receipt is skipped, so the shares listed may add up to less than
  // totalRepartir.
  for (const auto& a : aptos)
    if (const auto it = delMes.find(a.id.value()); it != delMes.end())
      e.porApto.push_back({a, it->second->monto.value(), it->second->fondoParte.value()});
  return e;
}

// All the checks run before the first append, so a month is written whole or not at all.
Recibos emitirMes(const Recibos& recibos, const std::vector<Gasto>& gastos,
                  const std::vector<Apto>& aptos, std::string_view mes, double fondoPct,
                  std::string_view modo, double T) {
  Recibos out = recibos;
  if (!instanteLegible(T) || mesEmitido(recibos, mes)) return out;
  const Emision e = calcularEmision(gastos, aptos, mes, fondoPct, modo);
  // Written as a negation so that a NaN total is refused as well.
  if (!(e.totalGastos > 0) || !montoEmitible(e.fondoMonto)) return out;
  for (const Cuota& c : e.porApto)
    if (!montoEmitible(c.monto) || !montoEmitible(c.fondoParte)) return out;
  out.reserve(out.size() + e.porApto.size());
  for (std::size_t i = 0; i < e.porApto.size(); ++i) {
    const Cuota& c = e.porApto[i];
    Recibo r;
    // With T = 1000, three receipts get ids 1000, 1001 and 1002 but share ts 1000.
    r.id = T + static_cast<double>(i);
    r.tipo = "mensual";
    r.mes = mes;
    r.aptoId = c.apto.id.value();
    r.monto = c.monto;
    r.conAbonos = true;
    r.ts = T;
    r.fondoParte = c.fondoParte;
    r.repartoModo = e.modo;
    r.detalle = e.detalle;
    r.conDetalle = true;
    out.push_back(std::move(r));
  }
  return out;
}

// Unlike emitirMes, it does not look for earlier receipts, so a month can hold several charges.
Recibos emitirExtra(const Recibos& recibos, const std::vector<Apto>& aptos, double total,
                    std::string_view desc, std::string_view modo, double T) {
  Recibos out = recibos;
  const std::string texto(recortar(desc));
  if (!(total > 0) || texto.empty() || !instanteLegible(T)) return out;
  const std::string mes = mesKey(T);
  const auto cuotas = calcularExtra(aptos, total, modo);
  // An infinite total passes the test above and is stopped here by its shares.
  for (const CuotaExtra& c : cuotas)
    if (!montoEmitible(c.monto)) return out;
  out.reserve(out.size() + cuotas.size());
  for (std::size_t i = 0; i < cuotas.size(); ++i) {
    Recibo r;
    r.id = T + static_cast<double>(i);
    r.tipo = "extra";
    r.mes = mes;
    r.aptoId = cuotas[i].apto.id.value();
    r.monto = cuotas[i].monto;
    r.conAbonos = true;
    // The same ts and description on each receipt let extrasEmitidas gather them into one charge.
    r.ts = T;
    r.extraDesc = texto;
    r.extraModo = modo;
    out.push_back(std::move(r));
  }
  return out;
}

}  // namespace ledger
