#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>

#include "domain/documents/Documento.h"

namespace tarvo::impresion {

/**
 * The pending document: one at a time, a new request replaces it. 80 ms after the last
 * request it goes to the printer (the system print dialog, or what a test puts in its place)
 * and is cleared when that returns, printed or cancelled; cancelling says nothing.
 */
class ColaImpresion : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool pendiente READ pendiente NOTIFY pendienteChanged)

 public:
  /** What prints a document (the print dialog and the painter); blocks until it is closed. */
  using Impresora = std::function<void(const documentos::Documento&)>;
  static constexpr int RETARDO_MS = 80;

  explicit ColaImpresion(QObject* parent = nullptr);

  void setImpresora(Impresora impresora) { m_impresora = std::move(impresora); }
  /** Makes `doc` the pending document, in place of any other. */
  void imprimir(documentos::Documento doc);
  [[nodiscard]] bool pendiente() const { return m_pendiente.has_value(); }

 signals:
  void pendienteChanged();

 private:
  void enviar();

  QTimer m_retardo;
  std::optional<documentos::Documento> m_pendiente;
  Impresora m_impresora;
};

}  // namespace tarvo::impresion
