#include "ui/setup/AlicuotasModel.h"

#include <QLocale>
#include <cmath>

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

}  // namespace

AlicuotasModel::AlicuotasModel(QObject* parent) : QAbstractListModel(parent) {}

int AlicuotasModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_aptos.size());
}

bool AlicuotasModel::valida(int fila) const {
  return fila >= 0 && fila < static_cast<int>(m_aptos.size());
}

QVariant AlicuotasModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || !valida(index.row())) return {};
  const auto i = static_cast<std::size_t>(index.row());
  const ledger::Apto& a = m_aptos[i];
  switch (role) {
    case NumRole:
      return q(a.num);
    case PropRole:
      return q(a.prop);
    case AliRole:
      return a.ali.value();
    case AliTextoRole:
      return m_aliTexto[i];
    default:
      return {};
  }
}

bool AlicuotasModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || !valida(index.row())) return false;
  switch (role) {
    case NumRole:
      setNum(index.row(), value.toString());
      return true;
    case PropRole:
      setProp(index.row(), value.toString());
      return true;
    case AliRole:
    case AliTextoRole:
      setAli(index.row(), value.toString());
      return true;
    default:
      return false;
  }
}

Qt::ItemFlags AlicuotasModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return QAbstractListModel::flags(index);
  return QAbstractListModel::flags(index) | Qt::ItemIsEditable;
}

QHash<int, QByteArray> AlicuotasModel::roleNames() const {
  return {{NumRole, "num"}, {PropRole, "prop"}, {AliRole, "ali"}, {AliTextoRole, "aliTexto"}};
}

void AlicuotasModel::reemplazar(std::vector<ledger::Apto> aptos) {
  const bool otroTamano = aptos.size() != m_aptos.size();
  beginResetModel();
  m_aptos = std::move(aptos);
  m_aliTexto.clear();
  m_aliTexto.reserve(m_aptos.size());
  for (const auto& a : m_aptos) m_aliTexto.push_back(textoNumero(a.ali));
  endResetModel();
  if (otroTamano) emit countChanged();
  recalcularSuma();
}

void AlicuotasModel::repartirIguales() {
  if (m_aptos.empty()) return;
  m_aptos = ledger::repartirIguales(m_aptos);
  for (std::size_t i = 0; i < m_aptos.size(); ++i) m_aliTexto[i] = textoNumero(m_aptos[i].ali);
  emit dataChanged(index(0), index(static_cast<int>(m_aptos.size()) - 1), {AliRole, AliTextoRole});
  recalcularSuma();
}

void AlicuotasModel::setNum(int fila, const QString& texto) {
  if (!valida(fila)) return;
  auto& a = m_aptos[static_cast<std::size_t>(fila)];
  const std::string nuevo = texto.toStdString();
  if (a.num.present() && a.num.value() == nuevo) return;
  a.num = nuevo;
  emit dataChanged(index(fila), index(fila), {NumRole});
}

void AlicuotasModel::setProp(int fila, const QString& texto) {
  if (!valida(fila)) return;
  auto& a = m_aptos[static_cast<std::size_t>(fila)];
  const std::string nuevo = texto.toStdString();
  if (a.prop.present() && a.prop.value() == nuevo) return;
  a.prop = nuevo;
  emit dataChanged(index(fila), index(fila), {PropRole});
}

void AlicuotasModel::setAli(int fila, const QString& texto) {
  if (!valida(fila)) return;
  const auto i = static_cast<std::size_t>(fila);
  // leerMonto turns the first comma into a point and takes the leading number (0 if none); an
  // aliquot is a percentage, so one outside 0..100 reads as 0 too (and never reaches a receipt).
  const double leido = ledger::leerMonto(texto.toStdString());
  const double v = leido >= 0 && leido <= 100 ? leido : 0;
  if (m_aliTexto[i] == texto && m_aptos[i].ali.value() == v) return;
  m_aliTexto[i] = texto;
  m_aptos[i].ali = v;
  emit dataChanged(index(fila), index(fila), {AliRole, AliTextoRole});
  recalcularSuma();
}

void AlicuotasModel::recalcularSuma() {
  const double suma = ledger::sumaAlicuotas(m_aptos);
  if (suma == m_suma) return;
  m_suma = suma;
  emit sumaChanged();
}

}  // namespace tarvo::ajustes
