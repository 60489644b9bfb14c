import QtQuick
import QtQuick.Layouts
import Tarvo.Theme
import Tarvo.Reports

// The card "Resumen de salud": a line per reading, its value in its tone.
TarjetaReporte {
    id: tarjeta
    required property ReportesModel modelo
    objectName: "tarjetaSalud"
    titulo: "Resumen de salud"
    sub: "Lectura rápida del condominio"

    ColumnLayout {
        spacing: 10
        Layout.fillWidth: true
        Repeater {
            model: tarjeta.modelo.salud
            RowLayout {
                id: linea
                required property string etiqueta
                required property string valor
                required property string tono
                spacing: 12
                Layout.fillWidth: true
                TextoLinea {
                    text: linea.etiqueta
                    Layout.fillWidth: true
                }
                Text {
                    objectName: "salud_" + linea.etiqueta
                    text: linea.valor
                    color: {
                        Tema.theme; // token names follow the theme
                        return Tema.resolver(linea.tono);
                    }
                    font.family: Tema.fuenteTitulos
                    font.weight: 700
                    font.pixelSize: 13
                }
            }
        }
    }
}
