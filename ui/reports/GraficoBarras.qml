import QtQuick
import Tarvo.Theme
import Tarvo.Reports

// A bar chart (the cash flow or the monthly result) drawn from the geometry ReportesModel
// computed in the chart's own space, scaled to this item's width with the height in
// proportion. Every bar shows its tooltip while the pointer is over it.
Item {
    id: root
    required property GraficoVista grafico
    readonly property real escala: grafico.ancho > 0 ? width / grafico.ancho : 0
    readonly property alias barras: repetidorBarras
    readonly property alias consejo: consejo

    implicitHeight: grafico.alto * escala
    Accessible.role: Accessible.Chart
    Accessible.name: grafico.nombre

    GuiasGrafico {
        model: root.grafico.guias
        escala: root.escala
    }

    Repeater {
        id: repetidorBarras
        objectName: "barras"
        model: root.grafico.barras

        Rectangle {
            id: barra
            required property real bx
            required property real by
            required property real bw
            required property real bh
            required property real radio
            required property string tono
            required property real opacidad
            required property string tooltip

            x: bx * root.escala
            y: by * root.escala
            width: bw * root.escala
            height: bh * root.escala
            radius: Math.min(radio * root.escala, width / 2, height / 2)
            opacity: opacidad
            color: {
                Tema.theme; // token names follow the theme
                return Tema.resolver(tono);
            }

            MouseArea {
                objectName: "zonaBarra"
                anchors.fill: parent
                hoverEnabled: true
                onContainsMouseChanged: {
                    if (containsMouse)
                        consejo.mostrar(barra.tooltip, barra.x + barra.width / 2, barra.y);
                    else
                        consejo.ocultar(barra.tooltip);
                }
            }
        }
    }

    // The result chart's amount over its last bar: Outfit 700, 12 units, text2.
    RotuloGrafico {
        visible: root.grafico.hayValorUltimo
        objectName: "valorUltimo"
        bx: root.grafico.valorUltimoX * root.escala
        by: root.grafico.valorUltimoY * root.escala
        escala: root.escala
        unidades: 12
        color: Tema.text2
        font.family: Tema.fuenteTitulos
        font.weight: 700
        text: root.grafico.valorUltimo
    }

    Repeater {
        model: root.grafico.meses
        RotuloGrafico {
            required property real rx
            required property real ry
            required property string texto
            required ancla
            bx: rx * root.escala
            by: ry * root.escala
            escala: root.escala
            text: texto
        }
    }

    ConsejoGrafico {
        id: consejo
    }
}
