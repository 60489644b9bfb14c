// Writes to a store in a loop until it is killed. Each write that returned is announced on
// standard output, one number a line, so the parent knows which writes must survive.

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>
#include <string>
#include <vector>

#include "host/CommandService.h"
#include "store/SqliteStore.h"
#include "store/Store.h"

std::string valorEscrito(int r, int i);               // crash_valor.cpp
std::vector<std::string> listaEscrita(int r, int i);  // crash_valor.cpp

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  QCoreApplication app(argc, argv);
  const std::filesystem::path carpeta = argv[1];
  const int ronda = std::stoi(argv[2]);

  auto a = store::SqliteStore::abrir(carpeta / "almacen.sqlite3", "crash");
  if (a.estado != store::SqliteStore::Estado::Normal) {
    std::fprintf(stderr, "almacen no normal: %s\n", a.error.c_str());
    return 3;
  }
  host::CommandService servicio([c = carpeta / "copias"] { return std::optional(c); });
  store::Store s(*a.store, &servicio, store::Store::Config{});
  s.iniciar();

  int i = 0;
  QTimer bucle;
  QObject::connect(&bucle, &QTimer::timeout, [&] {
    const std::string clave = "condo_r" + std::to_string(ronda) + "_" + std::to_string(i);
    // A write is announced once its value and the list that follows it have both returned.
    store::Filas lista;
    for (auto& f : listaEscrita(ronda, i)) {
      lista.push_back(std::make_shared<const std::string>(std::move(f)));
    }
    if (s.setJson(clave, valorEscrito(ronda, i)) && s.setFilas("condo_lista", lista)) {
      std::printf("%d\n", i);
      std::fflush(stdout);
    }
    if (i % 20 == 0) s.copias().doBackup();
    ++i;
  });
  bucle.start(0);
  return app.exec();
}
