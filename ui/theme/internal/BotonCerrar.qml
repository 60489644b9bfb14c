import QtQuick
import QtQuick.Templates as T
import Tarvo.Theme

// The dialog's close button: 34 × 34, "✕" in text2 on surface2.
T.AbstractButton {
    id: root
    implicitWidth: 34
    implicitHeight: 34
    text: "✕"
    Accessible.name: "Cerrar"
    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
    AnilloFoco {
        activo: root.visualFocus
    }
    background: Rectangle {
        radius: 10
        color: Tema.surface2
        border.width: 1
        border.color: Tema.line
    }
    contentItem: Text {
        text: parent.text
        color: Tema.text2
        font.family: Tema.fuenteCuerpo
        font.pixelSize: 16
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
