#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include "store/Reloj.h"
#include "ui/screens/FilasModel.h"

namespace tarvo {

class AppState;

/** The month selector's entries: the current month and every month with expenses. */
class MesesModel : public FilasModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Lo crea GastosModel")

 public:
  enum Roles { KeyRole = Qt::UserRole + 1, LabelRole, SeleccionadoRole };
  Q_ENUM(Roles)
  explicit MesesModel(QObject* parent = nullptr);
};

/** The category buttons, in the order of CATS_GASTO. */
class CategoriasModel : public FilasModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Lo crea GastosModel")

 public:
  enum Roles { KeyRole = Qt::UserRole + 1, IconRole, LabelRole, SeleccionadaRole };
  Q_ENUM(Roles)
  explicit CategoriasModel(QObject* parent = nullptr);
};

/** The expenses of the selected month, newest `ts` first. */
class GastosMesModel : public FilasModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Lo crea GastosModel")

 public:
  enum Roles {
    GastoIdRole = Qt::UserRole + 1,
    IconRole,        // the category's icon, "📌" for an unknown key
    DescRole,        // the description
    SubRole,         // "Agua · 5/3/2025" (the raw key for an unknown category)
    MontoTextoRole,  // "$12.50"
  };
  Q_ENUM(Roles)
  explicit GastosMesModel(QObject* parent = nullptr);
};

// The screen state (month, category, typed description and amount, currency) lives here
// while the screen is shown. Adding reads the amount with leerMonto; bolívars are turned into
// dollars at once with bsAUsd. Bad input adds nothing and leaves the fields as typed.
/** The expenses screen `GastosCondo`: selector, entry form, the month's list and its total. */
class GastosModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString mes READ mes WRITE setMes NOTIFY mesChanged)
  Q_PROPERTY(QString mesLabel READ mesLabel NOTIFY mesChanged)
  Q_PROPERTY(int mesIndice READ mesIndice NOTIFY listaChanged)
  Q_PROPERTY(QString categoria READ categoria WRITE setCategoria NOTIFY categoriaChanged)
  Q_PROPERTY(QString descripcion READ descripcion WRITE setDescripcion NOTIFY descripcionChanged)
  Q_PROPERTY(QString monto READ monto WRITE setMonto NOTIFY montoChanged)
  Q_PROPERTY(QString moneda READ moneda WRITE setMoneda NOTIFY monedaChanged)
  Q_PROPERTY(bool previewVisible READ previewVisible NOTIFY previewChanged)
  Q_PROPERTY(QString previewTexto READ previewTexto NOTIFY previewChanged)
  Q_PROPERTY(bool vacio READ vacio NOTIFY listaChanged)
  Q_PROPERTY(QString vacioTexto READ vacioTexto NOTIFY listaChanged)
  Q_PROPERTY(QString totalLabel READ totalLabel NOTIFY listaChanged)
  Q_PROPERTY(QString totalValor READ totalValor NOTIFY listaChanged)
  Q_PROPERTY(QString totalBs READ totalBs NOTIFY listaChanged)
  Q_PROPERTY(tarvo::MesesModel* meses READ meses CONSTANT)
  Q_PROPERTY(tarvo::CategoriasModel* categorias READ categorias CONSTANT)
  Q_PROPERTY(tarvo::GastosMesModel* gastos READ gastos CONSTANT)

 public:
  /** For QML: the program's AppState instance and its clock. */
  explicit GastosModel(QObject* parent = nullptr);
  GastosModel(AppState& estado, store::Clock now, QObject* parent = nullptr);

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
  [[nodiscard]] bool previewVisible() const;
  /** "Bs 1.000.00 ≈ $10.81 a tasa BCV (se guarda en $)" */
  [[nodiscard]] QString previewTexto() const;
  [[nodiscard]] bool vacio() const { return m_vacio; }
  /** "Sin gastos registrados en marzo de 2025." */
  [[nodiscard]] QString vacioTexto() const;
  /** "Total marzo de 2025" */
  [[nodiscard]] QString totalLabel() const;
  /** "$120.50" */
  [[nodiscard]] QString totalValor() const { return m_totalValor; }
  /** "· Bs 11.142.64" */
  [[nodiscard]] QString totalBs() const { return m_totalBs; }
  [[nodiscard]] MesesModel* meses() { return &m_meses; }
  [[nodiscard]] CategoriasModel* categorias() { return &m_categorias; }
  [[nodiscard]] GastosMesModel* gastos() { return &m_gastos; }

  /**
   * "Agregar": a new expense at the head of the list, handed to AppState::setGastos, and the
   * description and amount emptied. False, with nothing changed, for a blank description or
   * an amount that reads as 0 or less.
   */
  Q_INVOKABLE bool agregar();
  /** Removes the expense with this id (the view has asked for confirmation); false if absent. */
  Q_INVOKABLE bool eliminar(double id);
  /** The confirmation question the view asks before `eliminar`. */
  Q_INVOKABLE QString preguntaEliminar() const;
  /** The screen is shown again: current month, "personal", "USD", empty fields. */
  Q_INVOKABLE void reiniciar();

 signals:
  void mesChanged();
  void categoriaChanged();
  void descripcionChanged();
  void montoChanged();
  void monedaChanged();
  void previewChanged();
  void listaChanged();
  void agregado();
  void rechazado();

 private:
  void recalcularLista();
  void recalcularCategorias();
  [[nodiscard]] double leido() const;

  AppState* m_estado;
  store::Clock m_now;
  MesesModel m_meses;
  CategoriasModel m_categorias;
  GastosMesModel m_gastos;
  QString m_mes;
  int m_mesIndice = 0;
  QString m_categoria = QStringLiteral("personal");
  QString m_descripcion;
  QString m_monto;
  QString m_moneda = QStringLiteral("USD");
  bool m_vacio = true;
  QString m_totalValor;
  QString m_totalBs;
};

}  // namespace tarvo
