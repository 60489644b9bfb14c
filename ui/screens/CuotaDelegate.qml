import QtQuick
import QtQuick.Layouts
import Tarvo.Theme

// One apartment's share: its number (and aliquot), the dollars in bold and the bolívars; when
// the amounts are too long for one line beside the number, the bolívars go under the dollars.
Item {
    id: fila
    required property string num
    required property string ali
    required property string usd
    required property string bs
    // Clear of the scroll bar while the list scrolls.
    width: ListView.view.width - (ListView.view.contentHeight > ListView.view.height ? 14 : 0)
    implicitHeight: renglon.implicitHeight + 14
    // The choice depends on the amounts and the width only, with room kept for the number and
    // aliquot, so that the rows of one list go the same way.
    readonly property bool apilado: dolares.implicitWidth + bolivares.implicitWidth + 10 + 130 > width

    RowLayout {
        id: renglon
        y: 7
        width: fila.width
        spacing: 10
        Text {
            id: numero
            textFormat: Text.PlainText
            text: fila.num
            color: Tema.text
            font.family: Tema.fuenteCuerpo
            font.weight: 700
            font.pointSize: Tema.pt(13)
            elide: Text.ElideRight
            Layout.fillWidth: true
            Text {
                id: aliquota
                x: parent.contentWidth
                visible: fila.ali !== ""
                text: fila.ali
                color: Tema.text4
                font.family: Tema.fuenteCuerpo
                font.pointSize: Tema.pt(11)
                anchors.baseline: parent.baseline
            }
        }
        GridLayout {
            columns: fila.apilado ? 1 : 2
            columnSpacing: 10
            rowSpacing: 0
            Texto {
                id: dolares
                objectName: "usd"
                text: fila.usd
                font.weight: 700
                fontSize: 13
                Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
            }
            Texto {
                id: bolivares
                text: fila.bs
                color: Tema.text4
                fontSize: 11
                Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
            }
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Tema.line
    }
}
