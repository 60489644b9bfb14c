#include "ui/setup/Registro.h"

namespace tarvo::ajustes {

void registrarPantallas(RegistroPantallas& registro) {
  static constexpr EntradaNav kPantallas[] = {
      {"admin", "Administrador", "shield", true, "qrc:/Tarvo/Setup/AdminCondo.qml", 80},
  };
  for (const auto& e : kPantallas) registro.registrar(e);
}

}  // namespace tarvo::ajustes
