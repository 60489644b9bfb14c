// Takes the lock of the store file given, as a start of the program does, and tells on standard
// output what it found, one line:
//   tomado            ocupado <pid of the holder>            sin bloqueo
// With "quedarse" it keeps the lock until its standard input ends, then ends normally (or until
// it is killed); with "salir" it ends normally at once. Exit code: 0 taken, 1 taken by another
// process, 3 no lock file could be made.

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "store/BloqueoAlmacen.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  if (args.size() < 3) return 2;
  store::BloqueoAlmacen bloqueo(std::filesystem::path(args[1].toStdU16String()));
  switch (bloqueo.tomar()) {
    case store::BloqueoAlmacen::Resultado::Tomado:
      std::puts("tomado");
      break;
    case store::BloqueoAlmacen::Resultado::Ocupado:
      std::printf("ocupado %lld\n", static_cast<long long>(bloqueo.pidDelDueno()));
      return 1;
    case store::BloqueoAlmacen::Resultado::SinBloqueo:
      std::puts("sin bloqueo");
      return 3;
  }
  std::fflush(stdout);
  if (args[2] == QStringLiteral("quedarse")) {
    for (std::string linea; std::getline(std::cin, linea);) {
    }
  }
  return 0;
}
