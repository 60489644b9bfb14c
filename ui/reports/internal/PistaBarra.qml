import QtQuick
import QtQuick.Layouts
import Tarvo.Theme

// A bar track in surface2 filled to `relleno` (0..1) in `tono`.
Rectangle {
    id: pista
    property real relleno
    property string tono
    color: Tema.surface2
    Rectangle {
        width: pista.width * Math.max(0, Math.min(1, pista.relleno))
        height: pista.height
        radius: pista.radius
        color: pista.tono
    }
}
