import QtQuick
import Tarvo.Theme
import Tarvo.State

// The brand block: the logo tile and, beside it, "TARVO" over the building's profile name.
Row {
    id: root
    spacing: 11

    LogoTile {
        size: 40
        anchors.verticalCenter: parent.verticalCenter
    }
    Column {
        anchors.verticalCenter: parent.verticalCenter
        spacing: -2
        Text {
            text: "TARVO"
            color: Tema.text
            font.family: Tema.fuenteTitulos
            font.weight: 900
            font.pixelSize: 18
            font.letterSpacing: -0.3
        }
        Text {
            objectName: "nombreMarca"
            width: Math.min(implicitWidth, 150)
            text: Datos.marca
            color: Tema.accent
            font.family: Tema.fuenteCuerpo
            font.pointSize: Tema.pt(10.5)
            font.weight: 700
            font.letterSpacing: 0.4
            font.capitalization: Font.AllUppercase
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
}
