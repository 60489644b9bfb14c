/*
 * Checks that the JSON reader, writer and number conversions give the same results as JavaScript's
 * JSON.parse, JSON.stringify, String and Number. The tests are mainly tables: a struct holds an
 * input with its expected result, and one parameterised test runs over the entries. Many go
 * through reescribir, which parses a text and writes it back, so a failure there may lie in either
 * half. Separate groups cover member order, equality, invalid texts, the nesting limit and
 * indentation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "ledger/Json.h"

using ledger::Json;
using ledger::JsonMember;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

/** parseJson then toJson; "<invalid>" when the text does not parse. */
std::string reescribir(std::string_view text) {
  // An unreadable text becomes a marker that is not valid JSON itself, so it cannot be mistaken
  // for a value written back.
  const auto v = ledger::parseJson(text);
  return v ? ledger::toJson(*v) : std::string("<invalid>");
}

// ---------------------------------------------------------------------------------------------
// Numbers: String(n) and JSON.stringify(n)

struct CasoNumero {
  // The two expected texts differ for NaN and the infinities: String names them, while JSON has no
  // such numbers and writes null.
  double n;
  const char* texto;  // String(n)
  const char* json;   // JSON.stringify(n)
};

class NumeroTest : public testing::TestWithParam<CasoNumero> {};

TEST_P(NumeroTest, EscribeComoJavaScript) {
  const CasoNumero& c = GetParam();
  EXPECT_EQ(ledger::numberToString(c.n), c.texto);
  EXPECT_EQ(ledger::toJson(Json(c.n)), c.json);
  // Starts with a character already there, to show that appendNumber adds to the text and does not
  // replace it.
  std::string out = "x";
  ledger::appendNumber(out, c.n);
  EXPECT_EQ(out, std::string("x") + c.texto);
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, NumeroTest,
    testing::Values(
        CasoNumero{0, "0", "0"}, CasoNumero{-0.0, "0", "0"},
        CasoNumero{1734355200000, "1734355200000", "1734355200000"},
        CasoNumero{0.1 + 0.2, "0.30000000000000004", "0.30000000000000004"},
        CasoNumero{1e21, "1e+21", "1e+21"}, CasoNumero{1e-7, "1e-7", "1e-7"},
        CasoNumero{123e-20, "1.23e-18", "1.23e-18"}, CasoNumero{2.5, "2.5", "2.5"},
        CasoNumero{100, "100", "100"}, CasoNumero{-1.5, "-1.5", "-1.5"},
        CasoNumero{kNaN, "NaN", "null"}, CasoNumero{kInf, "Infinity", "null"},
        CasoNumero{-kInf, "-Infinity", "null"}, CasoNumero{20.24, "20.24", "20.24"},
        CasoNumero{0.1, "0.1", "0.1"}, CasoNumero{1e-6, "0.000001", "0.000001"},
        CasoNumero{1.5e-7, "1.5e-7", "1.5e-7"},
        CasoNumero{0.000001234, "0.000001234", "0.000001234"},
        CasoNumero{1e20, "100000000000000000000", "100000000000000000000"},
        CasoNumero{123456789012345680000.0, "123456789012345680000", "123456789012345680000"},
        CasoNumero{1152921504606846976.0, "1152921504606847000", "1152921504606847000"},
        CasoNumero{9007199254740992.0, "9007199254740992", "9007199254740992"},
        CasoNumero{-9007199254740991.0, "-9007199254740991", "-9007199254740991"},
        CasoNumero{1.2e21, "1.2e+21", "1.2e+21"}, CasoNumero{-1e-7, "-1e-7", "-1e-7"},
        CasoNumero{5e-324, "5e-324", "5e-324"},
        CasoNumero{1.7976931348623157e308, "1.7976931348623157e+308", "1.7976931348623157e+308"},
        CasoNumero{123.456, "123.456", "123.456"},
        CasoNumero{4.35 * 100, "434.99999999999994", "434.99999999999994"}));

// ---------------------------------------------------------------------------------------------
// Strings

struct CasoTexto {
  // A std::string and not a char pointer, because one case is a single zero byte, which would end
  // a C string.
  std::string texto;
  std::string json;
};

class TextoTest : public testing::TestWithParam<CasoTexto> {};

TEST_P(TextoTest, EscapaComoJsonStringify) {
  const CasoTexto& c = GetParam();
  std::string out;
  ledger::appendQuoted(out, c.texto);
  EXPECT_EQ(out, c.json);
  EXPECT_EQ(ledger::toJson(Json(c.texto)), c.json);
  // and reading it back gives the same text
  const auto v = ledger::parseJson(c.json);
  ASSERT_TRUE(v && v->isString());
  EXPECT_EQ(v->asString(), c.texto);
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, TextoTest,
    testing::Values(CasoTexto{"", R"("")"}, CasoTexto{"a\"b", R"("a\"b")"},
                    CasoTexto{"a\\b", R"("a\\b")"}, CasoTexto{"l1\nl2", R"("l1\nl2")"},
                    CasoTexto{"\b\f\r\t", R"("\b\f\r\t")"}, CasoTexto{"\x01", R"("\u0001")"},
                    CasoTexto{"\x1f", R"("\u001f")"},
                    CasoTexto{std::string(1, '\0'), R"("\u0000")"}, CasoTexto{"\x7f", "\"\x7f\""},
                    CasoTexto{"/", R"("/")"},
                    CasoTexto{"Corpoelec áreas comunes", "\"Corpoelec áreas comunes\""},
                    CasoTexto{"pago 😀", "\"pago 😀\""},
                    CasoTexto{"a\u2028b\u2029c", "\"a\u2028b\u2029c\""},
                    CasoTexto{"TARVO · Condominios", "\"TARVO · Condominios\""}));

TEST(Texto, EscapesSeLeenComoJsonParse) {
  const auto v = ledger::parseJson(R"("\u00e9\/\ud83d\ude00\u0041")");
  ASSERT_TRUE(v);
  EXPECT_EQ(v->asString(), "é/😀A");
}

TEST(Texto, SustitutoSueltoSobreviveIdaYVuelta) {
  // JSON.parse keeps a lone surrogate and JSON.stringify writes it back escaped.
  EXPECT_EQ(reescribir(R"("a\ud800b")"), R"("a\ud800b")");
  // A low half before a high half is not a pair, so both stay separate and are written back in the
  // same order.
  EXPECT_EQ(reescribir(R"("\udc00\ud800")"), R"("\udc00\ud800")");
  // Upper-case hex digits are accepted when reading, but the writer uses lower case.
  EXPECT_EQ(reescribir(R"(["\uDBFF"])"), R"(["\udbff"])");
  EXPECT_EQ(reescribir(R"("\ud83d\ude00")"), "\"😀\"");
}

// ---------------------------------------------------------------------------------------------
// Objects: member order as a JavaScript object keeps it

TEST(Objeto, ClavesIndiceVanPrimeroEnOrdenNumerico) {
  // Keys that are array indexes come first, by value and not by text, so "2" precedes "10". "07"
  // has a leading zero and 4294967295 is one past the last index, so both keep their place among
  // the ordinary keys, in order of insertion.
  EXPECT_EQ(reescribir(R"({"b":1,"10":2,"a":3,"2":4,"07":5,"0":6,"4294967295":7,"4294967294":8})"),
            R"({"0":6,"2":4,"10":2,"4294967294":8,"b":1,"a":3,"07":5,"4294967295":7})");
}

TEST(Objeto, ClavesIndiceTambienAlConstruir) {
  Json::Object o;
  o.push_back({"z", Json(1)});
  // Added after "z" but written before it: the ordering also applies to objects built in code, not
  // just to parsed ones.
  o.push_back({"1", Json(2)});
  EXPECT_EQ(ledger::toJson(Json(std::move(o))), R"({"1":2,"z":1})");
}

struct CasoIndice {
  const char* clave;
  bool esIndice;
};

class IndiceTest : public testing::TestWithParam<CasoIndice> {};

TEST_P(IndiceTest, Reconoce) {
  EXPECT_EQ(ledger::isArrayIndexKey(GetParam().clave), GetParam().esIndice) << GetParam().clave;
}

// An index is the plain decimal form of a number from 0 to 4294967294, which is 2^32 - 2. Leading
// zeros, signs, fractions, exponents, spaces and the empty text make an ordinary key, even where
// the numeric value would fit.
INSTANTIATE_TEST_SUITE_P(
    Tabla, IndiceTest,
    testing::Values(CasoIndice{"0", true}, CasoIndice{"7", true}, CasoIndice{"4294967294", true},
                    CasoIndice{"4294967295", false}, CasoIndice{"99999999999", false},
                    CasoIndice{"07", false}, CasoIndice{"00", false}, CasoIndice{"", false},
                    CasoIndice{"-1", false}, CasoIndice{"1.0", false}, CasoIndice{"1e3", false},
                    CasoIndice{" 1", false}, CasoIndice{"id", false}));

TEST(Objeto, ClaveRepetidaPrimeraPosicionUltimoValor) {
  // A repeated key keeps the position of its first appearance and takes the last value, even when
  // that value is of another type.
  EXPECT_EQ(reescribir(R"({"a":1,"b":2,"a":{"x":true}})"), R"({"a":{"x":true},"b":2})");
  // also in objects large enough to be indexed
  std::string grande = "{";
  std::string esperado = "{";
  // Forty members, with k3 repeated at the end. The expected text has "ultimo" in the fourth
  // place, where k3 first stood, and no member after k39.
  for (int i = 0; i < 40; ++i) {
    const std::string k = "\"k" + std::to_string(i) + "\":";
    grande += k + std::to_string(i) + ",";
    // The input has a comma after k39 because the repeated k3 follows; the expected text ends
    // there and has none.
    esperado += k + (i == 3 ? std::string("\"ultimo\"") : std::to_string(i)) + (i < 39 ? "," : "");
  }
  grande += R"("k3":"ultimo"})";
  esperado += "}";
  EXPECT_EQ(reescribir(grande), esperado);
}

TEST(Objeto, FindDevuelveElMiembro) {
  const auto v = ledger::parseJson(R"({"a":1,"b":[true]})");
  ASSERT_TRUE(v);
  ASSERT_NE(v->find("b"), nullptr);
  EXPECT_TRUE(v->find("b")->isArray());
  EXPECT_EQ(v->find("c"), nullptr);
  // Looking for a member in a number gives a null pointer, as with a missing key, so callers need
  // not check the type first.
  EXPECT_EQ(Json(1).find("a"), nullptr);
}

TEST(Igualdad, ObjetosSinOrdenArreglosEnOrden) {
  // The members are swapped and 1 is spelled 1.0, yet the values are equal. The next line swaps
  // array elements instead, and there the order counts.
  EXPECT_EQ(*ledger::parseJson(R"({"a":1,"b":[1,2]})"),
            *ledger::parseJson(R"({"b":[1,2],"a":1.0})"));
  EXPECT_NE(*ledger::parseJson(R"({"a":1,"b":[1,2]})"), *ledger::parseJson(R"({"a":1,"b":[2,1]})"));
  EXPECT_NE(*ledger::parseJson(R"({"a":1})"), *ledger::parseJson(R"({"a":1,"b":2})"));
  EXPECT_NE(*ledger::parseJson(R"({"a":1})"), *ledger::parseJson(R"({"b":1})"));
  // Equality does not convert between types as JavaScript's == would: the number 1 and the text
  // "1" differ, and so do null and false.
  EXPECT_NE(Json(1), Json("1"));
  EXPECT_NE(Json(), Json(false));
  EXPECT_EQ(Json(), Json(nullptr));
  // Numbers compare as doubles do, so both zeros are equal and NaN differs from itself. A value
  // holding NaN is therefore not equal to its own copy.
  EXPECT_EQ(Json(0.0), Json(-0.0));
  EXPECT_NE(Json(kNaN), Json(kNaN));
}

// ---------------------------------------------------------------------------------------------
// Reading

struct CasoLectura {
  const char* texto;
  const char* json;  // JSON.stringify(JSON.parse(texto))
};

class LecturaTest : public testing::TestWithParam<CasoLectura> {};

TEST_P(LecturaTest, LeeComoJsonParse) {
  EXPECT_EQ(reescribir(GetParam().texto), GetParam().json) << GetParam().texto;
}

// Numbers too large for a double become infinity when read, which is then written as null; 1e-400
// falls to 0. Integers beyond 64 bits must neither wrap nor clamp: 2^64, 18446744073709551616,
// comes back as 18446744073709552000. Numbers and literals appear both alone and inside arrays,
// with blanks around them, because the end of the text and a following comma or bracket are
// different ways for a value to end.
INSTANTIATE_TEST_SUITE_P(
    Tabla, LecturaTest,
    testing::Values(
        CasoLectura{"5", "5"}, CasoLectura{" \n\t5\r ", "5"}, CasoLectura{"-0", "0"},
        CasoLectura{"true", "true"}, CasoLectura{"null", "null"}, CasoLectura{R"("x")", R"("x")"},
        CasoLectura{"true\n", "true"}, CasoLectura{" false ", "false"},
        CasoLectura{"\tnull\r\n", "null"}, CasoLectura{"\"x\"\n", R"("x")"},
        CasoLectura{"[]", "[]"}, CasoLectura{"{}", "{}"}, CasoLectura{"1E2", "100"},
        CasoLectura{"1e400", "null"}, CasoLectura{"-1e400", "null"}, CasoLectura{"1e-400", "0"},
        CasoLectura{"[1e400, -1e400 ,1e-400]", "[null,null,0]"},
        CasoLectura{"123456789012345678901234567890", "1.2345678901234568e+29"},
        CasoLectura{"18446744073709551616", "18446744073709552000"},
        CasoLectura{"[-9223372036854775809]", "[-9223372036854776000]"}, CasoLectura{"0.1e1", "1"},
        CasoLectura{"1734355200000.0", "1734355200000"},
        CasoLectura{R"( { "a" : [ 1 , { "b" : null } ] , "c" : "d" } )",
                    R"({"a":[1,{"b":null}],"c":"d"})"},
        CasoLectura{R"({"\u0061":1})", R"({"a":1})"}, CasoLectura{"[[[[[]]]]]", "[[[[[]]]]]"}));

class InvalidoTest : public testing::TestWithParam<std::string> {};

TEST_P(InvalidoTest, DaNullopt) {
  EXPECT_FALSE(ledger::parseJson(GetParam())) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, InvalidoTest,
    testing::Values("", " ", "[1,]", R"({"a":1,})", "[1] x", "[1]]", "{}}", "1 2", R"("a" "b")",
                    "01", "1.", "-", "+1", ".5", "1e", "NaN", "Infinity", "tru", "nul", "nullx",
                    "[nullx]", "[truex]", R"("abc)", R"("\x")", R"("\u12")", R"("\u12G4")",
                    "\"a\x01"
                    "b\"",
                    "\"\xff\"", "[\"\xc3\"]", "\"\xc0\xaf\"", "\"\xed\xa0\x80\"", "[1 2]",
                    R"({"a" 1})", R"({1:2})", "{'a':1}", "[", "]", "{", R"({"a":})", "[1e400 x]",
                    "1e400 x", "[01]", "[1.]", "[-]", "\"a\"x"));

// ---------------------------------------------------------------------------------------------
// Nesting depth

constexpr int kLimite = ledger::PROFUNDIDAD_MAXIMA_JSON;

/** `veces` copies of `abre`, then `centro`, then `veces` copies of `cierra`. */
std::string anidar(std::string_view abre, std::string_view centro, std::string_view cierra,
                   int veces) {
  // For example, anidar("[", "", "]", 2) gives "[[]]", two levels deep. A scalar as centro adds no
  // level, but "[]" adds one.
  std::string s;
  for (int i = 0; i < veces; ++i) s += abre;
  s += centro;
  for (int i = 0; i < veces; ++i) s += cierra;
  return s;
}

struct CasoProfundidad {
  const char* nombre;
  std::string texto;  // compact, so that a value read writes back as the same text
  bool seLee;
};

// GoogleTest finds this function by the type of its argument and uses it in messages; otherwise a
// failure could print a text of a hundred thousand brackets.
void PrintTo(const CasoProfundidad& c, std::ostream* os) {
  *os << c.nombre;
}

class ProfundidadTest : public testing::TestWithParam<CasoProfundidad> {};

TEST_P(ProfundidadTest, HastaElLimiteSeLeeMasHondoEsIlegible) {
  const CasoProfundidad& c = GetParam();
  const auto v = ledger::parseJson(c.texto);
  ASSERT_EQ(v.has_value(), c.seLee);
  // Reaching this with no value means that the refusal was the expected result, so there is
  // nothing further to compare.
  if (!v) return;
  // What was read is bounded: copying, comparing and writing it back are safe.
  const Json copia = *v;
  EXPECT_EQ(copia, *v);
  EXPECT_EQ(ledger::toJson(copia), c.texto);
  // The indented text has the same depth with more blanks, so it must be readable whenever the
  // compact one was.
  EXPECT_EQ(ledger::parseJson(ledger::toJsonIndented(copia)), *v);
}

// Each pair checks the limit itself and one level more. In the mixed cases one repetition opens an
// array and an object, two levels, so half the limit is enough, and the "[]" in the middle adds
// the extra level. The cases with a hundred thousand levels must be refused without exhausting the
// stack, even when nothing is ever closed. The final function gives the tests their names, which
// GoogleTest requires to be unique.
INSTANTIATE_TEST_SUITE_P(
    Tabla, ProfundidadTest,
    testing::Values(
        CasoProfundidad{"ArreglosAlLimite", anidar("[", "", "]", kLimite), true},
        CasoProfundidad{"ArreglosUnoMas", anidar("[", "", "]", kLimite + 1), false},
        CasoProfundidad{"ObjetosAlLimite", anidar(R"({"a":)", "0", "}", kLimite), true},
        CasoProfundidad{"ObjetosUnoMas", anidar(R"({"a":)", "0", "}", kLimite + 1), false},
        CasoProfundidad{"MezclaAlLimite", anidar(R"([{"a":)", "0", "}]", kLimite / 2), true},
        CasoProfundidad{"MezclaUnoMas", anidar(R"([{"a":)", "[]", "}]", kLimite / 2), false},
        CasoProfundidad{"CienMilArreglos", anidar("[", "", "]", 100000), false},
        CasoProfundidad{"CienMilObjetos", anidar(R"({"a":)", "0", "}", 100000), false},
        CasoProfundidad{"CienMilMezclados", anidar(R"([{"a":)", "0", "}]", 50000), false},
        CasoProfundidad{"CienMilSinCerrar", std::string(100000, '['), false}),
    [](const testing::TestParamInfo<CasoProfundidad>& i) { return std::string(i.param.nombre); });

// ---------------------------------------------------------------------------------------------
// Indented writing

TEST(Indentado, ComoJsonStringifyConEspacio) {
  const auto v = ledger::parseJson(R"({"a":[1,{"b":null}],"c":{},"d":[],"e":"x"})");
  ASSERT_TRUE(v);
  EXPECT_EQ(ledger::toJsonIndented(*v),
            "{\n"
            "  \"a\": [\n"
            "    1,\n"
            "    {\n"
            "      \"b\": null\n"
            "    }\n"
            "  ],\n"
            "  \"c\": {},\n"
            "  \"d\": [],\n"
            "  \"e\": \"x\"\n"
            "}");
  // The second argument is the number of spaces for each level, two when it is left out. A scalar
  // has no levels and stays on one line, and a width of 0 gives the compact form without line
  // breaks.
  EXPECT_EQ(ledger::toJsonIndented(Json(Json::Array{Json(1)}), 4), "[\n    1\n]");
  EXPECT_EQ(ledger::toJsonIndented(Json(5)), "5");
  EXPECT_EQ(ledger::toJsonIndented(*v, 0), ledger::toJson(*v));
}

// ---------------------------------------------------------------------------------------------
// Number(text)

struct CasoNumber {
  std::string texto;
  // Infinity and minus zero are also expected results here, so the sign matters as well as the
  // value.
  double n;  // NaN expected when n is NaN
};

class JsToNumberTest : public testing::TestWithParam<CasoNumber> {};

TEST_P(JsToNumberTest, ComoNumberDeJavaScript) {
  const CasoNumber& c = GetParam();
  const double d = ledger::jsToNumber(c.texto);
  // NaN is unequal to itself, so EXPECT_EQ would fail even on a correct result.
  if (std::isnan(c.n)) {
    EXPECT_TRUE(std::isnan(d)) << '"' << c.texto << "\" gave " << d;
  } else {
    EXPECT_EQ(d, c.n) << '"' << c.texto << '"';
    // The comparison above takes 0 and -0 as equal; the sign bit tells "-0" from "0".
    EXPECT_EQ(std::signbit(d), std::signbit(c.n)) << '"' << c.texto << '"';
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, JsToNumberTest,
    testing::Values(CasoNumber{"", 0}, CasoNumber{"   ", 0}, CasoNumber{"12", 12},
                    CasoNumber{" 12 ", 12}, CasoNumber{"\t\n\v\f\r 3\r\n", 3},
                    CasoNumber{"\u00a012\u3000", 12}, CasoNumber{"\ufeff4\u2028", 4},
                    CasoNumber{"\u16805\u200a\u202f\u205f\u2029", 5}, CasoNumber{"+5", 5},
                    CasoNumber{"-5", -5}, CasoNumber{"-0", -0.0}, CasoNumber{".5", 0.5},
                    CasoNumber{"5.", 5}, CasoNumber{"-.5e1", -5}, CasoNumber{"1e3", 1000},
                    CasoNumber{"1E-3", 0.001}, CasoNumber{"1e+3", 1000}, CasoNumber{"007", 7},
                    CasoNumber{"0.1", 0.1}, CasoNumber{"12.5", 12.5}, CasoNumber{"Infinity", kInf},
                    CasoNumber{"+Infinity", kInf}, CasoNumber{"-Infinity", -kInf},
                    CasoNumber{"1e400", kInf}, CasoNumber{"-1e400", -kInf}, CasoNumber{"1e-400", 0},
                    CasoNumber{"0x1F", 31}, CasoNumber{"0X1f", 31}, CasoNumber{"0o17", 15},
                    CasoNumber{"0O17", 15}, CasoNumber{"0b101", 5}, CasoNumber{"0B11", 3},
                    CasoNumber{"0x20000000000001", 9007199254740992.0},
                    CasoNumber{"0x20000000000003", 9007199254740996.0},
                    CasoNumber{"0b100000000000000000000000000000000000000000000000000011",
                               9007199254740996.0},
                    CasoNumber{"0.30000000000000004", 0.1 + 0.2},
                    CasoNumber{"0o" + std::string(19, '7'), 144115188075855872.0},
                    CasoNumber{"0x" + std::string(300, 'f'), kInf}, CasoNumber{"infinity", kNaN},
                    CasoNumber{"inf", kNaN}, CasoNumber{"NaN", kNaN}, CasoNumber{"-0x10", kNaN},
                    CasoNumber{"0x", kNaN}, CasoNumber{"0xg", kNaN}, CasoNumber{"0o8", kNaN},
                    CasoNumber{"0b2", kNaN}, CasoNumber{"0x1.8", kNaN}, CasoNumber{"1_000", kNaN},
                    CasoNumber{"12abc", kNaN}, CasoNumber{"1e", kNaN}, CasoNumber{".", kNaN},
                    CasoNumber{"e5", kNaN}, CasoNumber{"12,5", kNaN}, CasoNumber{"1 2", kNaN},
                    CasoNumber{"--1", kNaN}, CasoNumber{"+", kNaN}, CasoNumber{"\u200b1", kNaN},
                    CasoNumber{"１", kNaN}));

}  // namespace
