import QtQuick
import QtQuick.Controls.Basic
import Tarvo.Theme

// A 15 px check box in the accent colour with its caption (text3, 12 px, weight 600).
CheckBox {
    id: casilla
    spacing: 6
    padding: 0
    font.family: Tema.fuenteCuerpo
    font.weight: 600
    font.pointSize: Tema.pt(12)
    indicator: Rectangle {
        x: casilla.leftPadding
        y: (casilla.height - height) / 2
        implicitWidth: 15
        implicitHeight: 15
        radius: 3
        color: casilla.checked ? Tema.accent : "transparent"
        border.width: 1.5
        border.color: Tema.accent
        Text {
            anchors.centerIn: parent
            visible: casilla.checked
            text: "✓"
            color: Tema.ink
            font.family: Tema.fuenteCuerpo
            font.weight: 800
            font.pixelSize: 11
        }
    }
    contentItem: Text {
        leftPadding: casilla.indicator.width + casilla.spacing
        text: casilla.text
        font: casilla.font
        color: Tema.text3
        verticalAlignment: Text.AlignVCenter
    }
    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
    AnilloFoco {
        activo: casilla.visualFocus
        radiusControl: 4
    }
}
