#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "domain/import/Conciliacion.h"
#include "ledger/Aptos.h"
#include "ledger/Filas.h"
#include "ledger/Pagos.h"
#include "ledger/Registros.h"
#include "ledger/Tasas.h"
#include "store/Reloj.h"
#include "store/Respaldo.h"

namespace store {
class Store;
}

class QQmlEngine;
class QJSEngine;

namespace tarvo::estado {

/**
 * The loaded records and their persistence: the active building's six values, the theme and
 * the rate. Read from the store at start (defaults and the sample building when absent),
 * written back after the first frame and after every replacement: after the event, all of its
 * changes at once, as one change of the store (a payment's receipts and the credit it left are
 * saved together or not at all). A screen that confirms a change writes it at once
 * (`escribirAhora`), so no frame shows a change that a kill could still lose; lists are written as
 * the rows that changed.
 */
class Datos : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

  Q_PROPERTY(QString theme READ theme NOTIFY themeChanged)
  Q_PROPERTY(double bcv READ bcv NOTIFY bcvChanged)
  Q_PROPERTY(bool configurado READ configurado NOTIFY cfgChanged)
  Q_PROPERTY(QString marca READ marca NOTIFY perfilChanged)

 public:
  Datos(store::Store& store, store::Clock reloj, QObject* parent = nullptr);

  /** The program's instance, for the QML engine. */
  static Datos* create(QQmlEngine*, QJSEngine*);

  [[nodiscard]] QString theme() const { return QString::fromStdString(m_theme); }
  [[nodiscard]] double bcv() const { return m_bcv; }
  /** The rates set before the current one, each with when it was set. */
  [[nodiscard]] const ledger::HistorialTasas& historialTasas() const { return m_tasas; }
  /** The rate in force on each day (a payment dated in the past converts at its day's rate). */
  [[nodiscard]] ledger::TasasPorDia tasasPorDia() const { return {m_tasas, m_bcv}; }
  [[nodiscard]] bool configurado() const { return m_d.cfg.configurado; }
  /** The brand block's second line: the profile's name, or "CONDOMINIOS" when it is empty. */
  [[nodiscard]] QString marca() const;

  [[nodiscard]] const std::vector<ledger::Apto>& aptos() const { return m_d.aptos; }
  [[nodiscard]] const std::vector<ledger::Gasto>& gastos() const { return m_d.gastos; }
  [[nodiscard]] const ledger::Recibos& recibos() const { return m_d.recibos; }
  [[nodiscard]] const std::vector<ledger::FondoMov>& fondoMovs() const { return m_d.fondo; }
  [[nodiscard]] const ledger::Perfil& perfil() const { return m_d.perfil; }
  [[nodiscard]] const ledger::Cfg& cfg() const { return m_d.cfg; }
  /** The apartments' credit balances, as movements. */
  [[nodiscard]] const std::vector<ledger::MovFavor>& favor() const { return m_d.favor; }
  /** The bank statement lines registered as payments, oldest first. */
  [[nodiscard]] const std::vector<importacion::LineaRegistrada>& conciliados() const {
    return m_conciliados;
  }
  [[nodiscard]] double ahora() const { return m_reloj(); }
  /**
   * The id of a new expense, fund movement or apartment: one more than the largest id any
   * record of the building carries or this run handed out. Never the clock, so two records
   * made within one millisecond, or with the clock set back, never share one (deleting one
   * would delete both). Ids already stored stay as they are.
   */
  [[nodiscard]] double nuevoId();

  void setAptos(std::vector<ledger::Apto> v);
  void setGastos(std::vector<ledger::Gasto> v);
  void setRecibos(ledger::Recibos v);
  /** `setRecibos` when only the receipts at `cambiados` differ (what a payment reports). */
  void setRecibos(ledger::Recibos v, const std::vector<std::size_t>& cambiados);
  void setFondoMovs(std::vector<ledger::FondoMov> v);
  void setPerfil(ledger::Perfil v);
  void setCfg(ledger::Cfg v);
  void setFavor(std::vector<ledger::MovFavor> v);
  /** A payment to register: its apartment, dollars, method, details and the rate it converts at. */
  struct PagoNuevo {
    double aptoId = 0;
    double usd = 0;
    std::string metodo;
    ledger::DetallePago detalle;
    double bcv = 0;
    /** The statement line it comes from, kept (with its payment) so it is never paid twice. */
    std::optional<importacion::LineaRegistrada> linea = std::nullopt;
  };
  /** What registering payments did. */
  struct Registro {
    std::size_t hechos = 0;
    double sobrante = 0;  // what became credit, all payments together
    /** Why none was registered (the first refusal), in the board's words. */
    std::optional<std::string> error;
    bool guardado = false;  // the store took them (written before the call returns)
  };
  /**
   * Registers the payments in order as one batch (ledger::registrarPagos: surplus kept as
   * credit, the k-th at T + k ms so each stays a payment of its own, one pass over the
   * receipts), and writes them at once as one change, the statement lines they come from with
   * them. All or none: when one is refused nothing changes and the error says why.
   */
  Registro registrarPagos(const std::vector<PagoNuevo>& pagos, double T);
  /**
   * Right after an emission at T: each apartment's credit paid onto its receipts, oldest
   * first (ledger::aplicarFavor), in the same change as the emission.
   */
  void aplicarSaldosAFavor(double T);

  Q_INVOKABLE void toggleTheme();
  /**
   * The rate for every screen at once, stored under its global key; a rate that is not a
   * finite number of at least a cent is ignored. A different rate also goes into the history
   * with the instant it was set, in the same change of the store.
   */
  Q_INVOKABLE void updateBcv(double bcv);
  /**
   * The rate of a past day, typed later: kept in the history with when it was typed (the
   * current rate is not touched) and written at once. False when it is not taken (a rate
   * that is not valid, a day that is not before today; nothing changes) or the store refused
   * it (it waits unsaved, as any refused value).
   */
  [[nodiscard]] bool anotarTasaDelDia(double dia, double tasa);
  /**
   * The first frame is on screen: every loaded value is written back. A stored value that
   * could not be read is first kept in a rescue copy; it is replaced only once that copy is
   * saved, and the board is told which value it was and where the copy is.
   */
  void escribirTodo();
  /**
   * The replacements of this event are written now instead of after it, for a change the
   * board is told about at once (a payment): false when the store refused one of them (it
   * stays unsaved, is written again before the next write and on closing, and the store's
   * warning follows once its copy has answered).
   */
  [[nodiscard]] bool escribirAhora();
  /** The window is closing: pending writes are made; false when something is still unsaved. */
  Q_INVOKABLE bool guardarAntesDeCerrar();
  /** The question asked before closing with unsaved changes. */
  Q_INVOKABLE QString preguntaCerrar() const;
  /**
   * "Borrar movimientos": the building's expenses, receipts and fund movements become empty
   * lists in the store, and the program starts over from it. False when the store refused the
   * change: then nothing was changed and there is no restart.
   */
  [[nodiscard]] bool borrarMovimientos();
  /**
   * "Empezar de cero": the building's six keys are removed from the store and the program
   * starts over (the sample building, unconfigured: the wizard). False when the store refused:
   * nothing changed, no restart. Neither touches other buildings or the global keys.
   */
  [[nodiscard]] bool empezarDeCero();
  /** The stored values that could not be read at start (their keys). */
  [[nodiscard]] const std::vector<std::string>& ilegibles() const { return m_ilegibles; }

 signals:
  void themeChanged();
  void bcvChanged();
  void aptosChanged();
  void gastosChanged();
  void recibosChanged();
  void fondoMovsChanged();
  void perfilChanged();
  /** The profile's name changed (the registry copies it). */
  void nombrePerfilChanged();
  void cfgChanged();
  void favorChanged();
  void conciliadosChanged();
  /** Something the board must read at once (a full store, a value that could not be read). */
  void aviso(const QString& mensaje);

 private:
  /** The persisted values, one bit each, in the order they are written. */
  enum Valor : unsigned {
    kTema = 1,
    kAptos = 2,
    kGastos = 4,
    kRecibos = 8,
    kFondo = 16,
    kPerfil = 32,
    kCfg = 64,
    kFavor = 128,
    kConciliados = 256,
    kTodos = 511
  };
  void marcar(unsigned valores);
  /** After a change of the building's keys: when the store took it, starts over from it. */
  bool reiniciarSi(bool cambiado);
  /** Writes the pending values in order; false when the store refused one. */
  bool persistir();
  /** Notes a stored value that is there but could not be read. */
  template <class T, class Leer, class Escribir>
  T leer(std::string_view clave, Leer leer, Escribir escribir, T defecto);
  /** A list: what can be read of a damaged one is kept, the rest set aside. */
  template <class L, class Leer, class Rescatar>
  L leerLista(std::string_view clave, Leer leer, Rescatar rescatar, L defecto);

  store::Store& m_store;
  store::Clock m_reloj;
  double m_ultimoId = 0;  // the last id nuevoId handed out
  std::string m_theme;
  ledger::DatosEdificio m_d;
  /**
   * The four lists as their records' rows, always one per record of `m_d`: a change writes the
   * rows of the records it changed.
   */
  ledger::Filas m_filasAptos;
  ledger::Filas m_filasGastos;
  ledger::Filas m_filasRecibos;
  ledger::Filas m_filasFondo;
  ledger::Filas m_filasFavor;
  std::vector<importacion::LineaRegistrada> m_conciliados;
  ledger::Filas m_filasConciliados;  // one row per line, appended
  double m_bcv = 0;
  ledger::HistorialTasas m_tasas;
  unsigned m_pendientes = 0;
  /** Values left unwritten until their rescue copy is saved. */
  unsigned m_retenidos = 0;
  bool m_escrituraProgramada = false;
  /** The store holds the credits' key (a building without credits is written without it). */
  bool m_favorGuardado = false;
  /** Likewise for the registered statement lines. */
  bool m_conciliadosGuardado = false;
  std::vector<std::string> m_ilegibles;
  /** For the rescue copy: what replaces each unreadable value, and what could not be read. */
  store::Entradas m_rescateDatos;
  std::vector<store::Apartada> m_rescateApartadas;
};

}  // namespace tarvo::estado
