import QtQuick
import QtTest
import Tarvo.Theme
import Tarvo.State
import Tarvo.Screens
import Tarvo.Setup

// The reserve fund's view on the sample building: "Registrar" records a movement at the head
// of the list, an outflow above the balance only shows the message box, a deletion happens
// only when the prompt is accepted; and the rate editor's button in its three states and the
// history it lists.
TestCase {
    id: caso
    name: "Fondo"
    width: 1000
    height: 900
    when: windowShown
    visible: true

    Fondo {
        id: vista
        width: caso.width
        height: 700
    }
    BcvEditor {
        id: editor
        y: 720
        width: 300
    }

    function hallar(padre, nombre) {
        const hijo = findChild(padre, nombre);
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

    // The rows run in order on the same building (balance $94.92 at first).
    function test_registrar_data() {
        return [
            { tag: "egreso mayor que el saldo", tipo: 0, desc: "Bomba", monto: "100", nuevo: "",
              mensaje: "El fondo solo tiene $94.92. No puedes egresar más de eso.", saldo: "$94.92" },
            { tag: "sin descripción", tipo: 1, desc: "", monto: "10", nuevo: "", mensaje: "",
              saldo: "$94.92" },
            { tag: "ingreso con coma", tipo: 1, desc: "Rifa del edificio", monto: "50,5",
              nuevo: "+$50.50", mensaje: "", saldo: "$145.42" },
            { tag: "egreso de todo el saldo", tipo: 0, desc: "Bomba de agua", monto: "145.42",
              nuevo: "\u2212$145.42", mensaje: "", saldo: "$0.00" }
        ];
    }
    function test_registrar(d) {
        interaccion.acepta = true;
        const tipo = hallar(vista, "selectorTipo");
        tipo.currentIndex = d.tipo;
        tipo.activated(d.tipo);
        compare(hallar(hallar(vista, "campoDescripcion"), "marcadorCampo").text,
                d.tipo === 0 ? "Ej: Reparación bomba de agua" : "Ej: Donación, rifa del edificio");
        const antes = vista.count;
        const descripcion = hallar(vista, "campoDescripcion");
        const monto = hallar(vista, "campoMonto");
        escribir(descripcion, d.desc);
        escribir(monto, d.monto);
        mouseClick(hallar(vista, "registrar"));

        compare(interaccion.mostrados, d.mensaje === "" ? 0 : 1);
        if (d.mensaje !== "")
            compare(interaccion.ultimoTexto, d.mensaje);
        compare(hallar(vista, "saldo").text, d.saldo);
        compare(tipo.currentIndex, d.tipo);
        if (d.nuevo !== "") {
            compare(vista.count, antes + 1);
            compare(vista.itemAtIndex(0).desc, d.desc);
            compare(vista.itemAtIndex(0).monto, d.nuevo);
            compare(descripcion.text, "");
            compare(monto.text, "");
        } else {
            compare(vista.count, antes);
            compare(descripcion.text, d.desc);
            compare(monto.text, d.monto);
        }
    }

    function test_eliminar_data() {
        return [
            { tag: "rechazada", acepta: false, quitados: 0 },
            { tag: "aceptada", acepta: true, quitados: 1 }
        ];
    }
    // Each row deletes a movement of its own, so the building is left as it was.
    function test_eliminar(d) {
        const saldo = hallar(vista, "saldo").text;
        const antes = vista.count;
        vista.modelo.tipo = "ingreso";
        vista.modelo.descripcion = "Aporte para borrar";
        vista.modelo.monto = "1";
        verify(vista.modelo.registrar());
        compare(vista.count, antes + 1);
        verify(hallar(vista, "saldo").text !== saldo);
        const nuevo = vista.itemAtIndex(0).movId;
        interaccion.acepta = d.acepta;

        mouseClick(findChild(vista.itemAtIndex(0), "eliminar"));
        compare(interaccion.ultimoTexto,
                "¿Eliminar este movimiento del fondo? Esta acción no se puede deshacer.");
        compare(vista.count, antes + 1 - d.quitados);
        compare(hallar(vista, "saldo").text === saldo, d.quitados === 1);
        if (d.quitados === 0)
            verify(vista.modelo.eliminar(nuevo));
        compare(hallar(vista, "saldo").text, saldo);
        vista.modelo.tipo = "egreso";
    }

    function test_tasa() {
        const campo = hallar(editor, "campoTasa");
        const boton = hallar(editor, "guardarTasa");
        compare(campo.text, "92.47");
        compare(boton.text, "Sin cambios");
        verify(!boton.enabled);

        escribir(campo, "36,5");
        compare(boton.text, "Guardar tasa");
        verify(boton.enabled);
        verify(boton.gradientFill);

        mouseClick(boton);
        compare(boton.text, "✓ Tasa guardada");
        verify(boton.enabled);
        verify(!boton.gradientFill);
        compare(boton.fillColor, Tema.success);
        compare(campo.text, "36.5");
        compare(Datos.bcv, 36.5);

        // Typing ends the saved state; Enter saves even when nothing changed; text that is not
        // a rate gets the rate back.
        escribir(campo, "36.501");
        compare(boton.text, "Sin cambios");
        keyClick(Qt.Key_Return);
        compare(boton.text, "✓ Tasa guardada");
        compare(campo.text, "36.5");
        escribir(campo, "0,001");
        compare(boton.text, "Sin cambios");
        keyClick(Qt.Key_Return);
        compare(campo.text, "36.5");
        compare(boton.text, "Sin cambios");
        compare(Datos.bcv, 36.5);

        // The change is listed under the editor, the current rate first; saving the same rate
        // again added nothing.
        verify(hallar(editor, "tasaHistorial0").text.startsWith("Bs 36.50 · vigente desde "));
        verify(hallar(editor, "tasaHistorial1").text.startsWith("Bs 92.47 · hasta el "));
        compare(findChild(editor, "tasaHistorial2"), null);
    }
}
