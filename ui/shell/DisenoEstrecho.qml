import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Templates as T
import Tarvo.Theme
import Tarvo.State

// The narrow layout: a top bar that stays in place (brand and menu button), the menu panel
// while it is open, and the current screen below, which scrolls under the bar.
Item {
    id: root
    objectName: "disenoEstrecho"

    // Keys no control took (the arrows, Page Up, Page Down, Home, End) scroll the current screen.
    Keys.onPressed: event => {
        if (event.modifiers === Qt.NoModifier && pantalla.pantalla && pantalla.pantalla.desplazarConTecla)
            event.accepted = pantalla.pantalla.desplazarConTecla(event.key);
    }

    // First in the tree, so Tab reaches the menu button before the menu and the screen, as
    // they are read; drawn above both.
    Rectangle {
        id: barra
        objectName: "barraSuperior"
        z: 20
        width: root.width
        height: Math.max(marca.implicitHeight, botonMenu.implicitHeight) + 29
        color: Tema.bg

        Brand {
            id: marca
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: -0.5
        }
        T.AbstractButton {
            id: botonMenu
            objectName: "botonMenu"
            x: barra.width - width - 16
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: -0.5
            implicitWidth: 40
            implicitHeight: 40
            text: Navegacion.menuOpen ? "✕" : "☰"
            Accessible.name: Navegacion.menuOpen ? "Cerrar menú" : "Abrir menú"
            onClicked: Navegacion.menuOpen = !Navegacion.menuOpen
            HoverHandler {
                cursorShape: Qt.PointingHandCursor
            }
            AnilloFoco {
                activo: botonMenu.visualFocus
                radiusControl: 11
            }
            background: Rectangle {
                radius: 11
                color: Tema.surface2
                border.width: 1
                border.color: Tema.line
            }
            contentItem: Text {
                text: botonMenu.text
                color: Tema.text
                font.family: Tema.fuenteCuerpo
                font.pixelSize: 17
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: Tema.line
        }
    }

    // The menu panel, while it is open, between the bar and the screen; on a window too short
    // for it, it scrolls by itself. It has the window's background: a page scrolled down runs
    // on above its own top, and none of it may show under the entries.
    Rectangle {
        objectName: "fondoMenu"
        visible: panel.visible
        z: 1
        y: panel.y
        width: root.width
        height: panel.height
        color: Tema.bg
    }
    Flickable {
        id: panel
        objectName: "panelMenu"
        visible: Navegacion.menuOpen
        z: 1
        y: barra.height
        width: root.width
        height: visible ? Math.min(menu.implicitHeight + 29, root.height - barra.height) : 0
        contentWidth: width
        contentHeight: menu.implicitHeight + 29
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: BarraDesplazamiento {}
        FocoVista {
            vista: panel
        }

        ColumnLayout {
            id: menu
            x: 14
            y: 14
            width: panel.width - 28
            spacing: 10
            SelectorEdificios {
                objectName: "selectorEdificios"
                Layout.fillWidth: true
            }
            NavList {
                Layout.fillWidth: true
            }
        }
    }
    Rectangle {
        visible: panel.visible
        z: 1
        y: panel.y + panel.height - 1
        width: root.width
        height: 1
        color: Tema.line
    }

    PantallaActual {
        id: pantalla
        y: panel.y + panel.height
        width: root.width
        height: Math.max(0, root.height - y)
        margenIzquierdo: 16
        margenDerecho: 16
        margenSuperior: 16
        margenInferior: 16
    }

}
