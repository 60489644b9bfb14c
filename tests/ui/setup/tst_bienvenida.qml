import QtQuick
import QtTest
import Tarvo.Theme
import Tarvo.Setup

// The wizard's view: "Continuar" leads to the apartment list only with a name, and
// "← Volver" shows step 1 again with everything typed still in its fields.
TestCase {
    id: caso
    name: "Bienvenida"
    width: 900
    height: 900
    when: windowShown
    visible: true

    Component {
        id: fabrica
        BienvenidaCondo {
            width: caso.width
            height: caso.height
        }
    }

    function escribir(campo, texto) {
        campo.forceActiveFocus();
        campo.selectAll();
        keyClick(Qt.Key_Backspace);
        for (const c of texto)
            keyClick(c);
    }
    function hallar(vista, nombre) {
        const hijo = findChild(vista, nombre);
        verify(hijo !== null, nombre);
        return hijo;
    }
    function crear() {
        const vista = createTemporaryObject(fabrica, caso);
        verify(vista !== null);
        waitForRendering(vista);
        return vista;
    }

    // The summary under the counts is the sentence the board reads: the count highlighted in
    // the accent colour, a typed percentage kept literal.
    function test_resumenQueSeLee() {
        const vista = crear();
        const resumen = hallar(vista, "resumen");
        escribir(hallar(vista, "campoTorres"), "2");
        verify(resumen.text.startsWith("Se generarán <b><font color=\"" + Tema.accent + "\">40 apartamentos</font></b>: A-1-A, A-1-B … B-5-D."),
               resumen.text);
        vista.modelo.fondoPct = "5<i>";
        verify(resumen.text.indexOf("El fondo de reserva (5&lt;i&gt;%)") > 0, resumen.text);
    }

    function test_continuarYVolver_data() {
        return [
            { tag: "nombre", nombre: "Torre Azul", paso: 2, filas: 3 * 5 * 4 },
            { tag: "solo blancos", nombre: "   ", paso: 1, filas: 0 },
            { tag: "vacío", nombre: "", paso: 1, filas: 0 }
        ];
    }
    function test_continuarYVolver(d) {
        const vista = crear();
        escribir(hallar(vista, "campoTorres"), "3");
        if (d.nombre !== "")
            escribir(hallar(vista, "campoNombre"), d.nombre);
        verify(hallar(vista, "infoTorres").visible);

        const continuar = hallar(vista, "continuar");
        compare(continuar.enabled, d.paso === 2);
        mouseClick(continuar);
        compare(vista.modelo.paso, d.paso);
        compare(hallar(vista, "paso1").visible, d.paso === 1);
        compare(hallar(vista, "paso2").visible, d.paso === 2);
        if (d.paso === 1)
            return;
        const lista = hallar(vista, "listaAptos");
        compare(lista.count, d.filas);
        verify(hallar(vista, "suma").text.indexOf("✓") >= 0);

        mouseClick(hallar(vista, "volver"));
        compare(vista.modelo.paso, 1);
        verify(hallar(vista, "paso1").visible);
        verify(!hallar(vista, "paso2").visible);
        compare(hallar(vista, "campoNombre").text, d.nombre);
        compare(hallar(vista, "campoTorres").text, "3");
        compare(hallar(vista, "campoPisos").text, "5");
    }

    // An aliquot typed in the list moves the sum indicator and the start button with it.
    function test_alicuotaEscritaMueveLaSuma_data() {
        return [
            { tag: "5 → 4.96 (99.96)", ali: "4,96", cuadra: true },
            { tag: "5 → 5.05 (100.05)", ali: "5.05", cuadra: true },
            { tag: "5 → 4.94 (99.94)", ali: "4.94", cuadra: false }
        ];
    }
    function test_alicuotaEscritaMueveLaSuma(d) {
        const vista = crear();
        escribir(hallar(vista, "campoNombre"), "Torre Azul");
        mouseClick(hallar(vista, "continuar"));
        const lista = hallar(vista, "listaAptos");
        tryVerify(() => lista.itemAtIndex(0) !== null);
        const fila = lista.itemAtIndex(0);
        const campoAli = hallar(fila, "campoAli");
        compare(campoAli.text, "5");
        escribir(campoAli, d.ali);
        compare(campoAli.text, d.ali);
        compare(hallar(vista, "empezar").enabled, d.cuadra);
        compare(hallar(vista, "suma").text.indexOf("✓") >= 0, d.cuadra);
    }

    // Step 2 offers the board's own sheet: its preview, then "Importar y empezar" finishes
    // the wizard with the sheet's apartments.
    function test_importarDesdeElAsistente() {
        const vista = crear();
        escribir(hallar(vista, "campoNombre"), "Torre Importada");
        mouseClick(hallar(vista, "continuar"));
        compare(vista.modelo.paso, 2);
        banco.responderArchivos([banco.archivoTemporal("torre.csv", "Apto;Deuda\nT-1;50\nT-2;\n")]);
        hallar(vista, "importarAsistente").clicked();
        const d = hallar(vista, "cargadorImportarAsistente").item;
        verify(d !== null);
        hallar(d, "elegirArchivo").clicked();
        tryCompare(d.modelo, "hayHoja", true);
        compare(hallar(d, "resumenImportar").text, "2 filas: 2 nuevos, 0 se actualizan");
        const confirmar = hallar(d, "confirmarImportar");
        compare(confirmar.text, "Importar y empezar");
        const terminado = createTemporaryObject(espia, caso, { target: vista.modelo, signalName: "terminado" });
        confirmar.clicked();
        compare(terminado.count, 1);
        verify(!hallar(vista, "cargadorImportarAsistente").active);
    }
    Component {
        id: espia
        SignalSpy {}
    }
}
