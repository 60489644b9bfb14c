#pragma once

#include <QImage>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>
#include <string>

#include "domain/documents/Documento.h"

class QPainter;

/** The painter of the printed documents: the page frame drawn on a PDF page or an image. */
namespace tarvo::impresion {

/**
 * Paints `doc` inside `pagina` (device units, margins already taken away): the head band, the
 * title in capitals, the body rows, the signature line and the footer, black on white whatever
 * the window's theme. Sizes follow the device's resolution (one CSS px is 1/96 inch), the frame
 * is at most 180 mm wide and centred. Needs the QGuiApplication (fonts). A block that does not
 * fit under the previous one goes on a new page when `nuevaPagina` is given and turns the page
 * (true); without it everything is painted on the one page.
 */
void pintar(QPainter& p, const QRectF& pagina, const documentos::Documento& doc,
            const std::function<bool()>& nuevaPagina = {});

/**
 * A PDF file (A4 portrait, 6 mm margins) made one document after another, each from a new
 * page. The PDF is built in memory and `cerrar` writes it through store::escribirVerificado:
 * an existing file is replaced only by a whole one that reads back, and a file never closed
 * leaves nothing.
 */
class ArchivoPdf {
 public:
  explicit ArchivoPdf(const QString& archivo);
  ~ArchivoPdf();
  ArchivoPdf(const ArchivoPdf&) = delete;
  ArchivoPdf& operator=(const ArchivoPdf&) = delete;

  /** Starts the PDF; false when the painter cannot start. */
  [[nodiscard]] bool abrir(const std::string& titulo);
  /** Paints `doc` from a new page (as many pages as its rows need). */
  void agregar(const documentos::Documento& doc);
  /**
   * Finishes the PDF and puts it in place; false when it could not be written whole (the
   * earlier file, if any, stays as it was).
   */
  [[nodiscard]] bool cerrar();
  /** Why it failed, in the system's words. */
  [[nodiscard]] QString error() const;

 private:
  struct Datos;
  std::unique_ptr<Datos> m_d;
};

/** Writes `doc` as a PDF file (ArchivoPdf). False when the file cannot be written. */
[[nodiscard]] bool escribirPdf(const documentos::Documento& doc, const QString& archivo);

/** The A4 page with `doc`, `anchoPx` pixels wide, white around the frame (previews, tests). */
[[nodiscard]] QImage imagen(const documentos::Documento& doc, int anchoPx);

}  // namespace tarvo::impresion
