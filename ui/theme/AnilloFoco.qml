import QtQuick
import Tarvo.Theme

// The keyboard focus mark: a 2 px ring in the accent colour, 2 px outside its parent's edge
// (`separacion` 4 from it; 0 draws it just inside, for a parent that clips), shown while
// `activo`. Controls turn it on for a focus that came from the keyboard (Tab, Shift+Tab) only,
// never for a click. `radiusControl` is the parent's corner radius.
Rectangle {
    property bool activo: false
    property real radiusControl: 10
    property real separacion: 4
    objectName: "anilloFoco"
    anchors.fill: parent
    anchors.margins: -separacion
    radius: radiusControl + separacion
    color: "transparent"
    border.width: 2
    border.color: Tema.accent
    visible: activo
    z: 10
}
