// The pre-blurred 9-patch behind every card, tile and dialog shadow.

#include "ui/theme/Sombra.h"

#include <gtest/gtest.h>

namespace {

int alfa(const QImage& imagen, int x, int y) {
  return qAlpha(imagen.pixel(x, y));
}

struct Caso {
  int radius;
  int blur;
  double a;
};

class ParcheSombra : public ::testing::TestWithParam<Caso> {};

// The edge of the shape sits `blur` px in from the patch's border; a Gaussian of
// sigma = blur / 2 leaves half the colour on that edge and about 2 % at the border.
TEST_P(ParcheSombra, BlursTheEdgeLikeABoxShadow) {
  const auto [radius, blur, a] = GetParam();
  const QColor color = QColor::fromRgbF(0, 0, 0, a);
  const QImage imagen = tarvo::tema::Sombra::parche(radius, blur, color);
  const int lado = 2 * (2 * blur + radius) + 1;
  ASSERT_EQ(imagen.size(), QSize(lado, lado));

  const int centro = lado / 2;
  const int pleno = qRound(a * 255);
  EXPECT_NEAR(alfa(imagen, centro, centro), pleno, 1);
  // The edge runs between pixel columns blur - 1 and blur.
  EXPECT_NEAR((alfa(imagen, blur - 1, centro) + alfa(imagen, blur, centro)) / 2.0, pleno / 2.0,
              0.03 * pleno + 1);
  EXPECT_LE(alfa(imagen, 0, centro), 0.03 * pleno + 1);
  EXPECT_LE(alfa(imagen, 0, 0), 1);
  // Symmetric on both axes, so the nine patches meet without seams.
  for (int i = 0; i < lado; i += 7) {
    EXPECT_EQ(alfa(imagen, i, centro), alfa(imagen, lado - 1 - i, centro)) << i;
    EXPECT_EQ(alfa(imagen, centro, i), alfa(imagen, i, centro)) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Capas, ParcheSombra,
                         ::testing::Values(Caso{16, 32, 0.42}, Caso{16, 4, 0.3}, Caso{18, 60, 0.4},
                                           Caso{12, 18, 0.35}));

TEST(ParcheSombraSinDesenfoque, IsTheShapeItself) {
  const QImage imagen = tarvo::tema::Sombra::parche(4, 0, Qt::black);
  const int lado = imagen.width();
  EXPECT_EQ(alfa(imagen, lado / 2, 0), 255);
  EXPECT_EQ(alfa(imagen, 0, 0), 0);  // cut by the rounded corner
}

}  // namespace
