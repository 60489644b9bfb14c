import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Templates as T
import Tarvo.Theme
import Tarvo.Shell

// The narrow layout: a top bar that stays in place (brand and menu button), the menu panel
// while it is open, and the current screen below, all scrolling under the bar.
Item {
    id: root
    objectName: "disenoEstrecho"

    Flickable {
        id: desplazable
        y: barra.height
        width: root.width
        height: root.height - barra.height
        contentWidth: width
        contentHeight: Math.max(height, columna.implicitHeight)
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: BarraDesplazamiento {}

        ColumnLayout {
            id: columna
            width: desplazable.width
            spacing: 0

            Item {
                objectName: "panelMenu"
                visible: AppState.menuOpen
                z: 1
                Layout.fillWidth: true
                implicitHeight: menu.implicitHeight + 29
                ColumnLayout {
                    id: menu
                    x: 14
                    y: 14
                    width: parent.width - 28
                    spacing: 10
                    SelectorEdificios {
                        objectName: "selectorEdificios"
                        Layout.fillWidth: true
                    }
                    NavList {
                        Layout.fillWidth: true
                    }
                }
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: Tema.line
                }
            }

            Item {
                Layout.fillWidth: true
                implicitHeight: pantalla.implicitHeight + 32
                PantallaActual {
                    id: pantalla
                    x: 16
                    y: 16
                    width: parent.width - 32
                }
            }
        }
    }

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
            text: AppState.menuOpen ? "✕" : "☰"
            Accessible.name: AppState.menuOpen ? "Cerrar menú" : "Abrir menú"
            onClicked: AppState.menuOpen = !AppState.menuOpen
            HoverHandler {
                cursorShape: Qt.PointingHandCursor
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
}
