#pragma once

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "bench/Generador.h"
#include "ledger/Registros.h"
#include "store/Claves.h"
#include "store/SqliteStore.h"
#include "store/Store.h"
#include "ui/state/AppState.h"

namespace bench {

/**
 * A generated building written to a store file of its own (SQLite, durable writes), and the
 * program's state read from it, at the generator's `now`: what a view-model's benchmark runs
 * against. The application object is made first (the state's parts are Qt objects).
 */
struct EdificioEnAlmacen {
  EdificioEnAlmacen(const char* programa, int aptos, int meses) {
    static int argc = 1;
    static char nombre[64];
    std::snprintf(nombre, sizeof nombre, "%s", programa);
    static char* argv[] = {nombre, nullptr};
    QStandardPaths::setTestModeEnabled(true);
    app = std::make_unique<QCoreApplication>(argc, argv);
    const Edificio e = generarEdificio(aptos, meses);
    ahora = e.now;
    auto a = store::SqliteStore::abrir(
        std::filesystem::path(dir.path().toStdString()) / "almacen.sqlite3", "bench");
    kv = std::move(a.store);
    kv->set(store::CLAVE_APTOS, ledger::escribirAptos(e.datos.aptos));
    kv->set(store::CLAVE_GASTOS, ledger::escribirGastos(e.datos.gastos));
    kv->set(store::CLAVE_RECIBOS, ledger::escribirRecibos(e.datos.recibos));
    kv->set(store::CLAVE_FONDO, ledger::escribirFondoMovs(e.datos.fondo));
    kv->set(store::CLAVE_PERFIL, ledger::escribirPerfil(e.datos.perfil));
    kv->set(store::CLAVE_CFG, ledger::escribirCfg(e.datos.cfg));
    store::Store::Config c;
    c.reloj = [this] { return ahora; };
    c.reiniciar = [] {};
    almacen = std::make_unique<store::Store>(*kv, nullptr, std::move(c));
    almacen->iniciar();
    estado = std::make_unique<tarvo::estado::AppState>(
        *almacen, tarvo::estado::AppState::Config{
                      [this] { return ahora; }, tarvo::estado::CostoPin::minimo(), {}, {}});
    tarvo::estado::AppState::setActual(estado.get());
  }

  std::unique_ptr<QCoreApplication> app;
  QTemporaryDir dir;
  double ahora = 0;
  std::unique_ptr<store::SqliteStore> kv;
  std::unique_ptr<store::Store> almacen;
  std::unique_ptr<tarvo::estado::AppState> estado;
};

}  // namespace bench
