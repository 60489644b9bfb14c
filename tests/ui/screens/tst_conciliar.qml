import QtQuick
import QtTest
import Tarvo.Theme
import Tarvo.State
import Tarvo.Screens

// "Conciliar con el banco" on the sample building: a statement opened through the file chooser,
// its credits listed with their reasons, the sure one registered with the button, the other
// assigned to an apartment by hand and registered; left and opened again, it is as it was.
TestCase {
    id: caso
    name: "Conciliar"
    width: 900
    height: 900
    when: windowShown
    visible: true

    Component {
        id: pantalla
        Conciliar {
            width: caso.width
            height: caso.height
        }
    }

    function hallar(padre, nombre) {
        const hijo = findChild(padre, nombre);
        verify(hijo !== null, nombre);
        return hijo;
    }
    function cleanup() {
        interaccion.reiniciar();
    }

    function test_conciliar() {
        const texto = "Fecha;Referencia;Descripción;Monto\n"
                + "10/12/2025;9001;PAGO MOVIL DE 04141234567;100,00\n"
                + "10/12/2025;9002;DEPOSITO;5,00\n"
                + "10/12/2025;9003;COMISION;-3,00\n";
        // The board typed that day's rate: its credits convert and can be sure.
        verify(Datos.anotarTasaDelDia(new Date(2025, 11, 10, 12).getTime(), 40));
        banco.responderArchivos([banco.archivoTemporal("extracto.csv", texto)]);
        let vista = createTemporaryObject(pantalla, caso);
        hallar(vista, "abrirExtracto").clicked();
        tryCompare(vista.modelo, "hayExtracto", true);
        compare(hallar(vista, "archivoExtracto").text, "📄 extracto.csv");
        compare(hallar(vista, "resumenExtracto").text, "2 créditos: 1 seguro, 0 por revisar, 0 ya registrados, 1 sin identificar");
        compare(vista.count, 2);
        compare(hallar(vista, "columnaExtracto_0").currentIndex, 1);

        hallar(vista, "confirmarSeguras").clicked();
        verify(hallar(vista, "mensajeExtracto").text.startsWith("✓ Pago registrado"));
        verify(!hallar(vista, "confirmarSeguras").visible);
        compare(findChild(vista.itemAtIndex(0), "razonLinea").text, "✓ Registrado");

        // The other line: no apartment until the board picks one.
        const fila = vista.itemAtIndex(1);
        verify(!hallar(fila, "confirmarLinea").enabled);
        const apto = hallar(fila, "aptoLinea");
        apto.currentIndex = 2;
        apto.activated(2);
        verify(hallar(vista.itemAtIndex(1), "confirmarLinea").enabled);

        // Left and opened again: the statement, the choice and what was registered are there.
        vista.destroy();
        wait(0);
        vista = createTemporaryObject(pantalla, caso);
        compare(vista.count, 2);
        compare(findChild(vista.itemAtIndex(0), "razonLinea").text, "✓ Registrado");
        hallar(vista.itemAtIndex(1), "confirmarLinea").clicked();
        compare(findChild(vista.itemAtIndex(1), "razonLinea").text, "✓ Registrado");
        compare(hallar(vista, "resumenExtracto").text, "2 créditos: 0 seguros, 0 por revisar, 2 ya registrados, 0 sin identificar");
        hallar(vista, "cerrarExtracto").clicked();
        compare(vista.count, 0);
    }
}
