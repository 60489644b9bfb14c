import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Tarvo.Theme
import Tarvo.State

// The navigation: one entry per screen, in the table's order, and the theme button. Tab goes
// through them in that order (the accent ring marks the one the keyboard reached); Space
// opens the entry's screen.
ColumnLayout {
    id: root
    spacing: 3

    Repeater {
        model: Navegacion.nav
        T.AbstractButton {
            id: entrada
            required property var modelData
            readonly property bool actual: Navegacion.screen === modelData.id
            objectName: "nav_" + modelData.id
            text: modelData.label
            Layout.fillWidth: true
            topPadding: 11
            bottomPadding: 11
            leftPadding: 12
            rightPadding: 12
            implicitWidth: implicitContentWidth + leftPadding + rightPadding
            implicitHeight: implicitContentHeight + topPadding + bottomPadding
            hoverEnabled: true
            Accessible.name: text
            onClicked: Navegacion.go(modelData.id)

            HoverHandler {
                cursorShape: Qt.PointingHandCursor
            }
            AnilloFoco {
                activo: entrada.visualFocus
                radiusControl: 11
            }
            background: Item {
                FondoAcento {
                    anchors.fill: parent
                    visible: entrada.actual
                    radius: 11
                }
            }
            contentItem: RowLayout {
                spacing: 11
                Rectangle {
                    implicitWidth: 30
                    implicitHeight: 30
                    radius: 9
                    color: entrada.actual ? Qt.rgba(11 / 255, 16 / 255, 24 / 255, 0.18) : Tema.accentTint
                    Icon {
                        anchors.centerIn: parent
                        name: entrada.modelData.icon
                        size: 17
                        color: entrada.actual ? Tema.ink : Tema.text3
                    }
                }
                Text {
                    text: entrada.text
                    color: entrada.actual ? Tema.ink : Tema.text3
                    font.family: Tema.fuenteCuerpo
                    font.pointSize: Tema.pt(13.5)
                    font.weight: 700
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                }
                Icon {
                    objectName: "candado_" + entrada.modelData.id
                    visible: entrada.modelData.locked && !Candado.unlocked
                    name: "lock"
                    size: 11
                    opacity: 0.5
                    color: entrada.actual ? Tema.ink : Tema.text3
                }
            }
        }
    }

    BotonSecundario {
        objectName: "botonTema"
        Layout.fillWidth: true
        Layout.topMargin: 8
        alignLeft: true
        radius: 11
        topPadding: 10
        bottomPadding: 10
        leftPadding: 12
        rightPadding: 12
        spacing: 9
        fontSize: 13
        font.weight: 600
        iconSize: 14
        iconName: Datos.theme === "dark" ? "sun" : "moon"
        text: Datos.theme === "dark" ? "Modo claro" : "Modo oscuro"
        onClicked: Datos.toggleTheme()
    }
}
