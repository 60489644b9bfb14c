import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tarvo.Theme

// A dialog drawn above everything in the window (the overlay layer), on a dark backdrop.
// `title`, optional `sub`, `max` (greatest width, 520), the content as its body and the
// optional `footer` items (side by side 10 px apart, at the right end). A click on ✕ or on the backdrop emits
// close() (handle it with onClose); clicks inside the dialog never reach the backdrop.
// The caller shows it by creating it (a Loader or a conditional) and destroys it on close.
// No key closes it. The keyboard stays inside while it is open: opening it takes the focus in
// (Tab then goes to ✕ first), Tab past its last control comes back to the first and Shift+Tab
// before the first goes to the last; closing it gives the focus back to what had it.
FocusScope {
    id: root
    property string title
    property string sub
    property real max: 520
    default property alias content: cuerpo.data
    property alias footer: filaPie.data
    readonly property alias dialog: dialogo
    signal close

    parent: Overlay.overlay
    anchors.fill: parent

    // What had the focus before the dialog opened, and whether the keyboard had brought it.
    property Item focoPrevio: null
    property bool focoPrevioTeclado: false

    CercoFoco {
        area: root
    }
    function contiene(item) {
        for (let p = item; p; p = p.parent)
            if (p === root)
                return true;
        return false;
    }
    Component.onCompleted: {
        const ventana = root.Window.window;
        const previo = ventana ? ventana.activeFocusItem : null;
        if (previo && !contiene(previo)) {
            focoPrevio = previo;
            focoPrevioTeclado = previo.visualFocus === true
                || (previo.focusReason === Qt.TabFocusReason || previo.focusReason === Qt.BacktabFocusReason);
        }
        if (!root.activeFocus)
            root.forceActiveFocus();
    }
    Component.onDestruction: {
        if (focoPrevio && focoPrevio.visible && focoPrevio.Window.window)
            focoPrevio.forceActiveFocus(focoPrevioTeclado ? Qt.TabFocusReason : Qt.OtherFocusReason);
    }

    // Page Up, Page Down and the arrows scroll a long body when the focused control does not
    // take them.
    Keys.onPressed: event => {
        if (event.modifiers !== Qt.NoModifier)
            return;
        const paso = event.key === Qt.Key_Down ? 40 : event.key === Qt.Key_Up ? -40
                   : event.key === Qt.Key_PageDown ? desplazable.height - 40
                   : event.key === Qt.Key_PageUp ? 40 - desplazable.height : 0;
        if (paso === 0)
            return;
        const maximo = Math.max(0, desplazable.contentHeight - desplazable.height);
        desplazable.contentY = Math.max(0, Math.min(maximo, desplazable.contentY + paso));
        event.accepted = true;
    }

    Rectangle {
        anchors.fill: parent
        color: Tema.backdrop
    }
    MouseArea {
        objectName: "fondoModal"
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        onClicked: root.close()
        onWheel: wheel => wheel.accepted = true
    }

    Item {
        id: dialogo
        objectName: "dialogoModal"
        width: Math.max(0, Math.min(root.max, root.width - 32))
        height: Math.max(0, Math.min(columna.implicitHeight + 2, root.height - 32))
        anchors.centerIn: parent

        CapaSombra {
            dy: 24
            blur: 60
            radius: 18
            color: Qt.rgba(0, 0, 0, 0.4)
        }
        Rectangle {
            anchors.fill: parent
            radius: 18
            color: Tema.card
        }
        // Clicks and wheel turns on the dialog's own empty areas stop here.
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            acceptedButtons: Qt.AllButtons
            onWheel: wheel => wheel.accepted = true
        }

        ColumnLayout {
            id: columna
            anchors.fill: parent
            anchors.margins: 1
            spacing: 0

            Item {
                objectName: "cabeceraModal"
                Layout.fillWidth: true
                implicitHeight: cabecera.implicitHeight + 36
                RowLayout {
                    id: cabecera
                    anchors.fill: parent
                    anchors.topMargin: 18
                    anchors.bottomMargin: 18
                    anchors.leftMargin: 20
                    anchors.rightMargin: 20
                    spacing: 12
                    ColumnLayout {
                        spacing: 0
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignVCenter
                        Text {
                            text: root.title
                            color: Tema.text
                            font.family: Tema.fuenteTitulos
                            font.weight: 800
                            font.pixelSize: 19
                            wrapMode: Text.Wrap
                            Layout.fillWidth: true
                        }
                        Text {
                            visible: root.sub !== ""
                            text: root.sub
                            color: Tema.text3
                            font.family: Tema.fuenteCuerpo
                            font.pointSize: Tema.pt(12.5)
                            wrapMode: Text.Wrap
                            Layout.topMargin: 3
                            Layout.fillWidth: true
                        }
                    }
                    BotonCerrar {
                        objectName: "cerrarModal"
                        Layout.alignment: Qt.AlignTop
                        onClicked: root.close()
                    }
                }
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: Tema.line
                }
            }

            Flickable {
                id: desplazable
                objectName: "cuerpoModal"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.minimumHeight: 0
                implicitHeight: cuerpo.implicitHeight + 36
                contentWidth: width
                contentHeight: cuerpo.implicitHeight + 36
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: BarraDesplazamiento {}
                FocoVista {
                    vista: desplazable
                }
                ColumnLayout {
                    id: cuerpo
                    x: 20
                    y: 18
                    width: desplazable.width - 40
                    spacing: 0
                }
            }

            Item {
                objectName: "pieModal"
                visible: filaPie.children.length > 0
                Layout.fillWidth: true
                implicitHeight: filaPie.implicitHeight + 28
                // bg with the dialog's lower rounded corners (the border is 1 px inside)
                Rectangle {
                    anchors.fill: parent
                    radius: 17
                    color: Tema.bg
                }
                Rectangle {
                    width: parent.width
                    height: parent.height - 17
                    color: Tema.bg
                }
                Rectangle {
                    width: parent.width
                    height: 1
                    color: Tema.line
                }
                // The items side by side at their own widths, packed at the right end; a
                // footer item with Layout.fillWidth makes the row span the whole footer.
                RowLayout {
                    id: filaPie
                    readonly property bool llena: {
                        for (let i = 0; i < children.length; ++i)
                            if (children[i].visible && children[i].Layout.fillWidth)
                                return true;
                        return false;
                    }
                    anchors.top: parent.top
                    anchors.bottom: parent.bottom
                    anchors.right: parent.right
                    anchors.topMargin: 14
                    anchors.bottomMargin: 14
                    anchors.rightMargin: 20
                    width: llena ? parent.width - 40 : Math.min(implicitWidth, parent.width - 40)
                    spacing: 10
                }
            }
        }

        Rectangle {
            anchors.fill: parent
            radius: 18
            color: "transparent"
            border.width: 1
            border.color: Tema.line
        }

        Pop {
            target: dialogo
        }
    }
}
