import QtQuick
import QtQuick.Layouts
import Tarvo.Theme
import Tarvo.Reports

// The card "¿En qué se gasta?": the month's spending as one bar of its categories, each
// category's amount and share, and the total.
TarjetaReporte {
    id: tarjeta
    required property ReportesModel modelo
    objectName: "tarjetaGasto"
    titulo: "¿En qué se gasta?"
    sub: tarjeta.modelo.subtituloGasto

    // The month's spending as one bar, a segment per category (2 px apart), each
    // as wide as its share; only the bar's two ends are rounded.
    Item {
        id: apilada
        objectName: "barraApilada"
        visible: tarjeta.modelo.hayGasto
        implicitHeight: 20
        Layout.fillWidth: true
        Layout.topMargin: 2
        Layout.bottomMargin: 12
        readonly property int cuantos: segmentos.count
        Row {
            spacing: 2
            Repeater {
                id: segmentos
                model: tarjeta.modelo.categorias
                Item {
                    id: segmento
                    required property int index
                    required property string etiqueta
                    required property string tono
                    required property real parte
                    readonly property bool primero: index === 0
                    readonly property bool ultimo: index === apilada.cuantos - 1
                    width: Math.max(0, parte * (apilada.width - 2 * (apilada.cuantos - 1)))
                    height: 20
                    Rectangle {
                        anchors.fill: parent
                        radius: segmento.primero || segmento.ultimo ? Math.min(8, width / 2) : 0
                        color: segmento.tono
                    }
                    // Square off the inner side of an end segment.
                    Rectangle {
                        visible: segmento.primero !== segmento.ultimo && segmento.width > 16
                        x: segmento.primero ? segmento.width - width : 0
                        width: segmento.width / 2
                        height: 20
                        color: segmento.tono
                    }
                    MouseArea {
                        anchors.fill: parent
                        hoverEnabled: true
                        onContainsMouseChanged: {
                            if (containsMouse)
                                consejoGasto.mostrar(segmento.etiqueta, segmento.x + segmento.width / 2, 0);
                            else
                                consejoGasto.ocultar(segmento.etiqueta);
                        }
                    }
                }
            }
        }
        ConsejoGrafico {
            id: consejoGasto
        }
    }

    ColumnLayout {
        visible: tarjeta.modelo.hayGasto
        spacing: 8
        Layout.fillWidth: true
        Repeater {
            model: tarjeta.modelo.categorias
            RowLayout {
                id: cat
                required property string etiqueta
                required property string icono
                required property string tono
                required property string monto
                required property string pct
                spacing: 8
                Layout.fillWidth: true
                Rectangle {
                    implicitWidth: 10
                    implicitHeight: 10
                    radius: 3
                    color: cat.tono
                }
                TextoLinea {
                    text: cat.icono + " " + cat.etiqueta
                    Layout.fillWidth: true
                }
                Text {
                    text: cat.monto
                    color: Tema.text
                    font.family: Tema.fuenteTitulos
                    font.weight: 700
                    font.pixelSize: 13
                }
                Texto {
                    text: cat.pct
                    color: Tema.text4
                    fontSize: 11
                    horizontalAlignment: Text.AlignRight
                    Layout.minimumWidth: 30
                }
            }
        }
        ReglaPunteada {
            Layout.fillWidth: true
            Layout.topMargin: 4
        }
        RowLayout {
            Layout.fillWidth: true
            TextoLinea {
                text: "Total gastado"
                color: Tema.text3
                font.weight: 700
                Layout.fillWidth: true
            }
            Text {
                objectName: "totalGastado"
                text: tarjeta.modelo.gastoMes
                color: Tema.text
                font.family: Tema.fuenteTitulos
                font.weight: 800
                font.pixelSize: 17
            }
        }
    }
    Texto {
        visible: !tarjeta.modelo.hayGasto
        text: "Aún no hay gastos registrados este mes. Cuando cargues los gastos verás aquí cómo se reparte cada dólar."
        color: Tema.text3
        fontSize: 13
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }
}
