/*
 * Turns the debts of a building into a filtered, sorted collections list, and works out when that
 * list could next change by the clock alone. The longer listaCobranza computes each apartment's
 * state from the receipts and passes it to the shorter one, which totals, filters and sorts.
 * Searching lowers both sides with minusculas, which decodes UTF-8 one code point at a time, maps
 * it and encodes it again. proximoCambio reads the receipts on its own and does not need a list
 * built first.
 */
#include "ledger/Cobranza.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ledger/Dinero.h"
#include "ledger/Fechas.h"
#include "ledger/internal/Texto.h"

namespace ledger {

namespace {

/** The code point that starts at s[i] and its length; a malformed sequence gives -1. */
long leerPunto(std::string_view s, std::size_t i, std::size_t& largo) {
  // The caller must keep i below s.size().
  const auto c = static_cast<unsigned char>(s[i]);
  largo = internal::largoUtf8(c);
  // A sequence cut off by the end of the text counts as one byte, so the caller copies that byte
  // and resumes at the next.
  if (largo == 1 || i + largo > s.size()) {
    largo = 1;
    return c < 0x80 ? static_cast<long>(c) : -1;
  }
  // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three. "Ñ" is
  // C3 91: 3 shifted by six, plus 0x11, gives 0xD1.
  long cp = c & (0xFF >> (largo + 1));
  for (std::size_t k = 1; k < largo; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) {
      largo = 1;
      return -1;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  return cp;
}

// Writes three bytes at most, so cp must lie between 0 and 0xFFFF; minusculas checks this before
// calling.
void escribirPunto(std::string& out, long cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

/** The lower-case letter of an upper-case one of the covered alphabets, else the same. */
long minuscula(long cp) {
  if (cp >= 'A' && cp <= 'Z') return cp + 32;
  if (cp < 0xC0) return cp;
  // 0xD7 is the multiplication sign, which sits among the letters and has no lower case.
  if (cp <= 0xDE) return cp == 0xD7 ? cp : cp + 32;
  if (cp >= 0x100 && cp <= 0x17F) {
    if (cp == 0x178) return 0xFF;
    // In these two runs the capitals have odd codes (0x139 → 0x13A); in the rest of the block they
    // are even (0x100 → 0x101).
    if ((cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E))
      return cp % 2 == 1 ? cp + 1 : cp;
    if (cp == 0x130 || cp == 0x138 || cp == 0x149 || cp == 0x17F) return cp;
    return cp % 2 == 0 ? cp + 1 : cp;
  }
  if (cp == 0x386) return 0x3AC;
  if (cp >= 0x388 && cp <= 0x38A) return cp + 37;
  if (cp == 0x38C) return 0x3CC;
  if (cp == 0x38E || cp == 0x38F) return cp + 63;
  if (cp >= 0x391 && cp <= 0x3AB && cp != 0x3A2) return cp + 32;
  if (cp >= 0x400 && cp <= 0x40F) return cp + 80;
  if (cp >= 0x410 && cp <= 0x42F) return cp + 32;
  return cp;
}

}  // namespace

std::string minusculas(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    std::size_t largo = 1;
    const long cp = leerPunto(s, i, largo);
    // Malformed bytes and characters beyond 0xFFFF are copied as they came.
    if (cp < 0 || cp > 0xFFFF) {
      out.append(s.substr(i, largo));
    } else if (cp == 0x130) {
      out += "i\xCC\x87";  // İ lowers to i with a combining dot above
    } else {
      escribirPunto(out, minuscula(cp));
    }
    i += largo;
  }
  return out;
}

Cobranza listaCobranza(const std::vector<Apto>& aptos, const std::vector<EstadoApto>& estado,
                       Pestana pestana, std::string_view busqueda) {
  Cobranza c;
  // Taken before any filter, over the shorter of the two lists, the same range the loop below
  // walks.
  const auto deudas = totalAdeudado(std::span(estado.data(), std::min(aptos.size(), estado.size())),
                                    /*conRecargos=*/true);
  c.total = deudas.total;
  c.n = deudas.aptos;

  const bool buscar = !internal::recortar(busqueda).empty();
  const std::string q = buscar ? minusculas(busqueda) : std::string();
  auto contiene = [&](const std::string& texto) {
    return minusculas(texto).find(q) != std::string::npos;
  };
  for (std::size_t i = 0; i < aptos.size() && i < estado.size(); ++i) {
    const EstadoApto& e = estado[i];
    // Written as a negation so that a NaN debt is left out too.
    if (pestana == Pestana::morosos && !(e.deudaTot > 0)) continue;
    if (buscar && !contiene(aptos[i].num) && !contiene(aptos[i].prop)) continue;
    // i stays the position in aptos, so a row still leads to its apartment after sorting.
    c.filas.push_back({i, e.deudaTot, e.vencido, e.parcial});
  }
  // Debts of 5, 8 and 5 at positions 0, 1 and 2 come out as 1, 0, 2.
  std::stable_sort(
      c.filas.begin(), c.filas.end(),
      [](const AptoEnCobranza& a, const AptoEnCobranza& b) { return a.deuda > b.deuda; });
  return c;
}

Cobranza listaCobranza(const std::vector<Apto>& aptos, const Recibos& recibos, const Cfg* cfg,
                       double now, Pestana pestana, std::string_view busqueda) {
  return listaCobranza(aptos, estadoEdificio(recibos, aptos, cfg, now), pestana, busqueda);
}

double proximoCambio(const Recibos& recibos, const Cfg* cfg, double now) {
  constexpr double nunca = std::numeric_limits<double>::infinity();
  if (!instanteLegible(now)) return nunca;
  double proximo = nunca;
  bool hayVencido = false;
  std::string_view ultimoMes;
  double ultimoVence = nunca;
  for (const auto& r : recibos) {
    if (r.tipo == "extra" || r.tipo == TIPO_INICIAL || !(saldoR(r) > 0)) continue;
    double v;
    // A run of receipts of one month without a due base of their own shares one due instant, so
    // venceTs is called once for the run. A receipt with its own base neither uses nor replaces
    // the remembered value.
    if (!(r.venceBase.present() && r.venceBase.value() != 0) && r.mes.value() == ultimoMes) {
      v = ultimoVence;
    } else {
      v = venceTs(r, cfg);
      if (!(r.venceBase.present() && r.venceBase.value() != 0)) {
        ultimoMes = r.mes.value();
        ultimoVence = v;
      }
    }
    // An infinite due instant is neither a coming change nor an overdue receipt.
    if (std::isinf(v)) continue;
    // A receipt due exactly at now is not overdue yet; its change comes at now + 1.
    if (v >= now) {
      // Overdue from the millisecond after the due instant.
      proximo = std::min(proximo, v + 1);
    } else {
      hayVencido = true;
    }
  }
  // cfg may be null, so it is tested before it is read.
  if (hayVencido && cfg && static_cast<bool>(cfg->moraActiva) && cfg->moraPctValor() > 0) {
    const FechaLocal l = aLocal(now);
    // Month 12 rolls over to month 1 of the next year.
    const int anio = l.mes == 12 ? l.anio + 1 : l.anio;
    const int mes = l.mes == 12 ? 1 : l.mes + 1;
    const double inicio = desdeLocal(anio, mes, 1);
    if (instanteLegible(inicio)) proximo = std::min(proximo, inicio);
  }
  return proximo;
}

}  // namespace ledger
