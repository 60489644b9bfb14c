import QtQuick
import QtTest
import Tarvo.Theme
import Tarvo.State
import Tarvo.Shell

// The PIN gate while the factory PIN is in force: which entries it guards and the creation
// form's refusals. (Creating a PIN, which leaves the factory state, is tst_crearclave.qml.)
TestCase {
    id: caso
    name: "Puerta"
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
    }
    function init() {
        Navegacion.go("home");  // leaving a screen discards what its forms held
    }

    function escribir(campo, texto) {
        campo.forceActiveFocus();
        for (const c of texto)
            keyClick(c);
    }

    function test_puertaEnLasEntradasProtegidas_data() {
        return [
            { tag: "home", id: "home", protegida: false },
            { tag: "gastos", id: "gastos", protegida: false },
            { tag: "emitir", id: "emitir", protegida: true, titulo: "Entrar a Emitir recibos" },
            { tag: "cobranza", id: "cobranza", protegida: false },
            { tag: "reportes", id: "reportes", protegida: true, titulo: "Entrar a Reportes" },
            { tag: "fondo", id: "fondo", protegida: true, titulo: "Entrar a Fondo de reserva" },
            { tag: "extra", id: "extra", protegida: true, titulo: "Entrar a Cuota extraordinaria" },
            { tag: "admin", id: "admin", protegida: true, titulo: "Entrar a Administrador" }
        ];
    }
    function test_puertaEnLasEntradasProtegidas(d) {
        mouseClick(hallar("nav_" + d.id));
        compare(Navegacion.screen, d.id);
        const puerta = hallar("puerta");
        compare(puerta !== null, d.protegida);
        compare(hallar("lugar_" + d.id) !== null, !d.protegida);
        compare(hallar("candado_" + d.id).visible, d.protegida);
        if (d.protegida) {
            const tarjeta = findChild(puerta, "pinCard");
            compare(tarjeta.titulo, d.titulo);
            // Factory state: the creation form, never the entry form.
            verify(findChild(tarjeta, "formaCreacion").visible);
            verify(!findChild(tarjeta, "formaEntrada").visible);
            compare(tarjeta.width, 430);
        }
    }

    function test_clavesRechazadas_data() {
        const debil = "Elige una clave menos obvia (no 8603, 0000 ni números repetidos).";
        return [
            { tag: "tres dígitos", nuevo: "123", repetido: "123", mensaje: "La clave debe tener de 4 a 6 números." },
            { tag: "8603", nuevo: "8603", repetido: "8603", mensaje: debil },
            { tag: "0000", nuevo: "0000", repetido: "0000", mensaje: debil },
            { tag: "repetidos", nuevo: "777777", repetido: "777777", mensaje: debil },
            { tag: "12345", nuevo: "12345", repetido: "12345", mensaje: debil },
            { tag: "4321", nuevo: "4321", repetido: "4321", mensaje: debil },
            { tag: "no coinciden", nuevo: "2580", repetido: "2581", mensaje: "Las dos claves no coinciden." }
        ];
    }
    function test_clavesRechazadas(d) {
        Navegacion.go("reportes");
        const tarjeta = hallar("pinCard");
        escribir(findChild(tarjeta, "campoNueva"), d.nuevo);
        escribir(findChild(tarjeta, "campoRepite"), d.repetido);
        mouseClick(findChild(tarjeta, "botonCrear"));

        const mensaje = findChild(tarjeta, "mensajeClave");
        verify(mensaje.visible);
        compare(mensaje.text, d.mensaje);
        verify(Candado.pideClave);
        verify(!Candado.unlocked);
        verify(hallar("puerta") !== null);

        // Any edit hides the message.
        findChild(tarjeta, "campoNueva").forceActiveFocus();
        keyClick(Qt.Key_Backspace);
        verify(!mensaje.visible);
    }

    function test_camposNuevosSoloDigitos_data() {
        return [
            { tag: "letras", escrito: "12ab3x4", queda: "1234" },
            { tag: "séptimo dígito", escrito: "1234567", queda: "123456" },
            { tag: "signos", escrito: "9-8.7 6", queda: "9876" }
        ];
    }
    function test_camposNuevosSoloDigitos(d) {
        Navegacion.go("admin");
        const tarjeta = hallar("pinCard");
        for (const nombre of ["campoNueva", "campoRepite"]) {
            const campo = findChild(tarjeta, nombre);
            escribir(campo, d.escrito);
            compare(campo.text, d.queda, nombre);
        }
    }
}
