import QtQuick
import QtTest
import Tarvo.Theme
import Tarvo.State
import Tarvo.Shell

// The entry form once the board has its PIN (2580), and locking again.
TestCase {
    id: caso
    name: "Entrada"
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

    function initTestCase() {
        banco.configurar(true);
        Navegacion.anchoVentana = 1000;
        compare(Candado.crearClave("2580", "2580"), "");
    }
    function init() {
        Candado.bloquear();
        Navegacion.go("home");
    }

    function escribir(campo, texto) {
        campo.forceActiveFocus();
        for (const c of texto)
            keyClick(c);
    }

    function test_pinIncorrecto_data() {
        return [
            { tag: "otro pin, botón", escrito: "1111", enter: false },
            { tag: "otro pin, Enter", escrito: "2581", enter: true },
            { tag: "pin con un dígito de más", escrito: "25800", enter: true },
            { tag: "letras", escrito: "abc", enter: false }
        ];
    }
    function test_pinIncorrecto(d) {
        Navegacion.go("emitir");
        const tarjeta = hallar("pinCard");
        verify(findChild(tarjeta, "formaEntrada").visible);
        const campo = findChild(tarjeta, "campoPin");
        tryVerify(() => campo.activeFocus);  // focused as soon as the card shows
        escribir(campo, d.escrito);
        compare(campo.text, d.escrito);
        if (d.enter)
            keyClick(Qt.Key_Return);
        else
            mouseClick(findChild(tarjeta, "botonEntrar"));

        const error = findChild(tarjeta, "errorPin");
        verify(error.visible);
        compare(error.text, "PIN incorrecto");
        compare(campo.text, "");
        verify(!Candado.unlocked);

        escribir(campo, "2");  // typing hides the error
        verify(!error.visible);
    }

    // The "••••" placeholder shows in the empty field although it has focus from the start,
    // goes with the first digit and comes back when the field is emptied.
    function test_marcadorDelPin() {
        Navegacion.go("emitir");
        const campo = findChild(hallar("pinCard"), "campoPin");
        tryVerify(() => campo.activeFocus);
        const marcador = findChild(campo, "marcadorCampo");
        verify(marcador);
        compare(marcador.text, "••••");
        verify(marcador.visible);
        keyClick("2");
        verify(!marcador.visible);
        keyClick(Qt.Key_Backspace);
        compare(campo.text, "");
        verify(campo.activeFocus);
        verify(marcador.visible);
    }

    // The gate with the keyboard alone: the PIN field has the focus, Tab reaches "Entrar"
    // (marked by the ring) and Space presses it; Enter in the field opens the screen.
    function test_puertaConTeclado() {
        Navegacion.go("fondo");
        const tarjeta = hallar("pinCard");
        const campo = findChild(tarjeta, "campoPin");
        const entrar = findChild(tarjeta, "botonEntrar");
        tryVerify(() => campo.activeFocus);
        compare(campo.Accessible.name, "PIN");
        verify(!findChild(campo, "anilloFoco").visible, "focused by the card, not by Tab");

        keyClick("1");
        keyClick(Qt.Key_Tab);
        verify(entrar.activeFocus);
        verify(findChild(entrar, "anilloFoco").visible);
        keyClick(Qt.Key_Space);
        verify(findChild(tarjeta, "errorPin").visible);
        verify(!Candado.unlocked);

        keyClick(Qt.Key_Backtab);
        verify(campo.activeFocus);
        for (const c of "2580")
            keyClick(c);
        keyClick(Qt.Key_Enter);  // the keypad's Enter, as Return
        verify(Candado.unlocked);
        verify(hallar("lugar_fondo") !== null);
    }

    function test_entradaAdmiteSeisCaracteres() {
        Navegacion.go("extra");
        const campo = findChild(hallar("pinCard"), "campoPin");
        escribir(campo, "ab12cd34");
        compare(campo.text, "ab12cd");
    }

    function test_pinCorrectoAbre() {
        Navegacion.go("reportes");
        const tarjeta = hallar("pinCard");
        escribir(findChild(tarjeta, "campoPin"), "2580");
        mouseClick(findChild(tarjeta, "botonEntrar"));
        verify(Candado.unlocked);
        compare(hallar("puerta"), null);
        verify(hallar("lugar_reportes") !== null);
    }

    function test_bloquearVuelvePuertaLaPantallaMostrada_data() {
        return [
            { tag: "emitir", id: "emitir", etiqueta: "Emitir recibos" },
            { tag: "reportes", id: "reportes", etiqueta: "Reportes" },
            { tag: "fondo", id: "fondo", etiqueta: "Fondo de reserva" },
            { tag: "extra", id: "extra", etiqueta: "Cuota extraordinaria" },
            { tag: "admin", id: "admin", etiqueta: "Administrador" }
        ];
    }
    function test_bloquearVuelvePuertaLaPantallaMostrada(d) {
        verify(Candado.intentarPin("2580"));
        Navegacion.go(d.id);
        verify(hallar("lugar_" + d.id) !== null);
        verify(!hallar("candado_" + d.id).visible);

        Candado.bloquear();
        compare(Navegacion.screen, d.id);
        compare(hallar("lugar_" + d.id), null);
        const tarjeta = hallar("pinCard");
        verify(tarjeta !== null);
        compare(tarjeta.titulo, "Entrar a " + d.etiqueta);
        verify(findChild(tarjeta, "formaEntrada").visible);
        verify(hallar("candado_" + d.id).visible);
    }
}
