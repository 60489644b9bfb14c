/*
 * Plays the user of the interface in tests: messages and confirmations are noted and signalled,
 * while the three file or folder questions pass through one routine that records them before
 * choosing an answer. Answers come from fields a test fills beforehand, so no dialog holds up the
 * run.
 */
#include "tests/ui/InteraccionPrueba.h"

#include <QUrl>

namespace tarvo::prueba {

void InteraccionPrueba::reiniciar() {
  m_ultimoTexto.clear();
  m_mostrados = 0;
  acepta = false;
  archivos.clear();
  respuesta = nullptr;
  pedidos.clear();
  abiertas.clear();
  // Emitted last, so a listener that reads the properties finds the cleared values.
  emit mostrado(m_ultimoTexto);
}

void InteraccionPrueba::anotar(const QString& texto) {
  m_ultimoTexto = texto;
  ++m_mostrados;
  emit mostrado(texto);
}

void InteraccionPrueba::mensaje(const QString& texto) {
  anotar(texto);
}

bool InteraccionPrueba::confirmar(const QString& pregunta) {
  anotar(pregunta);
  return acepta;
}

QString InteraccionPrueba::responder(Pedido pedido) {
  pedidos.push_back(std::move(pedido));
  // The callback gets the stored entry by reference, so it must not add to or clear the list while
  // using it.
  if (respuesta) return respuesta(pedidos.back());
  if (archivos.empty()) return {};
  QString r = archivos.front();
  archivos.pop_front();
  return r;
}

QString InteraccionPrueba::abrirArchivo(const QString& titulo, const QString& desde,
                                        const QString& filtro) {
  return responder({QStringLiteral("abrir"), titulo, desde, filtro, {}});
}

QString InteraccionPrueba::guardarArchivo(const QString& titulo, const QString& sugerido,
                                          const QString& filtro, const QString& sufijo) {
  return responder({QStringLiteral("guardar"), titulo, sugerido, filtro, sufijo});
}

QString InteraccionPrueba::elegirCarpeta(const QString& titulo, const QString& desde) {
  return responder({QStringLiteral("carpeta"), titulo, desde, {}, {}});
}

bool InteraccionPrueba::abrir(const QUrl& direccion) {
  abiertas.push_back(direccion.toString(QUrl::FullyEncoded).toStdString());
  return abre;
}

}  // namespace tarvo::prueba
