/*
 * Serves precomputed rows to a Qt view: the index picks the row, the role number picks the value
 * inside it, and reemplazar swaps the contents while reporting only what differs.
 */
#include "ui/screens/FilasModel.h"

namespace tarvo {

FilasModel::FilasModel(std::vector<QByteArray> nombres, QObject* parent)
    : QAbstractListModel(parent), m_nombres(std::move(nombres)) {}

int FilasModel::rowCount(const QModelIndex& parent) const {
  // A valid parent is itself a row, and rows of a flat list have no children.
  return parent.isValid() ? 0 : static_cast<int>(m_filas.size());
}

QVariant FilasModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  return valor(index.row(), role);
}

QVariant FilasModel::valor(int fila, int role) const {
  // Role Qt::UserRole + 1 gives column 0; built-in roles such as Qt::DisplayRole come out negative
  // and get an empty QVariant.
  const int col = role - (Qt::UserRole + 1);
  if (fila < 0 || fila >= static_cast<int>(m_filas.size())) return {};
  const Fila& f = m_filas[static_cast<std::size_t>(fila)];
  if (col < 0 || col >= f.size()) return {};
  return f[col];
}

QHash<int, QByteArray> FilasModel::roleNames() const {
  QHash<int, QByteArray> r;
  for (std::size_t i = 0; i < m_nombres.size(); ++i)
    r.insert(Qt::UserRole + 1 + static_cast<int>(i), m_nombres[i]);
  return r;
}

void FilasModel::reemplazar(std::vector<Fila> filas) {
  // dataChanged cannot announce a different row count, so another length resets the whole model.
  if (filas.size() != m_filas.size()) {
    beginResetModel();
    m_filas = std::move(filas);
    endResetModel();
    emit countChanged();
    return;
  }
  for (std::size_t i = 0; i < filas.size(); ++i) {
    // Rows are compared by position, so a row that merely moved counts as changed.
    if (filas[i] == m_filas[i]) continue;
    m_filas[i] = std::move(filas[i]);
    const QModelIndex ix = index(static_cast<int>(i));
    emit dataChanged(ix, ix);
  }
}

}  // namespace tarvo
