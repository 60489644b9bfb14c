#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QTimer>
#include <array>
#include <vector>

#include "ledger/Cobranza.h"
#include "ledger/Saldos.h"
#include "ui/printing/Salidas.h"
#include "ui/state/ModeloFilas.h"
#include "ui/state/ModeloPantalla.h"
#include "ui/state/RelojVencimientos.h"

namespace tarvo::pantallas {

/** One apartment of the collections list, as its card shows it. */
struct FilaCobranza {
  double aptoId = 0;
  QString numero;  // `num` without its first "Apto "
  QString nombre;  // `prop`, or `num` when empty
  QString linea;   // "1-A · alícuota 5% · último pago: 5 mar ($40.00)"
  bool parcial = false;
  bool vencido = false;
  bool debe = false;
  QString situacion;  // "debe $120.00" or "al día ✓"

  bool operator==(const FilaCobranza&) const = default;
  static auto roles() {
    return std::array{estado::rol<&FilaCobranza::aptoId>("aptoId"),
                      estado::rol<&FilaCobranza::numero>("numero"),
                      estado::rol<&FilaCobranza::nombre>("nombre"),
                      estado::rol<&FilaCobranza::linea>("linea"),
                      estado::rol<&FilaCobranza::parcial>("parcial"),
                      estado::rol<&FilaCobranza::vencido>("vencido"),
                      estado::rol<&FilaCobranza::debe>("debe"),
                      estado::rol<&FilaCobranza::situacion>("situacion")};
  }
};

// The building's figures (ledger::estadoEdificio, one walk over the receipts) and every
// apartment's card texts are computed once per change of the apartments, receipts or
// configuration, and kept; a change of tab or search only filters and sorts them again
// (ledger::listaCobranza), a change of rate only redoes the subtitle. Debts include the late
// surcharges, which grow by the clock alone: a single-shot timer is armed at the next instant
// a due date passes or a month of surcharge starts (ledger::proximoCambio), at most a day
// ahead, and computes everything again when it fires.
/** The collections screen `Cobranza`: who owes what, its tabs and search, the open apartment. */
class CobranzaModel : public estado::ModeloPantalla {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString subtitulo READ subtitulo NOTIFY cambiado)
  Q_PROPERTY(QString pestana READ pestana WRITE setPestana NOTIFY cambiado)
  Q_PROPERTY(QString busqueda READ busqueda WRITE setBusqueda NOTIFY cambiado)
  Q_PROPERTY(QString textoTodos READ textoTodos NOTIFY cambiado)
  Q_PROPERTY(QString textoConDeuda READ textoConDeuda NOTIFY cambiado)
  Q_PROPERTY(QString textoVacio READ textoVacio NOTIFY cambiado)
  Q_PROPERTY(tarvo::estado::ModeloFilasBase* filas READ filas CONSTANT)
  Q_PROPERTY(double aptoAbierto READ aptoAbierto NOTIFY aptoAbiertoChanged)
  Q_PROPERTY(bool hayAptoAbierto READ hayAptoAbierto NOTIFY aptoAbiertoChanged)
  Q_PROPERTY(QString mensajeExcel READ mensajeExcel NOTIFY mensajeExcelChanged)

 public:
  /** The longest the clock's timer waits before looking again. */
  static constexpr int MAX_ESPERA_MS = estado::RelojVencimientos::MAX_ESPERA_MS;

  /** For QML: the program's state and its clock. */
  explicit CobranzaModel(QObject* parent = nullptr);
  CobranzaModel(estado::AppState& estado, impresion::Salidas& salidas, store::Clock reloj,
                QObject* parent = nullptr);

  /** "Por cobrar: $120.00 (Bs 11.096.40) en 3 apartamentos." */
  [[nodiscard]] QString subtitulo() const { return m_subtitulo; }
  /** "todos" or "morosos". */
  [[nodiscard]] QString pestana() const;
  /** Only "todos" and "morosos" are taken. */
  void setPestana(const QString& pestana);
  [[nodiscard]] QString busqueda() const { return m_busqueda; }
  void setBusqueda(const QString& busqueda);
  /** "Todos · 20" */
  [[nodiscard]] QString textoTodos() const;
  /** "Con deuda · 7" */
  [[nodiscard]] QString textoConDeuda() const;
  /** What the empty list says: "Nada por aquí. ", and on "Con deuda" "¡Todos al día! 🎉". */
  [[nodiscard]] QString textoVacio() const;
  [[nodiscard]] estado::ModeloFilas<FilaCobranza>* filas() { return &m_filas; }
  /** The id of the apartment whose dialog is open; -1 when none is (see hayAptoAbierto). */
  [[nodiscard]] double aptoAbierto() const { return m_abierto ? m_aptoAbierto : -1; }
  [[nodiscard]] bool hayAptoAbierto() const { return m_abierto; }
  /** Milliseconds until the clock's timer computes again, or -1 when nothing will change. */
  [[nodiscard]] int msHastaRevision() const;
  /** Why the last workbook could not be saved, in Spanish; empty once one is saved. */
  [[nodiscard]] QString mensajeExcel() const { return m_mensajeExcel; }
  /** How many times the building's figures were computed (never per read or per filter). */
  [[nodiscard]] int calculos() const { return m_calculos; }

  /** Opens the apartment's dialog. */
  Q_INVOKABLE void abrirApto(double aptoId);
  /** Closes the dialog. */
  Q_INVOKABLE void cerrarApto();
  /** "Imprimir estado de cuenta (cartelera)": every apartment's debt goes to the printer. */
  Q_INVOKABLE void imprimirMorosos();
  /**
   * "Descargar Excel": every apartment, whatever the tab and search, with its debt, credit and
   * last payment at the clock's instant (figuras::planillaCobranza), offered as
   * "TARVO-condominio-cobranza-2025-03-15.xlsx" through the save dialog and written whole.
   */
  Q_INVOKABLE void descargarExcel();

 public slots:
  /** Computes the building's figures again at the clock's instant and re-arms the timer. */
  void recalcular();

 signals:
  void cambiado();
  void aptoAbiertoChanged();
  void mensajeExcelChanged();

 private:
  /** The tab and search over the kept figures: the header's counts and the rows. */
  void filtrar();
  void actualizarSubtitulo();

  impresion::Salidas& m_salidas;
  estado::ModeloFilas<FilaCobranza> m_filas;
  estado::RelojVencimientos m_vencimientos;
  /** Every apartment's figures and card, in the order of the apartment list. */
  std::vector<ledger::EstadoApto> m_estado;
  std::vector<FilaCobranza> m_tarjetas;
  ledger::Pestana m_pestana = ledger::Pestana::todos;
  QString m_busqueda;
  double m_total = 0;
  int m_conDeuda = 0;
  QString m_subtitulo;
  bool m_abierto = false;
  double m_aptoAbierto = -1;
  int m_calculos = 0;
  QString m_mensajeExcel;
};

}  // namespace tarvo::pantallas
