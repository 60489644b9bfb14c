import QtQuick
import Tarvo.Theme

// The window background: `bg`, fading over 0.3 s on a theme change, and the accent glow.
// Put it under the scrolling content so the glow stays in place.
Rectangle {
    color: Tema.bg
    Behavior on color {
        ColorAnimation {
            duration: Tema.duracionFondo
            easing.type: Easing.Bezier
            easing.bezierCurve: Tema.ease
        }
    }
    Resplandor {
        anchors.fill: parent
        color: Tema.accent
    }
}
