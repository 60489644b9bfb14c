#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <array>
#include <optional>
#include <string_view>

#include "ui/printing/Salidas.h"
#include "ui/state/ModeloFilas.h"
#include "ui/state/ModeloPantalla.h"
#include "ui/state/RelojVencimientos.h"

namespace ledger {
struct Apto;
}

namespace tarvo::pantallas {

/** One pending receipt of the apartment, oldest first. */
struct FilaPendiente {
  int recibo = -1;  // index in the receipts list, for printing
  QString nombre;   // "Condominio marzo de 2025", "Extraordinaria: Ascensor"
  QString abonado;  // " · abonado $10.00" when paid in part, else empty
  QString vencido;  // "⚠ Vencido · mora +$1.10 · venció 15 feb" when overdue, else empty
  QString saldo;    // "$23.10": balance with surcharge

  bool operator==(const FilaPendiente&) const = default;
  static auto roles() {
    return std::array{estado::rol<&FilaPendiente::recibo>("recibo"),
                      estado::rol<&FilaPendiente::nombre>("nombre"),
                      estado::rol<&FilaPendiente::abonado>("abonado"),
                      estado::rol<&FilaPendiente::vencido>("vencido"),
                      estado::rol<&FilaPendiente::saldo>("saldo")};
  }
};

/**
 * One payment, newest first, however many receipts it reached; its tag tells the state of the
 * newest of them now.
 */
struct FilaPago {
  double ts = 0;     // the payment's instant, which names it for a reversal
  QString fecha;     // "5/3/2025"
  QString recibo;    // the receipt's name; "… y 2 más" when it reached several
  QString metodo;    // " · Pago Móvil" (the stored key when the table lacks it)
  QString monto;     // "+$20.24": the whole payment, its credit included
  QString etiqueta;  // "parcial · debe $3.00", "saldado ✓" or "anulado"
  bool parcial = false;
  /** "Ref. 01234567 · Banesco · pagado el 4/12/2026 · Bs 1.277,50 a 36.50 · $3.00 a favor" */
  QString detalle;
  bool anulado = false;
  QString anulacion;  // "Anulado el 6/12/2026: Monto mal escrito"
  bool anulable = false;

  bool operator==(const FilaPago&) const = default;
  static auto roles() {
    return std::array{estado::rol<&FilaPago::ts>("ts"),
                      estado::rol<&FilaPago::fecha>("fecha"),
                      estado::rol<&FilaPago::recibo>("recibo"),
                      estado::rol<&FilaPago::metodo>("metodo"),
                      estado::rol<&FilaPago::monto>("monto"),
                      estado::rol<&FilaPago::etiqueta>("etiqueta"),
                      estado::rol<&FilaPago::parcial>("parcial"),
                      estado::rol<&FilaPago::detalle>("detalle"),
                      estado::rol<&FilaPago::anulado>("anulado"),
                      estado::rol<&FilaPago::anulacion>("anulacion"),
                      estado::rol<&FilaPago::anulable>("anulable")};
  }
};

/** One of the newest settled receipts. */
struct FilaSaldado {
  int recibo = -1;  // index in the receipts list, for printing
  QString nombre;
  QString monto;  // "$20.24 ✓"

  bool operator==(const FilaSaldado&) const = default;
  static auto roles() {
    return std::array{estado::rol<&FilaSaldado::recibo>("recibo"),
                      estado::rol<&FilaSaldado::nombre>("nombre"),
                      estado::rol<&FilaSaldado::monto>("monto")};
  }
};

/** One payment method of the picker, in table order. */
struct FilaMetodo {
  QString clave;
  QString nombre;
  QString icono;
  QColor tono;

  bool operator==(const FilaMetodo&) const = default;
  static auto roles() {
    return std::array{
        estado::rol<&FilaMetodo::clave>("clave"), estado::rol<&FilaMetodo::nombre>("nombre"),
        estado::rol<&FilaMetodo::icono>("icono"), estado::rol<&FilaMetodo::tono>("tono")};
  }
};

// The dialog looks its apartment up by id on every change of the lists, so a payment moves
// receipts from the pending list to the history and the settled list at once. Debts here
// carry their late surcharges (deudaAptoTot, saldoTot). Everything is computed once per
// change, from the apartment's own receipts, and kept.
/**
 * The apartment dialog `AptoDetalle`: pending receipts, the payment panel, the payment
 * history, the newest settled receipts, printing and the WhatsApp reminder.
 */
class AptoDetalleModel : public estado::ModeloPantalla {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(double aptoId READ aptoId WRITE setAptoId NOTIFY cambiado)
  Q_PROPERTY(bool existe READ existe NOTIFY cambiado)
  Q_PROPERTY(QString titulo READ titulo NOTIFY cambiado)
  Q_PROPERTY(QString subtitulo READ subtitulo NOTIFY cambiado)
  Q_PROPERTY(tarvo::estado::ModeloFilasBase* pendientes READ pendientes CONSTANT)
  Q_PROPERTY(tarvo::estado::ModeloFilasBase* pagos READ pagos CONSTANT)
  Q_PROPERTY(QString tituloPagos READ tituloPagos NOTIFY cambiado)
  Q_PROPERTY(tarvo::estado::ModeloFilasBase* saldados READ saldados CONSTANT)
  Q_PROPERTY(bool debe READ debe NOTIFY cambiado)
  Q_PROPERTY(QString estadoCuenta READ estadoCuenta NOTIFY cambiado)
  Q_PROPERTY(bool puedeRecordar READ puedeRecordar NOTIFY cambiado)
  Q_PROPERTY(tarvo::estado::ModeloFilasBase* metodos READ metodos CONSTANT)
  Q_PROPERTY(QString monto READ monto WRITE setMonto NOTIFY panelCambiado)
  Q_PROPERTY(QString moneda READ moneda WRITE setMoneda NOTIFY panelCambiado)
  Q_PROPERTY(QString metodo READ metodo WRITE setMetodo NOTIFY panelCambiado)
  Q_PROPERTY(QString pista READ pista NOTIFY panelCambiado)
  Q_PROPERTY(QString referencia READ referencia WRITE setReferencia NOTIFY panelCambiado)
  Q_PROPERTY(QString banco READ banco WRITE setBanco NOTIFY panelCambiado)
  Q_PROPERTY(QString fechaPago READ fechaPago WRITE setFechaPago NOTIFY panelCambiado)
  Q_PROPERTY(QStringList bancos READ bancos CONSTANT)
  Q_PROPERTY(QString avisoReferencia READ avisoReferencia NOTIFY panelCambiado)
  Q_PROPERTY(QString saldoFavor READ saldoFavor NOTIFY cambiado)
  Q_PROPERTY(QString montoFavor READ montoFavor NOTIFY cambiado)
  Q_PROPERTY(QString saldoInicial READ saldoInicial NOTIFY cambiado)
  Q_PROPERTY(QString montoSaldoInicial READ montoSaldoInicial NOTIFY cambiado)
  Q_PROPERTY(bool saldoInicialEditable READ saldoInicialEditable NOTIFY cambiado)
  Q_PROPERTY(QStringList reembolsos READ reembolsos NOTIFY cambiado)
  Q_PROPERTY(QString mensaje READ mensaje NOTIFY panelCambiado)
  Q_PROPERTY(bool mensajeError READ mensajeError NOTIFY panelCambiado)
  Q_PROPERTY(bool enBs READ enBs NOTIFY panelCambiado)
  Q_PROPERTY(QString tasaPago READ tasaPago WRITE setTasaPago NOTIFY panelCambiado)
  Q_PROPERTY(QString avisoTasa READ avisoTasa NOTIFY panelCambiado)
  Q_PROPERTY(QString preguntaPago READ preguntaPago NOTIFY panelCambiado)
  Q_PROPERTY(bool bloqueado READ bloqueado NOTIFY candadoCambiado)
  Q_PROPERTY(bool pinPorCrear READ pinPorCrear NOTIFY candadoCambiado)

 public:
  /** How long the result of a registered payment is shown. */
  static constexpr int MENSAJE_MS = 3000;
  /** The most settled receipts listed, newest first. */
  static constexpr std::size_t MAX_SALDADOS = 6;

  /** For QML: the program's state and its clock. */
  explicit AptoDetalleModel(QObject* parent = nullptr);
  AptoDetalleModel(estado::AppState& estado, impresion::Salidas& salidas, store::Clock reloj,
                   QObject* parent = nullptr);

  [[nodiscard]] double aptoId() const { return m_aptoId; }
  void setAptoId(double id);
  /** The apartment is in the list (it may have been removed while the dialog was open). */
  [[nodiscard]] bool existe() const { return m_existe; }
  /** "PB-A · María Fernanda Rojas", or "PB-A · Sin propietario" */
  [[nodiscard]] QString titulo() const { return m_titulo; }
  /** "Alícuota 11.5% · 04141234567", "Reparto en partes iguales · sin teléfono" */
  [[nodiscard]] QString subtitulo() const { return m_subtitulo; }
  [[nodiscard]] estado::ModeloFilas<FilaPendiente>* pendientes() { return &m_pendientes; }
  /** Milliseconds until the clock alone changes an overdue mark or a surcharge; -1: never. */
  [[nodiscard]] int msHastaRevision() const { return m_vencimientos.msHasta(); }
  [[nodiscard]] estado::ModeloFilas<FilaPago>* pagos() { return &m_pagos; }
  /** "Historial de pagos (3) · último: 5/3/2025"; empty without payments. */
  [[nodiscard]] QString tituloPagos() const { return m_tituloPagos; }
  [[nodiscard]] estado::ModeloFilas<FilaSaldado>* saldados() { return &m_saldados; }
  /** The debt with surcharges is above 0 (the payment panel is offered). */
  [[nodiscard]] bool debe() const { return m_deuda > 0; }
  /** The footer chip: "debe $41.70 · Bs 3.855.00" or "al día ✓". */
  [[nodiscard]] QString estadoCuenta() const { return m_estadoCuenta; }
  /** A telephone the chat address takes, and a debt above 0. */
  [[nodiscard]] bool puedeRecordar() const { return m_puedeRecordar; }
  [[nodiscard]] estado::ModeloFilas<FilaMetodo>* metodos() { return &m_metodos; }

  [[nodiscard]] QString monto() const { return m_monto; }
  void setMonto(const QString& monto);
  /** "USD" (at first) or "BS". */
  [[nodiscard]] QString moneda() const { return m_moneda; }
  void setMoneda(const QString& moneda);
  /** A key of the payment methods; "pm" at first. */
  [[nodiscard]] QString metodo() const { return m_metodo; }
  void setMetodo(const QString& metodo);
  /** The bank reference as typed (digits; spaces, dots and dashes are left out). */
  [[nodiscard]] QString referencia() const { return m_referencia; }
  void setReferencia(const QString& referencia);
  /** The bank the payment came from, one of `bancos` or empty. */
  [[nodiscard]] QString banco() const { return m_banco; }
  void setBanco(const QString& banco);
  /** The day the owner paid, "d/m/yyyy"; today until another day is typed, and after each
   * payment. */
  [[nodiscard]] QString fechaPago() const;
  void setFechaPago(const QString& fecha);
  /** The banks offered, "Otro" last. */
  [[nodiscard]] static QStringList bancos();
  /** "Esa referencia ya está registrada: Apto 3-B, 12/11/2026, $40.00", or empty. */
  [[nodiscard]] QString avisoReferencia() const { return m_avisoReferencia; }
  /** "Saldo a favor: $24.00" when the apartment has credit, else empty. */
  [[nodiscard]] QString saldoFavor() const { return m_saldoFavor; }
  /** The credit as a typed amount would read it ("24.00"), the refund's first value. */
  [[nodiscard]] QString montoFavor() const { return m_montoFavor; }
  /** The refunds made, newest first: "Reembolso de $10.00 el 18/12/2026: en efectivo". */
  [[nodiscard]] QStringList reembolsos() const { return m_reembolsos; }
  /**
   * "Reembolsar": `monto` dollars of the credit given back by hand, with the reason, written
   * at once. Empty when done; otherwise why not, and nothing changed.
   */
  Q_INVOKABLE QString reembolsar(const QString& monto, const QString& motivo);
  /**
   * What the apartment owed when the board began: "Saldo anterior al 30/11/2026: $120.00",
   * "Saldo a favor al empezar: $30.00", or "Sin saldo anterior".
   */
  [[nodiscard]] QString saldoInicial() const { return m_saldoInicial; }
  /** The opening balance as a typed amount would read it ("120.00", "-30.00"; "" for none). */
  [[nodiscard]] QString montoSaldoInicial() const { return m_montoSaldoInicial; }
  /** It can still be set or corrected: no payment reached it and its credit is unused. */
  [[nodiscard]] bool saldoInicialEditable() const { return m_saldoInicialEditable; }
  /**
   * Sets the opening balance by hand: dollars, below 0 a credit, 0 or blank none; dated as the
   * one it replaces, or the day before the first emission. Written at once. Empty when done;
   * otherwise why not, and nothing changed.
   */
  Q_INVOKABLE QString fijarSaldoInicial(const QString& monto);
  /** The question before reversing the payment registered at `ts`. */
  Q_INVOKABLE QString preguntaAnular(double ts) const;
  /**
   * "Anular pago": the payment registered at `ts` is reversed with the reason, written at
   * once. Empty when done; otherwise why not, and nothing changed.
   */
  Q_INVOKABLE QString anularPago(double ts, const QString& motivo);
  /** "Bs 100.00 ≈ $2.74 a tasa BCV" while bolívars above 0 are typed, else empty. */
  [[nodiscard]] QString pista() const;
  /** The result of the last payment, for MENSAJE_MS (a refused write stays until closed). */
  [[nodiscard]] QString mensaje() const { return m_mensaje; }
  /** The message says the payment was not saved. */
  [[nodiscard]] bool mensajeError() const { return m_mensajeError; }
  /** The timer that clears the result message. */
  [[nodiscard]] const QTimer& temporizadorMensaje() const { return m_temporizador; }
  /** The payment is typed in bolívars (the rate field is shown). */
  [[nodiscard]] bool enBs() const { return m_moneda == QLatin1String("BS"); }
  /**
   * The rate the bolívars convert at: the rate of the day the owner paid (today's: the
   * current one) as the program knows it, or, for a day without a known rate, the nearest
   * known one proposed; or what the board typed instead, for this payment alone. Written
   * so that it reads back as exactly that rate.
   */
  [[nodiscard]] QString tasaPago() const;
  void setTasaPago(const QString& tasa);
  /**
   * Said while the day the owner paid has no rate the board typed:
   * "No hay tasa BCV anotada del 16/12/2026. Se propone 52.37, la del 18/12/2026: confírmela
   * o escriba la de ese día." Empty otherwise, and once the board typed a rate.
   */
  [[nodiscard]] QString avisoTasa() const;
  /**
   * The question asked before a payment that would leave more credit than the apartment's
   * debt and one month's share (a mistyped amount, 12476 for 124,76), naming both; empty
   * while none is pending. "Sí, registrar" is `confirmarPago`; any change to the panel drops it.
   */
  [[nodiscard]] QString preguntaPago() const { return m_preguntaPago; }
  /** "Sí, registrar": the payment the question was about, as it was typed. */
  Q_INVOKABLE void confirmarPago();
  /**
   * The PIN lock is closed: reversing a payment and giving credit back wait for the PIN, as
   * every screen that moves money does.
   */
  [[nodiscard]] bool bloqueado() const;
  /** No PIN was ever made (it is made in administration). */
  [[nodiscard]] bool pinPorCrear() const;
  /** The PIN typed in the dialog: true and the lock open when it is the PIN in force. */
  Q_INVOKABLE bool desbloquear(const QString& pin);

  /**
   * "Registrar": the typed amount goes to the apartment's receipts, oldest first, with the
   * chosen method, the current rate and the current instant, in one change of the receipts
   * list written at once; the amount field is emptied and the result is shown. An amount that
   * pays nothing registers nothing and shows nothing.
   */
  Q_INVOKABLE void registrar();
  /** "Recordar por WhatsApp": the collection message in the owner's chat. */
  Q_INVOKABLE void recordar();
  /** The print button of a receipt (its index in the receipts list). */
  Q_INVOKABLE void imprimirRecibo(int recibo);

 signals:
  void cambiado();
  void panelCambiado();
  void candadoCambiado();

 private:
  /** The day the owner paid, when another than today is typed and can be read. */
  [[nodiscard]] std::optional<double> diaPago() const;
  /** The rate the panel proposes for the day the owner paid. */
  struct TasaPanel {
    double tasa = 0;
    bool conocida = true;
    std::optional<double> dia;  // the day paid, when not today
    double diaPropuesta = 0;    // the day of the proposed rate when none is known (0: current)
  };
  [[nodiscard]] TasaPanel tasaPanel() const;
  /** The rate the payment converts at: the typed one when the board typed one. */
  [[nodiscard]] std::optional<double> tasaElegida() const;
  /** Registers the typed payment; with `confirmado` false a large surplus asks first. */
  void registrarPago(bool confirmado);
  /** A change to the panel: the pending question no longer stands. */
  void cambioPanel();
  /** The apartment's receipts in list order, and where each one sits in the whole list. */
  struct Propios {
    ledger::Recibos recibos;
    std::vector<std::size_t> donde;
  };

  /** Every list and text of the dialog, from the records as they are now. */
  void recalcular();
  [[nodiscard]] Propios propios(const ledger::Apto* a) const;
  /** "Apto 12 · Ana" and "Alícuota 10% · 0414…". */
  void ponerEncabezado(const ledger::Apto* a);
  /** The receipts still owed, oldest first, with what was paid on them and their surcharge. */
  void ponerPendientes(const Propios& p, const ledger::Cfg* cfg, double now);
  /** The payment history, newest first, and its title. */
  void ponerPagos(const Propios& p);
  /** The receipts paid in full, newest first, at most MAX_SALDADOS. */
  void ponerSaldados(const Propios& p);
  void ponerReembolsos();
  void ponerSaldoInicial();
  void revisarReferencia();
  [[nodiscard]] const ledger::Apto* apto() const;
  void mostrar(QString mensaje, bool error);

  impresion::Salidas& m_salidas;
  estado::ModeloFilas<FilaPendiente> m_pendientes;
  estado::ModeloFilas<FilaPago> m_pagos;
  estado::ModeloFilas<FilaSaldado> m_saldados;
  estado::ModeloFilas<FilaMetodo> m_metodos;
  QTimer m_temporizador;
  /** Recomputes when one of the apartment's due dates passes while the dialog is open. */
  estado::RelojVencimientos m_vencimientos{this, [this] { recalcular(); }};
  double m_aptoId = 0;
  bool m_existe = false;
  double m_deuda = 0;
  bool m_puedeRecordar = false;
  QString m_titulo;
  QString m_subtitulo;
  QString m_tituloPagos;
  QString m_estadoCuenta;
  QString m_monto;
  QString m_moneda = QStringLiteral("USD");
  QString m_metodo = QStringLiteral("pm");
  QString m_mensaje;
  bool m_mensajeError = false;
  QString m_referencia;
  QString m_avisoReferencia;
  QString m_banco;
  QString m_fechaPago;
  QString m_tasaPago;  // typed by the board; empty: the proposed rate
  QString m_preguntaPago;
  QString m_saldoFavor;
  QString m_montoFavor;
  QString m_saldoInicial;
  QString m_montoSaldoInicial;
  bool m_saldoInicialEditable = true;
  QStringList m_reembolsos;
};

}  // namespace tarvo::pantallas
