#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>
#include <array>

#include "ui/screens/Meses.h"
#include "ui/state/ModeloFilas.h"
#include "ui/state/ModeloPantalla.h"

namespace tarvo::pantallas {

/** A category button, in the order of CATS_GASTO. */
struct FilaCategoria {
  QString key;
  QString icon;
  QString label;
  bool seleccionada = false;

  bool operator==(const FilaCategoria&) const = default;
  static auto roles() {
    return std::array{estado::rol<&FilaCategoria::key>("key"),
                      estado::rol<&FilaCategoria::icon>("icon"),
                      estado::rol<&FilaCategoria::label>("label"),
                      estado::rol<&FilaCategoria::seleccionada>("seleccionada")};
  }
};

/** An expense of the selected month. */
struct FilaGasto {
  double gastoId = 0;
  QString icon;        // the category's icon, "📌" for an unknown key
  QString desc;        // the description
  QString sub;         // "Agua · 5/3/2025" (the raw key for an unknown category)
  QString montoTexto;  // "$12.50"

  bool operator==(const FilaGasto&) const = default;
  static auto roles() {
    return std::array{estado::rol<&FilaGasto::gastoId>("gastoId"),
                      estado::rol<&FilaGasto::icon>("icon"), estado::rol<&FilaGasto::desc>("desc"),
                      estado::rol<&FilaGasto::sub>("sub"),
                      estado::rol<&FilaGasto::montoTexto>("montoTexto")};
  }
};

// The screen state (month, category, typed description and amount, currency) lives here
// while the screen is shown. Adding reads the amount with leerMonto; bolívars are turned into
// dollars at once with bsAUsd. Bad input adds nothing and leaves the fields as typed.
/** The expenses screen `GastosCondo`: selector, entry form, the month's list and its total. */
class GastosModel : public estado::ModeloPantalla {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString mes READ mes WRITE setMes NOTIFY mesChanged)
  Q_PROPERTY(QString mesLabel READ mesLabel NOTIFY mesChanged)
  Q_PROPERTY(int mesIndice READ mesIndice NOTIFY listaChanged)
  Q_PROPERTY(QString categoria READ categoria WRITE setCategoria NOTIFY categoriaChanged)
  Q_PROPERTY(QString descripcion READ descripcion WRITE setDescripcion NOTIFY descripcionChanged)
  Q_PROPERTY(QString monto READ monto WRITE setMonto NOTIFY montoChanged)
  Q_PROPERTY(QString moneda READ moneda WRITE setMoneda NOTIFY monedaChanged)
  Q_PROPERTY(bool equivalenteVisible READ equivalenteVisible NOTIFY equivalenteChanged)
  Q_PROPERTY(QString equivalenteTexto READ equivalenteTexto NOTIFY equivalenteChanged)
  Q_PROPERTY(bool mesEmitido READ mesEmitido NOTIFY listaChanged)
  Q_PROPERTY(bool editando READ editando NOTIFY edicionChanged)
  Q_PROPERTY(QString avisoEmitido READ avisoEmitido NOTIFY listaChanged)
  Q_PROPERTY(QString textoMesPorEmitir READ textoMesPorEmitir NOTIFY listaChanged)
  Q_PROPERTY(bool vacio READ vacio NOTIFY listaChanged)
  Q_PROPERTY(QString vacioTexto READ vacioTexto NOTIFY listaChanged)
  Q_PROPERTY(QString totalLabel READ totalLabel NOTIFY listaChanged)
  Q_PROPERTY(QString totalValor READ totalValor NOTIFY listaChanged)
  Q_PROPERTY(QString totalBs READ totalBs NOTIFY listaChanged)
  Q_PROPERTY(tarvo::estado::ModeloFilasBase* meses READ meses CONSTANT)
  Q_PROPERTY(tarvo::estado::ModeloFilasBase* categorias READ categorias CONSTANT)
  Q_PROPERTY(tarvo::estado::ModeloFilasBase* gastos READ gastos CONSTANT)

 public:
  /** For QML: the program's state and its clock. */
  explicit GastosModel(QObject* parent = nullptr);
  GastosModel(estado::AppState& estado, store::Clock reloj, QObject* parent = nullptr);

  [[nodiscard]] QString mes() const { return m_mes; }
  /** Only a month the selector offers is taken. */
  void setMes(const QString& mes);
  [[nodiscard]] QString mesLabel() const;
  /** The selected month's row in `meses`. */
  [[nodiscard]] int mesIndice() const { return m_mesIndice; }
  [[nodiscard]] QString categoria() const { return m_categoria; }
  /** Only a key of CATS_GASTO is taken. */
  void setCategoria(const QString& key);
  [[nodiscard]] QString descripcion() const { return m_descripcion; }
  void setDescripcion(const QString& v);
  [[nodiscard]] QString monto() const { return m_monto; }
  void setMonto(const QString& v);
  [[nodiscard]] QString moneda() const { return m_moneda; }
  /** "USD" or "BS"; anything else is ignored. */
  void setMoneda(const QString& v);

  /** Bolívars typed and an amount above 0. */
  [[nodiscard]] bool equivalenteVisible() const;
  /** "Bs 1.000.00 ≈ $10.81 a tasa BCV (se guarda en $)" */
  [[nodiscard]] QString equivalenteTexto() const;
  /** The selected month's receipts were issued: an expense added to it is not billed. */
  [[nodiscard]] bool mesEmitido() const { return m_emitido; }
  /**
   * "diciembre de 2026 ya fue emitido: este gasto no entrará en los recibos ya emitidos. …"
   * with the ways out; empty for a month not emitted.
   */
  [[nodiscard]] QString avisoEmitido() const;
  /**
   * "Registrar en enero de 2027": the button that moves the entry to the month to be emitted
   * next; empty when that is the selected month or there is none.
   */
  [[nodiscard]] QString textoMesPorEmitir() const;
  /** Selects the month to be emitted next (the month after the newest emitted one). */
  Q_INVOKABLE void usarMesPorEmitir();
  /** The question asked before adding an expense to an emitted month. */
  Q_INVOKABLE QString preguntaEmitido() const;
  [[nodiscard]] bool vacio() const { return m_vacio; }
  /** "Sin gastos registrados en marzo de 2025." */
  [[nodiscard]] QString vacioTexto() const;
  /** "Total marzo de 2025" */
  [[nodiscard]] QString totalLabel() const;
  /** "$120.50" */
  [[nodiscard]] QString totalValor() const { return m_totalValor; }
  /** "· Bs 11.142.64" */
  [[nodiscard]] QString totalBs() const { return m_totalBs; }
  [[nodiscard]] estado::ModeloFilas<FilaMes>* meses() { return &m_meses; }
  [[nodiscard]] estado::ModeloFilas<FilaCategoria>* categorias() { return &m_categorias; }
  [[nodiscard]] estado::ModeloFilas<FilaGasto>* gastos() { return &m_gastos; }

  /**
   * "Agregar": a new expense at the head of the list, handed to AppState::setGastos, and the
   * description and amount emptied. False, with nothing changed, for a blank description or
   * an amount that reads as 0 or less.
   */
  Q_INVOKABLE bool agregar();
  /** An expense is in the form to be changed: "Agregar" saves it in place. */
  [[nodiscard]] bool editando() const { return m_editando != 0; }
  /**
   * "Editar" on a row of a month not emitted: its description, category and amount (dollars)
   * go into the form, and the next `agregar` changes that expense in place (its month and
   * instants stay). False, and nothing changes, for an emitted month or an expense not there.
   */
  Q_INVOKABLE bool editar(double id);
  /** The form goes back to adding, emptied. */
  Q_INVOKABLE void cancelarEdicion();
  /** Removes the expense with this id (the view has asked for confirmation); false if absent. */
  Q_INVOKABLE bool eliminar(double id);
  /** The confirmation question the view asks before `eliminar`. */
  Q_INVOKABLE QString preguntaEliminar() const;

 signals:
  void mesChanged();
  void categoriaChanged();
  void descripcionChanged();
  void montoChanged();
  void monedaChanged();
  void equivalenteChanged();
  void listaChanged();
  void agregado();
  void rechazado();
  void edicionChanged();

 private:
  void recalcularLista();
  void recalcularCategorias();

  estado::ModeloFilas<FilaMes> m_meses;
  estado::ModeloFilas<FilaCategoria> m_categorias;
  estado::ModeloFilas<FilaGasto> m_gastos;
  QString m_mes;
  int m_mesIndice = 0;
  QString m_categoria = QStringLiteral("personal");
  QString m_descripcion;
  QString m_monto;
  double m_editando = 0;  // the expense in the form, 0 when adding
  QString m_moneda = QStringLiteral("USD");
  bool m_vacio = true;
  bool m_emitido = false;
  QString m_mesPorEmitir;
  QString m_totalValor;
  QString m_totalBs;
};

}  // namespace tarvo::pantallas
