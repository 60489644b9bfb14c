#include "domain/import/Conciliacion.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "domain/documents/Cobro.h"
#include "ledger/Aptos.h"
#include "ledger/Dinero.h"
#include "ledger/Fechas.h"
#include "ledger/Historial.h"
#include "ledger/Pagos.h"
#include "ledger/Saldos.h"

namespace tarvo::importacion {

namespace {

/** Upper-case letters and digits only: "3-b" → "3B", "Apto 9" → "APTO9". */
std::string normal(std::string_view s) {
  std::string out;
  for (const char c : s) {
    if (c >= 'a' && c <= 'z') {
      out += static_cast<char>(c - 'a' + 'A');
    } else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
      out += c;
    }
  }
  return out;
}

/** The digits of the text, in order. */
std::string digitos(std::string_view s) {
  std::string out;
  for (const char c : s)
    if (c >= '0' && c <= '9') out += c;
  return out;
}

/** The words of the text, split at blanks. */
std::vector<std::string_view> palabras(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == ',' || s[i] == ';')) ++i;
    std::size_t j = i;
    while (j < s.size() && s[j] != ' ' && s[j] != '\t' && s[j] != ',' && s[j] != ';') ++j;
    if (j > i) out.push_back(s.substr(i, j - i));
    i = j;
  }
  return out;
}

/** The one apartment of a set, or 0 when there is none or more than one. */
double unico(const std::set<double>& ids) {
  return ids.size() == 1 ? *ids.begin() : 0;
}

/** A day as LineaRegistrada keeps it: "2026-12-10", the local day of the instant. */
std::string diaTexto(double ms) {
  const ledger::FechaLocal f = ledger::aLocal(ms);
  std::string out = std::to_string(f.anio) + '-';
  if (f.mes < 10) out += '0';
  out += std::to_string(f.mes) + '-';
  if (f.dia < 10) out += '0';
  out += std::to_string(f.dia);
  return out;
}

/** Bolívars in whole cents, as two lines' amounts are compared. */
long long centimos(double bs) {
  return std::llround(bs * 100);
}

/** Two texts of a line tell it from another only when both have one and they differ. */
bool compatibles(const std::string& a, const std::string& b) {
  return a.empty() || b.empty() || a == b;
}

}  // namespace

LineaRegistrada lineaDe(const Credito& c) {
  LineaRegistrada l;
  l.dia = diaTexto(c.fecha);
  l.monto = ledger::r2(c.monto);
  l.desc = c.desc;
  l.ref = c.ref;
  return l;
}

std::optional<std::vector<LineaRegistrada>> leerLineasRegistradas(std::string_view json) {
  const auto j = ledger::parseJson(json);
  if (!j || !j->isArray()) return std::nullopt;
  std::vector<LineaRegistrada> out;
  out.reserve(j->asArray().size());
  for (const ledger::Json& e : j->asArray()) {
    if (!e.isObject()) return std::nullopt;
    const auto texto = [&e](std::string_view k) -> std::optional<std::string> {
      const ledger::Json* v = e.find(k);
      if (!v) return std::string();
      if (!v->isString()) return std::nullopt;
      return v->asString();
    };
    const auto numero = [&e](std::string_view k) -> std::optional<double> {
      const ledger::Json* v = e.find(k);
      if (!v || !v->isNumber() || !std::isfinite(v->asNumber())) return std::nullopt;
      return v->asNumber();
    };
    const auto dia = texto("dia");
    const auto desc = texto("desc");
    const auto ref = texto("ref");
    const auto monto = numero("monto");
    const auto apto = numero("aptoId");
    const auto ts = numero("ts");
    if (!dia || dia->empty() || !desc || !ref || !monto || !apto || !ts) return std::nullopt;
    out.push_back({*dia, *monto, *desc, *ref, *apto, *ts, numero("usd").value_or(0)});
  }
  return out;
}

std::string textoRegistro(const LineaRegistrada& l) {
  std::string out = R"({"dia":)";
  ledger::appendQuoted(out, l.dia);
  out += R"(,"monto":)";
  ledger::appendJsonNumber(out, l.monto);
  out += R"(,"desc":)";
  ledger::appendQuoted(out, l.desc);
  out += R"(,"ref":)";
  ledger::appendQuoted(out, l.ref);
  out += R"(,"aptoId":)";
  ledger::appendJsonNumber(out, l.aptoId);
  out += R"(,"ts":)";
  ledger::appendJsonNumber(out, l.ts);
  out += R"(,"usd":)";
  ledger::appendJsonNumber(out, l.usd);
  out += '}';
  return out;
}

std::string escribirLineasRegistradas(const std::vector<LineaRegistrada>& v) {
  std::string out = "[";
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (i) out += ',';
    out += textoRegistro(v[i]);
  }
  out += ']';
  return out;
}

std::vector<Sugerencia> conciliar(const std::vector<Credito>& creditos,
                                  const std::vector<ledger::Apto>& aptos,
                                  const ledger::Recibos& recibos, const ledger::MovsFavor& favor,
                                  const std::function<double(double)>& tasa, double tolerancia,
                                  std::string_view codigoPais,
                                  const std::vector<LineaRegistrada>& registradas) {
  std::unordered_map<double, std::string> nombre;
  for (const auto& a : aptos) nombre.emplace(a.id.value(), ledger::nombreApto(a.num.value()));
  const auto apto = [&](double id) {
    const auto n = nombre.find(id);
    return n != nombre.end() ? n->second : ledger::nombreApto(aptos, id);
  };

  // The references of the payments in force, each with its oldest payment; and every debt.
  const ledger::Referencias refs(recibos, favor);
  // The lines registered before whose payment stands, by day and bolívars; each is taken by
  // one credit.
  struct Previa {
    const LineaRegistrada* linea;
    std::string desc;  // normal()
    std::string ref;   // claveReferencia
    bool tomada = false;
  };
  std::unordered_map<std::string, std::vector<Previa>> previas;
  if (!registradas.empty()) {
    // A line counts while its payment is there and stands: not reversed, nor gone with the
    // records (an older copy restored, the movements erased).
    std::set<std::pair<double, double>> pagos;  // (apartment, ts)
    for (const ledger::Recibo& r : recibos)
      for (const ledger::Abono& a : r.abonos)
        if (!a.anula.present()) pagos.emplace(r.aptoId.value(), a.ts.value());
    for (const ledger::MovFavor& m : favor)
      if (m.tipo == ledger::FAVOR_SOBRANTE) pagos.emplace(m.aptoId.value(), m.pagoTs.value());
    const ledger::Anulaciones anuladas(recibos, favor);
    for (const LineaRegistrada& l : registradas) {
      if (!pagos.count({l.aptoId, l.ts}) || anuladas.de(l.aptoId, l.ts)) continue;
      previas[l.dia + '|' + std::to_string(centimos(l.monto))].push_back(
          {&l, normal(l.desc), ledger::claveReferencia(l.ref)});
    }
  }
  std::unordered_map<double, double> deuda;
  for (const ledger::Recibo& r : recibos) deuda[r.aptoId.value()] += ledger::saldoR(r);

  // Phones by their national number, apartments by their number as a word.
  std::unordered_map<std::string, std::set<double>> telefonos;
  std::set<std::size_t> largos;
  std::unordered_map<std::string, std::set<double>> numeros;
  for (const auto& a : aptos) {
    if (const auto wa = documentos::telefonoWa(a.tel.value(), codigoPais)) {
      std::string nacional = *wa;
      if (nacional.rfind(codigoPais, 0) == 0) nacional = nacional.substr(codigoPais.size());
      if (nacional.size() >= 7) {
        telefonos[nacional].insert(a.id.value());
        largos.insert(nacional.size());
      }
    }
    if (const std::string n = normal(a.num.value()); n.size() >= 2) numeros[n].insert(a.id.value());
  }

  // The debts a credit can pay: apartments of the list that owe something, to the cent. Each
  // day's rate turns them into bolívars once, sorted, so an amount is looked for, not compared
  // with every apartment.
  std::vector<std::pair<double, double>> deudores;  // (apartment, dollars)
  for (const auto& [id, usd] : deuda)
    if (const double debe = ledger::r2(usd); debe > 0 && nombre.count(id))
      deudores.emplace_back(id, debe);
  std::unordered_map<double, std::vector<std::pair<double, double>>> enBs;  // rate → (Bs, apt)
  const auto deudasEnBs = [&](double bcv) -> const std::vector<std::pair<double, double>>& {
    const auto [it, nueva] = enBs.try_emplace(bcv);
    if (nueva) {
      for (const auto& [id, debe] : deudores) it->second.emplace_back(ledger::r2(debe * bcv), id);
      std::sort(it->second.begin(), it->second.end());
    }
    return it->second;
  };

  std::unordered_map<std::string, std::size_t> vistas;  // reference → the first one's row
  std::vector<Sugerencia> out;
  out.reserve(creditos.size());
  for (std::size_t i = 0; i < creditos.size(); ++i) {
    const Credito& c = creditos[i];
    Sugerencia s;
    const std::string ref = ledger::claveReferencia(c.ref);

    // A line registered before: the first one it cannot be told from, not taken yet.
    const Previa* parecida = nullptr;
    Previa* propia = nullptr;
    if (!previas.empty()) {
      if (const auto it = previas.find(diaTexto(c.fecha) + '|' + std::to_string(centimos(c.monto)));
          it != previas.end()) {
        const std::string desc = normal(c.desc);
        // Only two references tell payments apart for sure: a description mapped from another
        // column, or written by another payer, leaves the line one to look at.
        for (Previa& p : it->second) {
          if (!compatibles(p.ref, ref)) continue;
          if (!p.tomada && compatibles(p.desc, desc)) {
            propia = &p;
            break;
          }
          if (!parecida) parecida = &p;
        }
      }
    }
    if (propia) {
      propia->tomada = true;
      const LineaRegistrada& l = *propia->linea;
      s.razon = Razon::registrado;
      s.aptoId = l.aptoId;
      s.porque =
          "Esta línea ya está registrada: " + ledger::resumenPago(aptos, l.aptoId, c.fecha, l.usd) +
          ".";
      out.push_back(std::move(s));
      continue;
    }
    // Whatever the rules below find, one like a registered line is for the board to look at.
    const auto revisar = [&](Sugerencia&& g) {
      if (parecida) {
        g.segura = false;
        g.porque =
            "Igual a una línea ya registrada (" +
            ledger::resumenPago(aptos, parecida->linea->aptoId, c.fecha, parecida->linea->usd) +
            "): revise que no sea el mismo pago. " + g.porque;
      }
      out.push_back(std::move(g));
    };
    if (const ledger::PagoRegistrado* p = refs.de(ref)) {
      s.razon = Razon::registrado;
      s.aptoId = p->aptoId;
      s.porque = ledger::avisoReferencia(*p, aptos) + ".";
      out.push_back(std::move(s));
      continue;
    }
    if (!ref.empty()) {
      if (const auto [v, nueva] = vistas.try_emplace(ref, c.linea > 0 ? c.linea : i + 1); !nueva) {
        s.razon = Razon::repetido;
        s.porque =
            "La referencia ya está en la fila " + std::to_string(v->second) + " del extracto.";
        out.push_back(std::move(s));
        continue;
      }
    }

    // The phone among the description's digits.
    std::set<double> porTelefono;
    const std::string d = digitos(c.desc);
    for (const std::size_t largo : largos)
      for (std::size_t k = 0; k + largo <= d.size(); ++k)
        if (const auto t = telefonos.find(d.substr(k, largo)); t != telefonos.end())
          porTelefono.insert(t->second.begin(), t->second.end());
    if (const double id = unico(porTelefono)) {
      s = {Razon::telefono, id, true, "El teléfono de " + apto(id) + " está en la descripción."};
      revisar(std::move(s));
      continue;
    }

    // The apartment's number as a word, or as two words ("APTO 9").
    std::set<double> porNumero;
    const auto w = palabras(c.desc);
    for (std::size_t k = 0; k < w.size(); ++k) {
      for (const std::string& clave :
           {normal(w[k]), k + 1 < w.size() ? normal(w[k]) + normal(w[k + 1]) : std::string()}) {
        if (const auto n = numeros.find(clave); !clave.empty() && n != numeros.end())
          porNumero.insert(n->second.begin(), n->second.end());
      }
    }
    if (const double id = unico(porNumero)) {
      s = {Razon::apartamento, id, false, "La descripción nombra " + apto(id) + "."};
      revisar(std::move(s));
      continue;
    }

    // The debt in bolívars at that day's rate.
    const double bcv = tasa ? tasa(c.fecha) : 0;
    std::set<double> porMonto;
    bool exacto = false;
    if (ledger::tasaValida(bcv) && c.monto > 0) {
      const double margen = std::max(tolerancia, 0.0) + 0.005;
      const auto& lista = deudasEnBs(bcv);
      // A bolívar either side of the margin, then the margin itself on each debt found.
      for (auto it = std::lower_bound(lista.begin(), lista.end(),
                                      std::make_pair(c.monto - margen - 1, 0.0));
           it != lista.end() && it->first <= c.monto + margen + 1; ++it) {
        const double diferencia = std::fabs(it->first - c.monto);
        if (diferencia <= margen) {
          porMonto.insert(it->second);
          exacto = diferencia < 0.005;
        }
      }
    }
    if (const double id = unico(porMonto)) {
      s = {Razon::monto, id, exacto,
           "El monto es la deuda de " + apto(id) + " (" + ledger::textoUsd(ledger::r2(deuda[id])) +
               ") a la tasa del " + ledger::fechaCorta(c.fecha) + "."};
      revisar(std::move(s));
      continue;
    }
    s.porque = porMonto.size() > 1 ? "El monto es la deuda de varios apartamentos: elija uno."
                                   : "Ningún apartamento coincide con la referencia, la "
                                     "descripción ni el monto.";
    revisar(std::move(s));
  }
  return out;
}

}  // namespace tarvo::importacion
