/*
 * Saves a batch of documents as one PDF each plus a combined PDF, and puts the outcome into words.
 * iniciar hands the batch to a worker thread, where escribirLote does the writing; progress and
 * the result come back through the signals of m_vigilante. The worker shares just the stop flag
 * with the object and reads it between two documents. A new batch is accepted only after
 * alTerminar has stored the result of the previous one.
 */
#include "ui/printing/EscritorLote.h"

#include <QDir>
#include <QFileInfo>
#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <atomic>
#include <memory>

#include "ui/printing/PintorDocumento.h"
#include "ui/theme/Fuentes.h"

namespace tarvo::impresion {

using documentos::Documento;
namespace {

/** The reason in Spanish, and the system's own words after it when it gave any. */
QString motivo(const QString& razon, const QString& sistema) {
  return sistema.isEmpty() ? razon : razon + QStringLiteral(" (") + sistema + QStringLiteral(")");
}

/** The most file names a message lists; the rest are counted. */
constexpr qsizetype NOMBRES_EN_MENSAJE = 3;

/** "a.pdf, b.pdf, c.pdf y 4 más" */
QString listaNombres(const QStringList& nombres) {
  // first() needs a count within the list, hence the min. Seven names give three listed and "y 4
  // más".
  const QStringList primeros = nombres.first(std::min(nombres.size(), NOMBRES_EN_MENSAJE));
  QString t = primeros.join(QStringLiteral(", "));
  if (nombres.size() > primeros.size())
    t += QStringLiteral(" y ") + QString::number(nombres.size() - primeros.size()) +
         QStringLiteral(" más");
  return t;
}

}  // namespace

ResultadoLote escribirLote(const Lote& lote, const std::function<void(int)>& progreso,
                           const std::function<bool()>& cancelado) {
  ResultadoLote r;
  r.total = static_cast<int>(lote.documentos.size());
  const QFileInfo info(lote.carpeta);
  // Taken before mkpath, because at the end only a folder that was missing here may be removed.
  const bool existia = info.exists();
  if (existia && !info.isDir()) {
    r.motivo = QStringLiteral("ya hay un archivo con ese nombre");
  } else if (!QDir().mkpath(lote.carpeta)) {
    r.motivo = QStringLiteral("no se pudo crear la carpeta");
  }
  if (!r.motivo.isEmpty()) {
    // Without a folder every file counts as failed, the combined one included.
    r.fallidos = lote.nombres;
    r.fallidos << lote.nombreTodos;
    return r;
  }
  const QDir dir(lote.carpeta);

  auto todos = std::make_unique<ArchivoPdf>(dir.filePath(lote.nombreTodos));
  const std::string titulo =
      lote.documentos.empty() ? std::string() : lote.documentos.front().titulo;
  // A combined file that can't be opened doesn't stop the batch: the documents' own files are
  // still tried, and this reason is kept as the first one.
  const bool todosAbierto = todos->abrir(titulo);
  if (!todosAbierto)
    r.motivo = motivo(QStringLiteral("no se pueden crear archivos en ella"), todos->error());

  for (int i = 0; i < r.total; ++i) {
    // Asked before each document, so one already begun is finished. Those not reached are listed
    // neither as written nor as failed.
    if (cancelado && cancelado()) {
      r.cancelado = true;
      break;
    }
    const Documento& doc = lote.documentos[static_cast<std::size_t>(i)];
    const QString& nombre = lote.nombres.at(i);
    ArchivoPdf uno(dir.filePath(nombre));
    bool ok = uno.abrir(doc.titulo);
    if (ok) {
      uno.agregar(doc);
      ok = uno.cerrar();
    }
    if (ok) {
      r.escritos << nombre;
    } else {
      r.fallidos << nombre;
      if (r.motivo.isEmpty())
        r.motivo = motivo(QStringLiteral("no se pudo escribir el archivo"), uno.error());
      // The folder takes nothing: the rest would fail alike.
      if (r.escritos.isEmpty()) {
        // Only the first document can get here, since a later one would find either a written file
        // or a loop already left.
        for (int j = i + 1; j < r.total; ++j) r.fallidos << lote.nombres.at(j);
        break;
      }
    }
    // Added even when its own file failed, so the combined PDF skips no document that was reached.
    if (todosAbierto) todos->agregar(doc);
    if (progreso) progreso(i + 1);
  }

  // A cancelled batch leaves no combined file, as it would hold just part of the documents.
  if (todosAbierto && !r.cancelado && !r.escritos.isEmpty()) {
    r.todosEscrito = todos->cerrar();
    if (!r.todosEscrito && r.motivo.isEmpty())
      r.motivo = motivo(QStringLiteral("no se pudo escribir el archivo"), todos->error());
  }
  if (!r.todosEscrito && !r.cancelado) r.fallidos << lote.nombreTodos;
  todos.reset();  // an unfinished file takes its temporary file with it
  // rmdir removes only an empty folder.
  if (r.escritos.isEmpty() && !existia) QDir().rmdir(lote.carpeta);
  return r;
}

EscritorLote::EscritorLote(QObject* parent) : QObject(parent) {
  // The watcher limits how often it reports progress, so hechos may jump by more than one.
  connect(&m_vigilante, &QFutureWatcher<ResultadoLote>::progressValueChanged, this,
          [this](int hechos) {
            m_hechos = hechos;
            emit progreso(hechos, m_total);
          });
  connect(&m_vigilante, &QFutureWatcher<ResultadoLote>::finished, this, &EscritorLote::alTerminar);
}

EscritorLote::~EscritorLote() {
  // Disconnected first, so that no terminado comes out of an object being destroyed; then the flag
  // is raised and the worker awaited.
  m_vigilante.disconnect(this);
  m_parar->store(true);
  m_vigilante.waitForFinished();
}

QString mensajeLote(const ResultadoLote& r, const QString& carpeta, const QString& nombreTodos) {
  const QString en = QDir::toNativeSeparators(carpeta);
  const int escritos = static_cast<int>(r.escritos.size());
  if (escritos == 0)
    return QStringLiteral("No se pudieron guardar los recibos en ") + en + QStringLiteral(": ") +
           r.motivo + QStringLiteral(".");
  // The count belongs to the plural arm alone, as the singular text already carries its 1.
  if (r.completo())
    return (escritos == 1 ? QStringLiteral("Se guardó 1 recibo en ")
                          : QStringLiteral("Se guardaron ") + QString::number(escritos) +
                                QStringLiteral(" recibos en ")) +
           en + QStringLiteral(", y todos juntos en «") + nombreTodos + QStringLiteral("».");
  if (escritos == r.total)
    return QStringLiteral("Se guardaron los ") + QString::number(escritos) +
           QStringLiteral(" recibos en ") + en + QStringLiteral(", pero no «") + nombreTodos +
           QStringLiteral("» (") + r.motivo + QStringLiteral(").");
  return QStringLiteral("Solo se guardaron ") + QString::number(escritos) + QStringLiteral(" de ") +
         QString::number(r.total) + QStringLiteral(" recibos en ") + en +
         QStringLiteral(". No se pudieron guardar: ") + listaNombres(r.fallidos) +
         QStringLiteral(" (") + r.motivo + QStringLiteral(").");
}

QString EscritorLote::mensaje() const {
  return mensajeLote(m_resultado, m_carpeta, m_nombreTodos);
}

bool EscritorLote::iniciar(Lote lote) {
  if (m_ocupado) return false;
  m_carpeta = lote.carpeta;
  m_nombreTodos = lote.nombreTodos;
  m_hechos = 0;
  // The fonts are registered here, on the thread of the application, before any painting.
  tema::cargarFuentes();
  m_ocupado = true;
  m_total = static_cast<int>(lote.documentos.size());
  m_resultado = {};
  // Each batch gets its own flag, so a cancelled one doesn't stop the next.
  m_parar = std::make_shared<std::atomic<bool>>(false);
  m_vigilante.setFuture(QtConcurrent::run(
      [lote = std::move(lote), parar = m_parar](QPromise<ResultadoLote>& promesa) {
        promesa.setProgressRange(0, static_cast<int>(lote.documentos.size()));
        promesa.addResult(escribirLote(
            lote, [&promesa](int hechos) { promesa.setProgressValue(hechos); },
            [&parar] { return parar->load(); }));
      }));
  return true;
}

// Only raises the flag: the writer stays busy until the worker returns and alTerminar runs.
void EscritorLote::cancelar() {
  m_parar->store(true);
}

void EscritorLote::alTerminar() {
  // Result and busy mark are settled before the signal, so a slot on terminado can read mensaje or
  // start another batch.
  m_resultado = m_vigilante.future().result();
  m_ocupado = false;
  emit terminado();
}

}  // namespace tarvo::impresion
