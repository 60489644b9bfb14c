/*
 * Registers a navigation entry for the reports screen, pointing at its QML page, with the registry
 * passed in.
 */
#include "ui/reports/Registro.h"

namespace tarvo::reportes {

void registrarPantallas(estado::RegistroPantallas& registro) {
  static constexpr estado::EntradaNav kPantallas[] = {
      {"reportes", "Reportes", "trending", true, "qrc:/Tarvo/Reports/ReportesCondo.qml", 50},
  };
  for (const auto& e : kPantallas) registro.registrar(e);
}

}  // namespace tarvo::reportes
