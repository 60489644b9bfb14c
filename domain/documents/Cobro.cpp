/*
 * Builds the text of a debt reminder and the chat link that delivers it. waCobro walks the
 * apartment's pending receipts and appends to a single string, taking balances, dates and amounts
 * from the ledger functions and the payment details from bloqueDatosPago. telefonoWa turns a typed
 * number into bare international digits or nothing, and direccionWa joins host, number and the
 * encoded message. The functions share no state. direccionWa encodes only the text, so the number
 * must already be digits, as telefonoWa returns it.
 */
#include "domain/documents/Cobro.h"

#include <cmath>
#include <cstddef>

#include "domain/documents/DatosPago.h"
#include "ledger/Dinero.h"
#include "ledger/Fechas.h"
#include "ledger/Historial.h"
#include "ledger/SaldoInicial.h"
#include "ledger/Saldos.h"

namespace tarvo::documentos {

namespace {

// The opening balance is tested first, so its label wins whatever `tipo` holds; a receipt that is
// neither that nor "extra" is named by its month.
std::string nombreRecibo(const ledger::Recibo& r) {
  if (ledger::esSaldoInicial(r)) return ledger::etiquetaSaldoInicial(r.ts.value());
  if (r.tipo == "extra") return "Cuota extraordinaria: " + r.extraDesc.value();
  return "Condominio " + ledger::mesLabel(r.mes.value());
}

bool esDigito(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

std::string waCobro(const ledger::Apto& apto, const ledger::Recibos& recibos,
                    const ledger::Perfil& perfil, double bcv, double favor) {
  const std::string& prop = apto.prop;
  // Without a space find gives npos and substr keeps the whole name: "Ana Pérez" gives "Ana",
  // "Ana" stays "Ana".
  const std::string nombre = prop.substr(0, prop.find(' '));
  const std::string edificio =
      perfil.nombre.value().empty() ? std::string("nuestro edificio") : perfil.nombre.value();

  std::string m = "Hola " + nombre + " 👋, le saluda la junta de condominio de *" + edificio +
                  "*.\n\nLe recordamos con cariño el saldo pendiente del apto *" +
                  apto.num.value() + "*:\n\n";
  // The indices point into the full `recibos` list, which is why ultimoPago below can take the
  // same `i`.
  for (const std::size_t i : ledger::recibosPendIdx(recibos, apto.id)) {
    const ledger::Recibo& r = recibos[i];
    m += "• " + nombreRecibo(r) + " — *" + ledger::textoUsd(ledger::saldoR(r)) + "*";
    const double abonado = ledger::abonadoR(r);
    if (abonado > 0) {
      // The day of the latest payment still standing that reached this receipt (its reversal
      // is on the receipt too; what a payment left as credit does not change its day).
      const auto ultimo = ledger::ultimoPago(recibos, {}, apto.id, i);
      m += " pendiente (abonó " + ledger::textoUsd(abonado) + " el " +
           ledger::fechaCorta(ultimo ? ledger::fechaDePago(ultimo->detalle) : 0) + ", ¡gracias!)";
    }
    m += "\n";
  }
  const double total = ledger::deudaApto(recibos, apto.id);
  m += "\n*Total: " + ledger::textoUsd(total) + "*";
  // Without a finite bolívar figure (a rate that is not valid) the total goes in dollars only.
  if (const std::string bs = ledger::textoEnBs(total, bcv); !bs.empty())
    m += " (" + bs + " a tasa BCV de hoy)";
  if (favor > 0)
    m += "\nSaldo a favor: *" + ledger::textoUsd(favor) + "* (se aplica al próximo recibo)";
  m += "\n\n"
       "Puede pagar por Pago Móvil, Zelle o efectivo. Al pagar, envíe el comprobante por aquí. "
       "🙏\n"
       "Mantener el condominio al día es cuidar el hogar de todos. 🏢💚";
  // How to pay goes after the last line, and only when the board filled it in.
  if (const std::string datos = bloqueDatosPago(perfil, "*Datos para pagar*"); !datos.empty())
    m += "\n" + datos;
  return m;
}

// Works in three steps: collect the digits, bring them to international form, check the result.
// With code 58, "0412-1234567" becomes 04121234567, loses its 0 and ends as 584121234567.
std::optional<std::string> telefonoWa(std::string_view tel, std::string_view codigoPais) {
  // Only digits and the marks people type between them; a leading "+" says international.
  std::string d;
  bool mas = false;
  for (const char c : tel) {
    if (esDigito(c)) {
      d += c;
    } else if (c == '+') {
      // A plus is valid only once and before any digit, so two numbers typed together as "+58…
      // +58…" are refused instead of merged.
      if (mas || !d.empty()) return std::nullopt;
      mas = true;
    } else if (c != ' ' && c != '-' && c != '.' && c != '(' && c != ')' && c != '\t') {
      return std::nullopt;
    }
  }
  std::string cc;
  for (const char c : codigoPais)
    if (esDigito(c)) cc += c;
  if (cc.empty() || d.empty()) return std::nullopt;

  std::string intl;
  if (mas) {
    intl = d;
  } else if (d.rfind("00", 0) == 0) {
    // The "00" prefix has to be tested before the single 0; otherwise "0058412…" would be read as
    // local and become "58058412…".
    intl = d.substr(2);
  } else if (d[0] == '0') {
    // Exactly one leading zero is dropped here, since "00" was handled above.
    intl = cc + d.substr(1);
  } else if (d.rfind(cc, 0) == 0 && (cc != "58" || d.size() == cc.size() + 10)) {
    intl = d;
  } else {
    intl = cc + d;
  }
  // A lone "00" leaves nothing after its prefix, and "+0412…" still starts with a trunk 0.
  if (intl.empty() || intl[0] == '0') return std::nullopt;
  // This applies to whatever begins with 58, even when `codigoPais` is another code.
  if (intl.rfind("58", 0) == 0) {
    const std::string nacional = intl.substr(2);
    if (nacional.size() != 10 || (nacional[0] != '2' && nacional[0] != '4')) return std::nullopt;
  } else if (intl.size() < 8 || intl.size() > 15) {
    return std::nullopt;
  }
  return intl;
}

std::string codificarUrl(std::string_view texto) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(texto.size() * 3);
  for (const char ch : texto) {
    // Without the unsigned cast, bytes of 0x80 and above could be negative where char is signed,
    // and `c >> 4` would index outside `hex`. "ñ" (C3 B1) comes out as "%C3%B1".
    const auto c = static_cast<unsigned char>(ch);
    const bool libre = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.' || c == '_' || c == '~';
    if (libre) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 0x0F];
    }
  }
  return out;
}

std::string direccionWa(std::string_view host, std::string_view numero, std::string_view texto) {
  return "https://" + std::string(host) + "/" + std::string(numero) +
         "?text=" + codificarUrl(texto);
}

}  // namespace tarvo::documentos
