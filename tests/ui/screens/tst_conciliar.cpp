#include <QAbstractItemModelTester>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>

#include "ledger/Dinero.h"
#include "ledger/Fechas.h"
#include "ledger/Historial.h"
#include "ledger/Json.h"
#include "ledger/Saldos.h"
#include "store/Claves.h"
#include "tests/ui/screens/Entorno.h"
#include "ui/screens/ConciliarModel.h"

using namespace tarvo;

// Failures name the texts, not their bytes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
  *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

/** Bolívars as Venezuelan banks write them: "1234,56". */
std::string bsBanco(double bs) {
  std::string t = ledger::fmt(bs);  // "1.234.56"
  std::string out;
  const std::size_t punto = t.rfind('.');
  for (std::size_t i = 0; i < t.size(); ++i)
    if (i == punto)
      out += ',';
    else if (t[i] != '.')
      out += t[i];
  return out;
}

/** The sample building, a statement file written by the test, the screen's model over both. */
class ConciliarTest : public prueba::Entorno {
 protected:
  ConciliarTest() { nuevoModelo(); }

  /** The program started again on the same store: the screen's memory of this run is gone. */
  void reiniciar() {
    m_tester.reset();
    m_vm.reset();
    iniciar();
    nuevoModelo();
  }
  /** The screen opened again (after the board went elsewhere). */
  void nuevoModelo() {
    m_tester.reset();
    m_vm = std::make_unique<pantallas::ConciliarModel>(estado(), store::Clock{});
    m_tester = std::make_unique<QAbstractItemModelTester>(
        m_vm->lineas(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  }
  pantallas::ConciliarModel& vm() { return *m_vm; }
  const std::vector<pantallas::FilaExtracto>& filas() { return vm().lineas()->filas(); }

  QString escribir(const std::string& nombre, const std::string& texto) {
    const QString ruta = m_tmp.filePath(QString::fromStdString(nombre));
    QFile f(ruta);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(texto.data(), static_cast<qint64>(texto.size()));
    return ruta;
  }
  const ledger::Apto& apto(std::size_t i) { return datos().aptos()[i]; }
  double deuda(std::size_t i) { return ledger::deudaApto(datos().recibos(), apto(i).id); }
  /** The first part of each of the apartment's payments in force with this reference. */
  std::vector<ledger::Abono> pagosCon(std::size_t i, const std::string& ref) {
    std::vector<ledger::Abono> out;
    for (auto& p : ledger::historialPagos(datos().recibos(), datos().favor(), apto(i).id.value()))
      if (p.pago.detalle.ref.value() == ref && !p.anulada) out.push_back(p.pago.detalle);
    return out;
  }
  /**
   * Four apartments, each owing its own November receipt (30, 45.50, 60 and 20 dollars), the
   * first with a phone; the rate 40.
   */
  void edificio() {
    std::vector<ledger::Apto> aptos;
    ledger::Recibos recibos;
    const char* nums[] = {"1-A", "2-B", "3-C", "4-D"};
    const double montos[] = {30, 45.5, 60, 20};
    for (int i = 0; i < 4; ++i) {
      ledger::Apto a;
      a.id = i + 1;
      a.num = nums[i];
      a.prop = "Propietario " + std::to_string(i + 1);
      a.tel = i == 0 ? "0414-1112233" : "";
      a.ali = 25;
      aptos.push_back(a);
      ledger::Recibo r;
      r.id = i + 1;
      r.tipo = "mensual";
      r.mes = "2025-11";
      r.aptoId = i + 1;
      r.monto = montos[i];
      r.ts = ahora - 20 * prueba::kDia;
      r.conAbonos = true;
      recibos.push_back(r);
    }
    datos().setAptos(aptos);
    datos().setRecibos(recibos);
    datos().updateBcv(40);
  }
  /** The first apartment from `desde` on that owes something. */
  std::size_t deudor(std::size_t desde) {
    for (std::size_t i = desde; i < datos().aptos().size(); ++i)
      if (deuda(i) > 0) return i;
    ADD_FAILURE() << "no apartment owes";
    return desde;
  }

 private:
  QTemporaryDir m_tmp;
  std::unique_ptr<pantallas::ConciliarModel> m_vm;
  std::unique_ptr<QAbstractItemModelTester> m_tester;
};

}  // namespace

// A month's statement: each credit with its reason; one confirmed by hand, the sure ones at
// once, the screen left and found as it was, and the same statement opened again registers
// nothing twice.
TEST_F(ConciliarTest, SuggestsConfirmsOneAndTheSureOnesAndNeverRegistersTwice) {
  edificio();
  const double bcv = datos().bcv();
  const std::string hoy = ledger::fechaCorta(ahora);
  // One pays by Pago Móvil from its phone, one its debt to the cent, one names itself.
  const std::size_t movil = 0, exactoApto = 1, nombrado = 2, otro = 3;
  const std::string exacto = bsBanco(ledger::r2(ledger::r2(deuda(exactoApto)) * bcv));
  const std::string texto =
      "BANCO DE PRUEBA;;;\nCuenta 0102-****-1234;;;\nFecha;Referencia;Descripción;Monto\n" + hoy +
      ";1001;PAGO MOVIL DE " + apto(movil).tel.value() + ";1000,00\n" +        //
      hoy + ";1002;TRANSFERENCIA RECIBIDA;" + exacto + "\n" +                  //
      hoy + ";1003;TRANSF COND " + apto(nombrado).num.value() + ";500,00\n" +  //
      hoy + ";1004;DEPOSITO;77,77\n" +                                         //
      hoy + ";1001;PAGO MOVIL REPETIDO;1000,00\n" +                            //
      hoy + ";1005;COMISION;-12,00\n;;Saldo final;99.999,00\n";
  const QString ruta = escribir("diciembre.csv", texto);
  vm().cargar(ruta);
  EXPECT_EQ(vm().error(), "");
  EXPECT_EQ(vm().archivo(), "diciembre.csv");
  ASSERT_EQ(filas().size(), 5u);  // the debit and the bank's balance line are not credits
  const std::vector<QString> razones{"telefono", "monto", "apartamento", "sinIdentificar",
                                     "repetido"};
  for (std::size_t i = 0; i < razones.size(); ++i)
    EXPECT_EQ(filas()[i].razon, razones[i]) << i << ": " << filas()[i].porque.toStdString();
  EXPECT_EQ(filas()[0].apto, "Apto " + QString::fromStdString(apto(movil).num.value()));
  EXPECT_EQ(filas()[1].apto, "Apto " + QString::fromStdString(apto(exactoApto).num.value()));
  EXPECT_TRUE(filas()[0].segura);
  EXPECT_FALSE(filas()[2].segura);
  EXPECT_FALSE(filas()[3].confirmable);
  EXPECT_EQ(vm().resumen(),
            "5 créditos: 2 seguros, 1 por revisar, 1 ya registrado, 1 sin identificar");
  EXPECT_EQ(vm().seguras(), 2);

  // One by one: the named apartment, with the statement's reference and bolívars.
  const double antes = deuda(nombrado);
  vm().confirmar(2);
  EXPECT_FALSE(vm().mensajeError()) << vm().mensaje().toStdString();
  ASSERT_EQ(pagosCon(nombrado, "1003").size(), 1u);
  EXPECT_EQ(pagosCon(nombrado, "1003")[0].metodo.value(), "transferencia");
  EXPECT_EQ(pagosCon(nombrado, "1003")[0].pagoBs.value(), 500);
  EXPECT_EQ(deuda(nombrado), ledger::r2(antes - std::min(antes, ledger::bsAUsd(500, bcv))));
  EXPECT_EQ(filas()[2].razon, "registrado");

  // Left and opened again: the statement as it was.
  nuevoModelo();
  ASSERT_EQ(filas().size(), 5u);
  EXPECT_EQ(filas()[2].razon, "registrado");
  EXPECT_EQ(vm().seguras(), 2);

  vm().confirmarSeguras();
  EXPECT_EQ(vm().mensaje().left(28), "✓ 2 pagos registrados.");
  EXPECT_EQ(deuda(exactoApto), 0);
  ASSERT_EQ(pagosCon(movil, "1001").size(), 1u);
  EXPECT_EQ(pagosCon(movil, "1001")[0].metodo.value(), "pm");
  EXPECT_EQ(vm().seguras(), 0);
  // Written at once.
  EXPECT_EQ(guardado("condo_recibos"), ledger::escribirRecibos(datos().recibos()));

  // The same statement next week: nothing is registered twice.
  const std::string recibos = ledger::escribirRecibos(datos().recibos());
  vm().cargar(ruta);
  EXPECT_EQ(vm().seguras(), 0);
  for (std::size_t i : {0u, 1u, 2u, 4u}) EXPECT_EQ(filas()[i].razon, "registrado") << i;
  vm().confirmarSeguras();
  vm().confirmar(0);
  EXPECT_EQ(ledger::escribirRecibos(datos().recibos()), recibos);

  // The board names the apartment of the one nobody could tell.
  vm().elegirApto(3, static_cast<int>(otro) + 1);
  EXPECT_TRUE(filas()[3].confirmable);
  EXPECT_EQ(filas()[3].razon, "elegido");
  vm().confirmar(3);
  EXPECT_EQ(pagosCon(otro, "1004").size(), 1u);
  EXPECT_EQ(filas()[3].razon, "registrado");
}

// A statement line registered once is "ya registrado" in every later session, whatever the
// screen remembers: another file opened in between, a column mapped again, the program started
// again. A credit without a reference or with letters in it (a Zelle confirmation) is told by
// the line itself; one that cannot be told from a registered line is never sure; nothing is
// paid twice.
TEST_F(ConciliarTest, ALineRegisteredOnceIsRegisteredInEveryLaterSession) {
  edificio();
  const std::string hoy = ledger::fechaCorta(ahora);
  const std::string tel = apto(0).tel.value();
  // Two identical credits without a reference: the same owner paid twice that day.
  const std::string texto = "Fecha;Referencia;Descripción;Monto\n" +        //
                            hoy + ";;PAGO MOVIL DE " + tel + ";250,00\n" +  //
                            hoy + ";ZL-88231;ZELLE " + tel + ";300,00\n" +  //
                            hoy + ";;PAGO MOVIL DE " + tel + ";250,00\n";
  const QString ruta = escribir("extracto.csv", texto);
  vm().cargar(ruta);
  ASSERT_EQ(filas().size(), 3u);
  ASSERT_EQ(vm().seguras(), 3);
  vm().confirmar(0);
  ahora += 60000;  // a minute later
  vm().confirmar(1);
  ASSERT_FALSE(vm().mensajeError()) << vm().mensaje().toStdString();
  EXPECT_EQ(pagosCon(0, "ZL88231").size(), 1u);
  // The lines are written with their payments, in the same change.
  EXPECT_NE(guardado(std::string(store::CLAVE_CONCILIADOS)), "");
  const std::string pagado = ledger::escribirRecibos(datos().recibos());
  const std::string favor = ledger::escribirMovsFavor(datos().favor());

  const auto mapeoOtro = [this] { vm().setColumna(1, 0); };  // the reference column: none
  const auto otroArchivo = [&] {
    vm().cargar(escribir("otro.csv", "Fecha;Referencia;Descripción;Monto\n" + hoy + ";9;X;1,00\n"));
    vm().cargar(ruta);
  };
  const auto programaNuevo = [&] {
    reiniciar();
    vm().cargar(ruta);
  };
  const struct {
    const char* sesion;
    std::function<void()> abrir;
  } sesiones[] = {
      {"another file, then this one", otroArchivo},
      {"a column mapped again", mapeoOtro},
      {"the program started again", programaNuevo},
      {"started again, a column mapped again",
       [&] {
         programaNuevo();
         mapeoOtro();
       }},
  };
  for (const auto& s : sesiones) {
    SCOPED_TRACE(s.sesion);
    s.abrir();
    ASSERT_EQ(filas().size(), 3u);
    EXPECT_EQ(filas()[0].razon, "registrado") << filas()[0].porque.toStdString();
    EXPECT_EQ(filas()[1].razon, "registrado") << filas()[1].porque.toStdString();
    // The second identical credit may be another payment: the board decides.
    EXPECT_FALSE(filas()[2].segura) << filas()[2].porque.toStdString();
    EXPECT_EQ(vm().seguras(), 0);
    vm().confirmarSeguras();
    EXPECT_EQ(ledger::escribirRecibos(datos().recibos()), pagado);
    EXPECT_EQ(ledger::escribirMovsFavor(datos().favor()), favor);
  }
  EXPECT_EQ(filas()[0].porque,
            "Esta línea ya está registrada: Apto 1-A, " + QString::fromStdString(hoy) + ", $6.25.");
}

// A bank whose titles the program does not know: mapped once by hand, the next month's file
// of that layout opens with its columns chosen.
TEST_F(ConciliarTest, AMappedLayoutIsRememberedForTheNextStatement) {
  const std::string hoy = ledger::fechaCorta(ahora);
  vm().cargar(escribir("nov.txt", "Dia\tNro\tDetalle\tBs\n" + hoy + "\t55\tABONO\t10,00\n"));
  EXPECT_EQ(vm().error(), "Elija las columnas de la fecha y del monto.");
  EXPECT_TRUE(filas().empty());
  vm().setColumna(0, 1);  // Fecha: A
  vm().setColumna(1, 2);  // Referencia: B
  vm().setColumna(3, 4);  // Monto: D
  EXPECT_EQ(vm().error(), "");
  ASSERT_EQ(filas().size(), 1u);
  EXPECT_EQ(filas()[0].ref, "55");

  nuevoModelo();
  vm().cargar(escribir("dic.txt", "Cuenta 0102\nDia\tNro\tDetalle\tBs\n" + hoy +
                                      "\t56\tABONO\t20,00\n" + hoy + "\t57\tABONO\t30,00\n"));
  EXPECT_EQ(vm().error(), "");
  EXPECT_EQ(filas().size(), 2u);
  EXPECT_EQ(vm().mapeo(), (QVariantList{1, 2, 0, 4, 0, 0, 0, 0}));
  // The tolerance is kept with the layouts.
  vm().setTolerancia(QStringLiteral("2,5"));
  nuevoModelo();
  EXPECT_EQ(vm().tolerancia(), "2.5");
}

// A credit of a past day converts at the rate in force that day, and says so.
TEST_F(ConciliarTest, ACreditOfAPastDayTakesThatDaysRate) {
  const double hoy = ahora;
  ahora = hoy - 5 * prueba::kDia;
  datos().updateBcv(40);
  ahora = hoy - 2 * prueba::kDia;
  datos().updateBcv(50);
  ahora = hoy;
  const double dia = hoy - 3 * prueba::kDia;
  const std::size_t i = deudor(0);
  vm().cargar(escribir("e.csv", "Fecha;Referencia;Descripción;Monto\n" + ledger::fechaCorta(dia) +
                                    ";7001;PAGO MOVIL DE " + apto(i).tel.value() + ";400,00\n"));
  ASSERT_EQ(filas().size(), 1u);
  EXPECT_EQ(filas()[0].usd,
            "≈ $10.00 a tasa 40.00 del " + QString::fromStdString(ledger::fechaCorta(dia)));
  vm().confirmar(0);
  const auto p = pagosCon(i, "7001");
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].bcv.value(), 40);
  EXPECT_EQ(p[0].pagoBs.value(), 400);
  EXPECT_EQ(ledger::fechaCorta(p[0].fechaPago.value()), ledger::fechaCorta(dia));
}

// Files that are not statements say why and register nothing.
TEST_F(ConciliarTest, AFileThatIsNotAStatementIsRefusedWithAMessage) {
  const std::string recibos = ledger::escribirRecibos(datos().recibos());
  for (const std::string& contenido :
       {std::string(), std::string("\x89PNG\r\n\x1a\n\0\0\0", 11), std::string("Fecha;Monto\n")}) {
    vm().cargar(escribir("malo.csv", contenido));
    EXPECT_NE(vm().error(), "") << contenido;
    EXPECT_TRUE(filas().empty());
    vm().confirmarSeguras();
  }
  EXPECT_EQ(ledger::escribirRecibos(datos().recibos()), recibos);
}

// Credits the payment rules refuse (days still to come) are each named by their row in the
// file, in one sentence per reason, whether or not another credit was registered with them.
TEST_F(ConciliarTest, EveryRefusedCreditIsNamedByItsRow) {
  edificio();
  const std::string movil = ";PAGO MOVIL DE " + apto(0).tel.value() + ";400,00\n";
  const auto dia = [&](int dias) { return ledger::fechaCorta(ahora + dias * prueba::kDia); };
  const std::string titulos = "Fecha;Referencia;Descripción;Monto\n";
  const std::string futuros =
      dia(1) + ";6001" + movil + dia(2) + ";6002" + movil + dia(9) + ";6003" + movil;
  struct Caso {
    const char* nombre;
    std::string texto;
    int seguras;
    QString mensaje;
    bool error;
  };
  const QString rechazo =
      QStringLiteral("Filas 3, 4 y 5: La fecha de pago no puede ser posterior a hoy.");
  const Caso casos[] = {
      {"one registered with them", titulos + dia(0) + ";6000" + movil + futuros, 4,
       QStringLiteral("✓ Pago registrado: $10.00. ") + rechazo, false},
      {"none registered", titulos + "\n" + futuros, 3, rechazo, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    vm().cargar(escribir(std::string(c.nombre) + ".csv", c.texto));
    ASSERT_EQ(vm().seguras(), c.seguras);
    vm().confirmarSeguras();
    EXPECT_EQ(vm().mensaje(), c.mensaje);
    EXPECT_EQ(vm().mensajeError(), c.error);
  }
}
