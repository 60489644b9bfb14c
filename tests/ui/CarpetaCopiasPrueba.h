#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "store/BackupService.h"

namespace tarvo::prueba {

/**
 * A backup folder in memory in place of the host's command service: each command is carried
 * out when called and answers on `ctx`'s thread after the call has returned, in call order,
 * as the real service does. A test fills `archivos` and can make writes or listings fail.
 */
class CarpetaCopiasPrueba final : public store::BackupService {
 public:
  std::map<std::string, std::string> archivos;
  bool fallaEscritura = false;
  bool fallaLista = false;

  void write(std::string name, std::function<std::string()> contents, QObject* ctx,
             Hecho hecho) override {
    if (fallaEscritura) return responder(ctx, std::move(hecho), store::Fallo{"disco lleno"});
    archivos[name] = contents();
    responder(ctx, std::move(hecho), std::monostate{});
  }
  void read(std::string name, QObject* ctx,
            std::function<void(store::Result<std::string>)> hecho) override {
    const auto it = archivos.find(name);
    if (it == archivos.end()) return responder(ctx, std::move(hecho), store::Fallo{"no existe"});
    responder(ctx, std::move(hecho), it->second);
  }
  void list(QObject* ctx,
            std::function<void(store::Result<std::vector<std::string>>)> hecho) override {
    if (fallaLista) return responder(ctx, std::move(hecho), store::Fallo{"sin permiso"});
    std::vector<std::string> nombres;
    for (const auto& [nombre, texto] : archivos) nombres.push_back(nombre);
    responder(ctx, std::move(hecho), std::move(nombres));
  }
  void remove(std::string name, QObject* ctx, Hecho hecho) override {
    archivos.erase(name);
    responder(ctx, std::move(hecho), std::monostate{});
  }

 private:
  template <class T, class Valor>
  static void responder(QObject* ctx, std::function<void(store::Result<T>)> hecho, Valor v) {
    if (!hecho || !ctx) return;
    QMetaObject::invokeMethod(
        ctx, [hecho = std::move(hecho), r = store::Result<T>(std::move(v))] { hecho(r); },
        Qt::QueuedConnection);
  }
};

}  // namespace tarvo::prueba
