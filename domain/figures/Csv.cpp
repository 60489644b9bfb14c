/*
 * Writes the window's months as comma-separated text, oldest first; the line break goes before a
 * month's line, so none trails. numeroPlano keeps the amounts free of separators that would split
 * a column.
 */
#include "domain/figures/Csv.h"

namespace tarvo::figuras {

std::string exportarCsv(const Figuras& f) {
  std::string s =
      "Mes,Recaudado USD,Gastos USD,Resultado USD,Emitido USD,Cobrado emitido USD,% recaudacion";
  for (const MesReporte& m : f.meses) {
    s += '\n';
    s += m.label;
    for (const double v : {m.entro, m.salio, m.resultado, m.emitido, m.cobrado}) {
      s += ',';
      s += numeroPlano(v);
    }
    s += ',';
    s += numeroPlano(m.pct);
    s += '%';
  }
  return s;
}

std::string nombreCsv(int range) {
  return "TARVO-condominio-reportes-" + std::to_string(range) + "meses.csv";
}

}  // namespace tarvo::figuras
