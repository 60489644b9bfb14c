import QtQuick
import QtQuick.Layouts
import Tarvo.Theme

// A titled section card: `icon` (an emoji) and `title` on its first line, the content
// 14 px below.
Card {
    id: root
    property string icon
    property string title
    default property alias contenido: cuerpoSec.data

    topPadding: 18
    bottomPadding: 18
    leftPadding: 20
    rightPadding: 20
    Layout.fillWidth: true
    Layout.bottomMargin: 14

    content: [
        Text {
            objectName: "tituloSeccion"
            text: root.icon !== "" ? root.icon + " " + root.title : root.title
            color: Tema.text
            font.family: Tema.fuenteTitulos
            font.weight: 800
            font.pixelSize: 16
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        },
        ColumnLayout {
            id: cuerpoSec
            spacing: 0
            Layout.fillWidth: true
            Layout.topMargin: 14
        }
    ]
}
