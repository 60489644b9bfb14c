import QtQuick
import QtQuick.Layouts
import Tarvo.Theme

// A card of the reports: padding 16/18/14, its title in Outfit 800 15.5 px, the subtitle
// (12.5 px, text3, <b>bold</b> words allowed) 3 px under it, and on the right the legend,
// `leyenda` as [{nombre, color}] (11 × 11 squares, radius 3). The content follows below.
Card {
    id: root
    property string titulo
    property string sub
    property var leyenda: []

    topPadding: 16
    leftPadding: 18
    rightPadding: 18
    bottomPadding: 14

    RowLayout {
        spacing: 12
        Layout.fillWidth: true
        Layout.bottomMargin: 12

        ColumnLayout {
            spacing: 0
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            Text {
                objectName: "tituloTarjeta"
                text: root.titulo
                color: Tema.text
                font.family: Tema.fuenteTitulos
                font.weight: 800
                font.pointSize: Tema.pt(15.5)
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
            Texto {
                objectName: "subTarjeta"
                visible: root.sub !== ""
                text: root.sub
                textFormat: Text.StyledText
                color: Tema.text3
                fontSize: 12.5
                wrapMode: Text.Wrap
                Layout.fillWidth: true
                Layout.topMargin: 3
            }
        }
        Row {
            visible: root.leyenda.length > 0
            spacing: 12
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: 3
            Repeater {
                model: root.leyenda
                Row {
                    required property var modelData
                    spacing: 6
                    Rectangle {
                        width: 11
                        height: 11
                        radius: 3
                        anchors.verticalCenter: parent.verticalCenter
                        color: {
                            Tema.theme; // token names follow the theme
                            return Tema.resolver(parent.modelData.color);
                        }
                    }
                    Texto {
                        text: parent.modelData.nombre
                        color: Tema.text2
                        font.weight: 600
                        fontSize: 12
                    }
                }
            }
        }
    }
}
