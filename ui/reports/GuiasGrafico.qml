import QtQuick
import Tarvo.Theme

// A chart's grid lines (1 unit, `line`) with their value labels, `escala` px per unit.
Repeater {
    id: root
    property real escala: 1

    Item {
        id: guia
        required property real x1
        required property real x2
        required property real lineaY
        required property real rx
        required property real ry
        required property string texto
        required property string ancla

        Rectangle {
            x: guia.x1 * root.escala
            y: guia.lineaY * root.escala - height / 2
            width: (guia.x2 - guia.x1) * root.escala
            height: Math.max(1, root.escala)
            color: Tema.line
        }
        RotuloGrafico {
            bx: guia.rx * root.escala
            by: guia.ry * root.escala
            ancla: guia.ancla
            escala: root.escala
            text: guia.texto
        }
    }
}
