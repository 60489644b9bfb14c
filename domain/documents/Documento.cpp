#include "domain/documents/Documento.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>
#include <utility>

#include "domain/documents/DatosPago.h"
#include "ledger/Dinero.h"
#include "ledger/Fechas.h"
#include "ledger/Json.h"
#include "ledger/SaldoInicial.h"
#include "ledger/Saldos.h"

namespace tarvo::documentos {

namespace {

constexpr const char* SEPARADOR_CONTACTO = "  ·  ";

using ledger::textoEnBs;
using ledger::textoUsd;

/** The head band and the title and footer every document shares. */
Documento marco(const ledger::Perfil& perfil, std::string titulo, std::string footer, double now) {
  Documento d;
  d.negocio = perfil.nombreNeg();
  d.contacto = lineaContacto(perfil);
  d.emitido = lineaEmitido(now);
  d.logo = perfil.logo.value();
  d.titulo = std::move(titulo);
  d.footer = std::move(footer);
  return d;
}

void renglon(Documento& d, std::string etiqueta, std::string valor, bool negrita = false,
             bool grande = false) {
  d.cuerpo.emplace_back(Renglon{std::move(etiqueta), std::move(valor), negrita, grande});
}

}  // namespace

std::string lineaContacto(const ledger::Perfil& perfil) {
  std::string out;
  auto unir = [&out](const std::string& parte) {
    if (parte.empty()) return;
    if (!out.empty()) out += SEPARADOR_CONTACTO;
    out += parte;
  };
  if (!perfil.rif.value().empty()) unir("RIF: " + perfil.rif.value());
  unir(perfil.dir.value());
  unir(perfil.tel.value());
  return out;
}

std::string lineaEmitido(double now) {
  return "Emitido: " + ledger::fechaCorta(now) + " " + ledger::horaCorta(now);
}

namespace {

/** deudaAnterior over `recibos`, a list of receipts or of references to them. */
template <class Recibos>
double sumaAnterior(const Recibos& recibos, const ledger::Apto& apto,
                    const ledger::Recibo& recibo) {
  double suma = 0;
  for (const ledger::Recibo& r : recibos) {
    if (r.aptoId.value() == apto.id.value() && r.id.value() != recibo.id.value() &&
        r.ts.value() < recibo.ts.value())
      suma += ledger::saldoR(r);
  }
  return ledger::r2(suma);
}

}  // namespace

double deudaAnterior(const ledger::Recibos& recibos, const ledger::Apto& apto,
                     const ledger::Recibo& recibo) {
  return sumaAnterior(recibos, apto, recibo);
}

std::vector<ReciboDelMes> recibosDelMes(const std::vector<ledger::Apto>& aptos,
                                        const ledger::Recibos& recibos, std::string_view mes,
                                        const ledger::Perfil& perfil, const ledger::Cfg* cfg,
                                        double bcv, double now) {
  // Each apartment's receipts in list order, so that the sum runs in the same order as the
  // one over the whole list and gives the same cents.
  std::unordered_map<double, std::vector<std::reference_wrapper<const ledger::Recibo>>> porApto;
  for (const auto& r : recibos) porApto[r.aptoId.value()].push_back(r);
  std::vector<ReciboDelMes> out;
  for (const auto& a : aptos) {
    const auto it = porApto.find(a.id.value());
    if (it == porApto.end()) continue;
    for (const ledger::Recibo& r : it->second) {
      if (r.tipo.value() != "mensual" || !r.mes.present() || r.mes.value() != mes) continue;
      out.push_back({a.num.value(), reciboCondominio(a, r, perfil, cfg,
                                                     sumaAnterior(it->second, a, r), bcv, now)});
    }
  }
  return out;
}

Documento reciboCondominio(const ledger::Apto& apto, const ledger::Recibo& recibo,
                           const ledger::Perfil& perfil, const ledger::Cfg* cfg, double deudaPrevia,
                           double bcv, double now, double favor) {
  const bool extra = recibo.tipo == "extra";
  // An opening balance prints as a charge of its own: no expense list, no due date.
  const bool inicial = ledger::esSaldoInicial(recibo);
  const bool iguales = recibo.repartoModo == "iguales";
  Documento d = marco(perfil,
                      inicial ? ledger::etiquetaSaldoInicial(recibo.ts.value())
                      : extra ? "Cuota extraordinaria"
                              : "Recibo de condominio · " + ledger::mesLabel(recibo.mes.value()),
                      "Planilla de liquidación de gastos comunes (Art. 14, Ley de Propiedad "
                      "Horizontal)." +
                          bloqueDatosPago(perfil, "Datos para pagar:"),
                      now);
  // The aliquot as a plain number: 11.5, 13 (the apartment's current one).
  const std::string ali = ledger::numberToString(apto.ali.value());

  renglon(d, "Apartamento", apto.num.value(), true);
  renglon(d, "Propietario", apto.prop.value());
  if (iguales) {
    renglon(d, "Reparto", "Partes iguales entre apartamentos");
  } else {
    // An extraordinary charge has no repartoModo: it shows the aliquot even when it was
    // divided in equal parts, which its own block below tells.
    renglon(d, "Alícuota", ali + "%");
  }

  d.cuerpo.emplace_back(Regla::punteada);
  if (inicial) {
    renglon(d, "Concepto", "Deuda pendiente de la administración anterior");
  } else if (extra) {
    const std::string& desc = recibo.extraDesc.value();
    renglon(d, "Concepto", desc.empty() ? "Obra aprobada en asamblea" : desc);
    renglon(d,
            std::string("Reparto ") +
                (recibo.extraModo == "iguales" ? "en partes iguales" : "por alícuota"),
            "");
  } else {
    // Every line is listed and summed: the month's expenses, the fund line and any surcharge
    // capitalised on a payment, which `monto` includes too.
    d.cuerpo.emplace_back(Leyenda{"RELACIÓN DE GASTOS DEL EDIFICIO"});
    double total = 0;
    for (const auto& linea : recibo.detalle) {
      renglon(d, linea.label, textoUsd(linea.monto));
      total += linea.monto;
    }
    renglon(d, "Total gastos del edificio", textoUsd(total), true);
  }

  d.cuerpo.emplace_back(Regla::solida);
  const double mora = ledger::recargo(recibo, cfg, now);
  const double abonado = ledger::abonadoR(recibo);
  const double saldo = ledger::saldoR(recibo);
  std::string cuota = "Su cuota";
  if (inicial)
    cuota = "Saldo anterior";
  else if (!extra)
    cuota += iguales ? " (reparto en partes iguales)" : " (" + ali + "% del total)";
  renglon(d, cuota, textoUsd(recibo.monto.value()), true, true);
  if (auto b = textoEnBs(recibo.monto.value(), bcv); !b.empty())
    renglon(d, "Equivale a (tasa BCV del día)", std::move(b));
  if (abonado > 0) renglon(d, "Abonado", "− " + textoUsd(abonado));  // U+2212 MINUS SIGN
  if (saldo > 0) {
    renglon(d, "Saldo de este recibo", textoUsd(saldo), true);
  } else {
    renglon(d, "Estado", "PAGADO ✓", true);
  }
  const double vence = ledger::venceTs(recibo, cfg);
  if (!extra && !inicial && std::isfinite(vence)) {
    // A paid receipt past its due date reads "Vence el": only a balance makes it overdue.
    renglon(d, ledger::vencidoR(recibo, cfg, now) ? "Venció el" : "Vence el",
            ledger::fechaCorta(vence));
  }
  if (mora > 0) {
    const double pct = cfg ? cfg->moraPctValor() : 0;
    renglon(d, "Recargo por mora (" + ledger::numberToString(pct) + "%/mes)", textoUsd(mora));
  }
  if (deudaPrevia > 0) renglon(d, "Deuda de períodos anteriores", textoUsd(deudaPrevia));
  if (deudaPrevia > 0 || mora > 0)
    renglon(d, "TOTAL A PAGAR", textoUsd(ledger::r2(saldo + deudaPrevia + mora)), true, true);
  // What the apartment paid ahead goes to its next receipts.
  if (favor > 0) renglon(d, "Saldo a favor (se aplica al próximo recibo)", textoUsd(favor));
  return d;
}

Relacion relacionDe(const ledger::Emision& e, std::string mes, double fondoPct) {
  std::string fondo;
  if (!e.detalle.empty() && ledger::esLineaFondo(e.detalle.back().label))
    fondo = e.detalle.back().label;
  return Relacion{std::move(mes), e.items,         e.totalGastos,   e.fondoMonto,
                  fondoPct,       e.totalRepartir, std::move(fondo)};
}

Documento relacionGastos(const Relacion& z, const ledger::Perfil& perfil, double bcv, double now) {
  Documento d = marco(perfil, "Relación de gastos · " + ledger::mesLabel(z.mes),
                      "Publicado por la junta de condominio para conocimiento de todos los "
                      "propietarios.",
                      now);
  for (const auto& g : z.items) {
    // "Agua: Hidrocapital"; a category the table does not know prints the description alone.
    const ledger::CategoriaGasto* cat = ledger::categoriaGasto(g.cat.value());
    renglon(d, cat ? std::string(cat->label) + ": " + g.desc.value() : g.desc.value(),
            textoUsd(g.monto.value()));
  }
  d.cuerpo.emplace_back(Regla::punteada);
  renglon(d, "Total gastos comunes", textoUsd(z.totalGastos), true);
  renglon(d, z.fondoEtiqueta.empty() ? ledger::etiquetaFondo(z.fondoPct) : z.fondoEtiqueta,
          textoUsd(z.fondoMonto));
  // The label stays the same when the building divides in equal parts.
  renglon(d, "TOTAL A REPARTIR POR ALÍCUOTAS", textoUsd(z.totalRepartir), true, true);
  if (auto b = textoEnBs(z.totalRepartir, bcv); !b.empty())
    renglon(d, "Referencia en Bs (tasa BCV)", std::move(b));
  return d;
}

std::vector<DeudaApto> listaDeudas(const std::vector<ledger::Apto>& aptos,
                                   const ledger::Recibos& recibos) {
  // One walk over the receipts for the whole building; the surcharges it also computes are
  // not used, so neither the rules nor the clock matter here.
  const auto estado = ledger::estadoEdificio(recibos, aptos, nullptr, 0);
  std::vector<DeudaApto> lista;
  lista.reserve(aptos.size());
  for (std::size_t i : ledger::porDeudaMayor(estado, /*soloDeudores=*/false))
    lista.push_back({aptos[i], estado[i].deuda});
  return lista;
}

Documento listaMorosos(const std::vector<DeudaApto>& lista, const ledger::Perfil& perfil,
                       double bcv, double now) {
  Documento d = marco(perfil, "Estado de cuenta por apartamento",
                      "La morosidad afecta el mantenimiento del hogar de todos. Gracias por "
                      "ponerse al día.",
                      now);
  double total = 0;
  for (const auto& e : lista) {
    // The number as stored: "Apto 3B" added on the administration screen prints "Apto Apto 3B".
    const bool debe = e.deuda > 0;
    renglon(d, "Apto " + e.apto.num.value(), debe ? textoUsd(e.deuda) : "AL DÍA ✓", debe);
    total += e.deuda;
  }
  d.cuerpo.emplace_back(Regla::solida);
  const std::string totalBs = textoEnBs(total, bcv);
  renglon(d, "Total por cobrar", textoUsd(total) + (totalBs.empty() ? "" : " · " + totalBs), true,
          true);
  return d;
}

}  // namespace tarvo::documentos
