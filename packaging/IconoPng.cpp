// Draws the program's SVG icon as the PNG sizes of the hicolor icon theme:
//   tarvo_icono_png <icon.svg> <folder> <name>
// writes <folder>/<N>x<N>/apps/<name>.png for every size the menus ask for.

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "uso: tarvo_icono_png <icono.svg> <carpeta> <nombre>\n");
    return 2;
  }
  QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
  if (!svg.isValid()) {
    std::fprintf(stderr, "no se pudo leer %s\n", argv[1]);
    return 1;
  }
  const QString carpeta = QString::fromLocal8Bit(argv[2]);
  const QString nombre = QString::fromLocal8Bit(argv[3]);
  for (const int lado : {16, 32, 48, 64, 128, 256}) {
    QImage imagen(lado, lado, QImage::Format_ARGB32_Premultiplied);
    imagen.fill(Qt::transparent);
    QPainter pintor(&imagen);
    pintor.setRenderHint(QPainter::Antialiasing);
    svg.render(&pintor);
    pintor.end();
    const QString dir = QStringLiteral("%1/%2x%2/apps").arg(carpeta).arg(lado);
    if (!QDir().mkpath(dir) || !imagen.save(dir + QLatin1Char('/') + nombre + ".png")) {
      std::fprintf(stderr, "no se pudo escribir %s\n", qPrintable(dir));
      return 1;
    }
  }
  return 0;
}
