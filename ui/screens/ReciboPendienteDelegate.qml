import QtQuick
import QtQuick.Layouts
import Tarvo.Theme

// A pending receipt of the apartment dialog: its name (and what was paid on it), the overdue
// line across the row, the balance with surcharge in red and the print button; rows divided
// by line rules.
Item {
    id: fila
    required property int index
    required property int recibo
    required property string nombre
    required property string abonado
    required property string vencido
    required property string saldo
    signal imprimir
    implicitHeight: columna.implicitHeight + 16

    Rectangle {
        visible: fila.index > 0
        width: parent.width
        height: 1
        color: Tema.line
    }
    ColumnLayout {
        id: columna
        y: 8
        width: fila.width
        spacing: 3
        RowLayout {
            spacing: 10
            Layout.fillWidth: true
            // The name, then what was paid on it on the same baseline (wrapping when narrow).
            Flow {
                id: cabeza
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                Text {
                    id: nombreTexto
                    objectName: "nombrePendiente"
                    width: Math.min(implicitWidth, cabeza.width)
                    textFormat: Text.PlainText
                    text: fila.nombre
                    color: Tema.text
                    font.family: Tema.fuenteCuerpo
                    font.pointSize: Tema.pt(13.5)
                    wrapMode: Text.Wrap
                }
                Text {
                    id: abonadoTexto
                    objectName: "abonadoPendiente"
                    visible: fila.abonado !== ""
                    text: fila.abonado
                    color: Tema.text4
                    font.family: Tema.fuenteCuerpo
                    font.pointSize: Tema.pt(11)
                    topPadding: Math.max(0, nombreTexto.baselineOffset - metricas.ascent)
                    FontMetrics {
                        id: metricas
                        font: abonadoTexto.font
                    }
                }
            }
            Text {
                objectName: "saldoPendiente"
                text: fila.saldo
                color: Tema.danger
                font.family: Tema.fuenteCuerpo
                font.weight: 700
                font.pointSize: Tema.pt(13.5)
                Layout.alignment: Qt.AlignVCenter
            }
            BotonImprimirRecibo {
                objectName: "imprimirPendiente"
                onClicked: fila.imprimir()
                Layout.alignment: Qt.AlignVCenter
            }
        }
        Text {
            objectName: "vencidoPendiente"
            visible: fila.vencido !== ""
            textFormat: Text.PlainText
            text: fila.vencido
            color: Tema.danger
            font.family: Tema.fuenteCuerpo
            font.weight: 700
            font.pointSize: Tema.pt(11)
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
    }
}
