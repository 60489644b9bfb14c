#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarvo::estado {

/**
 * The PIN in force until the board creates its own. It is only a marker of the factory state:
 * it never opens the lock, and creating or changing a PIN refuses it.
 */
inline constexpr std::string_view PIN_FABRICA = "8603";

/** Cost of the PIN digest; tests use the minimum so they stay fast. */
struct CostoPin {
  unsigned long long ops;
  std::size_t memoria;

  /** Interactive cost: about a fifth of a second on a desktop. */
  [[nodiscard]] static CostoPin interactivo();
  [[nodiscard]] static CostoPin minimo();
};

/**
 * True for the stored digest form: Argon2's text ("$argon2…"), which names its own salt and cost.
 * It is longer than any PIN the entry form takes, so it is never a plain PIN.
 */
[[nodiscard]] bool esDigest(std::string_view guardado);

/**
 * A digest the program can verify: "$argon2id$v=19$m=…,t=…,p=1$salt$hash" with a cost between
 * the minimum and the interactive one (m in KiB), a 16-byte salt and a 32-byte hash, in
 * unpadded base64. A digest that asks for more work than the program ever spends (checking it
 * would freeze the window for as long as it asks), or a damaged or cut one, is unreadable.
 */
[[nodiscard]] bool digestAceptable(std::string_view guardado);

/** The digest form of a PIN, with a fresh random salt; empty if hashing fails. */
[[nodiscard]] std::string digestPin(std::string_view pin, CostoPin costo);

/**
 * Compares a typed PIN, exactly as typed, with the stored one: through the digest when the
 * stored text is a digest (never for an unreadable one), as plain texts otherwise.
 */
[[nodiscard]] bool verificarPin(std::string_view intento, std::string_view guardado);

/** The lock is in its factory state: nothing stored, empty, or 8603 in plain form. */
[[nodiscard]] bool enFabrica(const std::optional<std::string>& guardado);

/**
 * An obvious PIN: one digit repeated, 8603, 0000, 12345, 123456 or 4321.
 */
[[nodiscard]] bool esDebil(std::string_view pin);

/** Where a new PIN is validated: the creation form or the change form (their texts differ). */
enum class FormaPin { Creacion, Cambio };

/** The first rule a new PIN breaks, as its message; empty when it is acceptable. */
[[nodiscard]] std::string_view validarPinNuevo(std::string_view nuevo, std::string_view repetido,
                                               FormaPin forma);

/** What the new-PIN fields keep of a typed text: its digits, at most six. */
[[nodiscard]] std::string soloDigitosPin(std::string_view texto);

}  // namespace tarvo::estado
