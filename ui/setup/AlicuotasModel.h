#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>
#include <array>
#include <vector>

#include "ledger/Registros.h"
#include "ui/state/ModeloFilas.h"

namespace tarvo::ajustes {

/** A row of the wizard's apartments: the apartment and its aliquot field's text as typed. */
struct FilaAlicuota {
  ledger::Apto apto;
  QString aliTexto;

  bool operator==(const FilaAlicuota& o) const {
    return aliTexto == o.aliTexto && ledger::mismoTexto(apto, o.apto);
  }
  static std::array<estado::Rol<FilaAlicuota>, 4> roles();
};

// The apartments of the wizard's second step. A building can have thousands of them, so an
// edit changes its one row and the sum is recomputed from the aliquots; the list is rebuilt
// only when it is generated again.
/** The apartments being reviewed in the wizard: identifier, owner and aliquot per row. */
class AlicuotasModel : public estado::ModeloFilas<FilaAlicuota> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Lo crea BienvenidaModel")

 public:
  explicit AlicuotasModel(QObject* parent = nullptr);

  /** Replaces the whole list (a new generation). */
  void reemplazar(std::vector<ledger::Apto> aptos);
  /** The equal split over the current list; every row's aliquot changes, nothing else. */
  void repartirIguales();

  Q_INVOKABLE void setNum(int fila, const QString& texto);
  Q_INVOKABLE void setProp(int fila, const QString& texto);
  /** Stores the number read after the first comma becomes a point; 0 when there is none. */
  Q_INVOKABLE void setAli(int fila, const QString& texto);

  /** The apartments as they stand. */
  [[nodiscard]] std::vector<ledger::Apto> aptos() const;
  /** r2 of the total of the aliquots. */
  [[nodiscard]] double suma() const { return m_suma; }

 signals:
  void sumaChanged();

 private:
  /** Row `fila` changed by `cambio`, when there is such a row. */
  template <class Cambio>
  void cambiar(int fila, Cambio cambio);
  void recalcularSuma();

  double m_suma = 0;
};

}  // namespace tarvo::ajustes
