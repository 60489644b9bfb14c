/*
 * Adds a fixed table of navigation entries, here the single "admin" one, to the caller's screen
 * registry.
 */
#include "ui/setup/Registro.h"

namespace tarvo::ajustes {

void registrarPantallas(estado::RegistroPantallas& registro) {
  static constexpr estado::EntradaNav kPantallas[] = {
      {"admin", "Administrador", "shield", true, "qrc:/Tarvo/Setup/AdminCondo.qml", 80},
  };
  for (const auto& e : kPantallas) registro.registrar(e);
}

}  // namespace tarvo::ajustes
