#pragma once

#include <array>
#include <string_view>

namespace store {

// Global keys (never scoped).
inline constexpr std::string_view CLAVE_EDIFICIOS = "condo_edificios";
inline constexpr std::string_view CLAVE_EDIFICIO_ACTIVO = "condo_edificio_activo";  // plain text
inline constexpr std::string_view CLAVE_TEMA = "condo_theme";
inline constexpr std::string_view CLAVE_BCV = "condo_bcv";
/** The rates set before the current one, each with when it was set (ledger::HistorialTasas). */
inline constexpr std::string_view CLAVE_BCV_HIST = "condo_bcv_hist";
inline constexpr std::string_view CLAVE_PIN = "condo_pin";  // plain text
/** The bank statement layouts the board mapped and the amount tolerance of the matching. */
inline constexpr std::string_view CLAVE_CONCILIACION = "condo_conciliacion";

// Building keys, addressed through Store::scopedKey.
inline constexpr std::string_view CLAVE_APTOS = "condo_aptos";
inline constexpr std::string_view CLAVE_GASTOS = "condo_gastos";
inline constexpr std::string_view CLAVE_RECIBOS = "condo_recibos";
inline constexpr std::string_view CLAVE_FONDO = "condo_fondo";
inline constexpr std::string_view CLAVE_PERFIL = "condo_perfil";
inline constexpr std::string_view CLAVE_CFG = "condo_cfg";
/** The apartments' credit balances: a list of MovFavor, absent until the first credit. */
inline constexpr std::string_view CLAVE_FAVOR = "condo_favor";

/**
 * The bank statement lines registered as payments (importacion::LineaRegistrada), absent until
 * the first one; written in the same change as their payments.
 */
inline constexpr std::string_view CLAVE_CONCILIADOS = "condo_conciliados";

/** The keys that belong to one building. */
inline constexpr std::array<std::string_view, 8> CLAVES_EDIFICIO{
    CLAVE_APTOS,  CLAVE_GASTOS, CLAVE_RECIBOS, CLAVE_FONDO,
    CLAVE_PERFIL, CLAVE_CFG,    CLAVE_FAVOR,   CLAVE_CONCILIADOS};

/** The building that uses the unsuffixed keys of the single-building layout. */
inline constexpr std::string_view EDIFICIO_PRINCIPAL = "principal";
/** Name of "principal" when the migrated store has no profile name. */
inline constexpr std::string_view NOMBRE_EDIFICIO_DEFECTO = "Mi edificio";
inline constexpr std::string_view TEMA_DEFECTO = "dark";

}  // namespace store
