#pragma once

#include <string>
#include <vector>

#include "ledger/Registros.h"

namespace tarvo::documentos {

/**
 * How owners pay the board, one line per way the profile fills, in this order:
 *
 *   "Pago Móvil: 0414-1234567 · Banesco · V-12345678"
 *   "Transferencia: Banco de Venezuela · 0102-0000-00-0000000000 · Junta de Condominio"
 *   "Zelle: junta@correo.com"
 *   "Binance ID: 123456789"
 *
 * Each value is trimmed; an empty one is left out, and a way with no value has no line. An
 * empty list leaves the receipt and the reminder as they are.
 */
[[nodiscard]] std::vector<std::string> lineasDatosPago(const ledger::Perfil& perfil);

/** The lines under a heading: "\n" + titulo + "\n" + the lines; empty without lines. */
[[nodiscard]] std::string bloqueDatosPago(const ledger::Perfil& perfil, const std::string& titulo);

}  // namespace tarvo::documentos
