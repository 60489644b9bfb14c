import QtQuick
import QtTest
import Tarvo.Theme
import Tarvo.State
import Tarvo.Screens

// The extraordinary charges screen on the sample building: the charge typed into the
// calculator shows its division, and only an accepted confirmation raises it.
TestCase {
    id: caso
    name: "Extraordinaria"
    width: 1000
    height: 900
    when: windowShown
    visible: true

    Extraordinaria {
        id: vista
        width: caso.width
        height: caso.height
    }

    function hallar(nombre) {
        const hijo = findChild(vista, nombre);
        verify(hijo !== null, nombre);
        return hijo;
    }
    function escribir(nombre, texto) {
        const campo = hallar(nombre);
        mouseClick(campo);
        campo.selectAll();
        for (const c of texto)
            keyClick(c);
        compare(campo.text, texto);
    }
    function cleanup() {
        interaccion.reiniciar();
    }

    // The rows run in order on the same building, which starts without extraordinary charges.
    function test_emitir_data() {
        return [
            { tag: "cancelada", acepta: false, cargos: 0 },
            { tag: "aceptada", acepta: true, cargos: 1 }
        ];
    }
    function test_emitir(d) {
        compare(vista.count, 0);
        verify(!hallar("tituloCargos").visible);
        verify(hallar("sinReparto").visible);
        const boton = hallar("emitir");
        verify(!boton.enabled);

        escribir("campoDescripcion", "Ascensor");
        verify(!boton.enabled);
        escribir("campoTotal", "800");
        verify(boton.enabled);

        // One row per apartment, by aliquot until "Partes iguales" is chosen.
        const lista = hallar("listaReparto");
        verify(lista.visible);
        verify(!hallar("sinReparto").visible);
        verify(lista.count > 1);
        waitForRendering(lista);
        const primera = lista.itemAtIndex(0);
        verify(primera.ali !== "");
        mouseClick(hallar("modo_iguales"));
        compare(primera.ali, "");
        compare(findChild(primera, "usd").text, "$" + (800 / lista.count).toFixed(2));

        const aptos = lista.count;
        interaccion.acepta = d.acepta;
        mouseClick(boton);
        compare(interaccion.ultimoTexto, "¿Emitir la cuota extraordinaria \"Ascensor\" por $800.00 a los "
                + aptos + " apartamentos?");
        compare(vista.count, d.cargos);
        compare(hallar("tituloCargos").visible, d.cargos > 0);
        if (d.cargos === 0) {
            // Nothing changes: the fields keep what was typed.
            compare(hallar("campoDescripcion").text, "Ascensor");
            compare(boton.text, "Emitir a todos los apartamentos");
            vista.modelo.descripcion = "";
            vista.modelo.total = "";
            vista.modelo.modo = "alicuota";
            return;
        }
        compare(boton.text, "✓ ¡Cuotas emitidas!");
        compare(hallar("campoDescripcion").text, "");
        compare(hallar("campoTotal").text, "");
        verify(hallar("sinReparto").visible);
        verify(hallar("modo_iguales").checked);
        waitForRendering(vista);
        const cargo = vista.itemAtIndex(0);
        verify(cargo !== null);
        compare(findChild(cargo, "titulo").text, "Ascensor");
        verify(findChild(cargo, "detalle").text.endsWith(" · cobrado $0.00 de $800.00"));
        compare(findChild(cargo, "pct").text, "0%");
        compare(findChild(cargo, "relleno").visible, false);
    }
}
