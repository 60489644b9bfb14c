import QtQuick
import QtQuick.Layouts
import Tarvo.Theme

// The logo on its tile: accent gradient, the mark in ink, a soft accent shadow.
// size 58 is the wizard header's tile, 40 the shell's brand block.
Item {
    id: root
    property real size: 40
    readonly property bool grande: size >= 58
    property real radius: grande ? 16 : 12
    property real markSize: grande ? 30 : 23

    implicitWidth: size
    implicitHeight: size
    Layout.minimumWidth: size
    Accessible.ignored: true

    CapaSombra {
        dy: root.grande ? 10 : 6
        blur: root.grande ? 30 : 18
        radius: root.radius
        color: Tema.tinte(Tema.gradientFrom, root.grande ? 102 : 89)
    }
    FondoAcento {
        anchors.fill: parent
        radius: root.radius
    }
    LogoTarvo {
        anchors.centerIn: parent
        size: root.markSize
        color: Tema.ink
    }
}
