import QtQuick
import QtTest
import Tarvo.Theme
import Tarvo.State
import Tarvo.Screens

// Collections on the sample building (eight apartments; 2-B, PH-A and PH-B owe): the tabs,
// the search as typed, the empty card, and a card that opens its apartment, also from the
// keyboard.
TestCase {
    id: caso
    name: "Cobranza"
    width: 1000
    height: 900
    when: windowShown
    visible: true

    Cobranza {
        id: vista
        width: caso.width
        height: caso.height
    }

    function hallar(nombre) {
        const hijo = findChild(vista, nombre);
        verify(hijo !== null, nombre);
        return hijo;
    }
    function escribir(texto) {
        const campo = hallar("busqueda");
        mouseClick(campo);
        campo.selectAll();
        keyClick(Qt.Key_Backspace);
        for (const c of texto)
            keyClick(c);
    }

    // The rows run in order on the same view.
    function test_filtros_data() {
        return [
            { tag: "al abrir", boton: "", texto: "", filas: 8, vacio: "" },
            { tag: "Con deuda", boton: "pestanaConDeuda", texto: "", filas: 3, vacio: "" },
            { tag: "Todos", boton: "pestanaTodos", texto: "", filas: 8, vacio: "" },
            { tag: "buscar 2-a", boton: "", texto: "2-a", filas: 1, vacio: "" },
            { tag: "con un blanco al final", boton: "", texto: "2-a ", filas: 0,
              vacio: "Nada por aquí. " },
            { tag: "solo blancos", boton: "", texto: "   ", filas: 8, vacio: "" },
            { tag: "Con deuda sin resultado", boton: "pestanaConDeuda", texto: "zzz", filas: 0,
              vacio: "Nada por aquí. ¡Todos al día! 🎉" }
        ];
    }
    function test_filtros(d) {
        if (d.boton !== "")
            mouseClick(hallar(d.boton));
        if (d.texto !== "" || vista.modelo.busqueda !== "")
            escribir(d.texto);
        compare(vista.modelo.busqueda, d.texto);
        compare(vista.count, d.filas);
        waitForRendering(vista);

        // The chosen tab: accent border on the accent tint, in `text`; the other plain.
        const morosos = vista.modelo.pestana === "morosos";
        const elegida = hallar(morosos ? "pestanaConDeuda" : "pestanaTodos");
        const otra = hallar(morosos ? "pestanaTodos" : "pestanaConDeuda");
        compare(elegida.borderColor, Tema.accent);
        compare(elegida.fillColor, Tema.accentTint);
        compare(otra.borderColor, Tema.line);
        compare(otra.textColor, Tema.text3);
        compare(hallar("pestanaTodos").text, "Todos · 8");
        compare(hallar("pestanaConDeuda").text, "Con deuda · 3");

        compare(hallar("vacio").visible, d.vacio !== "");
        if (d.vacio !== "")
            compare(hallar("textoVacio").text, d.vacio);
    }

    function test_unaTarjetaAbreSuApto() {
        vista.modelo.pestana = "todos";
        vista.modelo.busqueda = "";
        waitForRendering(vista);
        const fila = vista.itemAtIndex(0);
        verify(fila !== null);
        compare(fila.situacion, "debe $22.88");
        verify(!vista.modelo.hayAptoAbierto);
        mouseClick(fila, fila.width - 20, fila.height / 2);
        verify(vista.modelo.hayAptoAbierto);
        compare(vista.modelo.aptoAbierto, fila.aptoId);
        compare(hallar("aptoDetalle").source.toString(), "qrc:/Tarvo/Screens/AptoDetalle.qml");
        vista.modelo.cerrarApto();
        compare(hallar("aptoDetalle").source.toString(), "");
    }

    // Tab from the search reaches the first card, Space opens its dialog with the focus in it,
    // and closing it with the keyboard brings the focus back to the card.
    function test_tarjetaConTeclado() {
        vista.modelo.pestana = "todos";
        vista.modelo.busqueda = "";
        waitForRendering(vista);
        const ventana = caso.Window.window;
        hallar("busqueda").forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Tab);
        const tarjeta = findChild(vista.itemAtIndex(0), "pulsarFila");
        compare(ventana.activeFocusItem, tarjeta);
        compare(tarjeta.Accessible.name, vista.itemAtIndex(0).ficha + " · " + vista.itemAtIndex(0).nombre);
        keyClick(Qt.Key_Space);
        verify(vista.modelo.hayAptoAbierto);
        compare(vista.modelo.aptoAbierto, vista.itemAtIndex(0).aptoId);
        const dialogo = hallar("aptoDetalle").item;
        tryVerify(() => dialogo.activeFocus);

        keyClick(Qt.Key_Tab);
        compare(ventana.activeFocusItem.objectName, "cerrarModal");
        keyClick(Qt.Key_Space);
        verify(!vista.modelo.hayAptoAbierto);
        tryVerify(() => tarjeta.activeFocus);
        verify(tarjeta.visualFocus);
    }
}
