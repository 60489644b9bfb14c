#include "ledger/Pagos.h"

#include <algorithm>
#include <cmath>

#include "ledger/Dinero.h"
#include "ledger/Fechas.h"
#include "ledger/Saldos.h"
#include "ledger/internal/Pago.h"

namespace ledger {

namespace {

/** The receipts as a payment leaves them; the list shares every block it does not write. */
ResultadoPago aplicado(const Recibos& recibos, internal::Aplicacion a) {
  ResultadoPago res{recibos, a.sobrante, {}};
  for (auto& [pos, r] : a.cambios) {
    res.cambiados.push_back(pos);
    res.recibos.editar(pos) = std::move(r);
  }
  return res;
}

bool esDigito(char c) {
  return c >= '0' && c <= '9';
}

bool esLetra(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

char mayuscula(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

ResultadoPago aplicarPago(const Recibos& recibos, double aptoId, double montoUSD,
                          std::string_view metodo, const Cfg* cfg, double T, double bcv,
                          const DetallePago& detalle) {
  return aplicado(recibos, internal::aplicacion(recibos, internal::posicionesDe(recibos, aptoId),
                                                montoUSD, metodo, cfg, T, bcv, &detalle));
}

std::optional<std::string> leerReferencia(std::string_view texto) {
  std::string out;
  for (const char c : texto) {
    if (c == ' ' || c == '.' || c == '-' || c == '/' || c == '\t') continue;
    if (!esDigito(c) && !esLetra(c)) return std::nullopt;
    out.push_back(mayuscula(c));
  }
  return out;
}

std::string claveReferencia(std::string_view ref) {
  std::string out;
  for (const char c : ref) {
    if (!esDigito(c) && !esLetra(c)) continue;
    if (c == '0' && out.empty()) continue;  // padding on the left
    out.push_back(mayuscula(c));
  }
  // Only zeros: the reference is the number 0, not none.
  if (out.empty() && ref.find('0') != std::string_view::npos) out.push_back('0');
  return out;
}

bool mismaReferencia(std::string_view a, std::string_view b) {
  const std::string k = claveReferencia(a);
  return !k.empty() && k == claveReferencia(b);
}

std::optional<std::string> errorFechaPago(double fechaPago, double ahora, double desde) {
  if (!instanteLegible(fechaPago)) return "La fecha de pago no es válida.";
  if (fechaPago > ahora) return "La fecha de pago no puede ser posterior a hoy.";
  if (desde > 0 && fechaPago < desde) {
    return "La fecha de pago es anterior a los registros del condominio.";
  }
  return std::nullopt;
}

double inicioRegistros(const Recibos& recibos) {
  std::optional<std::int64_t> primero;
  for (const Recibo& r : recibos) {
    const auto n = numeroDeClave(r.mes.value());
    if (n && (!primero || *n < *primero)) primero = n;
  }
  if (!primero) return 0;
  const AnioMes am = anioMes(*primero);
  const double t = desdeLocal(static_cast<int>(am.anio), am.mes, 1);
  return std::isfinite(t) ? t : 0;
}

ResultadoPago aplicarPago(const Recibos& recibos, double aptoId, double montoUSD,
                          std::string_view metodo, const Cfg* cfg, double T, double bcv) {
  return aplicado(recibos, internal::aplicacion(recibos, internal::posicionesDe(recibos, aptoId),
                                                montoUSD, metodo, cfg, T, bcv, nullptr));
}

namespace internal {

std::vector<std::size_t> posicionesDe(const Recibos& recibos, double aptoId) {
  std::vector<std::size_t> out;
  for (std::size_t pos = 0; pos < recibos.size(); ++pos)
    if (recibos[pos].aptoId == aptoId) out.push_back(pos);
  return out;
}

Aplicacion aplicacion(const Recibos& recibos, const std::vector<std::size_t>& posiciones,
                      double montoUSD, std::string_view metodo, const Cfg* cfg, double T,
                      double bcv, const DetallePago* detalle) {
  // Nothing is applied, as for a payment not above 0, when a number it would write is not
  // finite (the amount, or a receipt grown by a surcharge past the largest double), when the
  // rate is not one the conversions can use (0, negative, not finite), or at an instant that
  // has no date.
  if (!std::isfinite(montoUSD) || !tasaValida(bcv) || !instanteLegible(T)) return {};
  Aplicacion res;
  double resto = montoUSD;
  for (const std::size_t pos : posiciones) {
    if (!(resto > 0)) break;
    Recibo r = recibos[pos];
    bool cambiado = false;
    // The surcharge accrued so far becomes part of the receipt, whole, even when the payment
    // will not cover it; the receipt's delay then counts again from this payment.
    const double s0 = recargo(r, cfg, T);
    if (s0 > 0) {
      const double monto = r2(r.monto + s0);
      if (!std::isfinite(monto)) return {};
      r.monto = monto;
      r.detalle.push_back({"Recargo por mora", s0, {}});
      r.conDetalle = true;
      r.venceBase = T;
      cambiado = true;
    }
    const double s = saldoR(r);
    if (s > 0) {
      const double p = std::min(s, resto);
      resto = r2(resto - p);
      Abono a;
      a.monto = p;
      a.metodo = metodo;
      a.ts = T;
      a.bcv = bcv;
      if (detalle) {
        if (!detalle->ref.empty()) a.ref = detalle->ref;
        if (!detalle->banco.empty()) a.banco = detalle->banco;
        if (detalle->fechaPago) a.fechaPago = *detalle->fechaPago;
        if (detalle->pagoBs) a.pagoBs = *detalle->pagoBs;
      }
      r.abonos.push_back(std::move(a));
      r.conAbonos = true;
      cambiado = true;
    }
    if (cambiado) res.cambios.emplace_back(pos, std::move(r));
  }
  res.sobrante = r2(std::max(0.0, resto));
  return res;
}

}  // namespace internal

double aporteFondo(double fondoParte, double monto, double abonado) {
  if (fondoParte == 0 || !(monto > 0)) return 0;
  return fondoParte * std::min(1.0, abonado / monto);
}

double aportesSinRedondear(const Recibos& recibos) {
  double s = 0;
  for (const auto& r : recibos) s += aporteFondo(r.fondoParte, r.monto, abonadoR(r));
  return s;
}

double aportesCobrados(const Recibos& recibos) {
  return r2(aportesSinRedondear(recibos));
}

double fondoAcumulado(const Recibos& recibos, const std::vector<FondoMov>& fondoMovs) {
  double movimientos = 0;
  for (const auto& m : fondoMovs) {
    if (m.tipo == "ingreso") {
      movimientos += m.monto;
    } else {
      movimientos -= m.monto;
    }
  }
  return r2(aportesSinRedondear(recibos) + movimientos);
}

}  // namespace ledger
