import QtQuick
import Tarvo.Theme

// A mark on a row ("abonó parcial", "⚠ vencido"): 10.5 px, weight 800, padding 4/9, radius 8,
// text in `color` on its tint 0x14 with a 1 px border of its tint 0x44 (danger by default).
Item {
    id: root
    property string text
    property color color: Tema.danger

    implicitWidth: etiqueta.implicitWidth
    implicitHeight: etiqueta.implicitHeight
    baselineOffset: etiqueta.baselineOffset

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: Tema.tinte(root.color, 0x14)
        border.width: 1
        border.color: Tema.tinte(root.color, 0x44)
    }
    Text {
        id: etiqueta
        anchors.fill: parent
        text: root.text
        color: root.color
        font.family: Tema.fuenteCuerpo
        font.pointSize: Tema.pt(10.5)
        font.weight: 800
        topPadding: 4
        bottomPadding: 4
        leftPadding: 9
        rightPadding: 9
    }
}
