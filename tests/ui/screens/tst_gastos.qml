import QtQuick
import QtTest
import Tarvo.Theme
import Tarvo.Screens

// The expenses view: only "Agregar" adds, bad input adds nothing and keeps what was typed,
// and a deletion happens only when the prompt is accepted; all of it with the keyboard alone.
TestCase {
    id: caso
    name: "Gastos"
    width: 1000
    height: 900
    when: windowShown
    visible: true

    GastosCondo {
        id: vista
        width: caso.width
        height: caso.height
    }

    function hallar(nombre) {
        const hijo = findChild(vista, nombre);
        verify(hijo !== null, nombre);
        return hijo;
    }
    function escribir(campo, texto) {
        mouseClick(campo);
        campo.selectAll();
        keyClick(Qt.Key_Backspace);
        for (const c of texto)
            keyClick(c);
        compare(campo.text, texto);
    }
    function cleanup() {
        interaccion.reiniciar();
    }

    function test_agregar_data() {
        return [
            { tag: "12,5", desc: "Agua", monto: "12,5", boton: true, nuevo: "$12.50" },
            { tag: "Enter no agrega", desc: "Agua", monto: "12,5", boton: false, nuevo: "" },
            { tag: "descripción vacía", desc: "", monto: "12,5", boton: true, nuevo: "" },
            { tag: "descripción en blanco", desc: "   ", monto: "12", boton: true, nuevo: "" },
            { tag: "cero", desc: "Agua", monto: "0", boton: true, nuevo: "" },
            { tag: "negativo", desc: "Agua", monto: "-3", boton: true, nuevo: "" },
            { tag: "ilegible", desc: "Agua", monto: "abc", boton: true, nuevo: "" }
        ];
    }
    function test_agregar(d) {
        const lista = vista;
        const antes = lista.count;
        const descripcion = hallar("campoDescripcion");
        const monto = hallar("campoMonto");
        escribir(descripcion, d.desc);
        escribir(monto, d.monto);
        if (d.boton)
            mouseClick(hallar("agregar"));
        else
            keyClick(Qt.Key_Return);

        if (d.nuevo !== "") {
            compare(lista.count, antes + 1);
            compare(lista.itemAtIndex(0).desc, d.desc);
            compare(lista.itemAtIndex(0).montoTexto, d.nuevo);
            compare(descripcion.text, "");
            compare(monto.text, "");
        } else {
            compare(lista.count, antes);
            compare(descripcion.text, d.desc);
            compare(monto.text, d.monto);
        }
    }

    function foco() {
        return caso.Window.window.activeFocusItem;
    }
    // Whether `b` comes after `a` as the screen is read: lower, or on the same line further right.
    function despues(a, b) {
        const pa = a.mapToItem(vista, 0, 0);
        const pb = b.mapToItem(vista, 0, 0);
        return pb.y > pa.y + 1 || (Math.abs(pb.y - pa.y) <= 1 && pb.x > pa.x);
    }

    // Tab goes from the month through the categories, then the description, the amount, the
    // currency and "Agregar", in reading order; Space on "Agregar" adds what was typed.
    function test_tecladoSinRaton() {
        vista.modelo.descripcion = "";
        vista.modelo.monto = "";
        const antes = vista.count;
        hallar("selectorMes").forceActiveFocus(Qt.TabFocusReason);
        const vistos = [];
        let previo = foco();
        while (vistos.length < 40) {
            keyClick(Qt.Key_Tab);
            const actual = foco();
            verify(despues(previo, actual), previo.objectName + " → " + actual.objectName);
            vistos.push(actual.objectName);
            if (actual.objectName === "agregar")
                break;
            previo = actual;
        }
        const campos = vistos.indexOf("campoDescripcion");
        verify(campos > 0, vistos.join(" "));
        for (let i = 0; i < campos; ++i)
            compare(vistos[i].indexOf("cat_"), 0, vistos.join(" "));
        compare(vistos.slice(campos).join(" "), "campoDescripcion campoMonto selectorMoneda agregar");

        // Once more with the keyboard: a category chosen with Space, the fields typed into.
        keyClick(Qt.Key_Backtab);
        keyClick(Qt.Key_Backtab);
        keyClick(Qt.Key_Backtab);
        keyClick(Qt.Key_Backtab);
        compare(foco().objectName, vistos[campos - 1]);
        keyClick(Qt.Key_Space);
        compare(vista.modelo.categoria, vistos[campos - 1].substring(4));
        keyClick(Qt.Key_Tab);
        for (const c of "Jardinero")
            keyClick(c);
        keyClick(Qt.Key_Tab);
        for (const c of "40")
            keyClick(c);
        keyClick(Qt.Key_Return);  // Enter adds nothing
        compare(vista.count, antes);
        keyClick(Qt.Key_Tab);
        keyClick(Qt.Key_Tab);
        const agregar = hallar("agregar");
        verify(agregar.activeFocus);
        verify(findChild(agregar, "anilloFoco").visible);
        keyClick(Qt.Key_Space);
        compare(vista.count, antes + 1);
        compare(vista.itemAtIndex(0).desc, "Jardinero");
        compare(vista.itemAtIndex(0).montoTexto, "$40.00");

        // The rows follow, the new one first: each one's edit button (its month is not emitted),
        // then its delete button, named for a screen reader.
        wait(0);
        keyClick(Qt.Key_Tab);
        compare(foco(), findChild(vista.itemAtIndex(0), "editar"));
        keyClick(Qt.Key_Tab);
        compare(foco(), findChild(vista.itemAtIndex(0), "eliminar"));
        compare(foco().Accessible.name, "Eliminar");
    }

    function test_eliminarPregunta_data() {
        return [
            { tag: "rechazada", acepta: false, quitados: 0 },
            { tag: "aceptada", acepta: true, quitados: 1 }
        ];
    }
    function test_eliminarPregunta(d) {
        const lista = vista;
        verify(lista.count > 0);
        const antes = lista.count;
        const primero = lista.itemAtIndex(0).gastoId;
        const total = hallar("totalValor").text;
        interaccion.acepta = d.acepta;

        mouseClick(findChild(lista.itemAtIndex(0), "eliminar"));
        compare(interaccion.ultimoTexto, "¿Eliminar este gasto? Esta acción no se puede deshacer.");
        compare(lista.count, antes - d.quitados);
        compare(lista.itemAtIndex(0).gastoId === primero, d.quitados === 0);
        compare(hallar("totalValor").text === total, d.quitados === 0);
    }
}
