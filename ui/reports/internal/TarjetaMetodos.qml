import QtQuick
import QtQuick.Layouts
import Tarvo.Theme
import Tarvo.Reports

// The card "Recaudación por método": each payment method's bar, amount and share.
TarjetaReporte {
    id: tarjeta
    required property ReportesModel modelo
    objectName: "tarjetaMetodos"
    titulo: "Recaudación por método"
    sub: "Cómo pagaron los propietarios este mes"

    ColumnLayout {
        spacing: 11
        Layout.fillWidth: true
        Repeater {
            model: tarjeta.modelo.metodos
            RowLayout {
                id: metodo
                required property string nombre
                required property string tono
                required property real relleno
                required property string monto
                required property string pct
                spacing: 11
                Layout.fillWidth: true
                Row {
                    spacing: 7
                    Layout.preferredWidth: 118
                    Layout.maximumWidth: 118
                    Rectangle {
                        width: 9
                        height: 9
                        radius: 2
                        anchors.verticalCenter: parent.verticalCenter
                        color: metodo.tono
                    }
                    Texto {
                        width: 118 - 16
                        text: metodo.nombre
                        color: Tema.text2
                        font.weight: 600
                        fontSize: 12.5
                        elide: Text.ElideRight
                    }
                }
                PistaBarra {
                    implicitHeight: 12
                    radius: 7
                    relleno: metodo.relleno
                    tono: metodo.tono
                    Layout.fillWidth: true
                }
                Row {
                    spacing: 5
                    Layout.minimumWidth: 96
                    layoutDirection: Qt.RightToLeft
                    Texto {
                        text: metodo.pct
                        color: Tema.text4
                        fontSize: 11
                        anchors.baseline: montoMetodo.baseline
                    }
                    Text {
                        id: montoMetodo
                        text: metodo.monto
                        color: Tema.text
                        font.family: Tema.fuenteTitulos
                        font.weight: 700
                        font.pixelSize: 13
                    }
                }
            }
        }
        Texto {
            visible: tarjeta.modelo.metodos.count === 0
            text: "Sin pagos registrados este mes."
            color: Tema.text3
            fontSize: 13
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
    }
}
