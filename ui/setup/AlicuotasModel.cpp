#include "ui/setup/AlicuotasModel.h"

#include <QLocale>

#include "ledger/Aptos.h"
#include "ledger/Dinero.h"

namespace tarvo::ajustes {

namespace {

QString q(const std::string& s) {
  return QString::fromStdString(s);
}

/** A number as a field shows it: the shortest text that reads back the same (4.16, 5, 33.34). */
QString textoNumero(double v) {
  return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

const ledger::Apto& aptoDe(const FilaAlicuota& f) {
  return f.apto;
}

}  // namespace

std::array<estado::Rol<FilaAlicuota>, 4> FilaAlicuota::roles() {
  return {{{"num", [](const FilaAlicuota& f) { return QVariant(q(f.apto.num)); }},
           {"prop", [](const FilaAlicuota& f) { return QVariant(q(f.apto.prop)); }},
           // the aliquot as a number
           {"ali", [](const FilaAlicuota& f) { return QVariant(f.apto.ali.value()); }},
           // the aliquot field's text as typed
           {"aliTexto", [](const FilaAlicuota& f) { return QVariant(f.aliTexto); }}}};
}

AlicuotasModel::AlicuotasModel(QObject* parent) : ModeloFilas(parent) {}

void AlicuotasModel::reemplazar(std::vector<ledger::Apto> aptos) {
  std::vector<FilaAlicuota> filas;
  filas.reserve(aptos.size());
  for (auto& a : aptos) {
    QString texto = textoNumero(a.ali);
    filas.push_back({std::move(a), std::move(texto)});
  }
  ModeloFilas::reemplazar(std::move(filas));
  recalcularSuma();
}

void AlicuotasModel::repartirIguales() {
  if (filas().empty()) return;
  const std::vector<ledger::Apto> iguales = ledger::repartirIguales(aptos());
  std::vector<FilaAlicuota> nuevas = filas();
  for (std::size_t i = 0; i < nuevas.size(); ++i) {
    nuevas[i].apto.ali = iguales[i].ali;
    nuevas[i].aliTexto = textoNumero(iguales[i].ali);
  }
  reemplazarEnBloque(std::move(nuevas));
  recalcularSuma();
}

template <class Cambio>
void AlicuotasModel::cambiar(int fila, Cambio cambio) {
  if (fila < 0 || fila >= rowCount()) return;
  const auto i = static_cast<std::size_t>(fila);
  FilaAlicuota f = filas()[i];
  cambio(f);
  reemplazarFila(i, std::move(f));
}

void AlicuotasModel::setNum(int fila, const QString& texto) {
  cambiar(fila, [&](FilaAlicuota& f) { f.apto.num = texto.toStdString(); });
}

void AlicuotasModel::setProp(int fila, const QString& texto) {
  cambiar(fila, [&](FilaAlicuota& f) { f.apto.prop = texto.toStdString(); });
}

void AlicuotasModel::setAli(int fila, const QString& texto) {
  // leerMonto turns the first comma into a point and takes the leading number (0 if none); an
  // aliquot is a percentage, so one outside 0..100 reads as 0 too (and never reaches a receipt).
  const double leido = ledger::leerMonto(texto.toStdString());
  const double v = leido >= 0 && leido <= 100 ? leido : 0;
  cambiar(fila, [&](FilaAlicuota& f) {
    f.aliTexto = texto;
    f.apto.ali = v;
  });
  recalcularSuma();
}

std::vector<ledger::Apto> AlicuotasModel::aptos() const {
  std::vector<ledger::Apto> out;
  out.reserve(filas().size());
  for (const auto& f : filas()) out.push_back(f.apto);
  return out;
}

void AlicuotasModel::recalcularSuma() {
  const double suma = ledger::sumaAlicuotas(filas(), aptoDe);
  if (suma == m_suma) return;
  m_suma = suma;
  emit sumaChanged();
}

}  // namespace tarvo::ajustes
