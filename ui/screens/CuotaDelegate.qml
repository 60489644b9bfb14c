import QtQuick
import QtQuick.Layouts
import Tarvo.Theme

// One apartment's share: its number (and aliquot), the dollars in bold and the bolívars.
Item {
    id: fila
    required property string num
    required property string ali
    required property string usd
    required property string bs
    width: ListView.view.width
    implicitHeight: renglon.implicitHeight + 14

    RowLayout {
        id: renglon
        y: 7
        width: fila.width
        spacing: 10
        Text {
            textFormat: Text.PlainText
            text: fila.num
            color: Tema.text
            font.family: Tema.fuenteCuerpo
            font.weight: 700
            font.pointSize: Tema.pt(13)
            elide: Text.ElideRight
            Layout.fillWidth: true
            Text {
                x: parent.contentWidth
                visible: fila.ali !== ""
                text: fila.ali
                color: Tema.text4
                font.family: Tema.fuenteCuerpo
                font.pointSize: Tema.pt(11)
                anchors.baseline: parent.baseline
            }
        }
        Texto {
            text: fila.usd
            font.weight: 700
            fontSize: 13
        }
        Texto {
            text: fila.bs
            color: Tema.text4
            fontSize: 11
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Tema.line
    }
}
