#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "ledger/SaldoInicial.h"
#include "ledger/Saldos.h"
#include "store/Copias.h"
#include "store/SqliteStore.h"
#include "tests/ui/CarpetaCopiasPrueba.h"
#include "tests/ui/EstadoPrueba.h"
#include "ui/setup/ImportarModel.h"

using namespace tarvo;

namespace {

/** The sample building (eight apartments, PB-A first) with a backup folder in memory. */
class ImportarTest : public ::testing::Test {
 protected:
  ImportarTest()
      : m_prueba(std::make_unique<prueba::EstadoPrueba>(store::SqliteStore::enMemoria(),
                                                        store::Clock{}, &carpeta)),
        m_vm(std::make_unique<ajustes::ImportarModel>(m_prueba->estado(), m_prueba->reloj())),
        m_tester(m_vm->filas(), QAbstractItemModelTester::FailureReportingMode::Fatal) {}

  ajustes::ImportarModel& vm() { return *m_vm; }
  estado::Datos& datos() { return m_prueba->datos(); }
  prueba::InteraccionPrueba& interaccion() { return m_prueba->interaccion(); }
  const std::vector<ajustes::FilaImportar>& filas() { return vm().filas()->filas(); }
  store::KeyValueStore& kv() { return m_prueba->kv(); }

  /** A CSV file with these lines, loaded into the dialog. */
  void cargar(const char* texto) {
    const QString ruta = m_tmp.filePath(QStringLiteral("hoja.csv"));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(texto);
    f.close();
    vm().cargar(ruta);
  }
  /** Lets the copy's answer arrive. */
  static void eventos() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  }

  prueba::CarpetaCopiasPrueba carpeta;
  QTemporaryDir m_tmp;

 private:
  std::unique_ptr<prueba::EstadoPrueba> m_prueba;
  std::unique_ptr<ajustes::ImportarModel> m_vm;
  QAbstractItemModelTester m_tester;
};

}  // namespace

TEST_F(ImportarTest, APreviewFollowsTheMappingAndImportsAfterTheCopy) {
  const std::size_t antes = datos().aptos().size();
  const std::string primero = datos().aptos().front().num.value();
  cargar(("Apto;Dueño;Deuda\n" + primero + ";Nueva Dueña;25\nTorre 9;Pedro;-10\n").c_str());
  EXPECT_EQ(vm().archivo(), "hoja.csv");
  EXPECT_EQ(vm().error(), "");
  EXPECT_EQ(vm().columnas(), (QStringList{"— ninguna —", "A · Apto", "B · Dueño", "C · Deuda"}));
  EXPECT_EQ(vm().columna(0), 1);
  EXPECT_EQ(vm().columna(1), 2);
  EXPECT_EQ(vm().columna(4), 3);
  ASSERT_EQ(filas().size(), 2u);
  EXPECT_EQ(filas()[0].accion, "Se actualiza");
  EXPECT_EQ(filas()[0].deuda, "debe $25.00");
  EXPECT_EQ(filas()[1].accion, "Nuevo");
  EXPECT_EQ(filas()[1].deuda, "a favor $10.00");
  EXPECT_EQ(vm().resumen(), "2 filas: 1 nuevo, 1 se actualiza");
  EXPECT_TRUE(vm().importable());

  // No apartment column: nothing can be imported, and the dialog says why.
  vm().setColumna(0, 0);
  EXPECT_EQ(vm().error(), "Elija la columna que dice el apartamento.");
  EXPECT_FALSE(vm().importable());
  vm().setColumna(0, 1);
  EXPECT_EQ(vm().error(), "");

  QSignalSpy importado(&vm(), &ajustes::ImportarModel::importado);
  vm().importar();
  EXPECT_TRUE(vm().importando());
  EXPECT_EQ(datos().aptos().size(), antes);  // not before the copy is saved
  eventos();
  ASSERT_EQ(importado.count(), 1);
  EXPECT_EQ(carpeta.archivos.size(), 1u);
  EXPECT_EQ(vm().mensaje(), "✓ Importados: 1 apartamento nuevo y 1 actualizado.");
  ASSERT_EQ(datos().aptos().size(), antes + 1);
  EXPECT_EQ(datos().aptos().front().prop.value(), "Nueva Dueña");
  const double nuevo = datos().aptos().back().id.value();
  EXPECT_EQ(ledger::saldoFavor(datos().favor(), nuevo), 10);
  EXPECT_EQ(ledger::saldoInicialDe(datos().recibos(), datos().favor(),
                                   datos().aptos().front().id.value()),
            25);
  // Written at once: a new state read from the store has it.
  EXPECT_EQ(kv().get("condo_aptos"), ledger::escribirAptos(datos().aptos()));
  // Imported again, the same sheet changes nothing.
  EXPECT_EQ(vm().resumen(), "2 filas: 0 nuevos, 0 se actualizan");
  EXPECT_FALSE(vm().importable());
}

TEST_F(ImportarTest, NothingIsImportedWhenTheCopyCannotBeSaved) {
  cargar("Apto;Alícuota\nNuevo 1;5\n");
  const auto aptos = datos().aptos();
  carpeta.fallaEscritura = true;
  interaccion().acepta = true;  // the aliquots would add up to 105%: imported all the same
  vm().importar();
  eventos();
  EXPECT_FALSE(vm().importando());
  EXPECT_TRUE(vm().mensajeError());
  EXPECT_EQ(vm().mensaje(),
            "⚠️ No se pudo guardar la copia de seguridad previa, así que no se importó nada. "
            "Revise la carpeta de copias e inténtelo de nuevo.");
  EXPECT_EQ(datos().aptos().size(), aptos.size());
}

TEST_F(ImportarTest, ProblemsBlockTheImportAndAnUnreadableFileIsSaid) {
  cargar("Apto;Alícuota;Deuda\nX;abc;\nX;5;mucho\n");
  ASSERT_EQ(filas().size(), 2u);
  EXPECT_TRUE(filas()[0].bloquea);
  EXPECT_EQ(filas()[0].problemas, "La alícuota no es un número de 0 a 100.");
  EXPECT_EQ(filas()[1].problemas,
            "El apartamento X ya está en la fila 2. · La deuda anterior no es un número.");
  EXPECT_EQ(vm().resumen(), "2 filas: 0 nuevos, 0 se actualizan · 2 con problemas");
  EXPECT_FALSE(vm().importable());

  cargar("");
  EXPECT_EQ(vm().error(), "El archivo está vacío.");
  EXPECT_FALSE(vm().hayHoja());
  EXPECT_TRUE(filas().empty());
}

TEST_F(ImportarTest, TheTemplateIsSavedWhereTheBoardChooses) {
  const QString ruta = m_tmp.filePath(QStringLiteral("plantilla.xlsx"));
  interaccion().archivos.push_back(ruta);
  vm().descargarPlantilla();
  EXPECT_EQ(vm().mensaje(), "✓ Plantilla guardada: plantilla.xlsx");
  ASSERT_EQ(interaccion().pedidos.size(), 1u);
  EXPECT_EQ(interaccion().pedidos[0].sufijo, ".xlsx");
  // Offered in a folder that exists, never as a bare name (the dialog would open wherever the
  // program was started).
  const QFileInfo sugerido(interaccion().pedidos[0].donde);
  EXPECT_TRUE(sugerido.isAbsolute()) << sugerido.filePath().toStdString();
  EXPECT_TRUE(sugerido.dir().exists()) << sugerido.filePath().toStdString();
  EXPECT_EQ(sugerido.fileName(), "plantilla-apartamentos.xlsx");
  interaccion().pedidos.clear();
  vm().elegirArchivo();
  ASSERT_EQ(interaccion().pedidos.size(), 1u);
  EXPECT_TRUE(QFileInfo(interaccion().pedidos[0].donde).isDir())
      << interaccion().pedidos[0].donde.toStdString();
  vm().cargar(ruta);
  EXPECT_EQ(vm().resumen(), "1 fila: 1 nuevo, 0 se actualizan");
}

// One enormous line of separators, chosen in the dialog and read on the worker thread: the
// reading ends, the first 256 columns are offered and the board is told about the rest.
TEST_F(ImportarTest, ALineOfSeparatorsWithoutEndOffersAtMost256Columns) {
  const QString ruta = m_tmp.filePath(QStringLiteral("separadores.csv"));
  QFile f(ruta);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray(1 << 20, ';'));
  f.close();
  interaccion().archivos.push_back(ruta);
  vm().elegirArchivo();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !vm().leyendo(); }));
  EXPECT_EQ(vm().columnas().size(), 257);  // "— ninguna —", then the sheet's
  EXPECT_EQ(vm().avisos(),
            QStringList{QStringLiteral("Las columnas después de la 256 no se leyeron.")});
}

// Aliquots that would not add up to 100 are imported only once the board accepts the
// difference; the question names it.
TEST_F(ImportarTest, AnImportThatLeavesTheAliquotsOffOneHundredIsAskedFirst) {
  struct Caso {
    const char* hoja;
    const char* pregunta;
  };
  const auto ejemplo = datos().aptos();  // eight apartments adding up to 100
  for (const Caso& c : {
           Caso{"Apto;Alícuota\nTorre 9;37\n",
                "Las alícuotas suman 137.00%: 37.00% más de 100. ¿Importar de todas formas?"},
           Caso{"Apto;Alícuota\nPB-A;0\n",
                "Las alícuotas suman 88.50%: 11.50% menos de 100. ¿Importar de todas formas?"},
       }) {
    SCOPED_TRACE(c.hoja);
    interaccion().reiniciar();
    datos().setAptos(ejemplo);
    cargar(c.hoja);
    const std::string antes = ledger::escribirAptos(datos().aptos());
    const std::size_t copias = carpeta.archivos.size();
    ASSERT_TRUE(vm().importable());
    vm().importar();  // "Cancelar"
    eventos();
    EXPECT_EQ(interaccion().mostrados(), 1);
    EXPECT_EQ(interaccion().ultimoTexto(), c.pregunta);
    EXPECT_FALSE(vm().importando());
    EXPECT_EQ(carpeta.archivos.size(), copias);  // not even the copy
    EXPECT_EQ(ledger::escribirAptos(datos().aptos()), antes);

    interaccion().acepta = true;
    QSignalSpy importado(&vm(), &ajustes::ImportarModel::importado);
    vm().importar();
    eventos();
    EXPECT_EQ(importado.count(), 1);
    EXPECT_NE(ledger::escribirAptos(datos().aptos()), antes);
  }
}

// 24 apartments, 18 of them of 4,1667 %: the aliquots as typed add up to 100, and the same
// sheet again finds nothing to change.
TEST_F(ImportarTest, AliquotsAreImportedAsTypedAndTheSameSheetAgainChangesNothing) {
  datos().setAptos({});
  datos().setRecibos({});
  std::string hoja = "Apto;Alícuota\n";
  for (int i = 1; i <= 24; ++i)
    hoja += "A-" + std::to_string(i) + ";" +
            (i <= 18  ? "4,1667"
             : i < 24 ? "4,1666"
                      : "4,1664") +
            "\n";
  cargar(hoja.c_str());
  EXPECT_EQ(vm().sumaTexto(), "Suma de alícuotas después de importar: 100.00% ✓");
  EXPECT_EQ(filas().front().ali, "4.1667%");
  vm().importar();
  eventos();
  EXPECT_EQ(interaccion().mostrados(), 0);  // nothing to ask
  ASSERT_EQ(datos().aptos().size(), 24u);
  EXPECT_EQ(datos().aptos().front().ali.value(), 4.1667);
  EXPECT_EQ(datos().aptos().back().ali.value(), 4.1664);
  EXPECT_EQ(vm().resumen(), "24 filas: 0 nuevos, 0 se actualizan");
  EXPECT_FALSE(vm().importable());
}

// A row that names an apartment another way says which apartment it updates.
TEST_F(ImportarTest, ARowWrittenAnotherWayNamesTheApartmentItUpdates) {
  cargar("Apto;Propietario\npb-á;Nueva Dueña\n\xEF\xBC\x91-A;Carmen Elena Blanco\n");
  ASSERT_EQ(filas().size(), 2u);
  EXPECT_EQ(filas()[0].accion, "Se actualiza el apto PB-A");
  EXPECT_EQ(filas()[1].accion, "Sin cambios en el apto 1-A");
  EXPECT_EQ(vm().resumen(), "2 filas: 0 nuevos, 1 se actualiza");
}
