import QtQuick
import QtTest
import Tarvo.Theme
import Tarvo.State
import Tarvo.Screens
import Tarvo.Shell

// The home dashboard on the sample building: the emission reminder follows the month's
// expenses, and its buttons lead to the emission and collection screens.
TestCase {
    id: caso
    name: "Home"
    width: 1000
    height: 900
    when: windowShown
    visible: true

    HomeCondo {
        id: home
        width: caso.width
        height: caso.height
    }
    // The month's expenses are changed through the expenses view, as the board would.
    GastosCondo {
        id: gastos
        y: caso.height
        width: caso.width
        height: caso.height
    }

    function hallar(vista, nombre) {
        const hijo = findChild(vista, nombre);
        verify(hijo !== null, nombre);
        return hijo;
    }
    function cleanup() {
        interaccion.reiniciar();
    }

    // The rows run in order on the same building: it starts with expenses in the current
    // month and no receipts for it.
    function test_recordatorio_data() {
        return [
            { tag: "gastos del mes sin recibos", cambio: "", visible: true },
            { tag: "mes sin gastos", cambio: "borrar", visible: false },
            { tag: "un gasto nuevo", cambio: "agregar", visible: true }
        ];
    }
    function test_recordatorio(d) {
        if (d.cambio === "borrar") {
            interaccion.acepta = true;
            const lista = gastos;
            while (lista.count > 0) {
                const antes = lista.count;
                findChild(lista.itemAtIndex(0), "eliminar").clicked();
                compare(lista.count, antes - 1);
            }
        } else if (d.cambio === "agregar") {
            gastos.modelo.descripcion = "Agua";
            gastos.modelo.monto = "30";
            verify(gastos.modelo.agregar());
        }
        waitForRendering(home);
        compare(hallar(home, "recordatorio").visible, d.visible);
        compare(hallar(home, "emitirAhora").visible, d.visible);
    }

    function test_botonesLlevanASuPantalla_data() {
        return [
            { tag: "Emitir ahora", boton: "emitirAhora", pantalla: "emitir" },
            { tag: "Ver toda la cobranza", boton: "verCobranza", pantalla: "cobranza" }
        ];
    }
    function test_botonesLlevanASuPantalla(d) {
        Navegacion.go("home");
        verify(hallar(home, "morosos").visible);
        verify(home.count <= 5);
        mouseClick(hallar(home, d.boton));
        compare(Navegacion.screen, d.pantalla);
    }
}
