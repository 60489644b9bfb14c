import QtQuick
import QtQuick.Layouts
import Tarvo.Theme

// One row of a list as a card: a 38 px tile with a short text (`ficha`, an apartment's
// number) or an emoji (`icono`), the title over a detail line, and at the end whatever the
// screen puts in `extremo` (a badge, an amount, buttons), 12 px apart.
Card {
    id: root
    property string ficha: ""
    property string icono: ""
    property string titulo
    property string detalle
    /** The title wraps onto more lines instead of being cut with an ellipsis. */
    property bool tituloEnvuelto: false
    /** The detail line wraps too (long figures on a narrow card). */
    property bool detalleEnvuelto: false
    property alias extremo: fin.data
    topPadding: 12
    bottomPadding: 12
    leftPadding: 14
    rightPadding: 14

    RowLayout {
        spacing: 12
        Layout.fillWidth: true
        Rectangle {
            visible: root.ficha !== ""
            implicitWidth: 38
            implicitHeight: 38
            radius: 11
            color: Tema.tinte(Tema.gradientFrom, 36)
            Text {
                anchors.fill: parent
                anchors.margins: 2
                text: root.ficha
                color: Tema.accent
                font.family: Tema.fuenteCuerpo
                font.weight: 800
                font.pointSize: Tema.pt(11.5)
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                fontSizeMode: Text.HorizontalFit
                minimumPointSize: 6
            }
        }
        Texto {
            visible: root.icono !== ""
            text: root.icono
            fontSize: 19
        }
        ColumnLayout {
            spacing: 2
            Layout.fillWidth: true
            Texto {
                objectName: "titulo"
                text: root.titulo
                font.weight: 700
                fontSize: 13.5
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
        }
        RowLayout {
            id: fin
            spacing: 12
        }
    }
}
