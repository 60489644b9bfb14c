/*
 * Runs file commands on the backup folder in a single worker thread and hands each result back on
 * the thread of the object that asked. Every public command wraps its work in a job for encolar,
 * which posts it to the worker's event queue, so jobs run one at a time in the order posted and a
 * read sees the writes asked for before it. Failures and exceptions travel back as a Fallo,
 * through an Entrega that drops the result if the receiver has died. invoke is the text-named
 * entry to the same commands, with arguments and results as QVariant.
 */
#include "host/CommandService.h"

#include <QDeadlineTimer>
#include <QMetaObject>
#include <QStringList>
#include <memory>
#include <mutex>

#include "host/ArchivosCopia.h"
#include "store/Rutas.h"

namespace host {

using store::Fallo;
using store::Result;

namespace {

/**
 * Hands a result to `ctx` on its own thread, or drops it when `ctx` is destroyed first. The
 * worker posts under the lock; `ctx`'s destruction clears the pointer under the same lock
 * before Qt discards the events still posted to it, so a result never reaches a dead object.
 */
class Entrega : public std::enable_shared_from_this<Entrega> {
 public:
  // Has to run while ctx is surely alive, so encolar calls it before queueing the job and not from
  // the worker. A null ctx gives no Entrega, and the result is then dropped.
  static std::shared_ptr<Entrega> para(QObject* ctx) {
    if (!ctx) return nullptr;
    auto e = std::make_shared<Entrega>();
    e->m_ctx = ctx;
    // Held weakly so that the connection, which lasts as long as ctx, does not keep the Entrega
    // alive after its command.
    std::weak_ptr<Entrega> w = e;
    e->m_conexion = QObject::connect(ctx, &QObject::destroyed, [w] {
      if (auto vivo = w.lock()) {
        std::lock_guard lock(vivo->m_mutex);
        vivo->m_ctx = nullptr;
      }
    });
    return e;
  }

  // Only posts fn and never runs it here, so the lock is held briefly and a callback cannot
  // deadlock on it.
  void entregar(std::function<void()> fn) {
    std::lock_guard lock(m_mutex);
    if (!m_ctx) return;
    auto self = shared_from_this();
    QMetaObject::invokeMethod(
        m_ctx,
        [self, fn = std::move(fn)] {
          // A long-lived ctx would otherwise gather one leftover connection per command.
          QObject::disconnect(self->m_conexion);
          fn();
        },
        Qt::QueuedConnection);
  }

 private:
  std::mutex m_mutex;
  QObject* m_ctx = nullptr;
  QMetaObject::Connection m_conexion;
};

QString faltaArgumento(const QString& command, const char* arg) {
  return command + QStringLiteral(": falta el argumento de texto '") + QLatin1String(arg) +
         QStringLiteral("'");
}

/** The text argument `arg`, or nullopt when it is missing or not a text. */
std::optional<std::string> argumentoTexto(const QVariantMap& args, const char* arg) {
  // The type must be QString exactly, with no conversion: the number 5 counts as missing, while an
  // empty text is accepted.
  const auto it = args.find(QLatin1String(arg));
  if (it == args.end() || it->typeId() != QMetaType::QString) return std::nullopt;
  return it->toString().toStdString();
}

CommandResult aResultado(const Result<std::monostate>& r) {
  if (!store::esExito(r)) return {false, {}, QString::fromStdString(std::get<Fallo>(r).texto)};
  // Success without a value is a null pointer variant, unlike the invalid QVariant that a failure
  // carries.
  return {true, QVariant::fromValue(nullptr), {}};
}

CommandResult aResultado(const Result<std::string>& r) {
  if (!store::esExito(r)) return {false, {}, QString::fromStdString(std::get<Fallo>(r).texto)};
  return {true, QString::fromStdString(std::get<0>(r)), {}};
}

CommandResult aResultado(const Result<std::vector<std::string>>& r) {
  if (!store::esExito(r)) return {false, {}, QString::fromStdString(std::get<Fallo>(r).texto)};
  QStringList lista;
  for (const auto& n : std::get<0>(r)) lista.push_back(QString::fromStdString(n));
  return {true, lista, {}};
}

}  // namespace

CommandService::CommandService(QObject* parent)
    : CommandService([] { return store::carpetaCopias(); }, parent) {}

CommandService::CommandService(Carpeta carpeta, QObject* parent)
    : QObject(parent), m_carpeta(std::move(carpeta)), m_trabajador(new QObject) {
  m_hilo.setObjectName(QStringLiteral("tarvo-comandos"));
  // The worker has no parent because Qt does not move an object that has one to another thread.
  m_trabajador->moveToThread(&m_hilo);
  m_hilo.start();
}

CommandService::~CommandService() {
  // The quit is queued behind every command already asked for, so they all finish first.
  QThread* hilo = &m_hilo;
  enviar([hilo] { hilo->quit(); });
  // Bounded, so a stuck disk never keeps a closed window's process alive. A copy cut short
  // is only its hidden temporary file: the copies already written stay as they were.
  if (!m_hilo.wait(QDeadlineTimer(ESPERA_CIERRE_MS))) {
    m_hilo.terminate();
    // terminate() only requests the end; the worker may be deleted once the thread has really
    // stopped.
    m_hilo.wait();
  }
  // Commands still queued after a forced stop are discarded with it.
  delete m_trabajador;
}

void CommandService::enviar(std::function<void()> trabajo) {
  QMetaObject::invokeMethod(m_trabajador, std::move(trabajo), Qt::QueuedConnection);
}

// The work runs even when hecho is empty or ctx is null; only the answer is skipped.
template <class T>
void CommandService::encolar(std::function<Result<T>()> trabajo, QObject* ctx,
                             std::function<void(Result<T>)> hecho) {
  std::shared_ptr<Entrega> entrega = hecho ? Entrega::para(ctx) : nullptr;
  enviar([trabajo = std::move(trabajo), entrega, hecho = std::move(hecho)] {
    Result<T> r = Fallo{};
    try {
      r = trabajo();
    } catch (const std::exception& e) {
      // Also covers what the caller's own contents or aceptar throws, which must not escape into
      // the worker's event loop.
      r = Fallo{e.what()};
    }
    if (entrega) entrega->entregar([hecho, r = std::move(r)] { hecho(r); });
  });
}

// contents is called on the worker thread, so what it captures must be usable from there. An empty
// function writes an empty file.
void CommandService::write(std::string name, std::function<std::string()> contents, QObject* ctx,
                           Hecho hecho) {
  encolar<std::monostate>(
      [carpeta = m_carpeta, name = std::move(name),
       contents = std::move(contents)]() -> Result<std::monostate> {
        auto dir = prepararCarpeta(carpeta());
        if (!store::esExito(dir)) return std::get<Fallo>(dir);
        // The name is checked before the contents are composed: a refused name costs nothing.
        if (!limpiarNombre(name)) return Fallo{std::string(NOMBRE_INVALIDO)};
        return backupWrite(std::get<0>(dir), name, contents ? contents() : std::string());
      },
      ctx, std::move(hecho));
}

void CommandService::write(std::string name, std::string contents, QObject* ctx, Hecho hecho) {
  // std::function needs a copyable callable; sharing the text lets it be copied without
  // duplicating the contents. The move empties the text, so it can be supplied once, which is
  // enough because the job runs once.
  auto texto = std::make_shared<std::string>(std::move(contents));
  write(std::move(name), std::function<std::string()>([texto] { return std::move(*texto); }), ctx,
        std::move(hecho));
}

// Needs the name as stored: after a write to "copia 1.json" the file is "copia1.json", and only
// that name can be read.
void CommandService::read(std::string name, QObject* ctx,
                          std::function<void(Result<std::string>)> hecho) {
  encolar<std::string>(
      [carpeta = m_carpeta, name = std::move(name)]() -> Result<std::string> {
        auto dir = prepararCarpeta(carpeta());
        if (!store::esExito(dir)) return std::get<Fallo>(dir);
        return backupRead(std::get<0>(dir), name);
      },
      ctx, std::move(hecho));
}

void CommandService::list(QObject* ctx,
                          std::function<void(Result<std::vector<std::string>>)> hecho) {
  encolar<std::vector<std::string>>(
      [carpeta = m_carpeta]() -> Result<std::vector<std::string>> {
        // The folder is created when missing, so listing before the first copy gives an empty list
        // and not an error.
        auto dir = prepararCarpeta(carpeta());
        if (!store::esExito(dir)) return std::get<Fallo>(dir);
        return backupList(std::get<0>(dir));
      },
      ctx, std::move(hecho));
}

void CommandService::remove(std::string name, QObject* ctx, Hecho hecho) {
  encolar<std::monostate>(
      [carpeta = m_carpeta, name = std::move(name)]() -> Result<std::monostate> {
        auto dir = prepararCarpeta(carpeta());
        if (!store::esExito(dir)) return std::get<Fallo>(dir);
        return backupDelete(std::get<0>(dir), name);
      },
      ctx, std::move(hecho));
}

// Reads the copy back from disk and lets aceptar judge it on the worker thread; the view it
// receives lasts only for that call. A failed read keeps its own error text, while a rejected
// text, or an empty aceptar, gives COPIA_ILEGIBLE.
void CommandService::verify(std::string name, std::function<bool(std::string_view)> aceptar,
                            QObject* ctx, Hecho hecho) {
  encolar<std::monostate>(
      [carpeta = m_carpeta, name = std::move(name),
       aceptar = std::move(aceptar)]() -> Result<std::monostate> {
        auto dir = prepararCarpeta(carpeta());
        if (!store::esExito(dir)) return std::get<Fallo>(dir);
        const Result<std::string> texto = backupRead(std::get<0>(dir), name);
        if (!store::esExito(texto)) return std::get<Fallo>(texto);
        if (!aceptar || !aceptar(std::get<0>(texto))) {
          return Fallo{std::string(store::COPIA_ILEGIBLE)};
        }
        return std::monostate{};
      },
      ctx, std::move(hecho));
}

void CommandService::invoke(const QString& command, const QVariantMap& args, QObject* ctx,
                            std::function<void(CommandResult)> hecho) {
  // Posted straight to ctx without passing through the worker, so a refusal can arrive before the
  // results of earlier commands.
  auto fallar = [&](QString texto) {
    if (!hecho || !ctx) return;
    // Answered later, like every other result.
    QMetaObject::invokeMethod(
        ctx,
        [hecho, texto] {
          hecho({false, {}, texto});
        },
        Qt::QueuedConnection);
  };
  // One generic callback serves all result types, with the aResultado overload chosen by each. It
  // is never an empty function itself, hence the check on hecho inside.
  auto responder = [hecho](auto r) {
    if (hecho) hecho(aResultado(r));
  };
  if (command == QLatin1String("backup_write")) {
    auto name = argumentoTexto(args, "name");
    // Arguments are checked in order, so when both are missing only "name" is reported, and
    // nothing is queued.
    if (!name) return fallar(faltaArgumento(command, "name"));
    auto contents = argumentoTexto(args, "contents");
    if (!contents) return fallar(faltaArgumento(command, "contents"));
    write(std::move(*name), std::move(*contents), ctx, responder);
  } else if (command == QLatin1String("backup_read")) {
    auto name = argumentoTexto(args, "name");
    if (!name) return fallar(faltaArgumento(command, "name"));
    read(std::move(*name), ctx, responder);
  } else if (command == QLatin1String("backup_list")) {
    list(ctx, responder);
  } else if (command == QLatin1String("backup_delete")) {
    auto name = argumentoTexto(args, "name");
    if (!name) return fallar(faltaArgumento(command, "name"));
    remove(std::move(*name), ctx, responder);
  } else {
    fallar(QStringLiteral("comando desconocido: ") + command);
  }
}

}  // namespace host
