#include "ui/state/Pin.h"

#include <sodium.h>

#include <array>

namespace tarvo {

namespace {

bool sodioListo() {
  static const bool listo = sodium_init() >= 0;
  return listo;
}

}  // namespace

CostoPin CostoPin::interactivo() {
  return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

CostoPin CostoPin::minimo() {
  return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
}

bool esDigest(std::string_view guardado) {
  return guardado.rfind("$argon2id$", 0) == 0;
}

std::string digestPin(std::string_view pin, CostoPin costo) {
  if (!sodioListo()) return {};
  std::array<char, crypto_pwhash_STRBYTES> out{};
  if (crypto_pwhash_str_alg(out.data(), pin.data(), pin.size(), costo.ops, costo.memoria,
                            crypto_pwhash_ALG_ARGON2ID13) != 0)
    return {};
  return std::string(out.data());
}

bool verificarPin(std::string_view intento, std::string_view guardado) {
  if (!esDigest(guardado)) return intento == guardado;
  if (!sodioListo() || guardado.size() >= crypto_pwhash_STRBYTES) return false;
  std::array<char, crypto_pwhash_STRBYTES> texto{};
  guardado.copy(texto.data(), guardado.size());
  return crypto_pwhash_str_verify(texto.data(), intento.data(), intento.size()) == 0;
}

bool enFabrica(const std::optional<std::string>& guardado) {
  return !guardado || guardado->empty() || *guardado == PIN_FABRICA;
}

bool esDebil(std::string_view pin) {
  if (pin.empty()) return false;
  bool repetido = true;
  for (char c : pin) repetido = repetido && c == pin.front();
  if (repetido) return true;
  for (std::string_view obvio : {PIN_FABRICA, std::string_view("0000"), std::string_view("12345"),
                                 std::string_view("123456"), std::string_view("4321")})
    if (pin == obvio) return true;
  return false;
}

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
    if (c >= '0' && c <= '9' && out.size() < 6) out.push_back(c);
  }
  return out;
}

}  // namespace tarvo
