import QtQuick
import QtQuick.Layouts
import Tarvo.Theme

// One payment in the apartment dialog's history: its date, the receipt(s) it reached and its
// method, the amount in green and a tag with the state now; under them its details and, for a
// reversed payment (struck through), when and why. When narrow, the amount and the tag go
// under the receipt's name.
Item {
    id: fila
    required property real ts
    required property string detalle
    required property bool anulado
    required property string anulacion
    required property bool anulable
    signal anular(real pagoTs)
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
                font.strikeout: fila.anulado
                color: fila.anulado ? Tema.text4 : Tema.text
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
                font.strikeout: fila.anulado
                color: fila.anulado ? Tema.text4 : Tema.green
                font.family: Tema.fuenteCuerpo
                font.weight: 700
                font.pointSize: Tema.pt(12.5)
            }
            Rectangle {
                objectName: "etiquetaPago"
                // A reversed payment's tag is the danger colour on its own tint, never grey on
                // the green of a settled one.
                readonly property bool rojo: fila.anulado || fila.parcial
                readonly property color tono: rojo ? Tema.danger : Tema.green
                radius: 7
                color: rojo ? Tema.tinte(Tema.danger, 0x14)
                            : Qt.rgba(46 / 255, 216 / 255, 163 / 255, 0.12)
                border.width: rojo ? 1 : 0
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
            // The reversal is offered on the payment's own line, not on a line of its own.
            BotonPeligro {
                objectName: "anularPago"
                visible: fila.anulable
                text: "Anular"
                Accessible.name: "Anular pago"
                fontSize: 10.5
                topPadding: 3
                bottomPadding: 3
                leftPadding: 8
                rightPadding: 8
                onClicked: fila.anular(fila.ts)
            }
        }
            Text {
            objectName: "detallePago"
            visible: text !== ""
            text: fila.detalle
            color: Tema.text4
            font.family: Tema.fuenteCuerpo
            font.pointSize: Tema.pt(11)
            wrapMode: Text.Wrap
            Layout.row: fila.ancha ? 1 : 2
            Layout.column: 1
            Layout.columnSpan: fila.ancha ? 2 : 1
            Layout.fillWidth: true
        }
        Text {
            objectName: "motivoAnulado"
            visible: fila.anulado
            text: fila.anulacion
            color: Tema.danger
            font.family: Tema.fuenteCuerpo
            font.pointSize: Tema.pt(11)
            wrapMode: Text.Wrap
            Layout.row: fila.ancha ? 2 : 3
            Layout.column: 1
            Layout.columnSpan: fila.ancha ? 2 : 1
            Layout.fillWidth: true
        }
}
}
