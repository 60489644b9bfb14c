#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/Registros.h"

/** The collection reminder an owner receives by WhatsApp, and the chat address that carries it. */
namespace tarvo::documentos {

/**
 * The reminder for one apartment: the greeting with the owner's first name and the building,
 * one line per receipt with a balance (oldest first; a partly paid one with what was paid and
 * the date of its latest payment), the total owed without late surcharges in dollars and in
 * bolívars at `bcv` (in dollars only when `bcv` is not a valid rate), and the closing lines.
 * Lines joined by "\n", none at the end. A credit balance above 0 (`favor`) is said after the
 * total.
 */
[[nodiscard]] std::string waCobro(const ledger::Apto& apto, const ledger::Recibos& recibos,
                                  const ledger::Perfil& perfil, double bcv, double favor = 0);

/** The country code that local numbers get when their trunk 0 is dropped. */
inline constexpr std::string_view CODIGO_PAIS_DEFECTO = "58";
/** The host of the click-to-chat address. */
inline constexpr std::string_view HOST_WA_DEFECTO = "wa.me";

/**
 * A telephone as typed ("0412-1234567", "0412 123 45 67", "(0412) 123.45.67", "+58 412 …",
 * "0058 412 …", "4121234567") in international form, digits only ("584121234567"). Local
 * numbers drop their trunk 0 and take `codigoPais`. Nothing when the text holds letters or
 * other marks, more than one number, or a number of implausible length (for country code 58:
 * ten national digits starting with 2 or 4; elsewhere 8 to 15 digits in all).
 */
[[nodiscard]] std::optional<std::string> telefonoWa(
    std::string_view tel, std::string_view codigoPais = CODIGO_PAIS_DEFECTO);

/**
 * The click-to-chat address: "https://" + host + "/" + number + "?text=" + the text
 * percent-encoded in UTF-8 (only letters, digits and "-._~" left as they are).
 */
[[nodiscard]] std::string direccionWa(std::string_view host, std::string_view numero,
                                      std::string_view texto);

/** The text percent-encoded as a query value (UTF-8 bytes; unreserved characters kept). */
[[nodiscard]] std::string codificarUrl(std::string_view texto);

}  // namespace tarvo::documentos
