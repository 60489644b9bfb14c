#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "domain/documents/Documento.h"

namespace tarvo::impresion {

/** A batch of documents to save as PDF files in one folder, and one file with all of them. */
struct Lote {
  QString carpeta;
  std::vector<documentos::Documento> documentos;
  QStringList nombres;  // one file name per document
  QString nombreTodos;  // every document, one after another, each from a new page
};

/** What a batch left in its folder. */
struct ResultadoLote {
  int total = 0;         // documents in the batch
  QStringList escritos;  // the documents' files written, whole
  QStringList fallidos;  // the files that could not be written (the one with all of them too)
  bool todosEscrito = false;
  QString motivo;  // why the first failure failed, in Spanish; empty when none failed
  bool cancelado = false;

  /** Every file is in place. */
  [[nodiscard]] bool completo() const {
    return !cancelado && todosEscrito && escritos.size() == total;
  }
};

/**
 * What a batch did, in one or two sentences ("Se guardaron 20 recibos en …, y todos juntos en
 * «…»."; what failed and why otherwise).
 */
[[nodiscard]] QString mensajeLote(const ResultadoLote& r, const QString& carpeta,
                                  const QString& nombreTodos);

/**
 * Writes `lote` (each file through ArchivoPdf, so nothing is ever half-written), calling
 * `progreso` after each document with how many are done, and stopping between two documents
 * when `cancelado` says so. It creates the folder when missing, and removes it again when it
 * created it and nothing could be written in it. When the first file cannot be written,
 * nothing more is tried.
 */
[[nodiscard]] ResultadoLote escribirLote(const Lote& lote, const std::function<void(int)>& progreso,
                                         const std::function<bool()>& cancelado);

/**
 * Writes batches of PDF files on a worker thread, one batch at a time, telling the progress
 * and the end on the thread that made it. Destroying it stops the batch between two files and
 * waits for that.
 */
class EscritorLote : public QObject {
  Q_OBJECT

 public:
  explicit EscritorLote(QObject* parent = nullptr);
  ~EscritorLote() override;

  /** Starts writing `lote`; false (and nothing done) while another batch is being written. */
  bool iniciar(Lote lote);
  [[nodiscard]] bool ocupado() const { return m_ocupado; }
  /** Stops the batch between two files; `terminado` follows with `cancelado` set. */
  void cancelar();
  /** The last batch's result, once `terminado` has been emitted. */
  [[nodiscard]] const ResultadoLote& resultado() const { return m_resultado; }
  /** The folder of the last batch started, and its file with every document. */
  [[nodiscard]] const QString& carpeta() const { return m_carpeta; }
  [[nodiscard]] const QString& nombreTodos() const { return m_nombreTodos; }
  /** Documents written so far and in all, while a batch is being written. */
  [[nodiscard]] int hechos() const { return m_hechos; }
  [[nodiscard]] int total() const { return m_total; }
  /** The last batch's result in words (mensajeLote). */
  [[nodiscard]] QString mensaje() const;
  /**
   * Whether nobody is left to show the end of the batch (its screen was closed): whoever owns
   * the writer tells the board instead.
   */
  [[nodiscard]] bool sinTestigo() const { return m_sinTestigo; }
  void setSinTestigo(bool v) { m_sinTestigo = v; }

 signals:
  void progreso(int hechos, int total);
  void terminado();

 private:
  void alTerminar();

  QFutureWatcher<ResultadoLote> m_vigilante;
  std::shared_ptr<std::atomic<bool>> m_parar = std::make_shared<std::atomic<bool>>(false);
  ResultadoLote m_resultado;
  int m_total = 0;
  int m_hechos = 0;
  QString m_carpeta;
  QString m_nombreTodos;
  bool m_ocupado = false;
  bool m_sinTestigo = false;
};

}  // namespace tarvo::impresion
