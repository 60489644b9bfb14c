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
    property real radius: medida[3]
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

    // The sizes (text px, padding vertical/horizontal, radius):
    //   "normal"    13.5, 10/16, 10
    //   "compacto"  12.5,  8/14, 10  a button inside a banner
    //   "chip"      12,    7/11,  9  one choice among many
    //   "opcion"    12,    8/13, 10  a choice of the wizard's form
    //   "pequeno"   11.5,  7/12,  9  a helper beside a table (even out the shares)
    //   "dialogo"   12.5,  9/14, 10  the answers of a question inside a card
    //   "accion"    13,   11/16, 11  a card's own actions (backup, resets)
    property string tamano: "normal"
    readonly property var medida: ({
            "compacto": [12.5, 8, 14, 10],
            "chip": [12, 7, 11, 9],
            "opcion": [12, 8, 13, 10],
            "pequeno": [11.5, 7, 12, 9],
            "dialogo": [12.5, 9, 14, 10],
            "accion": [13, 11, 16, 11]
        })[tamano] ?? [13.5, 10, 16, 10]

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

    // The label takes its natural width; in a button narrower than that (a choice button at
    // 380 px) it wraps inside the button instead of running past its edges. The sizes come
    // from the icon and the label, not from the row, which is laid out only once shown.
    contentItem: Item {
        readonly property real anchoIcono: root.iconName !== "" ? icono.width + fila.spacing : 0
        implicitWidth: anchoIcono + (root.text !== "" ? natural.ancho : 0)
        implicitHeight: Math.max(root.iconName !== "" ? icono.height : 0,
                                 root.text !== "" ? etiqueta.height : 0)
        // The label's width on one line, measured apart: the label's own implicit width
        // follows its wrapping.
        TextMetrics {
            id: natural
            readonly property real ancho: Math.ceil(advanceWidth)
            font: root.font
            text: root.text
        }
        Row {
            id: fila
            x: root.alignLeft ? 0 : Math.round((parent.width - width) / 2)
            anchors.verticalCenter: parent.verticalCenter
            spacing: root.iconName !== "" && root.text !== "" ? root.spacing : 0
            Icon {
                id: icono
                visible: root.iconName !== ""
                name: root.iconName
                size: root.iconName !== "" ? root.iconSize : 0
                color: root.textColor
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                id: etiqueta
                objectName: "etiquetaBoton"
                visible: root.text !== ""
                text: root.text
                font: root.font
                color: root.textColor
                readonly property real disponible: Math.max(0, fila.parent.width - fila.parent.anchoIcono)
                width: Math.min(natural.ancho, disponible)
                // A weight the font lacks (800 on the primary button) is drawn emboldened, a
                // little wider than measured: a label that fits by its measure stays on one line.
                wrapMode: natural.ancho <= disponible ? Text.NoWrap : Text.Wrap
                horizontalAlignment: root.alignLeft ? Text.AlignLeft : Text.AlignHCenter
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
