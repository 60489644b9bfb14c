import QtQuick
import QtQuick.Layouts
import QtTest
import Tarvo.Theme

// The keyboard on the kit: Tab reaches every control and marks it with the accent ring, a
// click does not; Space presses a button; a screen's list keeps Tab in reading order while
// it builds and drops rows, and scrolls what Tab reached into view.
TestCase {
    id: caso
    name: "Foco"
    width: 420
    height: 300
    when: windowShown
    visible: true

    function cleanup() {
        Tema.theme = "dark";
    }

    function anillo(control) {
        const item = findChild(control, "anilloFoco");
        verify(item, "anilloFoco");
        return item;
    }

    // A field, then the control under test (named "probado"): Tab from the field reaches it.
    function crear(qml) {
        const fila = createTemporaryQmlObject(
            "import QtQuick; import Tarvo.Theme; Column { spacing: 10; x: 20; y: 20; width: 300;"
            + " property alias antes: antes; Campo { id: antes; width: 200 } " + qml + " }", caso);
        waitForRendering(fila);
        return [fila.antes, findChild(fila, "probado")];
    }

    function test_tabMarksAndClickDoesNot_data() {
        return [
            { tag: "primary", qml: "BotonPrimario { objectName: 'probado'; text: 'Agregar' }" },
            { tag: "secondary", qml: "BotonSecundario { objectName: 'probado'; text: 'Imprimir' }" },
            { tag: "add", qml: "BotonAgregar { objectName: 'probado'; text: 'Nuevo' }" },
            { tag: "icon only", qml: "BotonPeligro { objectName: 'probado'; iconName: 'trash'; Accessible.name: 'Eliminar' }" },
            { tag: "choice", qml: "BotonOpcion { objectName: 'probado'; text: 'Agua' }" },
            { tag: "check box", qml: "Casilla { objectName: 'probado'; text: 'Hay PB' }" },
            { tag: "theme button", qml: "Item { width: 200; height: 60; TemaFlotante { objectName: 'probado' } }" },
            { tag: "field", qml: "Campo { objectName: 'probado'; width: 200 }" },
            { tag: "select", qml: "Seleccion { objectName: 'probado'; model: ['a', 'b'] }", sinClic: true }
        ];
    }
    function test_tabMarksAndClickDoesNot(d) {
        const [antes, control] = crear(d.qml);
        verify(control, "probado");
        antes.forceActiveFocus();
        verify(!anillo(antes).visible);

        keyClick(Qt.Key_Tab);
        verify(control.activeFocus, "Tab reaches it");
        const marca = anillo(control);
        verify(marca.visible);
        compare(marca.border.color, Tema.accent);
        compare(marca.border.width, 2);
        verify(marca.width > control.width && marca.height > control.height, "outside its edge");

        keyClick(Qt.Key_Backtab);
        verify(antes.activeFocus);
        verify(anillo(antes).visible, "Shift+Tab marks the field too");
        verify(!marca.visible);

        if (d.sinClic)
            return;
        mouseClick(control, 5, control.height / 2);
        verify(control.activeFocus);
        verify(!marca.visible, "a click leaves no ring");
    }

    function test_spacePressesTheFocusedButton_data() {
        return [
            { tag: "primary", qml: "BotonPrimario { objectName: 'probado'; text: 'Agregar' }" },
            { tag: "icon only", qml: "BotonPeligro { objectName: 'probado'; iconName: 'trash'; Accessible.name: 'Eliminar' }" },
            { tag: "choice", qml: "BotonOpcion { objectName: 'probado'; text: 'Agua' }" }
        ];
    }
    function test_spacePressesTheFocusedButton(d) {
        const [antes, boton] = crear(d.qml);
        const clics = createTemporaryQmlObject("import QtTest; SignalSpy { signalName: 'clicked' }", caso);
        clics.target = boton;
        antes.forceActiveFocus();
        keyClick(Qt.Key_Tab);
        keyClick(Qt.Key_Return);
        compare(clics.count, 0, "Enter does not press a button");
        keyClick(Qt.Key_Space);
        compare(clics.count, 1);
    }

    // Each icon-only control of the kit is named for assistive technology; a field by its
    // placeholder unless the screen names it after its label.
    function test_accessibleNames_data() {
        return [
            { tag: "theme button", qml: "TemaFlotante {}", nombre: "Cambiar tema" },
            { tag: "field", qml: "Campo { placeholderText: 'Monto' }", nombre: "Monto" },
            { tag: "row card", qml: "TarjetaFila { ficha: '2-B'; titulo: 'Ana'; pulsable: true }", parte: "pulsarFila", nombre: "2-B · Ana" }
        ];
    }
    function test_accessibleNames(d) {
        const item = createTemporaryQmlObject("import QtQuick; import Tarvo.Theme; " + d.qml, caso);
        const objeto = d.parte ? findChild(item, d.parte) : item;
        compare(objeto.Accessible.name, d.nombre);
    }

    function test_dialogCloseButtonIsNamed() {
        const modal = createTemporaryQmlObject("import Tarvo.Theme; Modal { title: 'Pago' }", caso);
        compare(findChild(modal, "cerrarModal").Accessible.name, "Cerrar");
    }

    Component {
        id: tarjetas
        Column {
            property int pulsadas: 0
            x: 20
            y: 20
            spacing: 12
            Campo {
                objectName: "antes"
                width: 200
            }
            TarjetaFila {
                objectName: "fila"
                width: 300
                ficha: "1-A"
                titulo: "Ana Pérez"
                detalle: "debe $20.00"
                pulsable: true
                onPulsada: parent.pulsadas++
            }
        }
    }
    function test_rowCardIsAButtonForTheKeyboard() {
        const vista = createTemporaryObject(tarjetas, caso);
        findChild(vista, "antes").forceActiveFocus();
        keyClick(Qt.Key_Tab);
        const boton = findChild(vista, "pulsarFila");
        verify(boton.activeFocus);
        verify(anillo(boton).visible);
        keyClick(Qt.Key_Space);
        compare(vista.pulsadas, 1);
    }

    // A list of plain rows inside a screen: Tab stops at it only while it has more to show.
    Component {
        id: interna
        Column {
            property alias lista: lista
            x: 20
            y: 20
            spacing: 12
            property int filas: 30
            Campo {
                objectName: "antes"
                width: 200
            }
            ListaInterna {
                id: lista
                width: 200
                height: 100
                model: parent.filas
                delegate: Texto {
                    required property int index
                    text: "Fila " + index
                    height: 20
                }
            }
            BotonSecundario {
                objectName: "despues"
                text: "Después"
            }
        }
    }
    function test_innerListTakesTabOnlyWhenItScrolls_data() {
        return [
            { tag: "30 rows in 100 px", filas: 30, seDetiene: true },
            { tag: "3 rows", filas: 3, seDetiene: false }
        ];
    }
    function test_innerListTakesTabOnlyWhenItScrolls(d) {
        const vista = createTemporaryObject(interna, caso, { filas: d.filas });
        const lista = vista.lista;
        lista.height = Math.min(100, lista.contentHeight);
        waitForRendering(vista);
        findChild(vista, "antes").forceActiveFocus();
        keyClick(Qt.Key_Tab);
        if (!d.seDetiene) {
            compare(foco().objectName, "despues");
            return;
        }
        verify(lista.activeFocus);
        verify(anillo(lista).visible);
        keyClick(Qt.Key_Down);
        compare(lista.contentY, 40);
        keyClick(Qt.Key_PageDown);
        compare(lista.contentY, 100);
        keyClick(Qt.Key_End);
        verify(lista.atYEnd);
        keyClick(Qt.Key_Home);
        compare(lista.contentY, 0);
        keyClick(Qt.Key_Tab);
        compare(foco().objectName, "despues");
    }

    // A screen's list of 60 buttons, 40 px each, under a header with a field, in 300 px.
    Component {
        id: pantalla
        ListaPantalla {
            anchors.fill: parent
            model: 60
            header: Campo {
                objectName: "cabecera"
                width: 200
            }
            delegate: BotonSecundario {
                required property int index
                objectName: "fila" + index
                text: "Fila " + index
                height: 32
            }
            footer: BotonPrimario {
                objectName: "pie"
                text: "Al final"
            }
        }
    }
    function foco() {
        return caso.Window.window.activeFocusItem;
    }
    function enVista(lista, item) {
        const y = item.mapToItem(lista, 0, 0).y;
        return y >= 0 && y + item.height <= lista.height;
    }
    function test_listKeepsReadingOrderAndScrolls() {
        const lista = createTemporaryObject(pantalla, caso);
        waitForRendering(lista);
        findChild(lista, "cabecera").forceActiveFocus();

        // Down to the footer: each row in turn, each in view when it has the focus.
        for (let i = 0; i < 60; ++i) {
            keyClick(Qt.Key_Tab);
            compare(foco().objectName, "fila" + i);
            verify(enVista(lista, foco()), "fila" + i + " in view");
            wait(0);  // the rows built by the scroll take their place in the order
        }
        keyClick(Qt.Key_Tab);
        compare(foco().objectName, "pie");
        verify(lista.contentY > 1000);

        // And back up, through rows built again while going up.
        for (let i = 59; i >= 0; --i) {
            keyClick(Qt.Key_Backtab);
            compare(foco().objectName, "fila" + i);
            verify(enVista(lista, foco()), "fila" + i + " in view");
            wait(0);
        }
        keyClick(Qt.Key_Backtab);
        compare(foco().objectName, "cabecera");
        compare(lista.contentY, lista.originY - lista.topMargin);
    }

    // A reader without a mouse scrolls with the keys that no control takes.
    function test_keysScrollTheList() {
        const lista = createTemporaryObject(pantalla, caso);
        waitForRendering(lista);
        findChild(lista, "fila0").forceActiveFocus();
        wait(0);
        const inicio = lista.contentY;
        keyClick(Qt.Key_Down);
        compare(lista.contentY, inicio + 40);
        keyClick(Qt.Key_PageDown);
        compare(lista.contentY, inicio + 40 + lista.height - 60);
        keyClick(Qt.Key_End);
        verify(lista.atYEnd);
        keyClick(Qt.Key_Home);
        compare(lista.contentY, lista.originY - lista.topMargin);
        verify(lista.atYBeginning);
        compare(lista.currentIndex, -1, "no row became current");
    }
}
