import QtQuick
import QtTest
import Tarvo.Theme
import Tarvo.Setup

// The backup card on a building whose automatic copies go to a folder in memory: its two
// buttons and the message each leaves, the panel's rows and "Respaldar ahora", and the question
// before a copy is restored.
TestCase {
    id: caso
    name: "Respaldo"
    width: 900
    height: 900
    when: windowShown
    visible: true

    property Item tarjeta: null

    Component {
        id: fabrica
        RespaldoCard {
            width: caso.width
        }
    }

    function initTestCase() {
        // The card is made only now, on the store with the folder of copies.
        banco.conCopias();
        banco.ponerCopia("20250314-093005", true);
        banco.ponerCopia("20250313-080000", false);
        tarjeta = fabrica.createObject(caso);
        verify(tarjeta !== null);
    }
    function cleanup() {
        interaccion.reiniciar();
    }

    function hallar(nombre) {
        const hijo = findChild(tarjeta, nombre);
        verify(hijo !== null, nombre);
        return hijo;
    }

    // A new card, with its message and rows, in both themes and two widths, without a warning.
    function test_sinAvisos() {
        failOnWarning(/.?/);
        for (const tema of ["dark", "light"]) {
            Tema.theme = tema;
            for (const ancho of [900, 380]) {
                const otra = fabrica.createObject(caso, { width: ancho });
                verify(otra !== null);
                banco.responderArchivos([banco.rutaTemporal("otra.json")]);
                otra.modelo.descargar();
                tryVerify(() => findChild(otra, "listaCopias").visible);
                waitForRendering(otra);
                otra.destroy();
                wait(0);
            }
        }
        Tema.theme = "dark";
    }

    function test_botones_data() {
        return [
            { tag: "descargar", boton: "descargarRespaldo", texto: "Descargar respaldo",
              icono: "download" },
            { tag: "restaurar", boton: "restaurarArchivo", texto: "Restaurar desde archivo",
              icono: "upload" }
        ];
    }
    function test_botones(d) {
        const boton = hallar(d.boton);
        compare(boton.text, d.texto);
        compare(boton.iconName, d.icono);
        verify(boton.visible);
    }

    // Rows run in order on the same card: each leaves its message, a cancelled dialog none.
    function test_mensaje_data() {
        return [
            { tag: "descargado", boton: "descargarRespaldo", elegido: "", guardarEn: "r.json",
              texto: "✓ Respaldo descargado. Guárdalo en un pendrive o en la nube.", ok: true },
            { tag: "archivo que no es un respaldo", boton: "restaurarArchivo",
              elegido: "no es json", guardarEn: "",
              texto: "Ese archivo no parece un respaldo de TARVO Condominio.", ok: false },
            { tag: "diálogo cancelado", boton: "descargarRespaldo", elegido: "", guardarEn: "",
              texto: "Ese archivo no parece un respaldo de TARVO Condominio.", ok: false }
        ];
    }
    function test_mensaje(d) {
        banco.responderArchivos([d.elegido ? banco.archivoTemporal("elegido.json", d.elegido)
                                           : d.guardarEn ? banco.rutaTemporal(d.guardarEn) : ""]);
        mouseClick(hallar(d.boton));
        tryCompare(tarjeta.modelo, "exportando", false);  // the export ends on a worker thread
        const mensaje = hallar("mensajeRespaldo");
        // An import is read on a worker thread: its message comes when the file was checked.
        tryVerify(() => mensaje.visible, 20000);
        tryCompare(mensaje, "text", d.texto, 20000);
        verify(Qt.colorEqual(mensaje.color, d.ok ? "#2ED8A3" : "#E5484D"));
        compare(banco.reinicios, 0);
    }

    function test_panelMuestraLasCopias() {
        const panel = hallar("copiasAutoCondo");
        verify(panel.visible);
        tryCompare(hallar("listaCopias"), "visible", true);
        const fila = hallar("copia_tarvo-condominio-20250314-093005.json");
        compare(findChild(fila, "fechaCopia").text, "14/03/2025 09:30");
        compare(findChild(fila, "restaurarCopia").text, "Restaurar");
        verify(findChild(tarjeta, "copia_tarvo-condominio-20250313-080000.json") !== null);
        // Newest first.
        verify(fila.y < findChild(tarjeta, "copia_tarvo-condominio-20250313-080000.json").y);
    }

    function test_respaldarAhora() {
        const estado = hallar("estadoCopias");
        verify(!estado.visible);
        const antes = hallar("copiasAutoCondo").modelo.copias.count;
        mouseClick(hallar("respaldarAhora"));
        compare(estado.text, "Guardando…");
        verify(estado.visible);
        tryCompare(estado, "text", "Copia guardada ✓");
        tryCompare(hallar("copiasAutoCondo").modelo.copias, "count", antes + 1);
    }

    // In order: the question declined, an unreadable copy, then a copy restored (the restart).
    // The question is asked in the panel, naming what the copy replaces and its date.
    function test_restaurar_data() {
        return [
            { tag: "cancelada", copia: "tarvo-condominio-20250314-093005.json",
              boton: "cancelarRestaurar", estado: "", reinicios: 0 },
            { tag: "ilegible", copia: "tarvo-condominio-20250313-080000.json",
              boton: "", estado: "No se pudo leer la copia", reinicios: 0 },
            { tag: "aceptada", copia: "tarvo-condominio-20250314-093005.json",
              boton: "siRestaurar", estado: "", reinicios: 1 }
        ];
    }
    function test_restaurar(d) {
        const panel = hallar("copiasAutoCondo");
        panel.modelo.refrescar();
        tryVerify(() => findChild(tarjeta, "copia_" + d.copia) !== null);
        // The row may still lie outside the window while the card lays out: the button is
        // pressed through its signal once it is shown, as a click on it would.
        const boton = findChild(findChild(tarjeta, "copia_" + d.copia), "restaurarCopia");
        tryVerify(() => boton.visible && boton.width > 0);
        boton.clicked();
        if (d.boton !== "") {
            const pregunta = findChild(panel, "preguntaRestaurar");
            tryCompare(pregunta, "visible", true, 20000);
            verify(pregunta.text.startsWith("¿Restaurar el respaldo del "));
            verify(pregunta.text.indexOf("Se reemplazan solo los ajustes generales") >= 0);
            compare(interaccion.mostrados, 0);
            mouseClick(findChild(panel, d.boton));
        }
        if (d.estado !== "")
            tryCompare(hallar("estadoCopias"), "text", d.estado, 20000);
        if (d.reinicios > 0) {
            tryCompare(findChild(panel, "mensajeCopias"), "text",
                       "✓ Datos restaurados. La app se recargará…");
            tryCompare(banco, "reinicios", d.reinicios);
            compare(banco.valor("condo_theme"), "\"light\"");
        } else {
            wait(50);
            compare(banco.reinicios, 0);
            verify(banco.valor("condo_theme") !== "\"light\"");
            verify(!findChild(panel, "preguntaRestaurar").visible);
        }
    }
}
