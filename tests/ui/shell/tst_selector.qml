import QtQuick
import QtTest
import Tarvo.Theme
import Tarvo.State
import Tarvo.Shell

// The building selector: adding (trimmed, never blank), and removal by a second press
// within the lapse, offered only while there is more than one building.
TestCase {
    id: caso
    name: "Selector"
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

    // Two presses on one spot closer together than a double click would be one double click,
    // which a button does not take as a second click: each press waits that long first.
    function pulsar(item) {
        wait(Qt.styleHints.mouseDoubleClickInterval + 50);
        mouseClick(item);
    }

    function selectorAbierto() {
        const selector = hallar("selectorEdificios");
        selector.abierto = true;
        return selector;
    }

    function test_agregar_data() {
        return [
            { tag: "con espacios, botón", escrito: "  Torre Sur  ", enter: false, nombre: "Torre Sur" },
            { tag: "con espacios, Enter", escrito: "\tAnexo B ", enter: true, nombre: "Anexo B" },
            { tag: "solo espacios", escrito: "    ", enter: true, nombre: null },
            { tag: "vacío", escrito: "", enter: true, nombre: null }
        ];
    }
    function test_agregar(d) {
        const selector = selectorAbierto();
        const antes = Edificios.lista.length;
        const reinicios = banco.reinicios;
        const campo = findChild(selector, "campoNuevoEdificio");
        const boton = findChild(selector, "botonAgregarEdificio");
        campo.text = d.escrito;
        compare(boton.enabled, d.nombre !== null);

        if (d.enter) {
            campo.forceActiveFocus();
            keyClick(Qt.Key_Return);
        } else {
            mouseClick(boton);
        }

        if (d.nombre === null) {
            compare(Edificios.lista.length, antes);
            compare(banco.reinicios, reinicios);
            return;
        }
        tryCompare(banco, "reinicios", reinicios + 1);
        compare(Edificios.lista.length, antes + 1);
        const nuevo = Edificios.lista[antes];
        compare(nuevo.etiqueta, d.nombre);
        verify(nuevo.activo);
        compare(Edificios.nombreActivo, d.nombre);
    }

    function test_eliminarConSegundaPulsacion_data() {
        return [
            { tag: "segunda pulsación a tiempo", vence: false },
            { tag: "lapso vencido", vence: true }
        ];
    }
    function test_eliminarConSegundaPulsacion(d) {
        if (Edificios.lista.length < 2) {
            // Adding restarts on the next turn of the event loop: wait for it to be over.
            const antesDeAgregar = banco.reinicios;
            verify(Edificios.agregar("Otro"));
            tryCompare(banco, "reinicios", antesDeAgregar + 1);
        }
        tryVerify(() => Edificios.lista.length >= 2);
        const selector = selectorAbierto();
        const lapso = findChild(selector, "lapsoEliminar");
        compare(lapso.interval, 4000);
        const antes = Edificios.lista.length;
        const reinicios = banco.reinicios;
        const boton = findChild(selector, "botonEliminarEdificio");
        compare(boton.text, "🗑 Eliminar edificio actual");

        pulsar(boton);
        compare(boton.text, "¿Seguro? Toca de nuevo — se borra TODO este edificio");
        verify(lapso.running);
        compare(Edificios.lista.length, antes);

        if (d.vence) {
            lapso.triggered();  // the 4000 ms have passed
            compare(boton.text, "🗑 Eliminar edificio actual");
            pulsar(boton);  // a new first press, not a removal
            compare(boton.text, "¿Seguro? Toca de nuevo — se borra TODO este edificio");
            wait(0);
            compare(Edificios.lista.length, antes);
            compare(banco.reinicios, reinicios);
            mouseClick(findChild(selector, "botonSelector"));  // closing cancels the confirmation
            verify(!selector.confirmando);
            return;
        }
        pulsar(boton);
        tryCompare(banco, "reinicios", reinicios + 1);
        compare(Edificios.lista.length, antes - 1);
    }

    function test_sinBotonDeEliminarConUnEdificio() {
        while (Edificios.lista.length > 1) {
            const n = Edificios.lista.length;
            const antes = banco.reinicios;
            verify(Edificios.eliminarActivo());
            // `lista` is a new array at every read: the count is read again until it drops.
            tryCompare(banco, "reinicios", antes + 1);
            tryVerify(() => Edificios.lista.length === n - 1);
        }
        const selector = selectorAbierto();
        wait(0);
        compare(findChild(selector, "botonEliminarEdificio"), null);
        verify(!Edificios.eliminarActivo());
    }
}
