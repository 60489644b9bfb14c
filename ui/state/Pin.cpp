/*
 * Hashes, checks and validates the PIN that guards the locked screens. A new PIN passes the form
 * rules first and can then be turned into an Argon2id text through libsodium. A stored text is
 * sorted by its prefix: a digest has its form and cost parsed before libsodium is asked to verify
 * it, and other text is compared directly. The functions keep no state apart from libsodium's
 * one-time start.
 */
#include "ui/state/Pin.h"

#include <sodium.h>

#include <array>
#include <charconv>

namespace tarvo::estado {

namespace {

bool sodioListo() {
  // sodium_init gives 0 the first time, 1 when already started and a negative number on failure.
  // The static keeps the first result, so a failure is not tried again.
  static const bool listo = sodium_init() >= 0;
  return listo;
}

/** The length of the hash libsodium writes into its digests, in bytes. */
constexpr std::size_t BYTES_HASH = 32;

/** Characters of `bytes` bytes in base64 without padding. */
constexpr std::size_t largoBase64(std::size_t bytes) {
  // Rounds up 8 bits per byte over 6 per character: a 16-byte salt takes 66 / 3 = 22 characters
  // and a 32-byte hash 130 / 3 = 43.
  return (bytes * 4 + 2) / 3;
}

/** Takes `prefijo` off the front of `resto`; false (and `resto` as it was) when it is not there. */
bool quitar(std::string_view& resto, std::string_view prefijo) {
  // substr shortens itself to what is left, so a text shorter than the prefix compares unequal
  // instead of reading past its end.
  if (resto.substr(0, prefijo.size()) != prefijo) return false;
  resto.remove_prefix(prefijo.size());
  return true;
}

/** Takes a decimal number without sign or leading zero off the front of `resto`. */
bool quitarNumero(std::string_view& resto, unsigned long long& numero) {
  // Refusing a leading zero also refuses the number 0 itself. from_chars accepts no sign for an
  // unsigned type and reports an overflow as an error.
  if (resto.empty() || resto.front() == '0') return false;
  const auto [fin, error] = std::from_chars(resto.data(), resto.data() + resto.size(), numero);
  if (error != std::errc()) return false;
  resto.remove_prefix(static_cast<std::size_t>(fin - resto.data()));
  return true;
}

/** `texto` is `largo` characters of the base64 alphabet. */
bool esBase64(std::string_view texto, std::size_t largo) {
  if (texto.size() != largo) return false;
  for (char c : texto) {
    const bool valido = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                        (c >= '0' && c <= '9') || c == '+' || c == '/';
    if (!valido) return false;
  }
  return true;
}

}  // namespace

CostoPin CostoPin::interactivo() {
  return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

CostoPin CostoPin::minimo() {
  return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
}

bool esDigest(std::string_view guardado) {
  return guardado.rfind("$argon2", 0) == 0;
}

bool digestAceptable(std::string_view guardado) {
  // Only Argon2id, which is all the program writes: libsodium makes Argon2i with t of 3 or
  // more (4 by default), above the interactive cost.
  std::string_view resto = guardado;
  unsigned long long memoria = 0;
  unsigned long long pasadas = 0;
  unsigned long long hilos = 0;
  // Each step consumes what it matched, so the order of this chain is the order of the fields in
  // the text, and the first mismatch ends the parse.
  if (!quitar(resto, "$argon2id$v=19$m=") || !quitarNumero(resto, memoria) ||
      !quitar(resto, ",t=") || !quitarNumero(resto, pasadas) || !quitar(resto, ",p=") ||
      !quitarNumero(resto, hilos) || !quitar(resto, "$"))
    return false;
  const CostoPin minimo = CostoPin::minimo();
  const CostoPin tope = CostoPin::interactivo();
  // The limits are in bytes and the digest's memory in KiB, hence the division: a minimum of 8192
  // bytes is compared as 8.
  const bool costo = memoria >= minimo.memoria / 1024 && memoria <= tope.memoria / 1024 &&
                     pasadas >= minimo.ops && pasadas <= tope.ops && hilos == 1;
  // Splits salt from hash. A further '$' would fall in the hash part, where the alphabet check
  // refuses it.
  const auto corte = resto.find('$');
  return costo && corte != std::string_view::npos &&
         esBase64(resto.substr(0, corte), largoBase64(crypto_pwhash_SALTBYTES)) &&
         esBase64(resto.substr(corte + 1), largoBase64(BYTES_HASH));
}

std::string digestPin(std::string_view pin, CostoPin costo) {
  if (!sodioListo()) return {};
  std::array<char, crypto_pwhash_STRBYTES> out{};
  if (crypto_pwhash_str_alg(out.data(), pin.data(), pin.size(), costo.ops, costo.memoria,
                            crypto_pwhash_ALG_ARGON2ID13) != 0)
    return {};
  // libsodium ends the text with a zero, so the string stops there and leaves out the rest of the
  // buffer.
  return std::string(out.data());
}

bool verificarPin(std::string_view intento, std::string_view guardado) {
  if (!esDigest(guardado)) return intento == guardado;
  // The form and cost are checked before hashing starts, since verifying spends whatever the
  // digest asks for. The size test leaves room for the final zero that libsodium needs: the array
  // starts zeroed and the copy adds no terminator.
  if (!digestAceptable(guardado) || !sodioListo() || guardado.size() >= crypto_pwhash_STRBYTES)
    return false;
  std::array<char, crypto_pwhash_STRBYTES> texto{};
  guardado.copy(texto.data(), guardado.size());
  return crypto_pwhash_str_verify(texto.data(), intento.data(), intento.size()) == 0;
}

bool enFabrica(const std::optional<std::string>& guardado) {
  return !guardado || guardado->empty() || *guardado == PIN_FABRICA;
}

bool esDebil(std::string_view pin) {
  // Without this, the loop below would find no differing digit and call an empty PIN repeated.
  if (pin.empty()) return false;
  bool repetido = true;
  for (char c : pin) repetido = repetido && c == pin.front();
  if (repetido) return true;
  for (std::string_view obvio : {PIN_FABRICA, std::string_view("0000"), std::string_view("12345"),
                                 std::string_view("123456"), std::string_view("4321")})
    if (pin == obvio) return true;
  return false;
}

// The rules run from form to strength to repetition, so the weakness test sees only 4 to 6 digits.
// A new PIN of 12345 is reported as too obvious even when the second field differs.
std::string_view validarPinNuevo(std::string_view nuevo, std::string_view repetido,
                                 FormaPin forma) {
  bool digitos = nuevo.size() >= 4 && nuevo.size() <= 6;
  for (char c : nuevo) digitos = digitos && c >= '0' && c <= '9';
  if (!digitos) return "La clave debe tener de 4 a 6 números.";
  if (esDebil(nuevo)) {
    return forma == FormaPin::Creacion
               ? "Elige una clave menos obvia (no 8603, 0000 ni números repetidos)."
               : "Esa clave es muy fácil de adivinar. Evita 8603, 0000 o números repetidos.";
  }
  if (repetido != nuevo) return "Las dos claves no coinciden.";
  return {};
}

std::string soloDigitosPin(std::string_view texto) {
  std::string out;
  for (char c : texto) {
    // Digits past the sixth are dropped from the end: "12a3-4567" gives "123456".
    if (c >= '0' && c <= '9' && out.size() < 6) out.push_back(c);
  }
  return out;
}

}  // namespace tarvo::estado
