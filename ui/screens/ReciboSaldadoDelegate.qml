import QtQuick
import QtQuick.Layouts
import Tarvo.Theme

// A settled receipt of the apartment dialog: its name, its amount with a check in green and
// the print button.
Item {
    id: fila
    required property int recibo
    required property string nombre
    required property string monto
    signal imprimir
    implicitHeight: renglon.implicitHeight + 8

    RowLayout {
        id: renglon
        y: 4
        width: fila.width
        spacing: 10
        Text {
            textFormat: Text.PlainText
            text: fila.nombre
            color: Tema.text3
            font.family: Tema.fuenteCuerpo
            font.pointSize: Tema.pt(13)
            wrapMode: Text.Wrap
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
        }
        Text {
            text: fila.monto
            color: Tema.green
            font.family: Tema.fuenteCuerpo
            font.weight: 700
            font.pointSize: Tema.pt(13)
            Layout.alignment: Qt.AlignVCenter
        }
        BotonImprimirRecibo {
            objectName: "imprimirSaldado"
            onClicked: fila.imprimir()
            Layout.alignment: Qt.AlignVCenter
        }
    }
}
