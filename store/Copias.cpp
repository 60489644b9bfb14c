#include "store/Copias.h"

#include <QMetaObject>
#include <QPointer>

namespace store {

Copias::Copias(KeyValueStore& kv, BackupService* servicio, Clock reloj,
               std::unique_ptr<Temporizador> temporizador, int demoraMs, QObject* parent)
    : QObject(parent),
      m_kv(kv),
      m_servicio(servicio),
      m_reloj(std::move(reloj)),
      m_temporizador(std::move(temporizador)),
      m_demoraMs(demoraMs) {}

Copias::~Copias() = default;

Entradas Copias::snapshotData() const {
  return m_kv.entries(PREFIJO_CLAVE);
}

void Copias::doBackup(std::function<void(bool)> hecho, Entradas retenidos) {
  auto responder = [this, hecho](bool ok) {
    if (ok) emit copiaGuardada();
    if (hecho) hecho(ok);
  };
  if (!m_servicio) {
    // Answered after the call returns, as the answer with a service would be.
    QMetaObject::invokeMethod(
        this, [responder] { responder(false); }, Qt::QueuedConnection);
    return;
  }
  const double ts = m_reloj();
  std::shared_ptr<StoreSnapshot> foto = m_kv.snapshot(PREFIJO_CLAVE);
  // Composed on the service's thread straight from the store's rows.
  auto contenido = [foto, retenidos = std::move(retenidos), ts]() {
    return contenidoCopia(*foto, retenidos, ts);
  };
  const std::string nombre = nombreCopia(ts);
  m_servicio->write(nombre, std::move(contenido), this,
                    [this, nombre, ts, responder](Result<std::monostate> escrito) {
                      if (!esExito(escrito)) return responder(false);
                      verificarYPodar(nombre, ts, responder);
                    });
}

void Copias::verificarYPodar(const std::string& nombre, double ts,
                             std::function<void(bool)> responder) {
  BackupService* servicio = m_servicio;
  // A copy is saved only once it reads back from the disk as itself. Until then nothing is
  // pruned: an unreadable copy never takes the place of a good one.
  auto esLaCopia = [ts](std::string_view texto) { return esCopiaDe(texto, ts); };
  servicio->verify(
      nombre, esLaCopia, this, [this, servicio, nombre, responder](Result<std::monostate> leida) {
        if (!esExito(leida)) return responder(false);
        servicio->list(this, [servicio, nombre, responder](Result<std::vector<std::string>> lista) {
          if (!esExito(lista)) return responder(false);
          // Deletions are not awaited: the service runs them before any later command, and
          // a failed one is simply offered again by the next copy.
          for (auto& sobrante : copiasSobrantes(std::get<0>(std::move(lista)), nombre)) {
            servicio->remove(std::move(sobrante), nullptr, nullptr);
          }
          responder(true);
        });
      });
}

void Copias::copiaNombrada(std::string nombre, std::function<void(bool)> hecho, Entradas retenidos,
                           std::vector<Apartada> apartadas) {
  if (!m_servicio) {
    QMetaObject::invokeMethod(
        this, [hecho] { hecho(false); }, Qt::QueuedConnection);
    return;
  }
  const double ts = m_reloj();
  std::shared_ptr<StoreSnapshot> foto = m_kv.snapshot(PREFIJO_CLAVE);
  BackupService* servicio = m_servicio;
  m_servicio->write(
      nombre,
      [foto, ts, retenidos = std::move(retenidos), apartadas = std::move(apartadas)]() {
        return apartadas.empty() ? contenidoCopia(*foto, retenidos, ts)
                                 : contenidoRescate(*foto, retenidos, ts, apartadas);
      },
      this,
      [this, servicio, nombre, ts, hecho](Result<std::monostate> escrito) {
        if (!esExito(escrito)) return hecho(false);
        // Saved only once it reads back as itself, like every copy.
        servicio->verify(
            nombre, [ts](std::string_view texto) { return esCopiaDe(texto, ts); }, this,
            [hecho](Result<std::monostate> leida) { hecho(esExito(leida)); });
      });
}

void Copias::scheduleBackup() {
  if (!m_servicio) return;
  m_temporizador->iniciar(m_demoraMs, [this] { doBackup(); });
}

void Copias::cancelarPendiente() {
  m_temporizador->cancelar();
}

bool Copias::hayPendiente() const {
  return m_temporizador->pendiente();
}

void Copias::listar(std::function<void(std::optional<std::vector<std::string>>)> hecho) {
  if (!m_servicio) {
    QMetaObject::invokeMethod(
        this, [hecho] { hecho(std::nullopt); }, Qt::QueuedConnection);
    return;
  }
  m_servicio->list(this, [hecho](Result<std::vector<std::string>> r) {
    if (!esExito(r)) return hecho(std::nullopt);
    hecho(copiasRecientes(std::get<0>(std::move(r))));
  });
}

void Copias::leer(const std::string& nombre,
                  std::function<void(std::optional<std::string>)> hecho) {
  if (!m_servicio) {
    QMetaObject::invokeMethod(
        this, [hecho] { hecho(std::nullopt); }, Qt::QueuedConnection);
    return;
  }
  m_servicio->read(nombre, this, [hecho](Result<std::string> r) {
    if (!esExito(r)) return hecho(std::nullopt);
    hecho(std::get<0>(std::move(r)));
  });
}

}  // namespace store
