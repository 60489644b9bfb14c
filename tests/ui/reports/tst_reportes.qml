import QtQuick
import QtTest
import Tarvo.Theme
import Tarvo.State
import Tarvo.Shell

// The reports screen in the shell on the sample building: behind the PIN gate, the window's
// buttons change the charts' bars, a new opening starts again on 6 months, and the pointer
// over a bar or a day shows its tooltip.
TestCase {
    id: caso
    name: "Reportes"
    width: 1100
    height: 900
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
    function abrir() {
        Navegacion.go("home");
        Navegacion.go("reportes");
        const vista = hallar("lugar_reportes");
        verify(vista !== null);
        waitForRendering(vista);
        return vista;
    }
    function barras(vista) {
        return findChild(vista, "graficoFlujo").barras.count;
    }

    function initTestCase() {
        banco.configurar(true);
        Navegacion.anchoVentana = caso.width;
        verify(Candado.crearClave("2580", "2580") === "");
        Candado.bloquear();
    }

    function test_1_detrasDeLaPuerta() {
        Navegacion.go("reportes");
        verify(hallar("puerta") !== null);
        compare(hallar("lugar_reportes"), null);
        compare(findChild(hallar("puerta"), "pinCard").titulo, "Entrar a Reportes");
        verify(Candado.intentarPin("2580"));
        verify(hallar("lugar_reportes") !== null);
    }

    function test_rangoCambiaLasBarras_data() {
        return [
            { tag: "12 meses", boton: "rango12", grupos: 12 },
            { tag: "6 meses", boton: "rango6", grupos: 6 },
            { tag: "12 otra vez", boton: "rango12", grupos: 12 }
        ];
    }
    function test_rangoCambiaLasBarras(d) {
        const vista = hallar("lugar_reportes") || abrir();
        mouseClick(findChild(vista, d.boton));
        compare(barras(vista), 2 * d.grupos);
        compare(findChild(vista, "graficoResultado").barras.count, d.grupos);
    }

    function test_abrirDeNuevoVuelveASeisMeses() {
        let vista = abrir();
        mouseClick(findChild(vista, "rango12"));
        compare(barras(vista), 24);
        vista = abrir();
        compare(barras(vista), 12);
    }

    function test_consejoAlPasarElCursor_data() {
        return [
            { tag: "recaudado", grafico: "graficoFlujo", repetidor: "barras", indice: 10,
              patron: /^[A-Z][a-z]{2} · Recaudado \$[0-9.]+$/ },
            { tag: "gastos", grafico: "graficoFlujo", repetidor: "barras", indice: 11,
              patron: /^[A-Z][a-z]{2} · Gastos \$[0-9.]+$/ },
            { tag: "resultado", grafico: "graficoResultado", repetidor: "barras", indice: 5,
              patron: /^[A-Z][a-z]{2} · Resultado \$-?[0-9.]+$/ },
            { tag: "día", grafico: "graficoDiario", repetidor: "puntos", indice: 13,
              patron: /^[0-9]{1,2}\/[0-9]{1,2} · \$[0-9.]+$/ }
        ];
    }
    function test_consejoAlPasarElCursor(d) {
        const vista = abrir();
        const grafico = findChild(vista, d.grafico);
        const consejo = grafico.consejo;
        // Bring the chart into view, then point at the mark.
        vista.contentY = grafico.mapToItem(vista.contentItem, 0, 0).y - 40;
        waitForRendering(vista);
        const marca = grafico[d.repetidor].itemAt(d.indice);
        verify(!consejo.visible);
        mouseMove(marca, marca.width / 2, marca.height / 2);
        tryCompare(consejo, "visible", true);
        verify(d.patron.test(consejo.text), consejo.text);
        compare(consejo.text, marca.tooltip);
        mouseMove(vista, 5, 5);
        tryCompare(consejo, "visible", false);
    }
    function escribir(campo, texto) {
        mouseClick(campo);
        keySequence(StandardKey.SelectAll);
        keyClick(Qt.Key_Backspace);
        for (const c of texto)
            keyClick(c);
    }

    // A day typed in the range's fields that is not one is said under them when a download is
    // asked, and the message goes once the field is edited again.
    function test_periodoQueNoSeLee_data() {
        return [
            { tag: "desde", campo: "desde", texto: "31/2/2025", boton: "descargarPagos",
              mensaje: /^La fecha «Desde» no es válida/ },
            { tag: "hasta", campo: "hasta", texto: "ayer", boton: "descargarGastos",
              mensaje: /^La fecha «Hasta» no es válida/ }
        ];
    }
    function test_periodoQueNoSeLee(d) {
        const vista = abrir();
        const campo = findChild(vista, d.campo);
        const mensaje = findChild(vista, "mensajePeriodo");
        verify(!mensaje.visible);
        escribir(campo, d.texto);
        compare(campo.text, d.texto);
        mouseClick(findChild(vista, d.boton));
        verify(mensaje.visible);
        verify(d.mensaje.test(mensaje.text), mensaje.text);
        mouseClick(campo);
        keyClick(Qt.Key_End);
        keyClick(Qt.Key_Backspace);
        verify(!mensaje.visible);
    }
}
