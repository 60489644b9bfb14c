import QtQuick
import QtQuick.Layouts
import Tarvo.Theme

// One extraordinary charge raised: its description, date and what has been collected of its
// total, with the progress bar and the percentage collected.
TarjetaFila {
    id: fila
    required property string desc
    required property string sub
    required property real barra
    required property string pct
    required property bool cancelable
    required property int index
    signal cancelar(int fila)

    width: ListView.view.anchoContenido
    leftPadding: 15
    rightPadding: 15
    icono: "🏗️"
    titulo: desc
    tituloEnvuelto: true
    detalle: sub
    detalleEnvuelto: true
    extremo: [
        ColumnLayout {
            spacing: 4
            Rectangle {
                objectName: "barra"
                radius: 5
                color: Tema.surface2
                implicitWidth: 120
                implicitHeight: 8
                Layout.minimumWidth: 120
                FondoAcento {
                    objectName: "relleno"
                    visible: width > 0
                    width: parent.width * fila.barra
                    height: parent.height
                    radius: 5
                    angle: 90
                }
            }
            Texto {
                objectName: "pct"
                text: fila.pct
                color: Tema.text4
                fontSize: 10.5
                Layout.alignment: Qt.AlignRight
            }
            // While nothing of it is paid, a charge raised by mistake can be taken back.
            BotonPeligro {
                objectName: "cancelarCargo"
                visible: fila.cancelable
                text: "Cancelar cargo"
                fontSize: 11
                Layout.alignment: Qt.AlignRight
                onClicked: fila.cancelar(fila.index)
            }
        }
    ]
}
