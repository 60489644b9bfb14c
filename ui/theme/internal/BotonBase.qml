import QtQuick
import QtQuick.Templates as T
import Tarvo.Theme

// What every button of the kit shares: an optional icon before the text, the pointing hand,
// text size in px as `fontSize` (13.5; fonts take whole pixels only), and, with `lift`, the 2 px hover lift with its style changes eased over 0.18 s.
// Tab reaches it and Space presses it; the accent ring marks it while the keyboard focused it.
// A button without text (an icon only) needs its Accessible.name.
T.Button {
    id: root
    property bool lift: false
    property real radius: 10
    property string iconName: ""
    property real iconSize: 15
    property bool alignLeft: false
    property bool titleFont: false
    property bool gradientFill: false
    // The gradient's two colours: the accent's unless the screen fixes others.
    property color gradientFrom: Tema.gradientFrom
    property color gradientTo: Tema.gradientTo
    property bool dashed: false
    property color textColor: Tema.text2
    property color fillColor: "transparent"
    property color borderColor: "transparent"
    property real borderWidth: 0

    // The sizes: "normal" 13.5 px with padding 10/16; "compacto" 12.5 px with 8/14, for a
    // button inside a banner; "chip" 12 px with 7/11, for one choice among many.
    property string tamano: "normal"
    readonly property var medida: tamano === "chip" ? [12, 7, 11]
                                : tamano === "compacto" ? [12.5, 8, 14] : [13.5, 10, 16]

    font.family: titleFont ? Tema.fuenteTitulos : Tema.fuenteCuerpo
    property real fontSize: medida[0]
    font.pointSize: Tema.pt(fontSize)
    font.weight: 700
    topPadding: medida[1]
    bottomPadding: medida[1]
    leftPadding: medida[2]
    rightPadding: medida[2]
    spacing: 7
    hoverEnabled: true
    Accessible.name: text
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    transform: Translate {
        y: root.lift && root.hovered && root.enabled ? -2 : 0
        Behavior on y {
            enabled: root.lift
            NumberAnimation {
                duration: Tema.duracionHover
                easing.type: Easing.Bezier
                easing.bezierCurve: Tema.ease
            }
        }
    }

    // Sets the pointer only (no buttons, no hover), so it still shows "not allowed" while
    // the button is disabled and takes no events.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        cursorShape: root.enabled ? Qt.PointingHandCursor : Qt.ForbiddenCursor
    }

    AnilloFoco {
        activo: root.visualFocus
        radiusControl: root.radius
    }

    contentItem: Item {
        implicitWidth: fila.implicitWidth
        implicitHeight: fila.implicitHeight
        Row {
            id: fila
            x: root.alignLeft ? 0 : Math.round((parent.width - width) / 2)
            anchors.verticalCenter: parent.verticalCenter
            spacing: root.iconName !== "" && root.text !== "" ? root.spacing : 0
            Icon {
                visible: root.iconName !== ""
                name: root.iconName
                size: root.iconName !== "" ? root.iconSize : 0
                color: root.textColor
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                visible: root.text !== ""
                text: root.text
                font: root.font
                color: root.textColor
                anchors.verticalCenter: parent.verticalCenter
                Behavior on color {
                    enabled: root.lift
                    ColorAnimation { duration: Tema.duracionHover }
                }
            }
        }
    }

    background: Item {
        FondoAcento {
            anchors.fill: parent
            visible: root.gradientFill
            radius: root.radius
            from: root.gradientFrom
            to: root.gradientTo
        }
        Rectangle {
            anchors.fill: parent
            visible: !root.gradientFill
            radius: root.radius
            color: root.fillColor
            border.width: root.dashed ? 0 : root.borderWidth
            border.color: root.borderColor
            Behavior on color {
                enabled: root.lift
                ColorAnimation { duration: Tema.duracionHover }
            }
            Behavior on border.color {
                enabled: root.lift
                ColorAnimation { duration: Tema.duracionHover }
            }
        }
        BordeDiscontinuo {
            anchors.fill: parent
            visible: root.dashed
            radius: root.radius
            color: root.borderColor
        }
    }
}
