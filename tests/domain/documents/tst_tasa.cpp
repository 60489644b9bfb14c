#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <variant>

#include "domain/documents/Cobro.h"
#include "domain/documents/Documento.h"
#include "ledger/Aptos.h"
#include "ledger/Emision.h"

using namespace tarvo::documentos;

namespace {

constexpr double kAhora = 1765900000000;

/** Every text of the body's rows, one per line. */
std::string cuerpo(const Documento& d) {
  std::string out;
  for (const auto& e : d.cuerpo)
    if (const auto* f = std::get_if<Renglon>(&e)) out += f->etiqueta + " | " + f->valor + "\n";
  return out;
}

/** The documents and the reminder of the sample building at `bcv`, as one text. */
std::string todo(double bcv) {
  const auto d = ledger::datosEjemplo(kAhora);
  const auto& r = d.recibos.front();
  const ledger::Apto* apto = nullptr;
  for (const auto& a : d.aptos)
    if (a.id == r.aptoId) apto = &a;
  const std::string mes = r.mes.value();
  const double pct = d.cfg.fondoPctValor();
  return cuerpo(reciboCondominio(*apto, r, d.perfil, &d.cfg, 0, bcv, kAhora)) +
         cuerpo(relacionGastos(
             relacionDe(ledger::calcularEmision(d.gastos, d.aptos, mes, pct), mes, pct), d.perfil,
             bcv, kAhora)) +
         cuerpo(listaMorosos(listaDeudas(d.aptos, d.recibos), d.perfil, bcv, kAhora)) +
         waCobro(*apto, d.recibos, d.perfil, bcv);
}

// A rate of 0 or one that is not finite reaches a document only through a caller that did not
// check it; the documents then print dollars only, never "Infinity", "NaN" or "Bs 0.00".
TEST(DocumentosTasa, ARateThatIsNotValidLeavesOutEveryBolivarFigure) {
  const std::string bien = todo(92.47);
  EXPECT_NE(bien.find("Equivale a (tasa BCV del día) | Bs "), std::string::npos);
  EXPECT_NE(bien.find("Total por cobrar | $"), std::string::npos);
  EXPECT_NE(bien.find(" a tasa BCV de hoy)"), std::string::npos);
  for (double bcv : {0.0, -36.5, std::numeric_limits<double>::infinity(), std::nan("")}) {
    const std::string t = todo(bcv);
    EXPECT_EQ(t.find("Bs"), std::string::npos) << bcv << "\n" << t;
    EXPECT_EQ(t.find("Infinity"), std::string::npos) << bcv;
    EXPECT_EQ(t.find("NaN"), std::string::npos) << bcv;
    EXPECT_EQ(t.find(" · \n"), std::string::npos) << bcv;
    EXPECT_NE(t.find("*Total: $"), std::string::npos) << bcv;
  }
}

}  // namespace
