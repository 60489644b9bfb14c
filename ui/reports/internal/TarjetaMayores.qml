import QtQuick
import QtQuick.Layouts
import Tarvo.Theme
import Tarvo.Reports

// The card "En qué se va más": the categories with their bars against the largest.
TarjetaReporte {
    id: tarjeta
    required property ReportesModel modelo
    objectName: "tarjetaMayores"
    titulo: "En qué se va más"
    sub: "Categorías con mayor gasto este mes"

    ColumnLayout {
        spacing: 12
        Layout.fillWidth: true
        Repeater {
            model: tarjeta.modelo.categorias
            RowLayout {
                id: mayor
                required property string etiqueta
                required property string icono
                required property string tono
                required property real relleno
                required property string monto
                spacing: 12
                Layout.fillWidth: true
                ColumnLayout {
                    spacing: 5
                    Layout.fillWidth: true
                    TextoLinea {
                        text: mayor.icono + " " + mayor.etiqueta
                        fontSize: 12.5
                        Layout.fillWidth: true
                    }
                    PistaBarra {
                        implicitHeight: 10
                        radius: 5
                        relleno: mayor.relleno
                        tono: mayor.tono
                        Layout.fillWidth: true
                    }
                }
                Text {
                    text: mayor.monto
                    color: Tema.text
                    font.family: Tema.fuenteTitulos
                    font.weight: 700
                    font.pixelSize: 13
                    Layout.alignment: Qt.AlignBottom
                }
            }
        }
        Texto {
            visible: tarjeta.modelo.categorias.count === 0
            text: "Aún no hay gastos este mes."
            color: Tema.text3
            fontSize: 13
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
    }
}
