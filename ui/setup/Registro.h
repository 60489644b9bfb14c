#pragma once

#include "ui/state/Pantallas.h"

namespace tarvo::ajustes {

/** Declares the screens of Tarvo.Setup: the administration screen. */
void registrarPantallas(estado::RegistroPantallas& registro);

}  // namespace tarvo::ajustes
