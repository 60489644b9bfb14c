#pragma once

#include "ui/state/Pantallas.h"

namespace tarvo::pantallas {

/** Declares the screens of Tarvo.Screens: the home, expenses, emission, collections, reserve fund
 * and extraordinary charges. */
void registrarPantallas(estado::RegistroPantallas& registro);

}  // namespace tarvo::pantallas
