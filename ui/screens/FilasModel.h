#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QByteArray>
#include <QVariantList>
#include <vector>

namespace tarvo {

// A screen computes its short lists (months, categories, debtors, a month's expenses) in C++
// and hands them over whole; this model shows them. Each subclass names its roles, the first
// being Qt::UserRole + 1, and a row holds one value per role in that order. A new list of the
// same length changes only the rows that differ, so a selection toggle repaints two rows.
/** A list of precomputed rows for a ListView or Repeater. */
class FilasModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Lo crea el modelo de la pantalla")
  Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

 public:
  using Fila = QVariantList;

  [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
  [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

  void reemplazar(std::vector<Fila> filas);
  [[nodiscard]] const std::vector<Fila>& filas() const { return m_filas; }
  /** The value of `role` in row `fila` (for tests and C++ callers). */
  [[nodiscard]] QVariant valor(int fila, int role) const;

 signals:
  void countChanged();

 protected:
  FilasModel(std::vector<QByteArray> nombres, QObject* parent);

 private:
  std::vector<QByteArray> m_nombres;
  std::vector<Fila> m_filas;
};

}  // namespace tarvo
