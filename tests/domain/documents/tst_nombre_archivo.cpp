/*
 * Pins down how a month's receipts get file names that a file system accepts and that do not
 * clash. nombreSeguro cleans one name, mismoArchivo tells whether two names would be the same file
 * when case is ignored, and planRecibos is checked against both: its names must come out clean,
 * within the length limit plus suffix, and different from one another under mismoArchivo.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/documents/NombreArchivo.h"

namespace tarvo::documentos {
namespace {

struct CasoNombre {
  const char* que;
  std::string entrada;
  std::string salida;
};

/** "a" and then `n` times "é" (two bytes each). */
std::string aYAcentos(int n) {
  // The single-byte "a" makes the length odd, so a limit of 100 bytes falls between the two bytes
  // of an é: 49 of them end at byte 99 and the next would end at 101.
  std::string s = "a";
  for (int i = 0; i < n; ++i) s += "é";
  return s;
}

class NombreSeguro : public ::testing::TestWithParam<CasoNombre> {};

TEST_P(NombreSeguro, DaElNombreEsperado) {
  EXPECT_EQ(nombreSeguro(GetParam().entrada), GetParam().salida);
}

// Some cases fix the order of the steps: trailing dots and blanks go before the device check, so
// "aux . " becomes "aux" and then "aux_".
INSTANTIATE_TEST_SUITE_P(
    Casos, NombreSeguro,
    ::testing::Values(
        CasoNombre{"plain", "Recibo marzo de 2025 Apto 3-B", "Recibo marzo de 2025 Apto 3-B"},
        CasoNombre{"slash", "Apto 3/B", "Apto 3-B"},
        CasoNombre{"every forbidden", "a\\b:c*d?e\"f<g>h|i/j", "a-b-c-d-e-f-g-h-i-j"},
        CasoNombre{"controls", "Torre\tA\nPB\x7f", "Torre A PB"},
        CasoNombre{"latin-1 control",
                   "a\xC2\x85"
                   "b",
                   "a b"},
        CasoNombre{"trailing dots", "Torre A...", "Torre A"},
        CasoNombre{"trailing dots and blanks", "Torre A . . ", "Torre A"},
        CasoNombre{"leading blanks", "   PH", "PH"},
        CasoNombre{"accents kept", "Peñalver Ñ ü Á é", "Peñalver Ñ ü Á é"},
        CasoNombre{"reserved", "CON", "CON_"}, CasoNombre{"reserved lower case", "nul", "nul_"},
        CasoNombre{"reserved after trim", "aux . ", "aux_"},
        CasoNombre{"reserved port", "com1", "com1_"},
        CasoNombre{"reserved before a dot", "LPT9.pdf", "LPT9_.pdf"},
        CasoNombre{"reserved before blanks and a dot", "PRN .txt", "PRN _.txt"},
        CasoNombre{"longer than a device", "CONSOLA", "CONSOLA"},
        CasoNombre{"port of two digits", "COM10", "COM10"}, CasoNombre{"empty", "", "_"},
        CasoNombre{"only dots", "...", "_"}, CasoNombre{"only forbidden", "???", "---"},
        CasoNombre{"long", std::string(150, 'x'), std::string(LARGO_MAX_NOMBRE, 'x')},
        // 1 + 2 × 80 bytes: the cut falls inside an é and goes back to its start.
        CasoNombre{"long with accents", aYAcentos(80), aYAcentos(49)},
        CasoNombre{"cut before blanks", std::string(98, 'x') + "  yy", std::string(98, 'x')}),
    [](const auto& caso) {
      // GoogleTest accepts just letters, digits and underscores in a generated name and wants them
      // unique, so `que` may hold no other punctuation than blanks and hyphens, and must stay
      // distinct after the replacement.
      std::string n = caso.param.que;
      for (char& c : n)
        if (c == ' ' || c == '-') c = '_';
      return n;
    });

TEST(MismoArchivo, SinDistinguirMayusculasNiAcentosEnMayuscula) {
  EXPECT_TRUE(mismoArchivo("Apto PH.pdf", "apto ph.PDF"));
  EXPECT_TRUE(mismoArchivo("Apto Ñ", "apto ñ"));
  EXPECT_TRUE(mismoArchivo("ÁÉÍÓÚ", "áéíóú"));
  EXPECT_FALSE(mismoArchivo("Apto Á", "Apto A"));
  EXPECT_FALSE(mismoArchivo("×", "÷"));  // C3 97 and C3 B7 are not a pair of cases
  EXPECT_FALSE(mismoArchivo("Apto 1", "Apto 1 "));
}

TEST(PlanRecibos, NombresDelMesSegurosYSinChoques) {
  const auto plan = planRecibos("Residencias Las Palmas", "marzo de 2025",
                                {"3-B", "3/B", "PH", "ph", "1", "1", "1 (2)", "Á", "á", "CON"});
  EXPECT_EQ(plan.carpeta, "Residencias Las Palmas - marzo de 2025");
  EXPECT_EQ(plan.todos, "Recibos marzo de 2025.pdf");
  // Numbers may clash after cleaning ("3/B" turns into "3-B"), by case ("PH" and "ph"), or with a
  // suffix already given: the second "1" takes "1 (2)", so the apartment really called "1 (2)"
  // moves on to "1 (2) (2)". CON needs no underscore because it is not the whole name.
  const std::vector<std::string> esperados = {
      "Recibo marzo de 2025 3-B.pdf",       "Recibo marzo de 2025 3-B (2).pdf",
      "Recibo marzo de 2025 PH.pdf",        "Recibo marzo de 2025 ph (2).pdf",
      "Recibo marzo de 2025 1.pdf",         "Recibo marzo de 2025 1 (2).pdf",
      "Recibo marzo de 2025 1 (2) (2).pdf", "Recibo marzo de 2025 Á.pdf",
      "Recibo marzo de 2025 á (2).pdf",     "Recibo marzo de 2025 CON.pdf"};
  EXPECT_EQ(plan.recibos, esperados);
  for (std::size_t i = 0; i < plan.recibos.size(); ++i) {
    EXPECT_FALSE(mismoArchivo(plan.recibos[i], plan.todos));
    for (std::size_t j = i + 1; j < plan.recibos.size(); ++j)
      EXPECT_FALSE(mismoArchivo(plan.recibos[i], plan.recibos[j])) << plan.recibos[i];
  }
}

TEST(PlanRecibos, EdificioYNumerosRarosONumerososDanNombresValidos) {
  const std::string largo(300, 'n');
  const auto plan = planRecibos("Torre A/B: \"Norte\"...", "marzo de 2025", {largo, largo, ""});
  EXPECT_EQ(plan.carpeta, "Torre A-B- -Norte-... - marzo de 2025");
  ASSERT_EQ(plan.recibos.size(), 3u);
  EXPECT_EQ(plan.recibos[0].size(), LARGO_MAX_NOMBRE + 4);
  // The suffix is added after the cut, so it goes beyond the limit; cutting last would remove it
  // and leave both long names equal.
  EXPECT_EQ(plan.recibos[1], plan.recibos[0].substr(0, LARGO_MAX_NOMBRE) + " (2).pdf");
  // An empty number leaves a trailing blank, which is trimmed before the extension.
  EXPECT_EQ(plan.recibos[2], "Recibo marzo de 2025.pdf");

  std::vector<std::string> mil(1000, "7");
  const auto muchos = planRecibos("Torre", "marzo de 2025", mil);
  EXPECT_EQ(muchos.recibos.back(), "Recibo marzo de 2025 7 (1000).pdf");
}

}  // namespace
}  // namespace tarvo::documentos
