import QtQuick
import QtQuick.Layouts
import Tarvo.Theme

// One part of a payment in the apartment dialog's history: its date, its receipt and method,
// the amount in green and a tag with that receipt's state now. When narrow, the amount and
// the tag go under the receipt's name.
Item {
    id: fila
    required property string fecha
    required property string recibo
    required property string metodo
    required property string monto
    required property string etiqueta
    required property bool parcial
    readonly property bool ancha: width >= 440
    width: ListView.view ? ListView.view.width : implicitWidth
    implicitHeight: renglon.implicitHeight + 12

    GridLayout {
        id: renglon
        y: 6
        width: fila.width - 10  // room for the scroll bar
        columns: fila.ancha ? 3 : 2
        columnSpacing: 10
        rowSpacing: 4
        Text {
            text: fila.fecha
            color: Tema.text4
            font.family: Tema.fuenteCuerpo
            font.pointSize: Tema.pt(12.5)
            Layout.minimumWidth: 72
            Layout.row: 0
            Layout.column: 0
            Layout.alignment: Qt.AlignTop
        }
        // The receipt's name, then " · " and the method, wrapping as a sentence would.
        Flow {
            id: centro
            Layout.fillWidth: true
            Layout.row: 0
            Layout.column: 1
            Layout.alignment: Qt.AlignTop
            Text {
                objectName: "reciboPago"
                width: Math.min(implicitWidth, centro.width)
                textFormat: Text.PlainText
                text: fila.recibo
                color: Tema.text
                font.family: Tema.fuenteCuerpo
                font.pointSize: Tema.pt(12.5)
                wrapMode: Text.Wrap
            }
            Text {
                text: fila.metodo
                color: Tema.text4
                font.family: Tema.fuenteCuerpo
                font.pointSize: Tema.pt(12.5)
            }
        }
        RowLayout {
            spacing: 10
            Layout.row: fila.ancha ? 0 : 1
            Layout.column: fila.ancha ? 2 : 1
            Layout.alignment: Qt.AlignVCenter
            Text {
                text: fila.monto
                color: Tema.green
                font.family: Tema.fuenteCuerpo
                font.weight: 700
                font.pointSize: Tema.pt(12.5)
            }
            Rectangle {
                objectName: "etiquetaPago"
                readonly property color tono: fila.parcial ? Tema.danger : Tema.green
                radius: 7
                color: fila.parcial ? Tema.tinte(Tema.danger, 0x14)
                                    : Qt.rgba(46 / 255, 216 / 255, 163 / 255, 0.12)
                border.width: fila.parcial ? 1 : 0
                border.color: Tema.tinte(Tema.danger, 0x44)
                implicitWidth: etiquetaTexto.implicitWidth
                implicitHeight: etiquetaTexto.implicitHeight
                Text {
                    id: etiquetaTexto
                    text: fila.etiqueta
                    color: parent.tono
                    font.family: Tema.fuenteCuerpo
                    font.weight: 800
                    font.pixelSize: 10
                    topPadding: 3
                    bottomPadding: 3
                    leftPadding: 8
                    rightPadding: 8
                }
            }
        }
    }
}
