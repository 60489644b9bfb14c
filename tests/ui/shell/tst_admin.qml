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
        Dialogos.respuestaFija = Dialogos.Preguntar;
        Dialogos.reiniciar();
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

        Dialogos.respuestaFija = Dialogos.Rechazar;
        mouseClick(hallar("eliminar", fila(n)));
        compare(Dialogos.ultimoTexto, "¿Eliminar este apartamento? Se perderán sus datos. Esta acción no se puede deshacer.");
        compare(lista().count, n + 1);

        Dialogos.respuestaFija = Dialogos.Aceptar;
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
        tryCompare(cero, "text", "Empezar de cero (configuración inicial)", 1000);
        compare(borrar.textColor, Tema.text2);

        mouseClick(borrar);
        mouseClick(borrar);
        tryCompare(banco, "reinicios", 1);
    }
}
