#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "ledger/Emision.h"
#include "ledger/Registros.h"

/** The printed documents, composed as plain values that a painter lays out on the page. */
namespace tarvo::documentos {

/** One line of a document: label on the left, value on the right. */
struct Renglon {
  std::string etiqueta;  // on the left
  std::string valor;     // on the right
  bool negrita = false;
  bool grande = false;  // large, and without the thin rule under it
};

/** The rule that opens a block of rows: dashed or solid. */
enum class Regla { punteada, solida };

/** A caption over the rows of a block, in capitals as written. */
struct Leyenda {
  std::string texto;
};

/** One element of a document's body, in print order. */
using Elemento = std::variant<Renglon, Regla, Leyenda>;

/**
 * A document as the page frame prints it: the head band (logo, building name, contact line,
 * issue date), the title, the body and the footer. `titulo` is kept as composed; the frame
 * prints it in capitals.
 */
struct Documento {
  std::string negocio;
  std::string contacto;
  std::string emitido;
  std::string logo;
  std::string titulo;
  std::string footer;
  std::vector<Elemento> cuerpo;
};

/**
 * The contact line of the head band: "RIF: " + rif, the address and the telephone, those that
 * are not empty, joined by "  ·  " ("RIF: J-1  ·  Av. Lara  ·  0412"; only a telephone prints
 * just the telephone; nothing prints the empty line).
 */
[[nodiscard]] std::string lineaContacto(const ledger::Perfil& perfil);

/** "Emitido: 5/3/2025 09:05", the local date and time of `now` (epoch ms). */
[[nodiscard]] std::string lineaEmitido(double now);

/**
 * What the apartment owed before the receipt: r2 of the balances of its other receipts (both
 * kinds) created strictly earlier, without their late surcharges. A receipt created at the same
 * instant (the same emission) does not count, nor does the receipt itself.
 */
[[nodiscard]] double deudaAnterior(const ledger::Recibos& recibos, const ledger::Apto& apto,
                                   const ledger::Recibo& recibo);

/**
 * The receipt of one apartment at `now`, with its balance, due date, late surcharge (`cfg`
 * may be null: no surcharge, due day 15), the previous debt and the bolívars at `bcv`. Rows
 * and parts in bolívars are left out when `bcv` is not a valid rate (ledger::tasaValida), in
 * every document. An apartment's credit balance above 0 (`favor`) is printed after the total.
 */
[[nodiscard]] Documento reciboCondominio(const ledger::Apto& apto, const ledger::Recibo& recibo,
                                         const ledger::Perfil& perfil, const ledger::Cfg* cfg,
                                         double deudaPrevia, double bcv, double now,
                                         double favor = 0);

/** One apartment's receipt of a month, as printed, and the apartment's number. */
struct ReciboDelMes {
  std::string num;
  Documento doc;
};

/**
 * The month's monthly receipts (kind "mensual", month `mes`) as reciboCondominio prints them,
 * each with its deudaAnterior, in the order of `aptos` (an apartment's receipts in list order).
 * A receipt whose apartment is no longer in `aptos` is left out. Walks the receipts once.
 */
[[nodiscard]] std::vector<ReciboDelMes> recibosDelMes(
    const std::vector<ledger::Apto>& aptos, const ledger::Recibos& recibos, std::string_view mes,
    const ledger::Perfil& perfil, const ledger::Cfg* cfg, double bcv, double now);

/** The figures of a month's emission that the expense relation prints. */
struct Relacion {
  std::string mes;
  std::vector<ledger::Gasto> items;
  double totalGastos = 0;
  double fondoMonto = 0;
  double fondoPct = 0;
  double totalRepartir = 0;
  /** The fund line's text as billed ("Fondo de reserva (10%)"); empty: made from fondoPct. */
  std::string fondoEtiqueta;
};

/**
 * The relation of the month `mes` from its emission computed with `fondoPct`, or read back from
 * its receipts (the fund line then prints as they billed it).
 */
[[nodiscard]] Relacion relacionDe(const ledger::Emision& e, std::string mes, double fondoPct);

/** The month's expense relation for the notice board, with the fund share and the total. */
[[nodiscard]] Documento relacionGastos(const Relacion& z, const ledger::Perfil& perfil, double bcv,
                                       double now);

/** What one apartment owes, without late surcharges. */
struct DeudaApto {
  ledger::Apto apto;
  double deuda = 0;
};

/**
 * Every apartment with its debt (deudaApto), the largest debt first; equal debts keep the
 * order of `aptos`, so apartments without debt close the list in their own order.
 */
[[nodiscard]] std::vector<DeudaApto> listaDeudas(const std::vector<ledger::Apto>& aptos,
                                                 const ledger::Recibos& recibos);

/** The account status of all apartments for the notice board, and the building's total. */
[[nodiscard]] Documento listaMorosos(const std::vector<DeudaApto>& lista,
                                     const ledger::Perfil& perfil, double bcv, double now);

}  // namespace tarvo::documentos
