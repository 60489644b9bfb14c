#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QTimer>
#include <array>

#include "ui/screens/FilaCuota.h"
#include "ui/state/ModeloFilas.h"
#include "ui/state/ModeloPantalla.h"

namespace tarvo::pantallas {

/** One extraordinary charge raised, as its card shows it. */
struct FilaCargo {
  QString desc;
  QString sub;              // "16/12/2025 · cobrado $120.00 de $1.200.00"
  double barra = 0;         // the share of the progress bar that is filled, 0 to 1
  QString pct;              // "10%"
  bool cancelable = false;  // nothing of it has been paid (a reversed payment does not count)

  bool operator==(const FilaCargo&) const = default;
  static auto roles() {
    return std::array{estado::rol<&FilaCargo::desc>("desc"), estado::rol<&FilaCargo::sub>("sub"),
                      estado::rol<&FilaCargo::barra>("barra"), estado::rol<&FilaCargo::pct>("pct"),
                      estado::rol<&FilaCargo::cancelable>("cancelable")};
  }
};

// The screen's own state (description, total, mode, the transient label) lives here while the
// screen is shown; the mode starts as "alicuota" at every opening, whatever the building's
// reparto. The preview (calcularExtra) is computed once per change of the total, the mode,
// the apartments or the rate; the charges (extrasEmitidas) once per change of the receipts.
// A charge whose division does not give every apartment a finite share of 0 or more (a total
// of 1e308, aliquots adding up to more than 100) is refused with `bloqueo`: nothing is stored.
/** The extraordinary charges screen `Extraordinaria`: calculator, preview and charges raised. */
class ExtraordinariaModel : public estado::ModeloPantalla {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString descripcion READ descripcion WRITE setDescripcion NOTIFY descripcionChanged)
  Q_PROPERTY(QString total READ total WRITE setTotal NOTIFY totalChanged)
  Q_PROPERTY(QString modo READ modo WRITE setModo NOTIFY modoChanged)
  Q_PROPERTY(bool puedeEmitir READ puedeEmitir NOTIFY puedeEmitirChanged)
  Q_PROPERTY(QString textoEmitir READ textoEmitir NOTIFY textoEmitirChanged)
  Q_PROPERTY(bool hayReparto READ hayReparto NOTIFY repartoChanged)
  Q_PROPERTY(bool repartoVisible READ repartoVisible NOTIFY repartoChanged)
  Q_PROPERTY(QString bloqueo READ bloqueo NOTIFY repartoChanged)
  Q_PROPERTY(tarvo::estado::ModeloFilasBase* cuotas READ cuotas CONSTANT)
  Q_PROPERTY(bool hayCargos READ hayCargos NOTIFY cargosChanged)
  Q_PROPERTY(tarvo::estado::ModeloFilasBase* cargos READ cargos CONSTANT)

 public:
  /** How long the button says "✓ ¡Cuotas emitidas!". */
  static constexpr int ETIQUETA_MS = 2500;

  /** For QML: the program's state and its clock. */
  explicit ExtraordinariaModel(QObject* parent = nullptr);
  ExtraordinariaModel(estado::AppState& estado, store::Clock reloj, QObject* parent = nullptr);

  [[nodiscard]] QString descripcion() const { return m_descripcion; }
  void setDescripcion(const QString& v);
  [[nodiscard]] QString total() const { return m_total; }
  void setTotal(const QString& v);
  [[nodiscard]] QString modo() const { return m_modo; }
  /** "alicuota" or "iguales"; anything else is ignored. */
  void setModo(const QString& v);

  /** The total reads above 0 and the description is not blank. */
  [[nodiscard]] bool puedeEmitir() const;
  /** "Emitir a todos los apartamentos", or "✓ ¡Cuotas emitidas!" for 2,500 ms after raising. */
  [[nodiscard]] QString textoEmitir() const;
  /** The total reads above 0: the preview shows the shares (or why they can't be raised). */
  [[nodiscard]] bool hayReparto() const { return m_leido > 0; }
  /** The preview's rows can be shown: every share and its bolívars are finite numbers. */
  [[nodiscard]] bool repartoVisible() const { return hayReparto() && m_finito; }
  /** Why this division can't be raised, or empty. */
  [[nodiscard]] QString bloqueo() const { return m_bloqueo; }
  [[nodiscard]] estado::ModeloFilas<FilaCuota>* cuotas() { return &m_cuotas; }
  [[nodiscard]] bool hayCargos() const { return m_cargos.rowCount() > 0; }
  [[nodiscard]] estado::ModeloFilas<FilaCargo>* cargos() { return &m_cargos; }

  /**
   * "¿Emitir la cuota extraordinaria \"Ascensor\" por $1.200.00 a los 8 apartamentos?", the
   * question the view asks before `emitir`.
   */
  Q_INVOKABLE QString preguntaEmitir() const;
  /**
   * Appends one "extra" receipt per apartment in one change (none with no apartments), empties
   * the description and the total and shows the transient label. False, with nothing changed,
   * while the button is disabled or the division is refused (`bloqueo`).
   */
  Q_INVOKABLE bool emitir();
  /** The question before cancelling the charge of row `fila`. */
  Q_INVOKABLE QString preguntaCancelar(int fila) const;
  /**
   * "Cancelar cargo": the receipts of the charge of row `fila` taken out in one change written
   * at once, as an emission is annulled. Empty when done; otherwise why not (one of them was
   * paid), and nothing changed.
   */
  Q_INVOKABLE QString cancelar(int fila);

 signals:
  void descripcionChanged();
  void totalChanged();
  void modoChanged();
  void puedeEmitirChanged();
  void textoEmitirChanged();
  void repartoChanged();
  void cargosChanged();

 private:
  void recalcularReparto();
  void recalcularCargos();
  [[nodiscard]] std::string desc() const;

  estado::ModeloFilas<FilaCuota> m_cuotas;
  /** The description and instant of each charge listed, row by row. */
  std::vector<std::pair<std::string, double>> m_claves;
  estado::ModeloFilas<FilaCargo> m_cargos;
  QTimer m_etiqueta;
  QString m_descripcion;
  QString m_total;
  QString m_modo = QStringLiteral("alicuota");
  double m_leido = 0;
  bool m_finito = true;
  QString m_bloqueo;
};

}  // namespace tarvo::pantallas
