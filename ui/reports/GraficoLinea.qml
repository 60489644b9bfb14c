import QtQuick
import QtQuick.Shapes
import Tarvo.Theme
import Tarvo.Reports

// The daily collections chart drawn from the geometry ReportesModel computed in the chart's
// own space, scaled to this item's width with the height in proportion: the line through the
// 14 days, the area under it fading out downwards, a dot on today, and a hover circle on each
// day that shows its tooltip.
Item {
    id: root
    required property GraficoVista grafico
    readonly property real escala: grafico.ancho > 0 ? width / grafico.ancho : 0
    readonly property alias puntos: repetidorPuntos
    readonly property alias consejo: consejo
    readonly property color tono: {
        Tema.theme; // token names follow the theme
        return Tema.resolver(grafico.color);
    }

    implicitHeight: grafico.alto * escala
    Accessible.role: Accessible.Chart
    Accessible.name: grafico.nombre

    GuiasGrafico {
        model: root.grafico.guias
        escala: root.escala
    }

    Shape {
        width: root.grafico.ancho
        height: root.grafico.alto
        transform: Scale {
            xScale: root.escala
            yScale: root.escala
        }

        ShapePath {
            strokeWidth: -1
            strokeColor: "transparent"
            fillGradient: LinearGradient {
                x1: 0
                y1: root.grafico.arriba
                x2: 0
                y2: root.grafico.base
                GradientStop {
                    position: 0
                    color: Tema.tinte(root.tono, Math.round(0.26 * 255))
                }
                GradientStop {
                    position: 1
                    color: Tema.tinte(root.tono, 0)
                }
            }
            PathSvg {
                path: root.grafico.area
            }
        }
        ShapePath {
            strokeWidth: 2
            strokeColor: root.tono
            fillColor: "transparent"
            joinStyle: ShapePath.RoundJoin
            capStyle: ShapePath.RoundCap
            PathSvg {
                path: root.grafico.linea
            }
        }
    }

    Repeater {
        id: repetidorPuntos
        objectName: "puntos"
        model: root.grafico.puntos

        Item {
            id: punto
            required property int index
            required property real px
            required property real py
            required property string tooltip
            readonly property real radio: 9 * root.escala

            x: px * root.escala - radio
            y: py * root.escala - radio
            width: 2 * radio
            height: 2 * radio

            // Today's dot, radius 3.4 units.
            Rectangle {
                visible: punto.index === repetidorPuntos.count - 1
                anchors.centerIn: parent
                width: 6.8 * root.escala
                height: width
                radius: width / 2
                color: root.tono
            }
            MouseArea {
                objectName: "zonaPunto"
                anchors.fill: parent
                hoverEnabled: true
                onContainsMouseChanged: {
                    if (containsMouse)
                        consejo.mostrar(punto.tooltip, punto.x + punto.radio, punto.y);
                    else
                        consejo.ocultar(punto.tooltip);
                }
            }
        }
    }

    ConsejoGrafico {
        id: consejo
    }
}
