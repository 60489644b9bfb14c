import QtQuick
import QtQuick.Layouts
import Tarvo.Theme
import QtQuick.Shapes

// The dashed 1 px rule above the total.
Shape {
    id: regla
    implicitHeight: 1
    ShapePath {
        strokeColor: Tema.line
        strokeWidth: 1
        strokeStyle: ShapePath.DashLine
        dashPattern: [4, 3]
        fillColor: "transparent"
        startX: 0
        startY: 0.5
        PathLine {
            x: regla.width
            y: 0.5
        }
    }
}
