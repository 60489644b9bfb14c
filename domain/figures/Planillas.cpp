/*
 * Turns ledger records into sheet descriptions: each builder sets a sheet name and a column list,
 * then pushes rows whose cells stand in the same order as those columns, since position is what
 * ties a cell to its header. Cells pass through small helpers, so a missing text or date ends up
 * as an empty cell. The payment and expense sheets also take a Periodo, which leerPeriodo builds
 * from the two typed dates; the same range then goes into the file name. Nothing is kept between
 * calls, so the builders can run in any order.
 */
#include "domain/figures/Planillas.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "ledger/Cobranza.h"
#include "ledger/Dinero.h"
#include "ledger/Fechas.h"
#include "ledger/Historial.h"
#include "ledger/Json.h"
#include "ledger/Saldos.h"
#include "ledger/Texto.h"

namespace tarvo::figuras {

namespace {

using Tipo = TipoColumna;

/** An amount or a whole number as a cell. */
CeldaPlanilla numero(double v) {
  return v;
}

/** A text as a cell; the empty text is an empty cell. */
CeldaPlanilla texto(std::string_view s) {
  if (s.empty()) return std::monostate{};
  return std::string(s);
}

/** A stored instant as a date cell; empty when absent or unreadable. */
CeldaPlanilla fecha(const ledger::Num& ts) {
  // Presence is tested first, so value() is judged only for an instant that is there. An
  // unreadable one becomes an empty cell instead of a meaningless number under a date column.
  if (!ts.present() || !ledger::instanteLegible(ts.value())) return std::monostate{};
  return ts.value();
}

/** "2025-03-15", the local day of an instant. */
std::string diaIso(double ms) {
  const ledger::FechaLocal f = ledger::aLocal(ms);
  char buf[32];
  // Zero padding keeps the names in date order when sorted as text: 5 March 2025 gives
  // "2025-03-05", which sorts before "2025-03-15".
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", f.anio, f.mes, f.dia);
  return buf;
}

/** The local month of an instant, counted as ledger::numeroMes counts them. */
std::int64_t mesDe(double ms) {
  const ledger::FechaLocal f = ledger::aLocal(ms);
  return ledger::numeroMes(f.anio, f.mes);
}

/** The apartment's number and owner for a payment's row; an unknown one by its id. */
struct NombreApto {
  std::string num;
  std::string prop;
};

}  // namespace

LecturaPeriodo leerPeriodo(std::string_view desde, std::string_view hasta) {
  LecturaPeriodo l;
  const auto d = ledger::leerFechaCorta(ledger::recortar(desde));
  const auto h = ledger::leerFechaCorta(ledger::recortar(hasta));
  // One message at a time, with "Desde" checked first. The comparison and the final branch
  // dereference both dates, so they must stay after the two emptiness checks.
  if (!d) {
    l.error = "La fecha «Desde» no es válida: escríbela como día/mes/año, por ejemplo 1/3/2025.";
  } else if (!h) {
    l.error = "La fecha «Hasta» no es válida: escríbela como día/mes/año, por ejemplo 31/3/2025.";
  } else if (*d > *h) {
    l.error = "La fecha «Desde» es posterior a «Hasta»: revisa el período.";
  } else {
    l.periodo = Periodo{*d, *h};
  }
  return l;
}

Planilla planillaReportes(const Figuras& f) {
  Planilla p;
  p.hoja = "Reportes " + std::to_string(f.range) + " meses";
  p.columnas = {{"Mes", 18, Tipo::texto},
                {"Recaudado ($)", 15, Tipo::numero},
                {"Gastos ($)", 15, Tipo::numero},
                {"Resultado ($)", 15, Tipo::numero},
                {"Emitido ($)", 15, Tipo::numero},
                {"Cobrado de lo emitido ($)", 24, Tipo::numero},
                {"Recaudación (%)", 16, Tipo::entero}};
  // The cells follow p.columnas one for one; adding or moving a column means changing both lists
  // together.
  for (const MesReporte& m : f.meses)
    p.filas.push_back({texto(ledger::mesLabel(m.key)), numero(m.entro), numero(m.salio),
                       numero(m.resultado), numero(m.emitido), numero(m.cobrado), numero(m.pct)});
  return p;
}

Planilla planillaCobranza(const std::vector<ledger::Apto>& aptos, const ledger::Recibos& recibos,
                          const ledger::Cfg* cfg, const ledger::MovsFavor& favor, double now) {
  Planilla p;
  p.hoja = "Cobranza";
  p.columnas = {{"Apartamento", 14, Tipo::texto}, {"Propietario", 28, Tipo::texto},
                {"Teléfono", 16, Tipo::texto},    {"Deuda ($)", 14, Tipo::numero},
                {"Vencido", 9, Tipo::texto},      {"Saldo a favor ($)", 17, Tipo::numero},
                {"Último pago", 13, Tipo::fecha}, {"Monto último pago ($)", 21, Tipo::numero}};
  const auto estado = ledger::estadoEdificio(recibos, aptos, cfg, now);
  const auto lista = ledger::listaCobranza(aptos, estado, ledger::Pestana::todos, {});
  const auto ultimos = ledger::ultimosPagos(recibos, favor);
  p.filas.reserve(lista.filas.size());
  for (const ledger::AptoEnCobranza& f : lista.filas) {
    // f.apto is a position in `aptos`, not an id, so the vector indexed here has to be the very
    // one handed to listaCobranza.
    const ledger::Apto& a = aptos[f.apto];
    const auto u = ultimos.find(a.id.value());
    // An apartment without payments gets a null pointer, and its two last-payment cells stay empty
    // instead of showing an amount of 0.
    const ledger::PagoRegistrado* ultimo = u == ultimos.end() ? nullptr : &u->second;
    p.filas.push_back({texto(a.num.value()), texto(a.prop.value()), texto(a.tel.value()),
                       numero(f.deuda), texto(f.vencido ? "Sí" : "No"),
                       numero(ledger::saldoFavor(favor, a.id.value())),
                       ultimo ? fecha(ledger::fechaDePago(ultimo->detalle)) : CeldaPlanilla{},
                       ultimo ? numero(ultimo->total) : CeldaPlanilla{}});
  }
  return p;
}

Planilla planillaPagos(const std::vector<ledger::Apto>& aptos, const ledger::Recibos& recibos,
                       const ledger::MovsFavor& favor, const Periodo& periodo) {
  Planilla p;
  p.hoja = "Pagos";
  p.columnas = {{"Fecha de pago", 14, Tipo::fecha},      {"Registrado", 12, Tipo::fecha},
                {"Apartamento", 14, Tipo::texto},        {"Propietario", 26, Tipo::texto},
                {"Monto ($)", 13, Tipo::numero},         {"Método", 16, Tipo::texto},
                {"Referencia", 16, Tipo::texto},         {"Banco", 16, Tipo::texto},
                {"Monto Bs", 16, Tipo::numero},          {"Tasa", 11, Tipo::numero},
                {"Saldo a favor ($)", 17, Tipo::numero}, {"Estado", 40, Tipo::texto}};

  // Each apartment's receipts with payments and its credit movements, in one walk each, so
  // the history is read apartment by apartment without walking the whole building each time.
  // The apartments of the list come first, in its order; then any other that has payments.
  std::vector<double> orden;
  // Maps an apartment id to its index in orden, recibosDe and favorDe. The three vectors are
  // parallel and must grow together.
  std::unordered_map<double, std::size_t> posicion;
  std::vector<ledger::Recibos> recibosDe;
  std::vector<ledger::MovsFavor> favorDe;
  const auto lugar = [&](double id) {
    // orden.size() is read before anything is pushed, so a new id gets the index it is about to
    // occupy: the first gets 0, the second 1. A known id leaves the vectors untouched. An index is
    // returned, not a reference, because later growth may move the elements.
    const auto [it, nuevo] = posicion.try_emplace(id, orden.size());
    if (nuevo) {
      orden.push_back(id);
      recibosDe.emplace_back();
      favorDe.emplace_back();
    }
    return it->second;
  };
  std::unordered_map<double, NombreApto> nombres;
  // Runs before the receipts and credit movements so that listed apartments take the first
  // positions. If an id appears twice, the first name is kept.
  for (const ledger::Apto& a : aptos) {
    lugar(a.id.value());
    nombres.try_emplace(a.id.value(), NombreApto{a.num.value(), a.prop.value()});
  }
  for (const ledger::Recibo& r : recibos)
    if (!r.abonos.empty()) recibosDe[lugar(r.aptoId.value())].push_back(r);
  for (const ledger::MovFavor& m : favor) favorDe[lugar(m.aptoId.value())].push_back(m);

  // The day after the last one starts where the range ends.
  const ledger::FechaLocal ultimo = ledger::aLocal(periodo.hasta);
  // Adding one to the day, not 24 hours, keeps the bound at a local midnight even when the clocks
  // change. For a range ending 31/3 this asks for day 32 of March, so it relies on desdeLocal
  // carrying into April.
  const double fin = ledger::desdeLocal(ultimo.anio, ultimo.mes, ultimo.dia + 1);

  // The sort keys travel beside the row as plain numbers, because a date cell can be empty and
  // could not be compared.
  struct Linea {
    double dia;
    double ts;
    FilaPlanilla fila;
  };
  std::vector<Linea> lineas;
  for (std::size_t k = 0; k < orden.size(); ++k) {
    const double id = orden[k];
    if (recibosDe[k].size() == 0 && favorDe[k].empty()) continue;
    const auto n = nombres.find(id);
    // An id outside the list is written as its number, and the owner stays empty.
    const NombreApto nombre =
        n != nombres.end() ? n->second : NombreApto{ledger::toJson(ledger::Json(id)), {}};
    for (const ledger::PagoHistorial& h : ledger::historialPagos(recibosDe[k], favorDe[k], id)) {
      if (h.origen) continue;
      const ledger::Abono& d = h.pago.detalle;
      const double dia = ledger::fechaDePago(d);
      // Half-open range: the first midnight is in, `fin` is out. Written as a negation so that a
      // NaN day, which fails both comparisons, is skipped too.
      if (!(dia >= periodo.desde && dia < fin)) continue;
      // A reversed payment was never received: it counts 0, and its amount is in its state.
      std::string estado;
      if (h.anulada) {
        estado = "Anulado el " + ledger::fechaCorta(h.anulada->ts) + " (" +
                 ledger::textoUsd(h.total) + ")";
        if (!h.anulada->motivo.empty()) estado += ": " + h.anulada->motivo;
      }
      // With reversed payments at 0, adding up the amount column does not count them as income.
      const double recibido = h.anulada ? 0 : h.total;
      lineas.push_back(
          {dia,
           h.pago.ts,
           {fecha(dia), fecha(h.pago.ts), texto(nombre.num), texto(nombre.prop), numero(recibido),
            texto(ledger::nombreMetodo(d.metodo.value())), texto(d.ref.value()),
            texto(d.banco.value()), d.pagoBs.present() ? numero(d.pagoBs) : CeldaPlanilla{},
            d.bcv.present() ? numero(d.bcv) : CeldaPlanilla{},
            h.sobrante != 0 && !h.anulada ? numero(h.sobrante) : CeldaPlanilla{}, texto(estado)}});
    }
    // Credit given back: money that left, one row per refund (it may draw on several
    // payments' credit at once), below 0.
    struct Reembolso {
      double ts;
      std::string motivo;
      double monto;
    };
    std::vector<Reembolso> reembolsos;
    for (const ledger::MovFavor& m : favorDe[k]) {
      // Only a movement right after another with the same instant and reason is merged into it, so
      // the parts of one refund must be adjacent in `favor`. Parts of -10 and -5 give one row of
      // -15.
      if (m.tipo != ledger::FAVOR_REEMBOLSO) continue;
      if (!reembolsos.empty() && reembolsos.back().ts == m.ts.value() &&
          reembolsos.back().motivo == m.motivo.value())
        reembolsos.back().monto += m.monto.value();
      else
        reembolsos.push_back({m.ts.value(), m.motivo.value(), m.monto.value()});
    }
    for (const Reembolso& r : reembolsos) {
      // A refund has no separate day paid, so its own instant is tested against the range and
      // fills both date columns.
      if (!(r.ts >= periodo.desde && r.ts < fin)) continue;
      lineas.push_back(
          {r.ts,
           r.ts,
           {fecha(r.ts),
            fecha(r.ts),
            texto(nombre.num),
            texto(nombre.prop),
            numero(ledger::r2(r.monto)),
            texto("Reembolso"),
            {},
            {},
            {},
            {},
            {},
            texto(r.motivo.empty() ? std::string("Reembolso") : "Reembolso: " + r.motivo)}});
    }
  }
  // Oldest day paid first; one day in the order registered, then by apartment.
  std::stable_sort(lineas.begin(), lineas.end(), [](const Linea& a, const Linea& b) {
    // Rows equal in both keys keep the order they were added in, which is that of `orden`; this is
    // why the sort has to be stable.
    return a.dia != b.dia ? a.dia < b.dia : a.ts < b.ts;
  });
  p.filas.reserve(lineas.size());
  // The cells are moved out, leaving `lineas` with emptied rows that must not be read afterwards.
  for (Linea& l : lineas) p.filas.push_back(std::move(l.fila));
  return p;
}

Planilla planillaGastos(const std::vector<ledger::Gasto>& gastos, const Periodo& periodo) {
  Planilla p;
  p.hoja = "Gastos";
  p.columnas = {{"Mes", 18, Tipo::texto},
                {"Categoría", 28, Tipo::texto},
                {"Descripción", 40, Tipo::texto},
                {"Monto ($)", 14, Tipo::numero},
                {"Registrado", 12, Tipo::fecha}};
  // Expenses are matched by whole month, so a range from 15/3 to 2/5 takes in all of March, April
  // and May, whatever day each expense was registered.
  const std::int64_t primero = mesDe(periodo.desde);
  const std::int64_t ultimo = mesDe(periodo.hasta);
  // Holds pointers into `gastos`, which is not modified here, so sorting moves small pairs instead
  // of whole records.
  std::vector<std::pair<std::int64_t, const ledger::Gasto*>> dentro;
  for (const ledger::Gasto& g : gastos) {
    const auto mes = ledger::numeroDeClave(g.mes.value());
    // An expense whose month key cannot be read has no number to compare and is left out of the
    // sheet.
    if (mes && *mes >= primero && *mes <= ultimo) dentro.emplace_back(*mes, &g);
  }
  std::stable_sort(dentro.begin(), dentro.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  p.filas.reserve(dentro.size());
  for (const auto& [mes, g] : dentro) {
    const ledger::CategoriaGasto* c = ledger::categoriaGasto(g->cat.value());
    // A category without a catalogue entry is shown by its stored code, so the expense keeps its
    // row and its amount.
    p.filas.push_back({texto(ledger::mesLabel(g->mes.value())),
                       texto(c ? std::string(c->label) : g->cat.value()), texto(g->desc.value()),
                       numero(g->monto.value()), fecha(g->ts)});
  }
  return p;
}

std::string nombreXlsx(int range) {
  return "TARVO-condominio-reportes-" + std::to_string(range) + "meses.xlsx";
}

std::string nombreCobranza(double now) {
  return "TARVO-condominio-cobranza-" + diaIso(now) + ".xlsx";
}

std::string nombrePeriodo(std::string_view que, const Periodo& periodo) {
  // `que` goes into the name unchanged, so it must already be fit for a file name. A one-day range
  // repeats the same date on both sides of "-a-".
  return "TARVO-condominio-" + std::string(que) + "-" + diaIso(periodo.desde) + "-a-" +
         diaIso(periodo.hasta) + ".xlsx";
}

}  // namespace tarvo::figuras
