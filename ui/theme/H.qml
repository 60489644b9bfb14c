import QtQuick
import QtQuick.Layouts
import Tarvo.Theme

// A screen's heading: `text` in Outfit 800 26 px and, when given, `sub` under it.
ColumnLayout {
    id: root
    property string text
    property string sub

    spacing: 0
    Layout.fillWidth: true
    Layout.bottomMargin: 18

    Text {
        text: root.text
        color: Tema.text
        font.family: Tema.fuenteTitulos
        font.weight: 800
        font.pixelSize: 26
        lineHeightMode: Text.FixedHeight
        lineHeight: 26 * 1.15
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }
    Text {
        visible: root.sub !== ""
        text: root.sub
        color: Tema.text3
        font.family: Tema.fuenteCuerpo
        font.pixelSize: 14
        lineHeightMode: Text.FixedHeight
        lineHeight: 14 * 1.5
        wrapMode: Text.Wrap
        Layout.topMargin: 6
        Layout.maximumWidth: 620
        Layout.fillWidth: true
    }
}
