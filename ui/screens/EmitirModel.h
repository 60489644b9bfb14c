#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QTimer>
#include <array>
#include <functional>

#include "domain/documents/Documento.h"
#include "ui/printing/EscritorLote.h"
#include "ui/printing/Salidas.h"
#include "ui/screens/FilaCuota.h"
#include "ui/screens/Meses.h"
#include "ui/state/ModeloFilas.h"
#include "ui/state/ModeloPantalla.h"

namespace tarvo::pantallas {

/** One expense line of the month's summary. */
struct FilaConcepto {
  QString desc;
  QString monto;  // "$120.00"

  bool operator==(const FilaConcepto&) const = default;
  static auto roles() {
    return std::array{estado::rol<&FilaConcepto::desc>("desc"),
                      estado::rol<&FilaConcepto::monto>("monto")};
  }
};

// The preview (calcularEmision) and whether the month is emitted (mesEmitido) are computed
// once per change of the expenses, apartments, receipts, configuration, rate or month, and
// kept. Emitting appends the month's receipts in one change; annulling removes exactly the
// month's monthly receipts, and only while none of them holds a payment. Saving an emitted
// month's receipts as PDF composes them here from the records of the moment and hands the
// painting and writing to a worker thread; the screen keeps working and shows the progress.
/**
 * The emission screen `EmitirRecibos`: month, summary, shares, emission, annulment and the
 * month's receipts saved as PDF.
 */
class EmitirModel : public estado::ModeloPantalla {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString mes READ mes WRITE setMes NOTIFY cambiado)
  Q_PROPERTY(int mesIndice READ mesIndice NOTIFY cambiado)
  Q_PROPERTY(tarvo::estado::ModeloFilasBase* meses READ meses CONSTANT)
  Q_PROPERTY(QString subtitulo READ subtitulo NOTIFY cambiado)
  Q_PROPERTY(QString tituloResumen READ tituloResumen NOTIFY cambiado)
  Q_PROPERTY(bool sinGastos READ sinGastos NOTIFY cambiado)
  Q_PROPERTY(tarvo::estado::ModeloFilasBase* conceptos READ conceptos CONSTANT)
  Q_PROPERTY(QString fondoEtiqueta READ fondoEtiqueta NOTIFY cambiado)
  Q_PROPERTY(QString fondoValor READ fondoValor NOTIFY cambiado)
  Q_PROPERTY(QString totalRepartir READ totalRepartir NOTIFY cambiado)
  Q_PROPERTY(tarvo::estado::ModeloFilasBase* cuotas READ cuotas CONSTANT)
  Q_PROPERTY(bool emitido READ emitido NOTIFY cambiado)
  Q_PROPERTY(bool puedeEmitir READ puedeEmitir NOTIFY cambiado)
  Q_PROPERTY(QString textoEmitir READ textoEmitir NOTIFY cambiado)
  Q_PROPERTY(QString avisoEmitido READ avisoEmitido NOTIFY cambiado)
  Q_PROPERTY(QString sinRecibos READ sinRecibos NOTIFY cambiado)
  Q_PROPERTY(bool guardandoPdf READ guardandoPdf NOTIFY pdfCambiado)
  Q_PROPERTY(QString lineaPdf READ lineaPdf NOTIFY pdfCambiado)

 public:
  /** How long the emission button says "✓ ¡Recibos emitidos!". */
  static constexpr int ETIQUETA_MS = 2500;

  /** For QML: the program's state and its clock. */
  explicit EmitirModel(QObject* parent = nullptr);
  EmitirModel(estado::AppState& estado, impresion::Salidas& salidas, store::Clock reloj,
              QObject* parent = nullptr);
  ~EmitirModel() override;

  [[nodiscard]] QString mes() const { return m_mes; }
  /** Only a month the selector offers is taken. */
  void setMes(const QString& mes);
  [[nodiscard]] int mesIndice() const { return m_mesIndice; }
  [[nodiscard]] estado::ModeloFilas<FilaMes>* meses() { return &m_meses; }
  [[nodiscard]] QString subtitulo() const;
  /** "Resumen de marzo de 2025" */
  [[nodiscard]] QString tituloResumen() const;
  [[nodiscard]] bool sinGastos() const { return m_sinGastos; }
  [[nodiscard]] estado::ModeloFilas<FilaConcepto>* conceptos() { return &m_conceptos; }
  /** "Fondo de reserva (10%)" */
  [[nodiscard]] QString fondoEtiqueta() const { return m_fondoEtiqueta; }
  [[nodiscard]] QString fondoValor() const { return m_fondoValor; }
  [[nodiscard]] QString totalRepartir() const { return m_totalRepartir; }
  [[nodiscard]] estado::ModeloFilas<FilaCuota>* cuotas() { return &m_cuotas; }
  [[nodiscard]] bool emitido() const { return m_emitido; }
  /** The month has expenses above 0 (the button can be pressed). */
  [[nodiscard]] bool puedeEmitir() const { return m_totalGastos > 0; }
  /** "Emitir 20 recibos de marzo de 2025", or "✓ ¡Recibos emitidos!" for 2,500 ms. */
  [[nodiscard]] QString textoEmitir() const;
  /** "✓ marzo de 2025 ya fue emitido — los recibos están en Cobranza" */
  [[nodiscard]] QString avisoEmitido() const;
  /**
   * Why the last press of the emission button made no receipt ("No se emitió ningún recibo:
   * las alícuotas suman 137.00% …"); empty once the records or the month change.
   */
  [[nodiscard]] QString sinRecibos() const { return m_sinRecibos; }
  /** The month's receipts are being saved as PDF. */
  [[nodiscard]] bool guardandoPdf() const { return escritor().ocupado(); }
  /** "Guardando recibos… 120 de 1000" while saving, then what the saving did. */
  [[nodiscard]] QString lineaPdf() const { return m_lineaPdf; }

  /** "Imprimir relación (cartelera)": the month's expense relation goes to the printer. */
  Q_INVOKABLE void imprimirRelacion();
  /**
   * Appends the month's receipts in one change; false when emitted or without expenses, and
   * false with the reason in sinRecibos when the ledger made no receipt (no apartments,
   * aliquots that leave a share below 0).
   */
  Q_INVOKABLE bool emitir();
  /** Why the month can't be annulled (a payment on one of its receipts), or empty. */
  Q_INVOKABLE QString bloqueoAnular() const;
  /** "¿Anular la emisión de marzo de 2025? Los 20 recibos se eliminarán." */
  Q_INVOKABLE QString preguntaAnular() const;
  /** Removes the month's monthly receipts in one change (the view has asked); false if refused. */
  Q_INVOKABLE bool anular();
  /**
   * "Guardar recibos en PDF": asks for a folder (the Documents folder first) and saves the
   * emitted month's receipts in a folder named after the building and month inside it, one
   * file per apartment and one with all of them; `pdfTerminado` tells how it went.
   */
  Q_INVOKABLE void guardarPdf();
  /** Opens the folder the last saving wrote to. */
  Q_INVOKABLE void abrirCarpetaPdf();

 signals:
  void cambiado();
  void pdfCambiado();
  /** The saving ended: what it did, and whether to offer opening the folder (all saved). */
  void pdfTerminado(const QString& texto, bool ofrecerAbrir);

 private:
  /** The writer of PDF batches, shared by every emission screen of this state. */
  [[nodiscard]] impresion::EscritorLote& escritor() const { return m_salidas.lotePdf(); }
  void recalcular();
  [[nodiscard]] std::string modo() const;
  void alTerminarPdf();
  /** Why emitirMes made nothing for the month, in the board's words. */
  [[nodiscard]] QString porQueSinRecibos() const;

  estado::ModeloFilas<FilaMes> m_meses;
  estado::ModeloFilas<FilaConcepto> m_conceptos;
  estado::ModeloFilas<FilaCuota> m_cuotas;
  QTimer m_etiqueta;
  QString m_mes;
  int m_mesIndice = 0;
  bool m_sinGastos = true;
  bool m_emitido = false;
  double m_totalGastos = 0;
  int m_numAptos = 0;
  QString m_fondoEtiqueta;
  QString m_fondoValor;
  QString m_totalRepartir;
  QString m_sinRecibos;
  /** The month's relation as the preview computed it, for the notice-board print. */
  documentos::Relacion m_relacion;
  QString m_lineaPdf;
  /** Last, so that it is gone (its worker stopped) before anything it reports to. */
  /** The state's writer: a saving goes on when the screen is left, and the board is told. */
  impresion::Salidas& m_salidas;
};

}  // namespace tarvo::pantallas
