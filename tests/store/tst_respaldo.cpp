#include <gtest/gtest.h>

#include <cmath>

#include "ledger/Fechas.h"
#include "ledger/Json.h"
#include "store/Respaldo.h"

using namespace store;

namespace {

std::vector<std::string> copias(int desde, int hasta) {
  std::vector<std::string> out;
  for (int d = desde; d <= hasta; ++d) {
    out.push_back("tarvo-condominio-202503" + std::string(d < 10 ? "0" : "") + std::to_string(d) +
                  "-120000.json");
  }
  return out;
}

TEST(NombreCopia, UsesTheLocalTimeOfTheMoment) {
  // 14 March 2025, 09:30:05.250 wherever the test runs (TZ decides the instant).
  const double t = ledger::desdeLocal(2025, 3, 14, 9, 30, 5, 250);
  EXPECT_EQ(backupStamp(t), "20250314-093005");
  EXPECT_EQ(nombreCopia(t), "tarvo-condominio-20250314-093005.json");
  EXPECT_EQ(nombreLegible(nombreCopia(t)), "14/03/2025 09:30");
  // Names sort in time order across a change of year.
  EXPECT_LT(nombreCopia(ledger::desdeLocal(2024, 12, 31, 23, 59, 59)),
            nombreCopia(ledger::desdeLocal(2025, 1, 1, 0, 0, 0)));
}

TEST(NombreLegible, ReadsTheFirstDateRunOrKeepsTheName) {
  const std::pair<const char*, const char*> casos[] = {
      {"tarvo-condominio-20250314-093005.json", "14/03/2025 09:30"},
      {"x-120250314-0930-20990101-0000", "14/03/2025 09:30"},  // the first run wins
      {"otra-copia.json", "otra-copia.json"},
      {"20250314-093", "20250314-093"},
      {"2025031-40930", "2025031-40930"},
      {"", ""},
  };
  for (const auto& [nombre, legible] : casos) EXPECT_EQ(nombreLegible(nombre), legible) << nombre;
}

TEST(ContenidoCopia, IsCompactAndHoldsStoredTextsAsStrings) {
  const Entradas data{{"condo_theme", "\"dark\""},
                      {"condo_pin", "$argon2id$v=19$m=1,t=2,p=1$abc"},
                      {"condo_perfil", "{\"nombre\":\"Resid. \\\"Ávila\\\"\\n\"}"}};
  const std::string texto = contenidoCopia(data, 1741959005123);
  EXPECT_EQ(texto.substr(0, 55), R"({"app":"condominio","ver":1,"ts":1741959005123,"data":{)");
  EXPECT_NE(texto.find(R"("condo_theme":"\"dark\"")"), std::string::npos);
  EXPECT_EQ(texto.find('\n'), std::string::npos);
  // Read back, every text is exactly what was stored.
  const auto j = ledger::parseJson(texto);
  ASSERT_TRUE(j && j->find("data"));
  ASSERT_EQ(j->find("data")->asObject().size(), data.size());
  for (const auto& [k, v] : data) EXPECT_EQ(j->find("data")->find(k)->asString(), v);
}

TEST(ContenidoCopia, ARetainedValueReplacesOrJoinsTheSnapshot) {
  Entradas data{{"condo_a", "1"}, {"condo_b", "2"}};
  ponerEntrada(data, "condo_a", "9");
  ponerEntrada(data, "condo_c", "3");
  EXPECT_EQ(data, (Entradas{{"condo_a", "9"}, {"condo_b", "2"}, {"condo_c", "3"}}));
}

TEST(Poda, SixteenCopiesLoseExactlyTheOldestAndOtherFilesAreNeverTouched) {
  auto nombres = copias(1, 16);
  nombres.insert(nombres.begin(), {"a-mano.json", "tarvo-otra-20200101-000000.json", "sub"});
  std::reverse(nombres.begin(), nombres.end());  // the listing order does not matter
  EXPECT_EQ(copiasSobrantes(nombres, copias(16, 16)[0]), std::vector<std::string>{copias(1, 1)});
  EXPECT_TRUE(copiasSobrantes(copias(1, 15), copias(15, 15)[0]).empty());
  EXPECT_EQ(copiasSobrantes(copias(1, 18), copias(18, 18)[0]), copias(1, 3));
}

TEST(Poda, TheCopyJustWrittenIsNeverPrunedWhenOthersAreDatedLater) {
  // The clock is behind every other copy: the copy just written is the oldest name.
  EXPECT_EQ(copiasSobrantes(copias(1, 16), copias(1, 1)[0]), copias(2, 2));
  EXPECT_EQ(copiasSobrantes(copias(1, 17), copias(5, 5)[0]), copias(1, 2));
}

TEST(Poda, ThePanelListsCopiesNewestFirst) {
  auto nombres = copias(1, 3);
  nombres.push_back("notas.txt");
  EXPECT_EQ(copiasRecientes(nombres),
            (std::vector<std::string>{copias(3, 3)[0], copias(2, 2)[0], copias(1, 1)[0]}));
}

TEST(FechaIso, IsUtcWithMilliseconds) {
  EXPECT_EQ(fechaIso(1741959005123), "2025-03-14T13:30:05.123Z");
  EXPECT_EQ(fechaIso(0), "1970-01-01T00:00:00.000Z");
  EXPECT_EQ(fechaIso(1709251199999), "2024-02-29T23:59:59.999Z");
  EXPECT_EQ(fechaIso(-1), "1969-12-31T23:59:59.999Z");
}

TEST(Base36, MatchesTheIdsOfAddedBuildings) {
  EXPECT_EQ(base36(1735689600000), "m5d4ruo0");  // 2025-01-01 00:00:00 UTC
  EXPECT_EQ(base36(0), "0");
  EXPECT_EQ(base36(35), "z");
}

TEST(Exportacion, IsIndentedNamedByUtcDateAndReadsBack) {
  const Entradas data{{"condo_bcv", "36.5"}, {"condo_theme", "\"light\""}};
  const Exportacion e = exportacion(data, 1741996799000);  // 2025-03-14T23:59:59Z
  EXPECT_EQ(e.nombreArchivo, "TARVO-condominio-respaldo-2025-03-14.json");
  EXPECT_EQ(e.texto,
            "{\n  \"app\": \"TARVO Condominio\",\n  \"fecha\": \"2025-03-14T23:59:59.000Z\",\n"
            "  \"data\": {\n    \"condo_bcv\": \"36.5\",\n    \"condo_theme\": \"\\\"light\\\"\"\n"
            "  }\n}");
  EXPECT_EQ(leerImportacion(e.texto), data);
}

/** `veces` arrays each holding an object {"a":…}, the innermost holding {}. */
std::string hondoMezclado(int veces) {
  std::string s;
  for (int i = 0; i < veces; ++i) s += R"([{"a":)";
  s += "{}";
  for (int i = 0; i < veces; ++i) s += "}]";
  return s;
}

/** A stored text and what a copy or an export of it gives back. */
struct CasoUtf8 {
  const char* guardado;
  const char* leido;
};

void PrintTo(const CasoUtf8& c, std::ostream* os) {
  *os << testing::PrintToString(std::string(c.guardado));
}

/** Copies and exports of stored texts that are not all UTF-8. */
class TextoGuardado : public testing::TestWithParam<CasoUtf8> {};

TEST_P(TextoGuardado, CopyAndExportReadBackWithEachBadSequenceReplaced) {
  const auto& c = GetParam();
  const std::string clave = std::string("condo_") + c.guardado;
  const Entradas data{{"condo_pin", c.guardado}, {clave, "1"}};
  const Entradas leido{{"condo_pin", c.leido}, {std::string("condo_") + c.leido, "1"}};
  EXPECT_EQ(leerCopia(contenidoCopia(data, 1741959005123)), leido);
  EXPECT_EQ(leerImportacion(exportacion(data, 1741959005123).texto), leido);
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, TextoGuardado,
    testing::Values(CasoUtf8{"12\xFF-34", "12\xEF\xBF\xBD-34"},
                    CasoUtf8{"\xE2\x82x", "\xEF\xBF\xBDx"},            // a cut sequence: one U+FFFD
                    CasoUtf8{"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // overlong: one per byte
                    CasoUtf8{"a\xF0\x9F\x98", "a\xEF\xBF\xBD"},
                    CasoUtf8{"\xED\xA0\x80", "\xED\xA0\x80"},  // a lone surrogate, as JSON reads it
                    CasoUtf8{"\xC3\xB1\xE2\x82\xAC\xF0\x9F\x98\x80",
                             "\xC3\xB1\xE2\x82\xAC\xF0\x9F\x98\x80"}));

/** A text given to restore and import, and what each of them writes. */
struct CasoLectura {
  std::string texto;
  std::optional<Entradas> copia;        // what a restore writes (nullopt: cannot read)
  std::optional<Entradas> importacion;  // what an import writes (nullopt: not a backup)
};

/** Restore and import over the table of texts. */
class Lectura : public testing::TestWithParam<CasoLectura> {};

TEST_P(Lectura, RestoreAndImportTakeOnlyTheAppsTextKeys) {
  const auto& c = GetParam();
  EXPECT_EQ(leerCopia(c.texto), c.copia) << c.texto.substr(0, 80);
  EXPECT_EQ(leerImportacion(c.texto), c.importacion) << c.texto.substr(0, 80);
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, Lectura,
    testing::Values(
        CasoLectura{"no es json", std::nullopt, std::nullopt},
        CasoLectura{"", std::nullopt, std::nullopt},
        CasoLectura{"null", std::nullopt, std::nullopt},
        CasoLectura{"{}", Entradas{}, std::nullopt},
        CasoLectura{R"({"app":"condominio","ver":1,"ts":1})", Entradas{}, std::nullopt},
        CasoLectura{R"({"data":null})", Entradas{}, std::nullopt},
        CasoLectura{R"({"data":"condo_x"})", Entradas{}, std::nullopt},
        CasoLectura{R"({"data":[]})", Entradas{}, Entradas{}},
        CasoLectura{R"([1,2])", Entradas{}, std::nullopt},
        // A restore passes over what is not a text; an import takes the file for no backup.
        CasoLectura{R"({"data":{"condo_b":"1","otra":"2","condo_a":"\"x\"","condo_n":5,)"
                    R"("condo_o":{"y":1},"condo_z":null}})",
                    Entradas{{"condo_b", "1"}, {"condo_a", "\"x\""}}, std::nullopt},
        CasoLectura{R"({"data":{"condo_b":"1","otra":5,"condo_a":"\"x\""}})",
                    Entradas{{"condo_b", "1"}, {"condo_a", "\"x\""}},
                    Entradas{{"condo_b", "1"}, {"condo_a", "\"x\""}}},
        CasoLectura{"\xEF\xBB\xBF{\"data\":{\"condo_a\":\"1\"}}", std::nullopt,
                    Entradas{{"condo_a", "1"}}},
        // nested far deeper than any record: unreadable, never a crash
        CasoLectura{R"({"data":{"condo_a":"1"},"x":)" + std::string(100000, '[') +
                        std::string(100000, ']') + "}",
                    std::nullopt, std::nullopt},
        CasoLectura{R"({"data":)" + hondoMezclado(50000) + "}", std::nullopt, std::nullopt}));

TEST(FechaDelArchivo, AnExportsUtcDateIsShownInLocalTime) {
  const double t = ledger::desdeLocal(2025, 3, 14, 9, 30, 5, 250);
  EXPECT_EQ(instanteIso(fechaIso(t)), t);
  EXPECT_EQ(fechaLegible(instanteIso(fechaIso(t))), "14/03/2025 09:30");
  EXPECT_EQ(instanteIso("1970-01-01T00:00:01Z"), 1000);
  for (const char* malo : {"", "2025-03-14", "2025-13-14T09:30:05.250Z", "2025-03-14T09:30:05.2Z",
                           "2025-03-14 09:30:05.250Z", "2025-03-14T09:30:05.250"})
    EXPECT_TRUE(std::isnan(instanteIso(malo))) << malo;
  EXPECT_EQ(fechaLegible(std::nan("")), "");
}

}  // namespace
