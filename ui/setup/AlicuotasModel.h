#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QString>
#include <vector>

#include "ledger/Registros.h"

namespace tarvo::ajustes {

// The apartments of the wizard's second step. A building can have thousands of them, so an
// edit changes its one row (dataChanged for that row) and the sum is recomputed from the
// stored aliquots; the list is rebuilt only when it is generated again.
/** The apartments being reviewed in the wizard: identifier, owner and aliquot per row. */
class AlicuotasModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Lo crea BienvenidaModel")
  Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

 public:
  enum Roles {
    NumRole = Qt::UserRole + 1,
    PropRole,
    AliRole,       // the aliquot as a number
    AliTextoRole,  // the aliquot field's text as typed
  };
  Q_ENUM(Roles)

  explicit AlicuotasModel(QObject* parent = nullptr);

  [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;
  [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

  /** Replaces the whole list (a new generation). */
  void reemplazar(std::vector<ledger::Apto> aptos);
  /** The equal split over the current list; every row's aliquot changes, nothing else. */
  void repartirIguales();

  Q_INVOKABLE void setNum(int fila, const QString& texto);
  Q_INVOKABLE void setProp(int fila, const QString& texto);
  /** Stores the number read after the first comma becomes a point; 0 when there is none. */
  Q_INVOKABLE void setAli(int fila, const QString& texto);

  [[nodiscard]] const std::vector<ledger::Apto>& aptos() const { return m_aptos; }
  /** r2 of the total of the aliquots. */
  [[nodiscard]] double suma() const { return m_suma; }

 signals:
  void countChanged();
  void sumaChanged();

 private:
  [[nodiscard]] bool valida(int fila) const;
  void recalcularSuma();

  std::vector<ledger::Apto> m_aptos;
  std::vector<QString> m_aliTexto;
  double m_suma = 0;
};

}  // namespace tarvo::ajustes
