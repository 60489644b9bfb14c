#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/Json.h"
#include "ledger/Lista.h"

namespace ledger {

/**
 * A number field of a stored record. A stored record may lack it: an absent field reads as 0
 * and stays absent when the record is written back. Assigning a value makes it present.
 */
class Num {
 public:
  Num() = default;
  Num(double v) : m_v(v), m_has(true) {}
  operator double() const { return m_v; }
  [[nodiscard]] double value() const { return m_v; }
  [[nodiscard]] bool present() const { return m_has; }

 private:
  double m_v = 0;
  bool m_has = false;
};

/** A text field of a stored record; absent reads as the empty text and stays absent. */
class Str {
 public:
  Str() = default;
  Str(std::string v) : m_v(std::move(v)), m_has(true) {}
  Str(std::string_view v) : m_v(v), m_has(true) {}
  Str(const char* v) : m_v(v), m_has(true) {}
  operator const std::string&() const { return m_v; }
  [[nodiscard]] const std::string& value() const { return m_v; }
  [[nodiscard]] bool present() const { return m_has; }
  friend bool operator==(const Str& a, std::string_view b) { return a.m_v == b; }

 private:
  std::string m_v;
  bool m_has = false;
};

/** A boolean field of a stored record; absent reads as false and stays absent. */
class Flag {
 public:
  Flag() = default;
  Flag(bool v) : m_v(v), m_has(true) {}
  operator bool() const { return m_v; }
  [[nodiscard]] bool present() const { return m_has; }

 private:
  bool m_v = false;
  bool m_has = false;
};

/**
 * Members of a stored object that the program does not know (or a known member whose value
 * has a type the program does not expect), in the order read. They are written back after
 * the known members, so nothing a newer version or a hand edit stored is lost.
 */
using Extras = std::vector<JsonMember>;

/** One apartment. */
struct Apto {
  Num id;
  Str num;
  Str prop;
  Str tel;
  Num ali;
  /** Tower letter; absent on apartments not made by the generator, null for one tower. */
  Str torre;
  bool torreNull = false;
  Extras extra;
};

/** One common expense of a month. */
struct Gasto {
  Num id;
  Str mes;
  Str cat;
  Str desc;
  Num monto;
  Num ts;
  Extras extra;
};

/** One payment applied to one receipt. */
struct Abono {
  Num monto;
  Str metodo;
  Num ts;
  Num bcv;
  // What the treasurer recorded of the payment this part belongs to, the same on every part
  // of one payment; each absent when not given (and on every payment registered before they
  // were asked for).
  Str ref;        // the bank reference, digits only
  Str banco;      // the bank it came from
  Num fechaPago;  // the day the owner says they paid (epoch ms); `ts` stays the registration
  Num pagoBs;     // the whole payment as typed in bolívars, converted at `bcv`
  // A reversal is written as one more part on each receipt the payment reached: the part's
  // amount negated, stamped with the instant of the reversal, so that the receipt's paid sum
  // (and its balance and fund share) come out as if the payment had not been made.
  Num anula;   // on a reversal: the `ts` of the payment it reverses
  Str motivo;  // on a reversal: why, as the board wrote it
  // On a part paid from a credit balance (method "favor"): the `ts` of the payment whose
  // surplus made the credit.
  Num origen;
  Extras extra;
};

/** One line of a receipt's expense relation: [label, amount]. */
struct Linea {
  std::string label;
  double monto = 0;
  /** The stored element when it was not a [text, number] pair; written back as it was. */
  std::optional<Json> crudo;
};

/**
 * A receipt's expense relation. It is a value like every record field, but the receipts of
 * one emission share one copy of it, together with its stored JSON text, so that copying,
 * reading and writing a long receipts list does not repeat the same relation thousands of
 * times. The copy is never changed in place: adding a line makes a new one.
 */
class Lineas {
 public:
  Lineas() = default;
  Lineas(std::initializer_list<Linea> lineas);
  Lineas(std::vector<Linea> lineas);

  [[nodiscard]] std::size_t size() const { return m_b ? m_b->items.size() : 0; }
  [[nodiscard]] bool empty() const { return size() == 0; }
  [[nodiscard]] const Linea& operator[](std::size_t i) const { return m_b->items[i]; }
  [[nodiscard]] const Linea& back() const { return m_b->items.back(); }
  [[nodiscard]] const std::vector<Linea>& items() const;
  [[nodiscard]] auto begin() const { return items().begin(); }
  [[nodiscard]] auto end() const { return items().end(); }
  /** The stored form of the relation ("[]" when empty), written once. */
  [[nodiscard]] const std::string& json() const;
  void push_back(Linea l);
  void clear() { m_b.reset(); }

 private:
  struct Bloque {
    std::vector<Linea> items;
    std::string json;
  };
  std::shared_ptr<const Bloque> m_b;
};

/**
 * The kind of receipt that carries what an apartment owed before the board began with the
 * program ("Saldo anterior al 30/11/2026"). Like an extraordinary charge it has no fund share,
 * no due date of its own and never a surcharge; it is paid oldest first like any receipt. Its
 * `mes` is the month of its day, so reports show it in a month of its own.
 */
inline constexpr std::string_view TIPO_INICIAL = "inicial";

/**
 * One receipt: a month's share ("mensual"), an extraordinary charge ("extra") or an opening
 * balance (TIPO_INICIAL).
 */
struct Recibo {
  Num id;
  Str tipo;
  Str mes;
  Num aptoId;
  Num monto;
  std::vector<Abono> abonos;
  bool conAbonos = false;  // the stored object had the member (an absent list reads as empty)
  Num ts;
  Num fondoParte;
  Str repartoModo;
  Lineas detalle;
  bool conDetalle = false;
  Num venceBase;
  Str extraDesc;
  Str extraModo;
  Extras extra;
};

/** A building's receipts, in stored order; versions share the receipts they did not change. */
using Recibos = Lista<Recibo>;

/** One manual movement of the reserve fund. */
struct FondoMov {
  Num id;
  Str tipo;
  Str desc;
  Num monto;
  Num ts;
  Extras extra;
};

/**
 * One movement of an apartment's credit balance (list stored under "condo_favor"). The balance
 * is the sum of the apartment's movements: a payment's surplus adds ("sobrante"); a credit
 * applied to receipts at an emission ("aplicado"), a refund ("reembolso") and the reversal of
 * the payment that made it ("anulado") take away. Each movement that takes away names the
 * payment whose surplus it draws on (`pagoTs`), the oldest credit first.
 */
struct MovFavor {
  Num aptoId;
  Str tipo;
  Num monto;   // above 0 for "sobrante", below 0 for the others
  Num ts;      // when it happened
  Num pagoTs;  // the payment whose surplus it is, or draws on
  Str metodo;  // that payment's method (on a surplus)
  Str ref;     // that payment's bank reference, when it had one
  Str motivo;  // the reason of a refund or a reversal
  // A payment that found no debt at all is on no receipt: its surplus keeps what the receipts
  // would (the bank, the day the owner paid, the bolívars and the rate), each only when set.
  Str banco;
  Num fechaPago;
  Num pagoBs;
  Num bcv;
  Extras extra;
};

/** The name printed on documents when the profile has none. */
inline constexpr std::string_view NOMBRE_NEG_DEFECTO = "TARVO Condominio";

/** The building profile. */
struct Perfil {
  Str nombre;
  Str rif;
  Str tel;
  Str dir;
  Str logo;
  // How owners pay the board ("Datos para pagar"), each optional and written only when set:
  // Pago Móvil (phone, bank, cédula or RIF), a transfer (bank, account, holder), Zelle, Binance.
  Str pmTel;
  Str pmBanco;
  Str pmCedula;
  Str trBanco;
  Str trCuenta;
  Str trTitular;
  Str zelle;
  Str binance;
  Extras extra;

  /** The name printed on documents: `nombre`, or NOMBRE_NEG_DEFECTO when it is empty. */
  [[nodiscard]] std::string nombreNeg() const {
    return nombre.value().empty() ? std::string(NOMBRE_NEG_DEFECTO) : nombre.value();
  }
};

/** The reserve fund's percentage of a month's expenses when none is set. */
inline constexpr double FONDO_PCT_DEFECTO = 10;

/** The building configuration; an absent field takes its default when read. */
struct Cfg {
  Flag configurado;
  Num fondoPct;
  Str reparto;
  Flag moraActiva;
  Num moraPct;
  Num diaVence;
  Extras extra;

  /** The stored default: not configured, fund 10 %, distribution by aliquot. */
  [[nodiscard]] static Cfg porDefecto();

  [[nodiscard]] double fondoPctValor() const {
    return fondoPct.present() ? fondoPct.value() : FONDO_PCT_DEFECTO;
  }
  [[nodiscard]] std::string repartoValor() const;
  /** Surcharge percentage; 0 when missing or not a number. */
  [[nodiscard]] double moraPctValor() const;
  /** Due day: 15 when absent, 0 or not a number; otherwise the stored number cut to an integer. */
  [[nodiscard]] int diaVenceValor() const;
};

// Reading is lenient: a value that is not JSON of the expected shape (a list that is not an
// array, a record that is not an object) yields nullopt and the caller uses the key's default;
// elements of a list that are not objects are skipped. Writing gives the compact stored form.
[[nodiscard]] std::optional<std::vector<Apto>> leerAptos(std::string_view json);
[[nodiscard]] std::optional<std::vector<Gasto>> leerGastos(std::string_view json);
[[nodiscard]] std::optional<Recibos> leerRecibos(std::string_view json);
[[nodiscard]] std::optional<std::vector<FondoMov>> leerFondoMovs(std::string_view json);
[[nodiscard]] std::optional<std::vector<MovFavor>> leerMovsFavor(std::string_view json);
[[nodiscard]] std::optional<Perfil> leerPerfil(std::string_view json);
[[nodiscard]] std::optional<Cfg> leerCfg(std::string_view json);

/**
 * True when the two records are written as the same text: every field alike, numbers bit for
 * bit (0 and -0 differ), an absent field told apart from a present one, unknown members in the
 * same order. A field added to a record is compared here as well.
 */
[[nodiscard]] bool mismoTexto(const Apto& a, const Apto& b);
[[nodiscard]] bool mismoTexto(const Gasto& a, const Gasto& b);
[[nodiscard]] bool mismoTexto(const Abono& a, const Abono& b);
[[nodiscard]] bool mismoTexto(const Recibo& a, const Recibo& b);
[[nodiscard]] bool mismoTexto(const FondoMov& a, const FondoMov& b);
[[nodiscard]] bool mismoTexto(const MovFavor& a, const MovFavor& b);
/** The same text for any JSON value: members in the same order, numbers bit for bit. */
[[nodiscard]] bool mismoTexto(const Json& a, const Json& b);

[[nodiscard]] std::string escribirAptos(const std::vector<Apto>& v);
[[nodiscard]] std::string escribirGastos(const std::vector<Gasto>& v);
[[nodiscard]] std::string escribirRecibos(const Recibos& v);
/** Writes into `out`, reusing its room: a long list is written without new memory. */
void escribirRecibos(const Recibos& v, std::string& out);
[[nodiscard]] std::string escribirFondoMovs(const std::vector<FondoMov>& v);
[[nodiscard]] std::string escribirMovsFavor(const std::vector<MovFavor>& v);
[[nodiscard]] std::string escribirPerfil(const Perfil& v);
[[nodiscard]] std::string escribirCfg(const Cfg& v);

void escribirAptoEn(std::string& out, const Apto& a);
void escribirGastoEn(std::string& out, const Gasto& g);
void escribirAbonoEn(std::string& out, const Abono& a);
void escribirReciboEn(std::string& out, const Recibo& r);
void appendFondoMov(std::string& out, const FondoMov& f);
void escribirMovFavorEn(std::string& out, const MovFavor& f);

}  // namespace ledger
