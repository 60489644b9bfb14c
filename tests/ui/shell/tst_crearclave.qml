import QtQuick
import QtTest
import Tarvo.Theme
import Tarvo.State
import Tarvo.Shell

// Creating the board's PIN at the first gate opens that screen and the other four.
TestCase {
    id: caso
    name: "CrearClave"
    width: 1000
    height: 700
    when: windowShown
    visible: true

    Shell {
        id: shell
        anchors.fill: parent
    }

    // A view left behind is deleted on the next turn of the event loop: let it go first.
    function hallar(nombre) {
        wait(0);
        return findChild(shell, nombre);
    }

    function test_crearClaveAbreLasCinco() {
        banco.configurar(true);
        Navegacion.anchoVentana = 1000;
        Navegacion.go("fondo");
        const tarjeta = hallar("pinCard");
        verify(findChild(tarjeta, "formaCreacion").visible);

        findChild(tarjeta, "campoNueva").forceActiveFocus();
        for (const c of "0258")
            keyClick(c);
        findChild(tarjeta, "campoRepite").forceActiveFocus();
        for (const c of "0258")
            keyClick(c);
        keyClick(Qt.Key_Return);

        verify(Candado.unlocked);
        verify(!Candado.pideClave);
        for (const id of ["fondo", "emitir", "reportes", "extra", "admin"]) {
            mouseClick(hallar("nav_" + id));
            compare(hallar("puerta"), null, id);
            verify(hallar("lugar_" + id) !== null, id);
            verify(!hallar("candado_" + id).visible, id);
        }
    }
}
