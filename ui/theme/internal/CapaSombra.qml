import QtQuick
import Tarvo.Theme

// One shadow layer under its parent's rectangle: `dy` down, blurred by `blur` px.
Sombra {
    property real dy: 0
    x: -blur
    y: -blur + dy
    z: -1
    width: parent ? parent.width + 2 * blur : 0
    height: parent ? parent.height + 2 * blur : 0
}
