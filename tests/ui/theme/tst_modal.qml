import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtTest
import Tarvo.Theme

// The dialog: above everything, closed by ✕ and the backdrop only, header and footer in
// view while a long body scrolls.
TestCase {
    id: caso
    name: "Modal"
    width: 800
    height: 600
    when: windowShown
    visible: true

    // Stands for the shell's sticky top bar: high in the page's stacking order.
    Rectangle {
        id: barraFija
        z: 1000
        width: caso.width
        height: 56
        color: "gray"
        MouseArea {
            id: areaBarra
            anchors.fill: parent
        }
    }
    SignalSpy {
        id: clicsBarra
        target: areaBarra
        signalName: "clicked"
    }

    Component {
        id: corto
        Modal {
            property int cierres: 0
            title: "Registrar pago"
            sub: "Apto 4-B"
            onClose: cierres++
            Texto {
                objectName: "contenido"
                text: "Un texto del cuerpo"
            }
            footer: [
                BotonPrimario {
                    objectName: "registrar"
                    text: "Registrar"
                }
            ]
        }
    }
    Component {
        id: largo
        Modal {
            property int cierres: 0
            title: "Lista larga"
            onClose: cierres++
            Repeater {
                model: 40
                Campo {
                    Layout.fillWidth: true
                    Layout.topMargin: 10
                }
            }
            footer: [
                BotonSecundario {
                    text: "Cerrar"
                }
            ]
        }
    }

    // The footer of a dialog: two buttons, with or without a filler between them.
    Component {
        id: dosBotones
        Modal {
            title: "Registrar pago"
            footer: [
                BotonSecundario {
                    objectName: "cancelar"
                    text: "Cancelar"
                },
                BotonPrimario {
                    objectName: "registrar"
                    text: "Registrar"
                }
            ]
        }
    }
    Component {
        id: conRelleno
        Modal {
            title: "Registrar pago"
            footer: [
                BotonSecundario {
                    objectName: "cancelar"
                    text: "Cancelar"
                },
                Item {
                    objectName: "relleno"
                    Layout.fillWidth: true
                },
                BotonPrimario {
                    objectName: "registrar"
                    text: "Registrar"
                }
            ]
        }
    }

    function init() {
        clicsBarra.clear();
    }

    // Open, and done opening: the entry animation scales the dialog, so a click aimed at its
    // edge lands where the dialog is only once it has its full size.
    function abrir(componente) {
        const modal = createTemporaryObject(componente, caso);
        verify(modal);
        tryCompare(modal.dialog, "scale", 1);
        tryCompare(modal.dialog, "opacity", 1);
        waitForRendering(modal.dialog);
        return modal;
    }

    function parte(modal, nombre) {
        const item = findChild(modal, nombre);
        verify(item, nombre);
        return item;
    }

    function test_drawnInTheOverlayOverEverything() {
        const modal = abrir(corto);
        compare(modal.parent, Overlay.overlay);
        compare(modal.width, caso.width);
        compare(modal.height, caso.height);
    }

    // Where a click lands, as [item, x, y] of a freshly opened dialog.
    function test_clickInside_data() {
        return [
            { tag: "empty header", punto: m => [parte(m, "cabeceraModal"), parte(m, "cabeceraModal").width / 2, 4] },
            { tag: "empty body", punto: m => [parte(m, "cuerpoModal"), parte(m, "cuerpoModal").width - 6, parte(m, "cuerpoModal").height - 4] },
            { tag: "empty footer", punto: m => [parte(m, "pieModal"), 6, 6] },
            { tag: "content", punto: m => [parte(m, "contenido"), 4, 4] },
            { tag: "footer button", punto: m => [parte(m, "registrar"), 6, 6] },
            { tag: "dialog border", punto: m => [m.dialog, 0.5, m.dialog.height / 2] }
        ];
    }
    function test_clickInside(data) {
        const modal = abrir(corto);
        const [item, x, y] = data.punto(modal);
        mouseClick(item, x, y);
        compare(modal.cierres, 0);
    }

    function test_clickOutsideCloses_data() {
        return [
            { tag: "close button", punto: m => [parte(m, "cerrarModal"), 17, 17], barra: 0 },
            { tag: "backdrop over the top bar", punto: m => [m, 20, 20], barra: 0 },
            { tag: "backdrop below the dialog", punto: m => [m, m.width / 2, m.height - 4], barra: 0 },
            { tag: "backdrop beside the dialog", punto: m => [m, m.dialog.x - 3, m.height / 2], barra: 0 }
        ];
    }
    function test_clickOutsideCloses(data) {
        const modal = abrir(corto);
        const [item, x, y] = data.punto(modal);
        mouseClick(item, x, y);
        compare(modal.cierres, 1);
        compare(clicsBarra.count, data.barra, "the bar under the backdrop got the click");
    }

    function test_noKeyCloses_data() {
        return [{ tag: "Escape", tecla: Qt.Key_Escape }, { tag: "Enter", tecla: Qt.Key_Return }];
    }
    function test_noKeyCloses(data) {
        const modal = abrir(corto);
        parte(modal, "registrar").forceActiveFocus();
        keyClick(data.tecla);
        compare(modal.cierres, 0);
    }

    // The keyboard stays in an open dialog: it takes the focus, ✕ comes first, Tab past the
    // last control comes back to ✕ and Shift+Tab goes the other way; closing it gives the
    // focus back to the button that opened it, marked again if the keyboard had reached it.
    Component {
        id: conCampos
        Modal {
            property int cierres: 0
            onClose: cierres++
            title: "Registrar pago"
            Campo {
                objectName: "monto"
            }
            Campo {
                objectName: "nota"
            }
            footer: [
                BotonPrimario {
                    objectName: "registrar"
                    text: "Registrar"
                }
            ]
        }
    }
    BotonSecundario {
        id: abridor
        y: 100
        text: "Abrir"
    }
    function foco() {
        return caso.Window.window.activeFocusItem;
    }
    function test_keyboardStaysInsideAndComesBack() {
        abridor.forceActiveFocus(Qt.TabFocusReason);
        verify(abridor.visualFocus);
        const modal = abrir(conCampos);
        verify(modal.activeFocus, "opening takes the focus in");

        const orden = ["cerrarModal", "monto", "nota", "registrar", "cerrarModal", "monto"];
        for (const nombre of orden) {
            keyClick(Qt.Key_Tab);
            compare(foco().objectName, nombre);
        }
        const atras = ["cerrarModal", "registrar", "nota"];
        for (const nombre of atras) {
            keyClick(Qt.Key_Backtab);
            compare(foco().objectName, nombre);
        }
        verify(parte(modal, "cerrarModal") !== null);
        keyClick(Qt.Key_Backtab);
        keyClick(Qt.Key_Backtab);
        verify(parte(modal, "cerrarModal").visualFocus, "✕ marked by the ring");
        keyClick(Qt.Key_Escape);
        keyClick(Qt.Key_Space);  // presses ✕, as a click would
        compare(modal.cierres, 1);

        modal.destroy();
        tryVerify(() => abridor.activeFocus);
        verify(abridor.visualFocus);
    }

    function test_width_data() {
        return [
            { tag: "default 520", max: undefined, ancho: 520 },
            { tag: "max 640", max: 640, ancho: 640 },
            { tag: "wider than the window", max: 2000, ancho: 800 - 32 }
        ];
    }
    function test_width(data) {
        const modal = abrir(corto);
        if (data.max !== undefined)
            modal.max = data.max;
        compare(modal.dialog.width, data.ancho);
        compare(modal.dialog.x + modal.dialog.width / 2, modal.width / 2);
    }

    function test_shortDialogIsCentredAtItsHeight() {
        const modal = abrir(corto);
        verify(modal.dialog.height < caso.height - 32);
        fuzzyCompare(modal.dialog.y + modal.dialog.height / 2, caso.height / 2, 1);
        const cuerpo = parte(modal, "cuerpoModal");
        compare(cuerpo.height, cuerpo.contentHeight); // nothing to scroll
    }

    function test_longBodyScrollsBetweenHeaderAndFooter() {
        const modal = abrir(largo);
        const dialogo = modal.dialog;
        const cabecera = parte(modal, "cabeceraModal");
        const cuerpo = parte(modal, "cuerpoModal");
        const pie = parte(modal, "pieModal");
        compare(dialogo.height, caso.height - 32);
        verify(cuerpo.contentHeight > cuerpo.height);

        mouseWheel(cuerpo, cuerpo.width / 2, cuerpo.height / 2, 0, -600);
        tryVerify(() => cuerpo.contentY > 0);
        cuerpo.contentY = cuerpo.contentHeight - cuerpo.height;

        compare(cabecera.mapToItem(dialogo, 0, 0).y, 1);
        compare(pie.mapToItem(dialogo, 0, pie.height).y, dialogo.height - 1);
        verify(pie.visible);
        compare(modal.cierres, 0);
    }

    // Footer buttons keep their own widths, 10 px apart at the right end; a filler that asks
    // to fill takes what is left and sends the first button to the left end.
    function test_footerButtons_data() {
        return [
            { tag: "packed at the right", componente: dosBotones, separacion: 10, aLaIzquierda: false },
            { tag: "a filler between them", componente: conRelleno, separacion: undefined, aLaIzquierda: true }
        ];
    }
    function test_footerButtons(data) {
        const modal = abrir(data.componente);
        const pie = parte(modal, "pieModal");
        const cancelar = parte(modal, "cancelar");
        const registrar = parte(modal, "registrar");
        // Positions in the footer, clear of the dialog's opening scale.
        const izquierda = Qt.point(cancelar.parent.x + cancelar.x, cancelar.parent.y + cancelar.y);
        const derecha = Qt.point(registrar.parent.x + registrar.x, registrar.parent.y + registrar.y);
        // The layout gives each item its implicit width rounded up to whole pixels.
        compare(cancelar.width, Math.ceil(cancelar.implicitWidth));
        compare(registrar.width, Math.ceil(registrar.implicitWidth));
        compare(derecha.x + registrar.width, pie.width - 20);
        compare(izquierda.y, derecha.y);
        if (data.separacion !== undefined)
            compare(derecha.x - (izquierda.x + cancelar.width), data.separacion);
        if (data.aLaIzquierda) {
            compare(izquierda.x, 20);
            compare(parte(modal, "relleno").width, pie.width - 40 - cancelar.width - registrar.width - 20);
        }
    }

    function test_footerOnlyWhenGiven() {
        const sinPie = createTemporaryQmlObject(
            "import Tarvo.Theme; Modal { title: 'Sin pie'; Texto { text: 'x' } }", caso);
        verify(!findChild(sinPie, "pieModal").visible);
        verify(findChild(abrir(corto), "pieModal").visible);
    }
}
