import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Tarvo.Theme

// One row of a list as a card: a tile with a short text (`ficha`, an apartment's number) or
// an emoji (`icono`), the title over a detail line, and at the end whatever the screen puts in
// `extremo` (a badge, chips, an amount, buttons), 12 px apart; `pie` puts marks under the
// detail line instead (where a narrow row has no room for them at the end).
// `tamano`: "normal" (38 px tile, radius 11, 11.5 px; title 13.5 px; padding 12/14) or
// "grande" (42 px tile, radius 12, 12 px; title 14 px; padding 12/15).
// With `pulsable` the whole card is one button: a click anywhere on it, or Space while Tab has
// brought the focus to it (the accent ring around the card), emits pulsada().
Card {
    id: root
    /** The emoji's size in px. */
    property real tamanoIcono: 19
    property string ficha: ""
    property string icono: ""
    property string titulo
    property string detalle
    /** The title wraps onto more lines instead of being cut with an ellipsis. */
    property bool tituloEnvuelto: false
    /** The detail line wraps onto more lines instead of being cut with an ellipsis. */
    property bool detalleEnvuelto: false
    property alias extremo: fin.data
    /** Marks under the detail line (chips), 6 px apart, wrapping; shown while `conPie`. */
    property alias pie: pieFila.data
    property bool conPie: false
    property string tamano: "normal"
    readonly property bool grande: tamano === "grande"
    property bool pulsable: false
    signal pulsada
    topPadding: 12
    bottomPadding: 12
    leftPadding: grande ? 15 : 14
    rightPadding: grande ? 15 : 14

    RowLayout {
        spacing: 12
        Layout.fillWidth: true
        Rectangle {
            visible: root.ficha !== ""
            implicitWidth: root.grande ? 42 : 38
            implicitHeight: root.grande ? 42 : 38
            radius: root.grande ? 12 : 11
            color: Tema.tinte(Tema.gradientFrom, 36)
            Text {
                anchors.fill: parent
                anchors.margins: 2
                text: root.ficha
                color: Tema.accent
                font.family: Tema.fuenteCuerpo
                font.weight: 800
                font.pointSize: Tema.pt(root.grande ? 12 : 11.5)
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                fontSizeMode: Text.HorizontalFit
                minimumPointSize: 6
            }
        }
        Texto {
            visible: root.icono !== ""
            text: root.icono
            fontSize: root.tamanoIcono
        }
        ColumnLayout {
            spacing: 2
            Layout.fillWidth: true
            Texto {
                objectName: "titulo"
                text: root.titulo
                font.weight: 700
                fontSize: root.grande ? 14 : 13.5
                wrapMode: root.tituloEnvuelto ? Text.Wrap : Text.NoWrap
                elide: root.tituloEnvuelto ? Text.ElideNone : Text.ElideRight
                Layout.fillWidth: true
            }
            Texto {
                objectName: "detalle"
                text: root.detalle
                color: Tema.text4
                fontSize: 11.5
                wrapMode: root.detalleEnvuelto ? Text.Wrap : Text.NoWrap
                elide: root.detalleEnvuelto ? Text.ElideNone : Text.ElideRight
                Layout.fillWidth: true
            }
            Flow {
                id: pieFila
                spacing: 6
                visible: root.conPie
                Layout.fillWidth: true
                Layout.topMargin: 4
            }
        }
        RowLayout {
            id: fin
            spacing: 12
        }
    }

    // Over the whole card, padding included; the card's children lie in its padded column.
    T.AbstractButton {
        id: pulsar
        objectName: "pulsarFila"
        parent: root
        anchors.fill: parent
        visible: root.pulsable
        text: root.ficha !== "" ? root.ficha + " · " + root.titulo : root.titulo
        Accessible.name: text
        Accessible.description: root.detalle
        onClicked: root.pulsada()
        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }
        AnilloFoco {
            activo: pulsar.visualFocus
            radiusControl: root.radius
        }
    }
}
