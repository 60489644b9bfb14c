import QtQuick
import QtTest
import Tarvo.Theme
import Tarvo.State
import Tarvo.Setup

// The administration screen on the sample building (eight apartments, by aliquot): the mode
// buttons and the table's columns, adding and deleting an apartment through the prompt, and
// the two reset buttons armed by a first press.
TestCase {
    id: caso
    name: "Admin"
    width: 1000
    height: 900
    when: windowShown
    visible: true

    AdminCondo {
        id: admin
        width: caso.width
        height: caso.height
    }

    function hallar(nombre, dentro = admin) {
        const hijo = findChild(dentro, nombre);
        verify(hijo !== null, nombre);
        return hijo;
    }
    function lista() {
        return hallar("listaAptos");
    }
    function fila(i) {
        const item = lista().itemAtIndex(i);
        verify(item !== null, "fila " + i);
        return item;
    }
    function cleanup() {
        admin.height = caso.height;
        interaccion.reiniciar();
    }

    function test_modoCambiaLasColumnasYConservaLasAlicuotas() {
        const ali = hallar("campoAli", fila(0)).text;
        verify(hallar("campoAli", fila(0)).visible);
        verify(!hallar("infoIguales").visible);

        mouseClick(hallar("modo_iguales"));
        compare(admin.modelo.reparto, "iguales");
        verify(hallar("infoIguales").visible);
        verify(!hallar("campoAli", fila(0)).visible);
        verify(!hallar("emparejar").visible);

        mouseClick(hallar("modo_alicuota"));
        compare(admin.modelo.reparto, "alicuota");
        verify(hallar("campoAli", fila(0)).visible);
        compare(hallar("campoAli", fila(0)).text, ali);
    }

    function test_agregarYEliminarApartamento() {
        const n = lista().count;
        mouseClick(hallar("agregarApto"));
        compare(lista().count, n + 1);
        lista().positionViewAtEnd();
        waitForRendering(lista());
        compare(hallar("campoNum", fila(n)).text, "Apto " + (n + 1));

        interaccion.acepta = false;
        mouseClick(hallar("eliminar", fila(n)));
        compare(interaccion.ultimoTexto, "¿Eliminar este apartamento? Se perderán sus datos. Esta acción no se puede deshacer.");
        compare(lista().count, n + 1);

        interaccion.acepta = true;
        mouseClick(hallar("eliminar", fila(n)));
        compare(lista().count, n);
    }

    // A first press arms each button for 3.5 s; a second press on an armed one acts (the
    // program then starts over from the store).
    function test_botonesDeBorradoSeArmanYSeDesarman() {
        const borrar = hallar("borrarDatos");
        const cero = hallar("resetTotal");
        compare(borrar.text, "Borrar movimientos");
        compare(cero.text, "Empezar de cero (configuración inicial)");

        mouseClick(borrar);
        mouseClick(cero);
        compare(borrar.text, "⚠️ Toca otra vez para confirmar");
        compare(borrar.textColor, Tema.danger);
        compare(cero.text, "⚠️ Toca otra vez: se borra TODO");
        compare(cero.fillColor, Tema.danger);
        compare(cero.textColor, Tema.white);
        compare(banco.reinicios, 0);

        tryCompare(borrar, "text", "Borrar movimientos", 5000);
        tryCompare(cero, "text", "Empezar de cero (configuración inicial)", 10000);
        compare(borrar.textColor, Tema.text2);

        mouseClick(borrar);
        mouseClick(borrar);
        tryCompare(banco, "reinicios", 1);
    }

    // Turning surcharges on grows the section in place: its two fields appear at once, under
    // the switch and over the hint, each showing the value in force, no text of the section
    // lies over another, and the page settles at every width.
    function cruzan(a, b, pagina) {
        const p = a.mapToItem(pagina.contentItem, 0, 0, a.width, a.height);
        const q = b.mapToItem(pagina.contentItem, 0, 0, b.width, b.height);
        return p.x < q.x + q.width && q.x < p.x + p.width && p.y < q.y + q.height && q.y < p.y + p.height;
    }
    function test_recargoCreceEnSuSitio_data() {
        return [{ tag: "ancho", ancho: 1000 }, { tag: "estrecho", ancho: 380 }];
    }
    Component {
        id: fabrica
        AdminCondo {}
    }
    function test_recargoCreceEnSuSitio(d) {
        failOnWarning(/.?/);  // a layout that cannot settle warns
        // A page of its own: one where the section was never shown open.
        const pagina = createTemporaryObject(fabrica, caso, { width: d.ancho, height: caso.height });
        verify(pagina !== null);
        waitForRendering(pagina);
        const sec = hallar("secMora", pagina);
        const interruptor = hallar("interruptorMora", pagina);
        const alto = sec.height;
        verify(!pagina.modelo.moraActiva);
        pagina.modelo.moraActiva = true;  // as the switch does, without its scrolling
        const pct = hallar("campoMoraPct", pagina);
        const dia = hallar("campoDiaVence", pagina);
        tryVerify(() => pct.visible && dia.visible && pct.width > 0 && dia.width > 0, 10000);
        waitForRendering(pagina);
        verify(sec.height > alto + pct.height, "la sección creció: " + sec.height);
        compare(pct.text, "0");  // what the hint says is in force: nothing stored yet
        compare(dia.text, "15");
        const textos = [hallar("tituloSeccion", sec), interruptor, pct.parent.children[0], pct,
                        dia.parent.children[0], dia, hallar("pistaMora", pagina)];
        for (let i = 0; i < textos.length; ++i)
            for (let j = i + 1; j < textos.length; ++j)
                verify(!cruzan(textos[i], textos[j], pagina), "se cruzan " + i + " y " + j);
        // The window resized with the section open: it settles at every width.
        for (const ancho of [1150, 800, 600, 420, 380, d.ancho]) {
            pagina.width = ancho;
            waitForRendering(pagina);
        }
        mouseClick(interruptor);  // back off, as the sample building had it
        verify(!pagina.modelo.moraActiva);
    }

    // The page scrolled down (as its scroll bar does, without dragging it) so that the action's
    // button is the last thing in view: its result (a surcharge's fields, a refused PIN, a
    // failed backup download) appears and is scrolled into view, and the page does not go back
    // to its top.
    function arriba() {
        return admin.originY - admin.topMargin;
    }
    function enVista(item) {
        const p = item.mapToItem(admin.contentItem, 0, 0);
        return p.y >= admin.contentY - 0.5 && p.y + item.height <= admin.contentY + admin.height + 0.5;
    }
    function test_elResultadoSeVeDondeFueLaAccion_data() {
        return [
            {
                tag: "recargo",
                boton: "interruptorMora",
                resultado: "pistaMora",
                preparar: () => {}
            },
            {
                tag: "clave",
                boton: "botonGuardarClave",
                resultado: "mensajeCambio",
                preparar: () => {
                    hallar("campoNuevaClave").text = "12";
                    hallar("campoRepetirClave").text = "34";
                }
            },
            {
                tag: "copia fallida",
                boton: "descargarRespaldo",
                resultado: "mensajeRespaldo",
                preparar: () => {
                    // Under a regular file: no folder takes the backup there.
                    const tapon = banco.archivoTemporal("tapon", "x");
                    banco.responderArchivos([tapon + "/r.json"]);
                }
            }
        ];
    }
    function test_elResultadoSeVeDondeFueLaAccion(data) {
        admin.height = 400;  // a short window: the page scrolls at every section
        admin.contentY = arriba();
        waitForRendering(admin);
        data.preparar();
        const boton = hallar(data.boton);
        const y = boton.mapToItem(admin.contentItem, 0, 0).y;
        admin.contentY = y + boton.height + 4 - admin.height;
        verify(admin.contentY > arriba() + 100);
        const antes = admin.contentY;
        mouseClick(boton);
        const resultado = hallar(data.resultado);
        tryVerify(() => resultado.visible && resultado.text !== "", 10000);
        tryVerify(() => enVista(resultado), 10000, "el resultado a la vista");
        verify(admin.contentY >= antes - 0.5, "la página no subió: " + admin.contentY + " < " + antes);
        wait(50);  // nothing later sends it to the top
        verify(enVista(resultado), "sigue a la vista");
        verify(enVista(boton), "el botón sigue a la vista");
        if (data.tag === "recargo")
            mouseClick(boton);  // back off, as the sample building had it
    }

    // "Importar desde Excel o CSV": a CSV chosen, its preview, the import, the table follows.
    function test_importarDesdeCsv() {
        const n = lista().count;
        banco.responderArchivos([banco.archivoTemporal("hoja.csv", "Apto;Propietario;Alícuota\nPB-A;Dueño Importado;\nZ-99;;\n")]);
        hallar("abrirImportar").clicked();
        const d = hallar("cargadorImportar").item;
        verify(d !== null);
        verify(!hallar("confirmarImportar", d).enabled);
        hallar("elegirArchivo", d).clicked();
        tryCompare(d.modelo, "hayHoja", true);
        compare(hallar("archivoImportar", d).text, "📄 hoja.csv");
        compare(hallar("resumenImportar", d).text, "2 filas: 1 nuevo, 1 se actualiza");
        compare(hallar("vistaImportar", d).count, 2);
        compare(hallar("columna_0", d).currentIndex, 1);
        verify(hallar("confirmarImportar", d).enabled);
        hallar("confirmarImportar", d).clicked();
        tryCompare(hallar("mensajeImportar", d), "text", "✓ Importados: 1 apartamento nuevo y 1 actualizado.");
        compare(lista().count, n + 1);
        hallar("cerrarImportar", d).clicked();
        verify(!hallar("cargadorImportar").active);
    }

    // A sheet that would leave the aliquots off 100 is imported only after a question naming
    // the difference; "Cancelar" leaves the building as it was.
    function test_importarPreguntaSiLasAlicuotasNoSuman() {
        const n = lista().count;
        banco.responderArchivos([banco.archivoTemporal("alicuotas.csv", "Apto;Alícuota\nZ-37;37\n")]);
        hallar("abrirImportar").clicked();
        const d = hallar("cargadorImportar").item;
        verify(d !== null);
        hallar("elegirArchivo", d).clicked();
        tryCompare(d.modelo, "hayHoja", true);
        compare(hallar("sumaImportar", d).text, "Suma de alícuotas después de importar: 137.00% — debe ser 100%");
        interaccion.acepta = false;
        hallar("confirmarImportar", d).clicked();
        compare(interaccion.ultimoTexto, "Las alícuotas suman 137.00%: 37.00% más de 100. ¿Importar de todas formas?");
        compare(hallar("mensajeImportar", d).text, "");
        verify(!d.modelo.importando);
        compare(lista().count, n);
        hallar("cerrarImportar", d).clicked();
    }
}
