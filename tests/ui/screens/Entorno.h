#pragma once

#include <gtest/gtest.h>

#include "tests/ui/CasaNueva.h"
#include "tests/ui/EstadoPrueba.h"

namespace tarvo::prueba {

/** A GoogleTest fixture on a fresh in-memory building (the sample data) and an empty home. */
class Entorno : public ::testing::Test, protected EstadoPrueba {
 protected:
  CasaNueva casa;
};

}  // namespace tarvo::prueba
