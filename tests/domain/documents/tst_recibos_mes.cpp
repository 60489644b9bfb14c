#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "bench/Generador.h"
#include "domain/documents/Documento.h"
#include "ledger/Fechas.h"

namespace tarvo::documentos {
namespace {

/** The rows of a document as "label|value" lines, to compare two documents whole. */
std::vector<std::string> filas(const Documento& d) {
  std::vector<std::string> out = {d.titulo, d.emitido, d.footer};
  for (const Elemento& e : d.cuerpo)
    if (const auto* f = std::get_if<Renglon>(&e)) out.push_back(f->etiqueta + "|" + f->valor);
  return out;
}

// The month's receipts in one pass are the receipts composed one by one, in apartment order,
// with the previous debt computed over the whole list: a generated building with partial
// payments and late receipts, its apartment list reversed and one apartment removed (its
// receipt is left out).
TEST(RecibosDelMes, IgualQueUnoPorUnoEnElOrdenDeLosApartamentos) {
  auto e = bench::generarEdificio(24, 14);
  auto& d = e.datos;
  const std::string mes = ledger::mesKey(e.now - 20 * 86400000.0);
  std::reverse(d.aptos.begin(), d.aptos.end());  // the list's order, not the ids'
  const ledger::Apto quitado = d.aptos.back();
  d.aptos.pop_back();
  const double bcv = 80;

  const auto rs = recibosDelMes(d.aptos, d.recibos, mes, d.perfil, &d.cfg, bcv, e.now);
  std::vector<ReciboDelMes> esperados;
  for (const auto& a : d.aptos)
    for (const auto& r : d.recibos)
      if (r.aptoId.value() == a.id.value() && r.tipo.value() == "mensual" && r.mes.value() == mes)
        esperados.push_back(
            {a.num.value(),
             reciboCondominio(a, r, d.perfil, &d.cfg, deudaAnterior(d.recibos, a, r), bcv, e.now)});
  ASSERT_EQ(rs.size(), 23u);
  ASSERT_EQ(rs.size(), esperados.size());
  bool conDeuda = false;
  for (std::size_t i = 0; i < rs.size(); ++i) {
    EXPECT_EQ(rs[i].num, esperados[i].num);
    EXPECT_EQ(filas(rs[i].doc), filas(esperados[i].doc)) << rs[i].num;
    conDeuda |= std::any_of(rs[i].doc.cuerpo.begin(), rs[i].doc.cuerpo.end(), [](const auto& x) {
      const auto* f = std::get_if<Renglon>(&x);
      return f && f->etiqueta.find("anterior") != std::string::npos;
    });
  }
  EXPECT_TRUE(conDeuda) << "some receipt should carry a previous debt";
  EXPECT_NE(rs.front().num, quitado.num.value());
  EXPECT_TRUE(recibosDelMes(d.aptos, d.recibos, "1999-01", d.perfil, &d.cfg, bcv, e.now).empty());
}

}  // namespace
}  // namespace tarvo::documentos
