import QtQuick
import QtQuick.Templates as T
import Tarvo.Theme

// The floating theme button of a screen without navigation, 18 px from its parent's top
// right corner: the sun while the dark theme is shown, the moon in the light one.
T.AbstractButton {
    id: root
    property string theme: Tema.theme
    signal toggleTheme

    x: parent ? parent.width - width - 18 : 0
    y: 18
    z: 10
    implicitWidth: 42
    implicitHeight: 42
    hoverEnabled: true
    Accessible.name: "Cambiar tema"
    Accessible.description: theme === "light" ? "Modo oscuro" : "Modo claro"

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
    AnilloFoco {
        activo: root.visualFocus
        radiusControl: 12
    }
    background: Rectangle {
        radius: 12
        color: Tema.surface2
        border.width: 1
        border.color: Tema.line
    }
    contentItem: Item {
        Icon {
            anchors.centerIn: parent
            name: root.theme === "light" ? "moon" : "sun"
            size: 15
            color: Tema.text2
        }
    }
    onClicked: root.toggleTheme()
}
