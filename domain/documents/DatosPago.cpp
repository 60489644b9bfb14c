/*
 * Turns the payment fields of the profile into printable lines and, under a heading, into a block
 * that callers append to their own text; blank fields and ways without values drop out, so an
 * unfilled profile yields an empty string.
 */
#include "domain/documents/DatosPago.h"

#include <initializer_list>

#include "ledger/Texto.h"

namespace tarvo::documentos {

namespace {

/** "Nombre: a · b · c" from the values that are not blank; empty when all are. */
std::string linea(std::string_view nombre, std::initializer_list<const ledger::Str*> valores) {
  std::string out;
  for (const ledger::Str* v : valores) {
    const std::string_view t = ledger::recortar(v->value());
    if (t.empty()) continue;
    // The name is written only before the first value that survives, so a blank first field leaves
    // no stray separator.
    out += out.empty() ? std::string(nombre) + ": " : std::string(" · ");
    out += t;
  }
  return out;
}

}  // namespace

std::vector<std::string> lineasDatosPago(const ledger::Perfil& p) {
  std::vector<std::string> lineas;
  for (std::string l : {linea("Pago Móvil", {&p.pmTel, &p.pmBanco, &p.pmCedula}),
                        linea("Transferencia", {&p.trBanco, &p.trCuenta, &p.trTitular}),
                        linea("Zelle", {&p.zelle}), linea("Binance ID", {&p.binance})})
    if (!l.empty()) lineas.push_back(std::move(l));
  return lineas;
}

std::string bloqueDatosPago(const ledger::Perfil& perfil, const std::string& titulo) {
  const auto lineas = lineasDatosPago(perfil);
  if (lineas.empty()) return {};
  // The leading newline ends the caller's last line; a caller that adds one more gets a blank line
  // before the heading.
  std::string out = "\n" + titulo;
  for (const auto& l : lineas) out += "\n" + l;
  return out;
}

}  // namespace tarvo::documentos
