#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "store/EscrituraSegura.h"

namespace {

std::string leer(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

struct Caso {
  const char* nombre;
  bool limitado;    // the disk keeps only half of the new text
  bool silencioso;  // and claims it kept all of it
  bool escrito;
};

class Verificado : public testing::TestWithParam<Caso> {};

// A file the board will open counts as written only when it reads back whole; otherwise the
// earlier file stays byte for byte and no temporary file is left beside it.
TEST_P(Verificado, SoloUnArchivoQueSeLeeEnteroReemplazaAlAnterior) {
  const Caso& c = GetParam();
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  const std::filesystem::path carpeta(tmp.path().toStdString());
  const std::filesystem::path destino = carpeta / "reporte.csv";
  const std::string anterior = "Mes,Ingresos\n2025-01,100\n";
  const std::string nuevo = "Mes,Ingresos\n2025-01,100\n2025-02,250\n2025-03,300\n";
  ASSERT_FALSE(store::escribirAtomico(destino, anterior));

  std::error_code ec;
  if (c.limitado) {
    const store::prueba::DiscoLimitado disco(nuevo.size() / 2, c.silencioso);
    ec = store::escribirVerificado(destino, nuevo);
  } else {
    ec = store::escribirVerificado(destino, nuevo);
  }

  EXPECT_EQ(!ec, c.escrito) << ec.message();
  EXPECT_EQ(leer(destino), c.escrito ? nuevo : anterior);
  int archivos = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(carpeta)) ++archivos;
  EXPECT_EQ(archivos, 1);
}

INSTANTIATE_TEST_SUITE_P(Disco, Verificado,
                         testing::Values(Caso{"Amplio", false, false, true},
                                         Caso{"LlenoQueLoDice", true, false, false},
                                         Caso{"LlenoQueCalla", true, true, false}),
                         [](const auto& caso) { return std::string(caso.param.nombre); });

TEST(Verificado, UnaRutaVaciaEsUnError) {
  EXPECT_TRUE(store::escribirVerificado(QString(), QByteArray("x")));
}

}  // namespace
