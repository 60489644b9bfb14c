#include "ui/printing/DialogoImpresion.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "ui/printing/PintorDocumento.h"

namespace tarvo::impresion {

using documentos::Documento;

void imprimirConDialogo(const Documento& doc) {
  QPrinter impresora(QPrinter::HighResolution);
  impresora.setPageMargins(QMarginsF(6, 6, 6, 6), QPageLayout::Millimeter);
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
