// The navigation: the layout by width and going to a screen.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <algorithm>
#include <limits>
#include <memory>
#include <set>

#include "ledger/Emision.h"
#include "store/Claves.h"
#include "tests/ui/state/EstadoConEspia.h"

using namespace tarvo;
using prueba::AppStateTest;
using prueba::kAhora;
using prueba::procesar;

namespace {

// The spy sees two changes: 860 to 859 turns the layout narrow, and 700 to 860 turns it wide
// again. The first call and the step from 859 to 700 stay on the same side of the limit, so they
// must emit nothing.
TEST_F(AppStateTest, LayoutIsNarrowBelow860) {
  QSignalSpy cambio(&nav(), &estado::Navegacion::isMobileChanged);
  nav().setAnchoVentana(860);
  EXPECT_FALSE(nav().isMobile());
  nav().setAnchoVentana(859);
  EXPECT_TRUE(nav().isMobile());
  nav().setAnchoVentana(700);
  nav().setAnchoVentana(860);
  EXPECT_FALSE(nav().isMobile());
  EXPECT_EQ(cambio.count(), 2);
}

TEST_F(AppStateTest, GoChangesScreenAndClosesTheMenu) {
  nav().setMenuOpen(true);
  nav().go("cobranza");
  EXPECT_EQ(nav().screen(), "cobranza");
  EXPECT_FALSE(nav().menuOpen());
}

}  // namespace
