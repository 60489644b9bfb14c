#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QVariantList>
#include <array>
#include <optional>

#include "ui/state/ModeloFilas.h"
#include "ui/state/ModeloPantalla.h"

namespace tarvo::pantallas {

/** One movement of the fund, as its card shows it. */
struct FilaMovimiento {
  double movId = 0;
  bool egreso = false;
  QString emoji;  // "📤" for an outflow, "📥" for an inflow
  QString desc;
  QString fecha;  // "5/3/2025"
  QString monto;  // "−$120.00" for an outflow, "+$50.00" for any other

  bool operator==(const FilaMovimiento&) const = default;
  static auto roles() {
    return std::array{estado::rol<&FilaMovimiento::movId>("movId"),
                      estado::rol<&FilaMovimiento::egreso>("egreso"),
                      estado::rol<&FilaMovimiento::emoji>("emoji"),
                      estado::rol<&FilaMovimiento::desc>("desc"),
                      estado::rol<&FilaMovimiento::fecha>("fecha"),
                      estado::rol<&FilaMovimiento::monto>("monto")};
  }
};

// The balance is fondoAcumulado of the receipts and the movements, recomputed once per change
// of either (or of the rate, for its bolívars); the contributions are the receipts' part of it.
// Registering reads the amount with leerMonto and keeps it unrounded; a blank description, an
// amount of 0 or less, or an outflow above the balance registers nothing and leaves the fields
// as typed. The type stays as chosen after a registration.
/** The reserve-fund screen `Fondo`: balance, the movement form and the movements. */
class FondoModel : public estado::ModeloPantalla {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString saldo READ saldo NOTIFY cifrasChanged)
  Q_PROPERTY(QString detalle READ detalle NOTIFY cifrasChanged)
  Q_PROPERTY(QVariantList tipos READ tipos CONSTANT)
  Q_PROPERTY(QString tipo READ tipo WRITE setTipo NOTIFY tipoChanged)
  Q_PROPERTY(int tipoIndice READ tipoIndice NOTIFY tipoChanged)
  Q_PROPERTY(QString marcador READ marcador NOTIFY tipoChanged)
  Q_PROPERTY(QString descripcion READ descripcion WRITE setDescripcion NOTIFY descripcionChanged)
  Q_PROPERTY(QString monto READ monto WRITE setMonto NOTIFY montoChanged)
  Q_PROPERTY(tarvo::estado::ModeloFilasBase* movimientos READ movimientos CONSTANT)

 public:
  /** For QML: the program's state and its clock. */
  explicit FondoModel(QObject* parent = nullptr);
  FondoModel(estado::AppState& estado, store::Clock reloj, QObject* parent = nullptr);

  /** "$94.92"; a deficit reads "$-5.00". */
  [[nodiscard]] QString saldo() const { return m_saldo; }
  /** "Bs 8.777.25 · aportes cobrados: $9.92" (without the bolívars when they are not finite). */
  [[nodiscard]] QString detalle() const { return m_detalle; }
  /** The selector's options, {valor, texto}: "egreso" first, then "ingreso". */
  [[nodiscard]] QVariantList tipos() const;
  [[nodiscard]] QString tipo() const { return m_tipo; }
  /** "egreso" or "ingreso"; anything else is ignored. */
  void setTipo(const QString& tipo);
  [[nodiscard]] int tipoIndice() const { return m_tipo == QLatin1String("ingreso") ? 1 : 0; }
  /** The description's placeholder, which follows the type. */
  [[nodiscard]] QString marcador() const;
  [[nodiscard]] QString descripcion() const { return m_descripcion; }
  void setDescripcion(const QString& v);
  [[nodiscard]] QString monto() const { return m_monto; }
  void setMonto(const QString& v);
  [[nodiscard]] estado::ModeloFilas<FilaMovimiento>* movimientos() { return &m_movimientos; }

  /**
   * Why "Registrar" stops before registering: "El fondo solo tiene $94.92. No puedes egresar
   * más de eso." for an outflow above the balance; empty otherwise (also when the form is not
   * filled in, which registers nothing without a word).
   */
  Q_INVOKABLE QString bloqueoRegistrar() const;
  /**
   * "Registrar": a new movement at the head of the list (id and ts the current instant, the
   * description trimmed, the amount as read), handed to AppState, and the description and
   * amount emptied. False, with nothing changed, when the form is not filled in or the
   * outflow is refused.
   */
  Q_INVOKABLE bool registrar();
  /** Removes the movement with this id (the view has asked); false if absent. */
  Q_INVOKABLE bool eliminar(double id);
  /** The question the view asks before `eliminar`. */
  Q_INVOKABLE QString preguntaEliminar() const;

 signals:
  void cifrasChanged();
  void tipoChanged();
  void descripcionChanged();
  void montoChanged();

 private:
  void recalcular();
  /** The amount typed, when the form can register: a non-blank description and above 0. */
  [[nodiscard]] std::optional<double> montoListo() const;

  estado::ModeloFilas<FilaMovimiento> m_movimientos;
  QString m_tipo = QStringLiteral("egreso");
  QString m_descripcion;
  QString m_monto;
  double m_balance = 0;
  QString m_saldo;
  QString m_detalle;
};

}  // namespace tarvo::pantallas
