/*
 * Lays out a document as a page frame on whatever device a QPainter has, and makes PDF files and
 * preview images from it. A Marco serves one document: its blocks are drawn from top to bottom at
 * the cursor m_y, and those after the title first ask hacerSitio for room. Sizes are given in CSS
 * px and turned into device units by px, so the layout keeps its proportions on a PDF page and on
 * an image. ArchivoPdf is used in the order abrir, agregar for each document, cerrar; until cerrar
 * the PDF exists only in memory.
 */
#include "ui/printing/PintorDocumento.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPen>

#include <algorithm>
#include <functional>
#include <variant>

#include "store/EscrituraSegura.h"
#include "ui/theme/Fuentes.h"

namespace tarvo::impresion {

using documentos::Documento;
using documentos::Elemento;
using documentos::Leyenda;
using documentos::Regla;
using documentos::Renglon;
namespace {

constexpr double MM_POR_PULGADA = 25.4;
constexpr double PX_POR_PULGADA = 96;  // a CSS px is 1/96 inch
constexpr double ANCHO_MAX_MM = 180;
constexpr double MARGEN_MM = 6;
constexpr double A4_ANCHO_MM = 210;
constexpr double A4_ALTO_MM = 297;
constexpr double INTERLINEA = 1.55;
constexpr char32_t CHEQUE = 0x2713;  // ✓

QString q(const std::string& s) {
  return QString::fromStdString(s);
}

/** The page frame laid out top to bottom on one page, in device units. */
class Marco {
 public:
  // Derives the scale from the device's resolution. At 1200 dpi a CSS px is 12.5 units and a
  // millimetre about 47.2; the A4 area inside the margins is 198 mm wide, so the 180 mm frame is
  // centred with 9 mm free on each side. A narrower page narrows the frame.
  Marco(QPainter& p, const QRectF& pagina, std::function<bool()> nuevaPagina)
      : m_p(p),
        m_familias(tema::cargarFuentes()),
        m_pagina(pagina),
        m_nueva(std::move(nuevaPagina)) {
    const double dpi = p.device() ? p.device()->logicalDpiX() : PX_POR_PULGADA;
    m_s = dpi / PX_POR_PULGADA;
    m_ancho = std::min(ANCHO_MAX_MM / MM_POR_PULGADA * dpi, pagina.width());
    m_x = pagina.left() + (pagina.width() - m_ancho) / 2;
    m_y = pagina.top();
    m_mm = dpi / MM_POR_PULGADA;
  }

  void pintar(const Documento& doc) {
    // ArchivoPdf paints all its documents with one painter, so pen, font and hints are put back
    // after each.
    m_p.save();
    m_p.setRenderHint(QPainter::Antialiasing);
    m_p.setRenderHint(QPainter::TextAntialiasing);
    cabecera(doc);
    titulo(doc.titulo);
    for (const Elemento& e : doc.cuerpo) {
      if (const auto* f = std::get_if<Renglon>(&e)) {
        renglon(*f);
      } else if (const auto* r = std::get_if<Regla>(&e)) {
        regla(*r);
      } else {
        // std::get throws if the element holds anything but a Leyenda, so a new kind of element
        // needs its own branch above.
        leyenda(std::get<Leyenda>(e).texto);
      }
    }
    firmas();
    pie(doc.footer);
    m_p.restore();
  }

 private:
  [[nodiscard]] double px(double v) const { return v * m_s; }

  /**
   * Makes room for a block `h` high: when it does not fit under the cursor and the device can
   * turn the page, the block opens a new page (a block taller than a page stays where it is).
   */
  void hacerSitio(double h) {
    // With the page ending at 1000 and the cursor at 950, a block of 80 would reach 1030 and turns
    // the page. A cursor already at the top never does: a block too tall for a page would only
    // leave a blank one behind. If the page can't be turned, the cursor stays and painting goes on
    // below.
    if (!m_nueva || m_y + h <= m_pagina.bottom() || m_y <= m_pagina.top()) return;
    if (!m_nueva()) return;
    // The caller whitened only the first page. The same rectangle serves for all of them.
    m_p.fillRect(m_pagina, Qt::white);
    m_y = m_pagina.top();
  }

  // Takes the size and the tracking in CSS px. A size of 16 becomes 12 pt, and a tracking of 0.5
  // at that size becomes 100 + 50 / 8.8, about 105.7 percent.
  [[nodiscard]] QFont fuente(bool titulos, double tam, int peso, double espaciado = 0) const {
    QFont f(titulos ? m_familias.titulos : m_familias.cuerpo);
    // Point size, so that the painter scales it with the device's resolution.
    f.setPointSizeF(tam * 72.0 / PX_POR_PULGADA);
    f.setWeight(QFont::Weight(peso));
    // Tracking as a share of the letters' advance (about 0.55 em): an absolute spacing is not
    // scaled alike on every device.
    if (espaciado != 0)
      f.setLetterSpacing(QFont::PercentageSpacing, 100 + 100 * espaciado / (0.55 * tam));
    // Without ligatures: "fi" stays two letters, so the PDF's text reads back as written.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
  }

  [[nodiscard]] QFontMetricsF medidas(const QFont& f) const {
    // Measured for the painter's device: metrics for the screen would not match the widths drawn
    // on a PDF.
    return QFontMetricsF(f, m_p.device());
  }

  /** Height of `texto` wrapped to `ancho`: the first line in its line box, the rest after it. */
  [[nodiscard]] double alto(const QFont& f, double ancho, const QString& texto,
                            double linea) const {
    const QFontMetricsF fm = medidas(f);
    // The huge height lets the text wrap freely, and the minimum width of 1 keeps the rectangle
    // valid.
    const double h =
        fm.boundingRect(QRectF(0, 0, std::max(ancho, 1.0), 1e9), Qt::TextWordWrap, texto).height();
    // With a line spacing of 14 and a line box of 17, three lines measure 42 and give 17 + 28 =
    // 45. Empty text still takes one line box.
    const double extra = std::max(0.0, h - fm.lineSpacing());
    return linea + extra;
  }

  /** Paints wrapped text whose first line is centred in a line box `linea` high. */
  void texto(const QRectF& caja, int alineacion, const QString& t, const QFont& f,
             const QColor& color, double linea) {
    const QFontMetricsF fm = medidas(f);
    m_p.setFont(f);
    m_p.setPen(color);
    // Half the spare height goes above the first line: a box of 17 and a spacing of 14 move the
    // text down 1.5. The height of caja is not used, so callers must advance the cursor by what
    // alto returned.
    const double arriba = (linea - fm.lineSpacing()) / 2;
    m_p.drawText(QRectF(caja.left(), caja.top() + arriba, caja.width(), 1e9),
                 alineacion | Qt::AlignTop | Qt::TextWordWrap, t);
  }

  /** A horizontal rule `grosor` px thick at the cursor, which moves under it. */
  void linea(double grosor, const QColor& color, bool punteada, double x, double ancho) {
    const double g = px(grosor);
    QPen pen(color, g);
    // Flat ends stop exactly at x and x + ancho, and don't eat into the gaps between dashes.
    pen.setCapStyle(Qt::FlatCap);
    // Dash lengths count in pen widths, so a rule 1 px thick gets dashes and gaps of 3 px.
    if (punteada) pen.setDashPattern({3, 3});
    m_p.setPen(pen);
    // A pen paints half its width on each side of the line; drawn at g / 2, the rule fills exactly
    // from m_y to m_y + g.
    m_p.drawLine(QPointF(x, m_y + g / 2), QPointF(x + ancho, m_y + g / 2));
  }
  // This overload spans the frame and moves the cursor. The one above leaves it alone, which lets
  // firmas draw two rules at the same height.
  void linea(double grosor, const QColor& color, bool punteada = false) {
    linea(grosor, color, punteada, m_x, m_ancho);
    m_y += px(grosor);
  }

  // Measures both columns before painting anything, because the taller one sets the height of the
  // band and the shorter one is pushed down to share its bottom edge.
  void cabecera(const Documento& doc) {
    const QColor gris(0x33, 0x33, 0x33);
    const double l11 = px(11 * INTERLINEA);
    // Right: the issue date and the board, never wrapped.
    const QFont f11 = fuente(false, 11, 400);
    const QFont f11b = fuente(false, 11, 700);
    const QString emitido = q(doc.emitido);
    const QString junta = QStringLiteral("Junta de Condominio");
    // The wider of the two texts sets the column. The extra px leaves room for rounding, since
    // texto wraps whatever doesn't fit.
    const double anchoDer =
        std::max(medidas(f11).horizontalAdvance(emitido), medidas(f11b).horizontalAdvance(junta)) +
        px(1);
    const double altoDer = 2 * l11;
    // Left: the logo, the building's name and the contact line.
    const double anchoIzq = std::max(px(40), m_ancho - anchoDer - px(16));
    QImage logo = decodificarLogo(doc.logo);
    QSizeF tamLogo;
    if (!logo.isNull()) {
      tamLogo = QSizeF(logo.size()).scaled(QSizeF(40 * m_mm, 18 * m_mm), Qt::KeepAspectRatio);
      // A logo of 40 by 40 px would fill 18 by 18 mm, but at 96 px per inch its own size is about
      // 10.6 mm, so it is drawn at that.
      if (tamLogo.width() > logo.width() * m_s || tamLogo.height() > logo.height() * m_s)
        tamLogo = QSizeF(logo.size()) * m_s;  // never enlarged past its own size
    }
    const QFont fNombre = fuente(true, 23, 800, -0.3);
    const double lNombre = px(23 * 1.2);
    const QString nombre = q(doc.negocio);
    const QString contacto = q(doc.contacto);
    const double hNombre = alto(fNombre, anchoIzq, nombre, lNombre);
    const double hContacto = contacto.isEmpty() ? 0 : px(2) + alto(f11, anchoIzq, contacto, l11);
    // A missing logo takes no height, not even its gap.
    const double hLogo = logo.isNull() ? 0 : tamLogo.height() + px(3);
    const double altoIzq = hLogo + hNombre + hContacto;
    const double banda = std::max(altoIzq, altoDer);

    // Bottom alignment: with columns 60 and 34 high the band is 60, so the left one starts at 0
    // and the right one at 26.
    double y = m_y + banda - altoIzq;
    if (!logo.isNull()) {
      m_p.drawImage(QRectF(QPointF(m_x, y), tamLogo), logo);
      y += hLogo;
    }
    texto(QRectF(m_x, y, anchoIzq, hNombre), Qt::AlignLeft, nombre, fNombre, Qt::black, lNombre);
    y += hNombre;
    if (!contacto.isEmpty())
      texto(QRectF(m_x, y + px(2), anchoIzq, hContacto), Qt::AlignLeft, contacto, f11, gris, l11);

    const double xDer = m_x + m_ancho - anchoDer;
    y = m_y + banda - altoDer;
    texto(QRectF(xDer, y, anchoDer, l11), Qt::AlignRight, emitido, f11, gris, l11);
    texto(QRectF(xDer, y + l11, anchoDer, l11), Qt::AlignRight, junta, f11b, gris, l11);

    m_y += banda + px(10);
    linea(2.5, Qt::black);
    m_y += px(4);
  }

  [[nodiscard]] static QImage decodificarLogo(const std::string& url) {
    // A data URL: "data:image/png;base64,…".
    const auto coma = url.find(',');
    // rfind from position 0 tests the prefix only. Anything that isn't a data URL, or doesn't
    // decode as an image, gives a null image, which cabecera lays out as no logo.
    if (url.rfind("data:", 0) != 0 || coma == std::string::npos) return {};
    const QByteArray datos =
        QByteArray::fromBase64(QByteArray::fromStdString(url.substr(coma + 1)));
    QImage img;
    // The format is found from the bytes, not from the type named in the URL.
    if (!img.loadFromData(datos)) return {};
    return img;
  }

  void titulo(const std::string& t) {
    const QFont f = fuente(true, 16, 800, 0.5);
    const double l = px(16 * INTERLINEA);
    // Put in capitals before measuring, since they are wider and may wrap sooner.
    const QString texto_ = q(t).toUpper();
    m_y += px(8);
    const double h = alto(f, m_ancho, texto_, l);
    texto(QRectF(m_x, m_y, m_ancho, h), Qt::AlignLeft, texto_, f, Qt::black, l);
    m_y += h + px(7);
    linea(1, Qt::black);
    m_y += px(10);
  }

  // The value is measured first and stays on one line at the right edge; the label wraps in what
  // is left and alone sets the height of the row.
  void renglon(const Renglon& dato) {
    const double tam = dato.grande ? 16 : 13.5;
    const QFont f = fuente(false, tam, dato.negrita ? 700 : 400);
    const QFontMetricsF fm = medidas(f);
    const double l = px(tam * INTERLINEA);
    // A ✓ in the value is drawn as a small check: the bundled fonts have no such glyph.
    QString valor = q(dato.valor);
    const bool cheque = valor.contains(QString::fromUcs4(&CHEQUE, 1));
    // "Sí ✓" leaves "Sí" as text and a drawn check after it. A value that is only ✓ leaves no
    // text, so no gap is added either.
    if (cheque) valor = valor.remove(QString::fromUcs4(&CHEQUE, 1)).trimmed();
    const double anchoCheque = cheque ? fm.height() * 0.75 : 0;
    const double espacio = cheque && !valor.isEmpty() ? fm.horizontalAdvance(QLatin1Char(' ')) : 0;
    const double anchoTexto = fm.horizontalAdvance(valor);
    const double anchoValor = anchoTexto + espacio + anchoCheque;
    // In a frame of 680 px a value of 100 leaves 680 - 100 - 16 = 564 for the label. A row without
    // a value gives the label the whole width.
    const double anchoEtiqueta =
        anchoValor > 0 ? std::max(px(40), m_ancho - anchoValor - px(16)) : m_ancho;
    const QString etiqueta = q(dato.etiqueta);
    const double h = alto(f, anchoEtiqueta, etiqueta, l);

    // Must add up to what the row uses below: padding, label, padding and, unless the row is
    // large, its rule of 1 px. If they differ, a row could cross the bottom of the page.
    hacerSitio(px(3.5) + h + px(3.5) + (dato.grande ? 0 : px(1)));
    m_y += px(3.5);
    texto(QRectF(m_x, m_y, anchoEtiqueta, h), Qt::AlignLeft, etiqueta, f, Qt::black, l);
    const double xValor = m_x + m_ancho - anchoValor;
    if (!valor.isEmpty())
      texto(QRectF(xValor, m_y, anchoTexto + px(1), l), Qt::AlignLeft, valor, f, Qt::black, l);
    if (cheque) {
      const double lado = anchoCheque;
      // A square flush with the right edge, centred on the first line even when the label wraps.
      const QRectF caja(m_x + m_ancho - lado, m_y + (l - lado) / 2, lado, lado);
      QPainterPath trazo;
      trazo.moveTo(caja.left() + lado * 0.12, caja.top() + lado * 0.55);
      trazo.lineTo(caja.left() + lado * 0.4, caja.top() + lado * 0.82);
      trazo.lineTo(caja.left() + lado * 0.9, caja.top() + lado * 0.18);
      QPen pen(Qt::black, lado * (dato.negrita ? 0.16 : 0.11));
      pen.setCapStyle(Qt::RoundCap);
      pen.setJoinStyle(Qt::RoundJoin);
      m_p.setPen(pen);
      // drawPath also fills an open path when a brush is set.
      m_p.setBrush(Qt::NoBrush);
      m_p.drawPath(trazo);
    }
    m_y += h + px(3.5);
    if (!dato.grande) linea(1, QColor(0xec, 0xec, 0xec));
  }

  void regla(Regla r) {
    // The 5 + 1 + 5 px used below.
    hacerSitio(px(11));
    m_y += px(5);
    linea(1, Qt::black, r == Regla::punteada);
    m_y += px(5);
  }

  void leyenda(const std::string& t) {
    const QFont f = fuente(false, 12.5, 800, 0.4);
    const double l = px(12.5 * INTERLINEA);
    const QString texto_ = q(t);
    const double h = alto(f, m_ancho, texto_, l);
    hacerSitio(px(6) + h + px(2));
    m_y += px(6);
    texto(QRectF(m_x, m_y, m_ancho, h), Qt::AlignLeft, texto_, f, Qt::black, l);
    m_y += h + px(2);
  }

  void firmas() {
    const QFont f = fuente(false, 11, 400);
    const double l = px(11 * INTERLINEA);
    // Two columns with 30 px between them: 325 each in a frame of 680.
    const double columna = (m_ancho - px(30)) / 2;
    // Asked for in one piece, so the rules and their captions land on the same page.
    hacerSitio(px(22 + 1 + 5) + l);
    m_y += px(22);
    linea(1, Qt::black, false, m_x, columna);
    linea(1, Qt::black, false, m_x + columna + px(30), columna);
    // The two rules didn't move the cursor, so their thickness is added here.
    m_y += px(1) + px(5);
    const QColor gris(0x33, 0x33, 0x33);
    texto(QRectF(m_x, m_y, columna, l), Qt::AlignHCenter,
          QStringLiteral("Firma y sello de la junta"), f, gris, l);
    texto(QRectF(m_x + columna + px(30), m_y, columna, l), Qt::AlignHCenter,
          QStringLiteral("Recibido por"), f, gris, l);
    m_y += l;
  }

  void pie(const std::string& t) {
    const QString texto_ = q(t);
    // No text, no dotted rule either.
    if (texto_.isEmpty()) return;
    const QFont f = fuente(false, 10.5, 400);
    const double l = px(10.5 * INTERLINEA);
    const double h = alto(f, m_ancho, texto_, l);
    hacerSitio(px(14 + 1 + 8) + h);
    m_y += px(14);
    linea(1, QColor(0x99, 0x99, 0x99), true);
    m_y += px(8);
    texto(QRectF(m_x, m_y, m_ancho, h), Qt::AlignHCenter, texto_, f, QColor(0x44, 0x44, 0x44), l);
    m_y += h;
  }

  QPainter& m_p;
  tema::Familias m_familias;
  QRectF m_pagina;
  // Turns the device's page and says whether it did; empty when everything goes on one page.
  std::function<bool()> m_nueva;
  double m_s = 1;   // device units per CSS px
  double m_mm = 1;  // device units per millimetre
  double m_x = 0;
  // Top of the next block; it grows downwards and returns to the top of m_pagina on a new page.
  double m_y = 0;
  double m_ancho = 0;
};

}  // namespace

void pintar(QPainter& p, const QRectF& pagina, const Documento& doc,
            const std::function<bool()>& nuevaPagina) {
  p.fillRect(pagina, Qt::white);  // black on white whatever the window's theme
  Marco(p, pagina, nuevaPagina).pintar(doc);
}

// The order of the members matters. They are destroyed from last to first, so the painter goes
// before the writer it paints on, the writer before its buffer, and the buffer before the bytes it
// fills.
struct ArchivoPdf::Datos {
  explicit Datos(const QString& ruta_) : ruta(ruta_), buffer(&bytes) {}
  QString ruta;
  QByteArray bytes;
  QBuffer buffer;
  std::unique_ptr<QPdfWriter> pdf;
  QPainter p;
  // Starting the painter already opens a page, so the first document must not ask for another.
  bool primera = true;
  // A page that could not be turned between documents; cerrar then refuses to write the file.
  bool fallo = false;
  QString error;
};

ArchivoPdf::ArchivoPdf(const QString& archivo) : m_d(std::make_unique<Datos>(archivo)) {}

// Without cerrar() the painter ends and the bytes in memory go with it: no file is touched.
ArchivoPdf::~ArchivoPdf() {
  if (m_d->p.isActive()) m_d->p.end();
}

bool ArchivoPdf::abrir(const std::string& titulo) {
  // The buffer must be open before the writer uses it, and the page layout set before the painter
  // begins the first page.
  if (!m_d->buffer.open(QIODevice::WriteOnly)) return false;
  m_d->pdf = std::make_unique<QPdfWriter>(&m_d->buffer);
  const QPageLayout pagina(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                           QMarginsF(MARGEN_MM, MARGEN_MM, MARGEN_MM, MARGEN_MM),
                           QPageLayout::Millimeter);
  m_d->pdf->setTitle(q(titulo));
  m_d->pdf->setCreator(QStringLiteral("TARVO Condominio"));
  return m_d->pdf->setPageLayout(pagina) && m_d->p.begin(m_d->pdf.get());
}

void ArchivoPdf::agregar(const Documento& doc) {
  // After a failed abrir this does nothing, and cerrar returns false.
  if (!m_d->p.isActive()) return;
  QPdfWriter& pdf = *m_d->pdf;
  if (!m_d->primera && !pdf.newPage()) m_d->fallo = true;
  m_d->primera = false;
  // The writer's width and height leave out the margins, so the area starts at 0, 0.
  pintar(m_d->p, QRectF(0, 0, pdf.width(), pdf.height()), doc, [&pdf] { return pdf.newPage(); });
}

bool ArchivoPdf::cerrar() {
  if (!m_d->p.isActive()) return false;
  // end comes first in the condition so that it runs even after a failure. It completes the PDF,
  // and the bytes are read only once writer and buffer are closed.
  const bool pintado = m_d->p.end() && !m_d->fallo;
  m_d->pdf.reset();
  m_d->buffer.close();
  // A PDF ends with its end-of-file marker and a line end; anything else is cut short.
  const QByteArray& b = m_d->bytes;
  if (!pintado || !(b.endsWith("%%EOF\n") || b.endsWith("%%EOF\r\n"))) {
    m_d->error = QStringLiteral("el PDF quedó incompleto");
    return false;
  }
  // An error code that is set means the file was not written.
  if (const auto ec = store::escribirVerificado(m_d->ruta, b)) {
    m_d->error = QString::fromStdString(ec.message());
    return false;
  }
  return true;
}

QString ArchivoPdf::error() const {
  return m_d->error;
}

bool escribirPdf(const Documento& doc, const QString& archivo) {
  ArchivoPdf pdf(archivo);
  if (!pdf.abrir(doc.titulo)) return false;
  pdf.agregar(doc);
  return pdf.cerrar();
}

// A width of 794 gives a height of 1123 and 3781 dots per metre, about 96 dpi, so a CSS px is one
// pixel. Other widths scale the whole page alike. No page turner is passed, so what doesn't fit is
// cut off at the bottom edge.
QImage imagen(const Documento& doc, int anchoPx) {
  const int ancho = std::max(anchoPx, 1);
  const int alto = qRound(ancho * A4_ALTO_MM / A4_ANCHO_MM);
  QImage img(ancho, alto, QImage::Format_RGB32);
  img.fill(Qt::white);
  const int puntosPorMetro = qRound(ancho / (A4_ANCHO_MM / 1000));
  img.setDotsPerMeterX(puntosPorMetro);
  img.setDotsPerMeterY(puntosPorMetro);
  QPainter p(&img);
  const double margen = ancho * MARGEN_MM / A4_ANCHO_MM;
  pintar(p, QRectF(margen, margen, ancho - 2 * margen, alto - 2 * margen), doc);
  // The painter must let go of the image before it is handed back.
  p.end();
  return img;
}

}  // namespace tarvo::impresion
