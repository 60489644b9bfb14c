#include "ui/printing/DialogoImpresion.h"

#include <QDir>
#include <QMarginsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>

#include "domain/documents/NombreArchivo.h"
#include "ui/printing/PintorDocumento.h"

namespace tarvo::impresion {

using documentos::Documento;

void imprimirConDialogo(const Documento& doc) {
  QPrinter impresora(QPrinter::HighResolution);
  impresora.setPageMargins(QMarginsF(6, 6, 6, 6), QPageLayout::Millimeter);
  // Printed to a file, the dialog proposes the document's own name in the documents folder
  // (it proposes its name in the working folder, or "print.pdf" when the document has none).
  impresora.setDocName(QString::fromStdString(documentos::nombreSeguro(doc.titulo)));
  const QString documentosCarpeta =
      QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documentosCarpeta.isEmpty() && QDir().mkpath(documentosCarpeta))
    QDir::setCurrent(documentosCarpeta);
  QPrintDialog dialogo(&impresora);
  dialogo.setWindowTitle(QStringLiteral("Imprimir"));
  if (dialogo.exec() != QDialog::Accepted) return;
  QPainter p;
  if (!p.begin(&impresora)) return;
  const QRect pagina = impresora.pageLayout().paintRectPixels(impresora.resolution());
  pintar(p, QRectF(0, 0, pagina.width(), pagina.height()), doc,
         [&impresora] { return impresora.newPage(); });
  p.end();
}

}  // namespace tarvo::impresion
