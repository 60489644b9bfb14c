#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/import/Conciliacion.h"
#include "domain/import/Extracto.h"
#include "domain/import/Tabla.h"
#include "ledger/Pagos.h"

namespace tarvo::importacion {

/**
 * What identifies a bank's layout from one month to the next: the row of column titles
 * ("t:" and its titles as `nombreNormal` writes them), or for a statement without titles the
 * kind of each cell of its first movement ("k:" then f date, m amount, x text, _ empty). The
 * account number, period and balances above the titles change every month and are not part
 * of it.
 */
[[nodiscard]] std::string firmaFila(const Tabla& t, std::size_t fila);

/** A layout the board mapped once: its signature and which column holds each field. */
struct FormatoExtracto {
  std::string firma;
  MapeoExtracto mapeo;  // `primeraFila` unused: found again by the signature
};

/** The remembered layouts, the last used first, and the amount tolerance the board set. */
struct MemoriaExtractos {
  std::vector<FormatoExtracto> formatos;
  double tolerancia = 0;  // bolívars
};

/** Layouts kept: a board has a few accounts; older ones beyond this are forgotten. */
inline constexpr std::size_t FORMATOS_MAXIMO = 30;

/** The stored memory (key "condo_conciliacion"); anything unreadable reads as empty. */
[[nodiscard]] MemoriaExtractos leerMemoriaExtractos(std::string_view json);
[[nodiscard]] std::string escribirMemoriaExtractos(const MemoriaExtractos& m);

/**
 * The memory after the board mapped the statement `t` as `m`: its layout first, any earlier
 * mapping of the same layout replaced. A mapping without a date or amount is not kept.
 */
[[nodiscard]] MemoriaExtractos recordarFormato(MemoriaExtractos memoria, const Tabla& t,
                                               const MapeoExtracto& m);

/**
 * The mapping of a statement opened again: the remembered layout whose signature one of its
 * first rows has (movements start under a title row, or at that row without titles).
 */
[[nodiscard]] std::optional<MapeoExtracto> formatoRecordado(const MemoriaExtractos& memoria,
                                                            const Tabla& t);

/** A credit to register as a payment: dollars at the day's rate and the statement's details. */
struct PagoDeCredito {
  double usd = 0;
  std::string metodo;
  ledger::DetallePago detalle;
};

/**
 * The payment a credit stands for, as the payment panel would register it when the board
 * types its bolívars, reference and day: r2(Bs ÷ the day's rate) dollars, the reference as
 * leerReferencia keeps it (its letters and digits: a sign the panel would refuse is dropped,
 * never the reference), the day kept when it is not today's, the bolívars
 * kept, the bank the statement names (Credito::banco), method "pm" when the description says Pago
 * Móvil and "transferencia" otherwise. Nothing when the dollars are not a positive amount (a rate
 * that is not valid).
 */
[[nodiscard]] std::optional<PagoDeCredito> pagoDeCredito(const Credito& c, double tasa, double now);

}  // namespace tarvo::importacion
