#pragma once

#include <gtest/gtest.h>

#include "tests/ui/EstadoPrueba.h"

namespace tarvo::prueba {

/** A GoogleTest fixture on a fresh in-memory building (the sample data). */
class Entorno : public ::testing::Test, protected EstadoPrueba {};

}  // namespace tarvo::prueba
