#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QVariant>
#include <algorithm>
#include <vector>

namespace tarvo::estado {

/** One role of a row type: its name in QML and how a row gives its value. */
template <class Fila>
struct Rol {
  const char* nombre;
  QVariant (*valor)(const Fila&);
};

/** The role `nombre` that reads the member `Campo` of a row. */
template <auto Campo, class Fila, class T>
constexpr Rol<Fila> rolDe(T Fila::*, const char* nombre) {
  return {nombre, [](const Fila& f) { return QVariant::fromValue(f.*Campo); }};
}
template <auto Campo>
constexpr auto rol(const char* nombre) {
  return rolDe<Campo>(Campo, nombre);
}

/** What every list of rows shows QML besides its rows: their count. */
class ModeloFilasBase : public QAbstractListModel {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

 public:
  using QAbstractListModel::QAbstractListModel;

 signals:
  void countChanged();
};

// A screen computes its lists (months, categories, debtors, a month's expenses) in C++ and
// hands them over whole; this model shows them. A row is a plain struct that names its roles
// once, in order, with `rol`, the first being Qt::UserRole + 1:
//
//   struct FilaMes {
//     QString key;
//     bool seleccionado = false;
//     bool operator==(const FilaMes&) const = default;
//     static auto roles() { return std::array{rol<&FilaMes::key>("key"), ...}; }
//   };
//
// A new list of the same length changes only the rows that differ, so a selection toggle
// repaints two rows.
/** A list of typed rows for a ListView or Repeater. */
template <class Fila>
class ModeloFilas : public ModeloFilasBase {
 public:
  using ModeloFilasBase::ModeloFilasBase;

  [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : static_cast<int>(m_filas.size());
  }

  [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override {
    const int col = role - (Qt::UserRole + 1);
    const auto& r = roles();
    if (!index.isValid() || index.row() >= rowCount() || col < 0 ||
        col >= static_cast<int>(r.size()))
      return {};
    return r[static_cast<std::size_t>(col)].valor(m_filas[static_cast<std::size_t>(index.row())]);
  }

  [[nodiscard]] QHash<int, QByteArray> roleNames() const override {
    QHash<int, QByteArray> out;
    const auto& r = roles();
    for (std::size_t i = 0; i < r.size(); ++i)
      out.insert(Qt::UserRole + 1 + static_cast<int>(i), r[i].nombre);
    return out;
  }

  void reemplazar(std::vector<Fila> filas) {
    if (filas.size() != m_filas.size()) {
      beginResetModel();
      m_filas = std::move(filas);
      endResetModel();
      emit countChanged();
      return;
    }
    for (std::size_t i = 0; i < filas.size(); ++i) {
      if (filas[i] == m_filas[i]) continue;
      m_filas[i] = std::move(filas[i]);
      const QModelIndex ix = index(static_cast<int>(i));
      emit dataChanged(ix, ix);
    }
  }

  /**
   * A new list of the same length that changes many rows at once (an equal split over
   * thousands of apartments): one signal from the first row that differs to the last.
   * Another length replaces the list as `reemplazar` does.
   */
  void reemplazarEnBloque(std::vector<Fila> filas) {
    if (filas.size() != m_filas.size()) {
      reemplazar(std::move(filas));
      return;
    }
    std::size_t primera = filas.size();
    std::size_t ultima = 0;
    for (std::size_t i = 0; i < filas.size(); ++i) {
      if (filas[i] == m_filas[i]) continue;
      m_filas[i] = std::move(filas[i]);
      primera = std::min(primera, i);
      ultima = i;
    }
    if (primera < m_filas.size()) {
      emit dataChanged(index(static_cast<int>(primera)), index(static_cast<int>(ultima)));
    }
  }

  /** One row changed in place (an edit typed into it): only that row repaints. */
  void reemplazarFila(std::size_t i, Fila fila) {
    if (i >= m_filas.size() || m_filas[i] == fila) return;
    m_filas[i] = std::move(fila);
    const QModelIndex ix = index(static_cast<int>(i));
    emit dataChanged(ix, ix);
  }

  [[nodiscard]] const std::vector<Fila>& filas() const { return m_filas; }

 private:
  static const auto& roles() {
    static const auto r = Fila::roles();
    return r;
  }

  std::vector<Fila> m_filas;
};

}  // namespace tarvo::estado
