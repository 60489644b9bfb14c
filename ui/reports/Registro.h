#pragma once

#include "ui/state/Pantallas.h"

namespace tarvo::reportes {

/** Declares the screens of Tarvo.Reports: the reports screen. */
void registrarPantallas(estado::RegistroPantallas& registro);

}  // namespace tarvo::reportes
