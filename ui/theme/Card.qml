import QtQuick
import QtQuick.Layouts
import Tarvo.Theme

// A surface: `card` background, 1 px `line` border, radius 16, shadow sh2. No padding of
// its own: set `padding` (or top/bottom/left/rightPadding). The content is stacked in a
// ColumnLayout with no spacing, from the top like blocks of text; give children
// Layout.fillWidth to take the card's width. `relleno` takes what a card paints over its
// fill (a faint gradient), under the border and the content.
Item {
    id: root
    property color color: Tema.card
    property color borderColor: Tema.line
    property real radius: 16
    property bool shadow: true
    property real padding: 0
    property real topPadding: padding
    property real bottomPadding: padding
    property real leftPadding: padding
    property real rightPadding: padding
    default property alias content: cuerpo.data
    property alias relleno: capaRelleno.data
    readonly property alias contentItem: cuerpo

    implicitWidth: cuerpo.implicitWidth + leftPadding + rightPadding
    implicitHeight: cuerpo.implicitHeight + topPadding + bottomPadding

    Repeater {
        model: root.shadow ? Tema.sh2 : []
        CapaSombra {
            required property var modelData
            dy: modelData.dy
            blur: modelData.blur
            color: modelData.color
            radius: root.radius
        }
    }
    Rectangle {
        anchors.fill: parent
        color: root.color
        radius: root.radius
    }
    Item {
        id: capaRelleno
        anchors.fill: parent
    }
    // The border is drawn over the fill, so nothing beneath shows through a translucent line.
    Rectangle {
        anchors.fill: parent
        color: "transparent"
        radius: root.radius
        border.width: 1
        border.color: root.borderColor
    }
    ColumnLayout {
        id: cuerpo
        x: root.leftPadding
        y: root.topPadding
        width: root.width - root.leftPadding - root.rightPadding
        spacing: 0
    }
}
