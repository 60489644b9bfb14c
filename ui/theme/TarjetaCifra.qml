import QtQuick
import QtQuick.Layouts
import Tarvo.Theme

// A figure card: the label line with its icon in `tono`, the value in Outfit 900 24 px, and a
// sub-line in text4.
Card {
    id: root
    property string icono
    property string etiqueta
    property string valor
    property string detalle
    property color tono: Tema.text3
    padding: 16

    RowLayout {
        spacing: 0
        Layout.fillWidth: true
        Icon {
            name: root.icono
            size: 14
            color: root.tono
            Layout.alignment: Qt.AlignBaseline
        }
        Text {
            text: " " + root.etiqueta
            color: root.tono
            font.family: Tema.fuenteCuerpo
            font.weight: 700
            font.pixelSize: 12
            wrapMode: Text.Wrap
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignBaseline
        }
    }
    Text {
        objectName: "valor"
        text: root.valor
        color: Tema.text
        font.family: Tema.fuenteTitulos
        font.weight: 900
        font.pixelSize: 24
        Layout.topMargin: 4
    }
    Texto {
        text: root.detalle
        color: Tema.text4
        fontSize: 11.5
        elide: Text.ElideRight
        Layout.fillWidth: true
    }
}
