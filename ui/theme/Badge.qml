import QtQuick
import Tarvo.Theme

// A small inline label in `color` on a 12 % tint of it. `color` is a colour or the name
// of a theme token ("green", "accent", "warm", …), which follows the theme.
Item {
    id: root
    property string text
    property var color: "accent"
    readonly property color tono: {
        Tema.theme; // re-resolve token names when the theme changes
        return Tema.resolver(root.color);
    }

    implicitWidth: etiqueta.implicitWidth
    implicitHeight: etiqueta.implicitHeight
    baselineOffset: etiqueta.baselineOffset

    Rectangle {
        anchors.fill: parent
        radius: 7
        color: Tema.tinte(root.tono, 0x1F)
    }
    Text {
        id: etiqueta
        anchors.fill: parent
        text: root.text
        color: root.tono
        font.family: Tema.fuenteCuerpo
        font.pixelSize: 11
        font.weight: 700
        topPadding: 3
        bottomPadding: 3
        leftPadding: 9
        rightPadding: 9
    }
}
