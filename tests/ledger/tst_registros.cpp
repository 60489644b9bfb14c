/*
 * Checks that stored JSON read into records and written back keeps its content, and pins down what
 * the readers accept. Most tests read a text, look at the fields, then compare the written bytes,
 * so member order and number format count as well. Values that do not fit a known field are kept
 * aside and written after the known ones, while malformed or too deeply nested text gives no
 * result at all. The closing tests cover the configuration getters, which supply defaults without
 * changing what is stored.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "ledger/Json.h"
#include "ledger/Registros.h"

using namespace ledger;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// ---------------------------------------------------------------------------------------------
// Round trips: a stored list written back gives the same bytes (known members in their order)

TEST(IdaYVuelta, AptosConTorreAusenteNulaOTexto) {
  // The three apartments cover the three states of torre: absent, text and null. The field alone
  // cannot tell absent from null, so torreNull carries the difference and the writer needs it to
  // give back the same bytes.
  const std::string json =
      R"([{"id":1,"num":"PB-A","prop":"Ana Pérez","tel":"04141234567","ali":11.5},)"
      R"({"id":2,"num":"A-1-1","prop":"","tel":"","ali":33.33,"torre":"A"},)"
      R"({"id":3,"num":"1-A","prop":"","tel":"","ali":33.34,"torre":null}])";
  const auto aptos = leerAptos(json);
  ASSERT_TRUE(aptos);
  ASSERT_EQ(aptos->size(), 3u);
  EXPECT_FALSE((*aptos)[0].torre.present());
  EXPECT_FALSE((*aptos)[0].torreNull);
  EXPECT_EQ((*aptos)[1].torre, "A");
  EXPECT_FALSE((*aptos)[1].torreNull);
  EXPECT_FALSE((*aptos)[2].torre.present());
  EXPECT_TRUE((*aptos)[2].torreNull);
  EXPECT_EQ((*aptos)[0].prop, "Ana Pérez");
  EXPECT_EQ((*aptos)[0].ali.value(), 11.5);
  EXPECT_EQ(escribirAptos(*aptos), json);
}

TEST(IdaYVuelta, RecibosComoLosGuarda) {
  // Adjacent raw literals join with nothing between them, so the text has no line breaks. The
  // pieces with the j delimiter contain a closing parenthesis followed by a quote, which would end
  // a plain raw literal too early.
  const std::string json =
      R"([{"id":101,"tipo":"mensual","mes":"2024-11","aptoId":1,"monto":20.24,)"
      R"("abonos":[{"monto":20.24,"metodo":"pm","ts":1733097600000}],"ts":1731974400000,)"
      R"("fondoParte":1.84,"detalle":[["Sueldo conserje",120],["Corpoelec áreas comunes",18],)"
      R"j(["Fondo de reserva (10%)",16],["Recargo por mora",0.30000000000000004]],)j"
      R"("venceBase":1734355200000},)"
      R"({"id":1734355200003,"tipo":"extra","mes":"2024-12","aptoId":4,"monto":12.5,"abonos":[],)"
      R"("ts":1734355200000,"extraDesc":"Reparación del \"ascensor\"","extraModo":"iguales"},)"
      R"({"id":102,"tipo":"mensual","mes":"2024-11","aptoId":2,"monto":20.24,"abonos":[],)"
      R"("ts":1731974400000,"fondoParte":1.84,"repartoModo":"alicuota","detalle":[]}])";
  // The second receipt has no detalle and the third has an empty one. Both lists are empty in
  // memory, so conDetalle is what lets the writer omit the member in one case and write [] in the
  // other.
  const auto recibos = leerRecibos(json);
  ASSERT_TRUE(recibos);
  ASSERT_EQ(recibos->size(), 3u);
  const Recibo& r = (*recibos)[0];
  EXPECT_EQ(r.id.value(), 101);
  EXPECT_EQ(r.tipo, "mensual");
  EXPECT_TRUE(r.conAbonos);
  ASSERT_EQ(r.abonos.size(), 1u);
  EXPECT_EQ(r.abonos[0].metodo, "pm");
  EXPECT_FALSE(r.abonos[0].bcv.present());
  ASSERT_EQ(r.detalle.size(), 4u);
  EXPECT_EQ(r.detalle[1].label, "Corpoelec áreas comunes");
  EXPECT_EQ(r.detalle[1].monto, 18);
  EXPECT_FALSE(r.detalle[1].crudo);
  // Millisecond timestamps of this size are far below 2^53, so a double holds them exactly and
  // they are written back as plain integers.
  EXPECT_EQ(r.venceBase.value(), 1734355200000);
  EXPECT_EQ((*recibos)[1].extraDesc, "Reparación del \"ascensor\"");
  EXPECT_FALSE((*recibos)[1].conDetalle);
  EXPECT_TRUE((*recibos)[2].conDetalle);
  EXPECT_EQ(escribirRecibos(*recibos), json);
}

TEST(IdaYVuelta, GastosFondoPerfilYCfg) {
  const std::string gastos =
      R"([{"id":1734355200000,"mes":"2024-12","cat":"personal","desc":"Sueldo conserje",)"
      R"("monto":120,"ts":1734355200000},{"id":2,"mes":"2024-11","cat":"luz","desc":"Luz","monto":)"
      R"(18.5,"ts":1}])";
  // The amounts mix 120 and 18.5, so a writer that gave every amount a fixed number of decimals
  // would fail the comparison.
  const auto g = leerGastos(gastos);
  ASSERT_TRUE(g);
  EXPECT_EQ(escribirGastos(*g), gastos);

  const std::string fondo =
      R"j([{"id":1,"tipo":"ingreso","desc":"Saldo inicial del fondo (traspaso junta anterior)",)j"
      R"("monto":85,"ts":1726574400000}])";
  const auto f = leerFondoMovs(fondo);
  ASSERT_TRUE(f);
  EXPECT_EQ(escribirFondoMovs(*f), fondo);

  const std::string perfil =
      R"({"nombre":"Residencias El Ávila","rif":"J-12345678-9","tel":"02121234567",)"
      R"("dir":"Av. Principal","logo":"data:image/png;base64,iVBORw0KGgo="})";
  const auto p = leerPerfil(perfil);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->nombre, "Residencias El Ávila");
  EXPECT_EQ(escribirPerfil(*p), perfil);

  const std::string cfg =
      R"({"configurado":true,"fondoPct":12.5,"reparto":"iguales","moraActiva":true,)"
      R"("moraPct":3,"diaVence":5})";
  const auto c = leerCfg(cfg);
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->configurado);
  EXPECT_EQ(c->fondoPctValor(), 12.5);
  EXPECT_EQ(escribirCfg(*c), cfg);
}

// Large enough (several megabytes) that the reader gives its room back after it, so the
// second and third readings start from fresh room and from kept room.
TEST(IdaYVuelta, ListaGrande) {
  std::string json = "[";
  for (int i = 0; i < 20000; ++i) {
    if (i > 0) json += ',';
    const std::string id = std::to_string(1734355200000LL + i);
    // Odd records carry one payment and even ones an empty list, so neighbouring records differ in
    // shape and length. The last index, 19999, is odd, which is why one payment is expected there
    // at the end.
    json +=
        R"({"id":)" + id + R"(,"tipo":"mensual","mes":"2024-12","aptoId":)" +
        std::to_string(i % 40) + R"(,"monto":22.88,"abonos":[)" +
        (i % 2 ? R"({"monto":10.5,"metodo":"zelle","ts":)" + id + R"(,"bcv":51.93})" : "") +
        R"(],"ts":1734355200000,"fondoParte":2.08,"repartoModo":"alicuota","detalle":[)" +
        R"j(["Sueldo conserje",120],["Pintura pasillo PB",30],["Fondo de reserva (10%)",15]]})j";
  }
  json += "]";
  ASSERT_GT(json.size(), std::size_t{4} << 20);
  const std::string pequena = R"([{"id":1,"mes":"2025-01","monto":3}])";
  // The small text comes between two readings of the large one, so anything left over from a
  // bigger or smaller previous reading would show up as a difference in the written bytes.
  for (const std::string* texto :
       std::initializer_list<const std::string*>{&json, &pequena, &json}) {
    const auto recibos = leerRecibos(*texto);
    ASSERT_TRUE(recibos);
    EXPECT_EQ(escribirRecibos(*recibos), *texto);
  }
  const auto recibos = leerRecibos(json);
  ASSERT_TRUE(recibos);
  ASSERT_EQ(recibos->size(), 20000u);
  EXPECT_EQ((*recibos)[19999].abonos.size(), 1u);
  EXPECT_EQ((*recibos)[19999].detalle.size(), 3u);
}

TEST(IdaYVuelta, ListasVacias) {
  EXPECT_EQ(escribirAptos(*leerAptos("[]")), "[]");
  // Blanks around and inside the brackets are accepted on reading and are not written back.
  EXPECT_EQ(escribirRecibos(*leerRecibos(" [ ] ")), "[]");
  EXPECT_EQ(escribirPerfil(*leerPerfil("{}")), "{}");
}

TEST(IdaYVuelta, MiembrosDesconocidosSobrevivenTrasLosConocidos) {
  const std::string guardado =
      R"([{"nuevo":{"b":[1,{"c":null}],"a":true},"id":101,"tipo":"mensual",)"
      R"("abonos":[{"nota":"transferencia","monto":5,"ref":{"banco":"0102"},"metodo":"pm","ts":1}],)"
      R"("otro":"x","monto":10}])";
  // Unknown members keep the order in which they were read, both in the receipt and inside its
  // payment, but move behind the known ones: nuevo came first and ends up after abonos. Their own
  // content is not reordered, so b still comes before a.
  const auto recibos = leerRecibos(guardado);
  ASSERT_TRUE(recibos);
  const Recibo& r = (*recibos)[0];
  ASSERT_EQ(r.extra.size(), 2u);
  EXPECT_EQ(r.extra[0].key, "nuevo");
  EXPECT_EQ(r.extra[1].key, "otro");
  ASSERT_EQ(r.abonos.size(), 1u);
  EXPECT_EQ(r.abonos[0].extra.size(), 2u);
  EXPECT_EQ(
      escribirRecibos(*recibos),
      R"([{"id":101,"tipo":"mensual","monto":10,)"
      R"("abonos":[{"monto":5,"metodo":"pm","ts":1,"nota":"transferencia","ref":{"banco":"0102"}}],)"
      R"("nuevo":{"b":[1,{"c":null}],"a":true},"otro":"x"}])");
}

TEST(IdaYVuelta, MiembroConocidoDeOtroTipoSobrevive) {
  // Only tel has the expected type. The other four leave their fields absent and go to extra with
  // their stored values, so "11,5" is neither converted to a number nor lost.
  const auto aptos = leerAptos(R"([{"id":"7","num":5,"ali":"11,5","prop":null,"tel":"0414"}])");
  ASSERT_TRUE(aptos);
  const Apto& a = (*aptos)[0];
  EXPECT_FALSE(a.id.present());
  EXPECT_FALSE(a.num.present());
  EXPECT_FALSE(a.ali.present());
  EXPECT_FALSE(a.prop.present());
  EXPECT_EQ(a.tel, "0414");
  ASSERT_EQ(a.extra.size(), 4u);
  EXPECT_EQ(escribirAptos(*aptos), R"([{"tel":"0414","id":"7","num":5,"ali":"11,5","prop":null}])");

  // once the program gives the field a value, the stored odd value is not written again
  Apto cambiado = a;
  // The known field now has a value and takes precedence over the "7" kept in extra. Writing both
  // would produce the key id twice in one object.
  cambiado.id = 7;
  EXPECT_EQ(escribirAptos({cambiado}),
            R"([{"id":7,"tel":"0414","num":5,"ali":"11,5","prop":null}])");
}

// Odd stored values read and written back: the bytes the program writes for them, and what
// the reading made of them.
struct CasoIdaYVuelta {
  // Used as the name of the generated test, so it must be unique in the table and made of letters,
  // digits or underscores.
  const char* nombre;
  std::string entrada;
  std::string salida;  // empty: the same bytes as read
  /** Set for a list of apartments: checks what was read. */
  std::function<void(const std::vector<Apto>&)> aptos;
  /** Set for a list of receipts: checks what was read. */
  std::function<void(const Recibos&)> recibos;
};

class IdaYVueltaTest : public testing::TestWithParam<CasoIdaYVuelta> {};

TEST_P(IdaYVueltaTest, SeEscribeComoSeLeyo) {
  const auto& c = GetParam();
  // Both branches are strings owned by the parameter, so the reference stays valid for the whole
  // test and nothing is copied.
  const std::string& salida = c.salida.empty() ? c.entrada : c.salida;
  // An unset std::function tests as false, and this is what selects the reader. Each case must set
  // exactly one of the two checks: with neither, the call in the other branch would throw, and
  // with both, the receipts check would be skipped.
  if (c.aptos) {
    const auto aptos = leerAptos(c.entrada);
    ASSERT_TRUE(aptos);
    c.aptos(*aptos);
    EXPECT_EQ(escribirAptos(*aptos), salida);
  } else {
    const auto recibos = leerRecibos(c.entrada);
    ASSERT_TRUE(recibos);
    c.recibos(*recibos);
    EXPECT_EQ(escribirRecibos(*recibos), salida);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Raros, IdaYVueltaTest,
    testing::Values(
        CasoIdaYVuelta{"TorreDeOtroTipo",
                       R"([{"id":1,"torre":2},{"id":2,"torre":false}])",
                       "",
                       [](const std::vector<Apto>& a) {
                         // A number or a boolean is neither text nor null, so both marks stay off.
                         // The value still comes back in the output because it is kept with the
                         // extra members.
                         EXPECT_FALSE(a[0].torre.present());
                         EXPECT_FALSE(a[0].torreNull);
                       },
                       {}},
        CasoIdaYVuelta{"SinAbonosNiDetalleQuedanAusentes",
                       R"([{"id":1,"tipo":"mensual","monto":5,"ts":2}])",
                       "",
                       {},
                       [](const Recibos& r) {
                         // Absent lists must stay absent. Writing [] for them would change the
                         // stored bytes of a receipt nobody touched.
                         EXPECT_FALSE(r[0].conAbonos);
                         EXPECT_TRUE(r[0].abonos.empty());
                         EXPECT_FALSE(r[0].conDetalle);
                       }},
        CasoIdaYVuelta{
            "DetalleConElementosRarosSeGuardaTalCual",
            R"([{"id":1,"detalle":[["Sueldo",120],["solo"],[1,2],"texto",["a",1,"b"],[],null,)"
            R"j({"x":1},[5],["x",true],["Fondo de reserva (10%)",16]]}])j",
            "",
            {},
            [](const Recibos& r) {
              // Only a pair of exactly one text and one number becomes a normal line, which here
              // is the first and the last element. The nine between them fail by length, by type
              // or by not being an array, and are kept raw in their places so that the order of
              // the breakdown survives.
              const auto& d = r[0].detalle;
              ASSERT_EQ(d.size(), 11u);
              EXPECT_FALSE(d[0].crudo);
              EXPECT_EQ(d[0].label, "Sueldo");
              EXPECT_EQ(d[0].monto, 120);
              for (std::size_t i = 1; i < 10; ++i) EXPECT_TRUE(d[i].crudo) << i;
              EXPECT_FALSE(d[10].crudo);
            }},
        CasoIdaYVuelta{"DetalleOAbonosQueNoSonArreglo",
                       R"([{"id":1,"abonos":{"monto":5},"detalle":"nada"}])",
                       "",
                       {},
                       [](const Recibos& r) {
                         // A value that is not an array is kept whole, and the flag stays off so
                         // that the writer does not add an empty list beside it.
                         EXPECT_FALSE(r[0].conAbonos);
                         EXPECT_FALSE(r[0].conDetalle);
                       }},
        CasoIdaYVuelta{"AbonosConElementoQueNoEsObjetoSeGuardanEnteros",
                       R"([{"id":1,"abonos":[{"monto":5,"x":1,"metodo":"pm"},7,{"monto":2}]}])",
                       R"([{"id":1,"abonos":[{"monto":5,"metodo":"pm","x":1},7,{"monto":2}]}])",
                       {},
                       [](const Recibos& r) {
                         // The single 7 is enough to keep the whole list out of abonos, so none of
                         // its payments are loaded. The objects inside are still written with
                         // their known members first, which moves x behind metodo.
                         EXPECT_FALSE(r[0].conAbonos);
                         EXPECT_TRUE(r[0].abonos.empty());
                       }}),
    [](const testing::TestParamInfo<CasoIdaYVuelta>& i) { return std::string(i.param.nombre); });

// A receipt stored without payments gets its list once a payment is added.
TEST(IdaYVuelta, UnPagoNuevoHaceAparecerLaListaDeAbonos) {
  const auto recibos = leerRecibos(R"([{"id":1,"tipo":"mensual","monto":5,"ts":2}])");
  ASSERT_TRUE(recibos);
  Recibo r = (*recibos)[0];
  Abono a;
  a.monto = 5;
  a.metodo = "zelle";
  a.ts = 1734355200000;
  a.bcv = 51.93;
  // Only the vector is changed and conAbonos stays false, so the writer must also look at whether
  // the list has elements. The new member takes its usual place between monto and ts, not the end.
  r.abonos.push_back(a);
  EXPECT_EQ(escribirRecibos({r}),
            R"([{"id":1,"tipo":"mensual","monto":5,)"
            R"("abonos":[{"monto":5,"metodo":"zelle","ts":1734355200000,"bcv":51.93}],"ts":2}])");
}

TEST(IdaYVuelta, ClavesIndiceDeExtraVanPrimero) {
  // Keys that look like array indexes come first and in numeric order, as in a JavaScript object:
  // 2 goes before 10, although comparing them as text would give the opposite, and both precede
  // id.
  const auto gastos = leerGastos(R"([{"id":1,"10":"b","x":true,"2":"a","desc":"d"}])");
  ASSERT_TRUE(gastos);
  EXPECT_EQ(escribirGastos(*gastos), R"([{"2":"a","10":"b","id":1,"desc":"d","x":true}])");
  const auto cfg = leerCfg(R"({"0":1,"configurado":false})");
  ASSERT_TRUE(cfg);
  EXPECT_EQ(escribirCfg(*cfg), R"({"0":1,"configurado":false})");
}

TEST(IdaYVuelta, NumerosYTextosComoJavaScript) {
  const auto gastos = leerGastos(
      R"([{"id":1.734355200000e12,"desc":"l\u00ednea\n\"dos\"\t\u0001 \ud800 😀 \u2028","monto":0.1e0,)"
      R"("ts":1e400}])");
  // 1e400 is too large for a double and is read as infinity instead of making the reading fail.
  // JSON has no infinity, so it is written as null, as JSON.stringify does.
  ASSERT_TRUE(gastos);
  EXPECT_TRUE(std::isinf((*gastos)[0].ts.value()));
  // Control characters and the lone surrogate are written as escapes because they cannot stand as
  // they are in valid JSON text encoded as UTF-8. U+2028 is allowed, so it goes out as the
  // character itself.
  EXPECT_EQ(escribirGastos(*gastos),
            "[{\"id\":1734355200000,\"desc\":\"línea\\n\\\"dos\\\"\\t\\u0001 \\ud800 😀 \u2028\","
            "\"monto\":0.1,\"ts\":null}]");
}

TEST(IdaYVuelta, ClaveConEscapesEsLaMismaClave) {
  const auto gastos = leerGastos(R"([{"\u0069d":5,"m\u00e9s":"x"}])");
  ASSERT_TRUE(gastos);
  EXPECT_EQ((*gastos)[0].id.value(), 5);
  EXPECT_EQ(escribirGastos(*gastos), R"([{"id":5,"més":"x"}])");
}

// ---------------------------------------------------------------------------------------------
// Lenient reading

class NoEsListaTest : public testing::TestWithParam<std::string> {};

TEST_P(NoEsListaTest, DaNullopt) {
  const std::string& t = GetParam();
  EXPECT_FALSE(leerAptos(t)) << t;
  EXPECT_FALSE(leerGastos(t)) << t;
  EXPECT_FALSE(leerRecibos(t)) << t;
  EXPECT_FALSE(leerFondoMovs(t)) << t;
}

// Some texts are valid JSON of another kind, others are broken. The errors in tru and nul lie in
// parts that would be skipped or merely kept, so the readers have to check the syntax of
// everything, including what follows the closing bracket.
INSTANTIATE_TEST_SUITE_P(Tabla, NoEsListaTest,
                         testing::Values("", "{}", R"({"0":{"id":1}})", "5", R"("[]")", "null",
                                         "true", "[", "[{]", R"([{"id":1},])", "[] []", "[]x",
                                         R"([{"id":1}] 5)", R"([{"id":01}])", R"([{"id":1,}])",
                                         R"([{"desc":"\q"}])", "[\"\xff\"]", R"([1,{"id":1},tru])",
                                         R"([{"id":1,"x":[nul]}])", R"([{"detalle":[["a",1.]]}])"));

/** A stored list whose deep part lies in one member; `abiertos` levels are open before it. */
struct CasoHondo {
  const char* nombre;
  const char* antes;
  const char* despues;
  int abiertos;
};

/** The case's text nested `niveles` deep in all, arrays filling its deep part. */
std::string hondo(const CasoHondo& c, int niveles) {
  // niveles must not be below abiertos, since a negative difference would become a huge size in
  // the cast. In the payment member case four levels are already open, so a depth of 10 adds six
  // arrays.
  const auto faltan = static_cast<std::size_t>(niveles - c.abiertos);
  return c.antes + std::string(faltan, '[') + std::string(faltan, ']') + c.despues;
}

class ProfundidadTest : public testing::TestWithParam<CasoHondo> {};

TEST_P(ProfundidadTest, ElLimiteCuentaTodoElTexto) {
  const CasoHondo& c = GetParam();
  // The limit itself is accepted and one level more is refused. The last text is far deeper and
  // must also end in an ordinary refusal, which a reader that recursed without a bound might not
  // reach before exhausting the stack.
  EXPECT_TRUE(leerRecibos(hondo(c, PROFUNDIDAD_MAXIMA_JSON)));
  EXPECT_FALSE(leerRecibos(hondo(c, PROFUNDIDAD_MAXIMA_JSON + 1)));
  EXPECT_FALSE(leerRecibos(hondo(c, 100000)));
}

// Each case reaches its deep part by a different route through the reader, and abiertos differs
// between them. A route that started counting again from zero would accept a text beyond the
// limit.
INSTANTIATE_TEST_SUITE_P(
    Tabla, ProfundidadTest,
    testing::Values(CasoHondo{"ElementoQueNoEsObjeto", R"([{"id":1},)", "]", 1},
                    CasoHondo{"MiembroDesconocido", R"([{"x":)", "}]", 2},
                    CasoHondo{"Detalle", R"([{"detalle":)", "}]", 2},
                    CasoHondo{"AbonosQueNoSonObjetos", R"([{"abonos":)", "}]", 2},
                    CasoHondo{"MiembroDeUnAbono", R"([{"abonos":[{"monto":1,"x":)", "}]}]", 4}),
    [](const testing::TestParamInfo<CasoHondo>& i) { return std::string(i.param.nombre); });

class NoEsObjetoTest : public testing::TestWithParam<std::string> {};

TEST_P(NoEsObjetoTest, DaNullopt) {
  EXPECT_FALSE(leerPerfil(GetParam())) << GetParam();
  EXPECT_FALSE(leerCfg(GetParam())) << GetParam();
}

// Lists are refused here even when they hold an object, and so is a second object after the first.
INSTANTIATE_TEST_SUITE_P(Tabla, NoEsObjetoTest,
                         testing::Values("", "[]", "[{}]", "null", "5", R"("x")", "{", "{} {}",
                                         "{}x", R"({"nombre":})", R"({"nombre":"a",})"));

TEST(Lectura, ElementosQueNoSonObjetosSeSaltan) {
  // The object inside the nested array is not picked up, so id 9 does not appear. Skipped elements
  // are not kept anywhere, and writing the list back drops them for good, unlike unknown members.
  const auto aptos = leerAptos(R"([1,{"id":1},null,"x",[{"id":9}],true,{"id":2}])");
  ASSERT_TRUE(aptos);
  ASSERT_EQ(aptos->size(), 2u);
  EXPECT_EQ((*aptos)[0].id.value(), 1);
  EXPECT_EQ((*aptos)[1].id.value(), 2);
  EXPECT_EQ(escribirAptos(*aptos), R"([{"id":1},{"id":2}])");
}

TEST(Lectura, ClaveRepetidaGanaElUltimoValor) {
  const auto a =
      leerAptos(R"([{"id":1,"id":2},{"id":1,"id":"x"},{"id":"x","id":3},{"a":1,"b":2,"a":3},)"
                R"({"torre":"A","torre":null},{"torre":null,"torre":"B"}])");
  ASSERT_TRUE(a);
  ASSERT_EQ(a->size(), 6u);
  // The last value wins even when its type changes. In the second apartment the text "x" clears
  // the earlier 1, and in the third the 3 removes the "x" that had been set aside, leaving extra
  // empty. A repeated unknown key takes the new value but keeps its first position, so a is still
  // written before b.
  EXPECT_EQ((*a)[0].id.value(), 2);
  EXPECT_FALSE((*a)[1].id.present());
  EXPECT_TRUE((*a)[2].id.present());
  EXPECT_TRUE((*a)[2].extra.empty());
  EXPECT_TRUE((*a)[4].torreNull);
  EXPECT_FALSE((*a)[4].torre.present());
  EXPECT_FALSE((*a)[5].torreNull);
  EXPECT_EQ((*a)[5].torre, "B");
  EXPECT_EQ(escribirAptos(*a),
            R"([{"id":2},{"id":"x"},{"id":3},{"a":3,"b":2},{"torre":null},{"torre":"B"}])");

  const auto r =
      leerRecibos(R"([{"abonos":[{"monto":1}],"abonos":[],"detalle":[["a",1]],"detalle":5}])");
  ASSERT_TRUE(r);
  // The second abonos is an empty list and replaces the first, instead of adding to it. The later
  // 5 likewise discards the breakdown already read and turns conDetalle off.
  EXPECT_TRUE((*r)[0].conAbonos);
  EXPECT_TRUE((*r)[0].abonos.empty());
  EXPECT_FALSE((*r)[0].conDetalle);
  EXPECT_TRUE((*r)[0].detalle.empty());
  EXPECT_EQ(escribirRecibos(*r), R"([{"abonos":[],"detalle":5}])");
}

// ---------------------------------------------------------------------------------------------
// Configuration

TEST(Cfg, PorDefecto) {
  const Cfg c = Cfg::porDefecto();
  // A stored false and an absent value both test as false, so the next check on present is the one
  // that tells them apart.
  EXPECT_FALSE(c.configurado);
  EXPECT_TRUE(c.configurado.present());
  EXPECT_EQ(c.fondoPctValor(), 10);
  EXPECT_EQ(c.repartoValor(), "alicuota");
  EXPECT_FALSE(c.moraActiva.present());
  EXPECT_EQ(c.moraPctValor(), 0);
  // The due day comes from the getter and is not stored, which is why the text written below has
  // no diaVence.
  EXPECT_EQ(c.diaVenceValor(), 15);
  EXPECT_EQ(escribirCfg(c), R"({"configurado":false,"fondoPct":10,"reparto":"alicuota"})");
}

TEST(Cfg, NumerosGuardadosComoTexto) {
  const auto c = leerCfg(R"({"fondoPct":"12","moraPct":"abc","diaVence":" 7.9 ","reparto":""})");
  ASSERT_TRUE(c);
  // Text that holds a number is converted and written back as a number, with surrounding blanks
  // ignored: " 7.9 " is stored as 7.9, and only the getter cuts it to 7. "abc" cannot be
  // converted, so it stays as an extra member and is written last.
  EXPECT_EQ(c->fondoPct.value(), 12);
  EXPECT_FALSE(c->moraPct.present());
  EXPECT_EQ(c->moraPctValor(), 0);
  EXPECT_EQ(c->diaVenceValor(), 7);
  EXPECT_EQ(c->repartoValor(), "alicuota");
  EXPECT_EQ(escribirCfg(*c), R"({"fondoPct":12,"reparto":"","diaVence":7.9,"moraPct":"abc"})");
  const auto vacio = leerCfg(R"({"moraPct":"","fondoPct":null})");
  ASSERT_TRUE(vacio);
  EXPECT_EQ(vacio->moraPct.value(), 0);
  EXPECT_TRUE(vacio->moraPct.present());
  // A null leaves the field absent, so the getter gives 10 while the stored null is still written
  // back.
  EXPECT_FALSE(vacio->fondoPct.present());
  EXPECT_EQ(vacio->fondoPctValor(), 10);
  EXPECT_EQ(escribirCfg(*vacio), R"({"moraPct":0,"fondoPct":null})");
}

TEST(Cfg, CamposAusentesTomanSuValor) {
  const auto c = leerCfg(R"({"configurado":true,"x":[1]})");
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->configurado);
  EXPECT_FALSE(c->fondoPct.present());
  EXPECT_EQ(c->fondoPctValor(), 10);
  EXPECT_FALSE(c->moraActiva);
  // Asking for the defaults above leaves no trace: the missing members are still missing in the
  // written text.
  EXPECT_EQ(escribirCfg(*c), R"({"configurado":true,"x":[1]})");
}

struct CasoDia {
  Num dia;
  int esperado;
};

class DiaVenceTest : public testing::TestWithParam<CasoDia> {};

TEST_P(DiaVenceTest, Valor) {
  // Every other field stays absent, so the result depends on the day alone.
  Cfg c;
  c.diaVence = GetParam().dia;
  EXPECT_EQ(c.diaVenceValor(), GetParam().esperado);
}

// Absent, zero and values that are not finite fall back to 15. The rest lose their fraction
// towards zero, so 10.9 gives 10 and -3.5 gives -3 instead of -4. The negative case also shows
// that the getter does not force the day into a month's range.
INSTANTIATE_TEST_SUITE_P(Tabla, DiaVenceTest,
                         testing::Values(CasoDia{Num(), 15}, CasoDia{Num(0), 15},
                                         CasoDia{Num(kNaN), 15}, CasoDia{Num(kInf), 15},
                                         CasoDia{Num(28), 28}, CasoDia{Num(1), 1},
                                         CasoDia{Num(10.9), 10}, CasoDia{Num(-3.5), -3}));

TEST(Cfg, MoraPctValor) {
  Cfg c;
  c.moraPct = 2.5;
  EXPECT_EQ(c.moraPctValor(), 2.5);
  // A rate that is not finite counts as no surcharge, which keeps NaN and infinity out of the
  // amounts computed from it.
  c.moraPct = kNaN;
  EXPECT_EQ(c.moraPctValor(), 0);
  c.moraPct = kInf;
  EXPECT_EQ(c.moraPctValor(), 0);
  c.reparto = "iguales";
  EXPECT_EQ(c.repartoValor(), "iguales");
}

}  // namespace
