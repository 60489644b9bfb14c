/*
 * Registers the navigation entries of this module's screens, one by one, with the registry it is
 * given.
 */
#include "ui/screens/Registro.h"

namespace tarvo::pantallas {

void registrarPantallas(estado::RegistroPantallas& registro) {
  // The first text is the key that navigation uses: HomeModel goes to "emitir" and "cobranza", so
  // renaming a key here means changing it there too.
  static constexpr estado::EntradaNav kPantallas[] = {
      {"home", "Inicio", "home", false, "qrc:/Tarvo/Screens/HomeCondo.qml", 10},
      {"gastos", "Gastos del mes", "wallet", false, "qrc:/Tarvo/Screens/GastosCondo.qml", 20},
      {"emitir", "Emitir recibos", "receipt", true, "qrc:/Tarvo/Screens/EmitirRecibos.qml", 30},
      {"cobranza", "Cobranza", "banknote", false, "qrc:/Tarvo/Screens/Cobranza.qml", 40},
      {"conciliar", "Conciliar banco", "bank", true, "qrc:/Tarvo/Screens/Conciliar.qml", 45},
      {"fondo", "Fondo de reserva", "vault", true, "qrc:/Tarvo/Screens/Fondo.qml", 60},
      {"extra", "Cuota extraordinaria", "calc", true, "qrc:/Tarvo/Screens/Extraordinaria.qml", 70},
  };
  for (const auto& e : kPantallas) registro.registrar(e);
}

}  // namespace tarvo::pantallas
