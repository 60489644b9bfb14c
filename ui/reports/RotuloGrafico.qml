import QtQuick
import Tarvo.Theme

// A chart's text placed as SVG places it: its baseline at (`bx`, `by`) px, `ancla` "inicio",
// "medio" or "fin" for its left end, centre or right end there. Axis and month labels by
// default: DM Sans 11 units (`escala` px per unit) in text4.
Text {
    property real bx
    property real by
    property string ancla: "medio"
    property real escala: 1
    property real unidades: 11

    x: ancla === "fin" ? bx - implicitWidth : ancla === "medio" ? bx - implicitWidth / 2 : bx
    y: by - baselineOffset
    color: Tema.text4
    font.family: Tema.fuenteCuerpo
    font.pointSize: Tema.pt(Math.max(0.5, unidades * escala))
}
