#include "ui/setup/Logo.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QMimeDatabase>
#include <QStringList>

#include "ledger/Texto.h"

namespace tarvo::ajustes {

namespace {

QString dataUrl(const QString& tipo, const QByteArray& bytes) {
  return QStringLiteral("data:") + tipo + QStringLiteral(";base64,") +
         QString::fromLatin1(bytes.toBase64());
}

}  // namespace

std::optional<QString> logoDeArchivo(const QString& ruta) {
  QFile archivo(ruta);
  if (!archivo.open(QIODevice::ReadOnly)) return std::nullopt;
  QImageReader lector(&archivo);
  lector.setAutoTransform(true);
  // The size comes from the file's header and the decoder scales while it reads (JPEG through
  // its own reduced decoding, colour PNG row by row), so a 20,000 × 20,000 image never needs
  // its full-size pixels. An image that would need more than the readers' allocation limit
  // and cannot be scaled as it is read is refused: the logo stays as it was.
  const QSize original = lector.size();
  if (original.isValid()) {
    const ledger::TamanoLogo t = ledger::logoTamano(original.width(), original.height());
    if (t.w != original.width() || t.h != original.height()) lector.setScaledSize({t.w, t.h});
  }
  QImage imagen = lector.read();
  if (imagen.isNull()) return std::nullopt;
  const ledger::TamanoLogo t = ledger::logoTamano(imagen.width(), imagen.height());
  if (imagen.width() != t.w || imagen.height() != t.h)
    imagen = imagen.scaled(t.w, t.h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

  QByteArray png;
  QBuffer destino(&png);
  destino.open(QIODevice::WriteOnly);
  if (imagen.save(&destino, "PNG")) return dataUrl(QStringLiteral("image/png"), png);
  // The file as read, under its own type.
  archivo.seek(0);
  const QByteArray bytes = archivo.readAll();
  return dataUrl(QMimeDatabase().mimeTypeForData(bytes).name(), bytes);
}

QString filtroImagenes() {
  QStringList patrones;
  for (const QByteArray& f : QImageReader::supportedImageFormats())
    patrones << QStringLiteral("*.") + QString::fromLatin1(f);
  return QStringLiteral("Imágenes (") + patrones.join(QLatin1Char(' ')) + QLatin1Char(')');
}

}  // namespace tarvo::ajustes
