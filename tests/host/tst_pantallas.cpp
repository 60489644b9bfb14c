// The program's table of screens as the feature modules declare it: every entry, in the
// navigation's order, each with a view that is in the program; and the table refusing a
// screen whose view is missing or whose id is taken.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "host/Aplicacion.h"
#include "ui/state/Pantallas.h"

namespace {

using tarvo::estado::EntradaNav;
using tarvo::estado::RegistroPantallas;

TEST(Pantallas, EveryModuleDeclaresItsScreensInTheNavigationsOrder) {
  host::Aplicacion::registrarPantallas();
  host::Aplicacion::registrarPantallas();  // once per process, however often it is asked
  const auto& registro = tarvo::estado::RegistroPantallas::delPrograma();
  EXPECT_TRUE(registro.problemas().isEmpty()) << registro.problemas().join('\n').toStdString();

  using Fila = std::tuple<std::string, std::string, std::string, bool, std::string>;
  std::vector<Fila> tabla;
  for (const tarvo::estado::EntradaNav& e : registro.entradas())
    tabla.emplace_back(e.id, e.label, e.icon, e.locked, e.vista);
  const std::vector<Fila> esperada{
      {"home", "Inicio", "home", false, "qrc:/Tarvo/Screens/HomeCondo.qml"},
      {"gastos", "Gastos del mes", "wallet", false, "qrc:/Tarvo/Screens/GastosCondo.qml"},
      {"emitir", "Emitir recibos", "receipt", true, "qrc:/Tarvo/Screens/EmitirRecibos.qml"},
      {"cobranza", "Cobranza", "banknote", false, "qrc:/Tarvo/Screens/Cobranza.qml"},
      {"conciliar", "Conciliar banco", "bank", true, "qrc:/Tarvo/Screens/Conciliar.qml"},
      {"reportes", "Reportes", "trending", true, "qrc:/Tarvo/Reports/ReportesCondo.qml"},
      {"fondo", "Fondo de reserva", "vault", true, "qrc:/Tarvo/Screens/Fondo.qml"},
      {"extra", "Cuota extraordinaria", "calc", true, "qrc:/Tarvo/Screens/Extraordinaria.qml"},
      {"admin", "Administrador", "shield", true, "qrc:/Tarvo/Setup/AdminCondo.qml"},
  };
  EXPECT_EQ(tabla, esperada);
}

TEST(Pantallas, AScreenWithoutItsViewOrWithATakenIdIsRefusedAndNamed) {
  tarvo::estado::RegistroPantallas registro;
  EXPECT_TRUE(registro.registrar(
      {"cobranza", "Cobranza", "banknote", false, "qrc:/Tarvo/Screens/Cobranza.qml", 40}));
  EXPECT_TRUE(registro.registrar(
      {"home", "Inicio", "home", false, "qrc:/Tarvo/Screens/HomeCondo.qml", 10}));
  EXPECT_FALSE(
      registro.registrar({"banco", "Banco", "bank", true, "qrc:/Tarvo/Screens/SinVista.qml", 45}));
  EXPECT_FALSE(registro.registrar({"banco2", "Otra", "bank", true, "SinVista.qml", 46}));
  EXPECT_FALSE(registro.registrar(
      {"home", "Otra vez", "home", false, "qrc:/Tarvo/Screens/HomeCondo.qml", 90}));
  ASSERT_EQ(registro.entradas().size(), 2u);
  EXPECT_EQ(registro.entradas()[0].id, "home");  // placed by its order, not by arrival
  EXPECT_EQ(registro.entradas()[1].id, "cobranza");
  ASSERT_EQ(registro.problemas().size(), 3);
  EXPECT_TRUE(registro.problemas()[0].contains(QStringLiteral("SinVista.qml")));
  EXPECT_TRUE(registro.problemas()[2].contains(QStringLiteral("«home»")));
}

}  // namespace
