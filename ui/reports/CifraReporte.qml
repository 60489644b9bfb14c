import QtQuick
import QtQuick.Layouts
import Tarvo.Theme

// A figure tile of the reports: its label, its value in Outfit 800 26 px, the change pill
// when the change is known ("▲ +50%" in green on its tint when favourable, "▼ …" in red on
// red's), and the sub-line.
Card {
    id: root
    required property string etiqueta
    required property string valor
    required property string sub
    required property string pildora
    required property string pildoraTono
    readonly property color tonoPildora: {
        Tema.theme; // token names follow the theme
        return Tema.resolver(pildoraTono);
    }
    readonly property bool favorable: pildoraTono === "green"

    topPadding: 16
    leftPadding: 18
    rightPadding: 18
    bottomPadding: 14

    Texto {
        objectName: "etiquetaCifra"
        text: root.etiqueta
        color: Tema.text3
        font.weight: 600
        fontSize: 12
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }
    Text {
        objectName: "valorCifra"
        text: root.valor
        color: Tema.text
        font.family: Tema.fuenteTitulos
        font.weight: 800
        font.pixelSize: 26
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 12
        Layout.fillWidth: true
        Layout.topMargin: 4
    }
    Rectangle {
        objectName: "pildora"
        visible: root.pildora !== ""
        radius: height / 2
        // The tints are fixed: the success green's and the danger red's at 12 %.
        color: root.favorable ? Qt.rgba(46 / 255, 216 / 255, 163 / 255, 0.12)
                              : Qt.rgba(229 / 255, 72 / 255, 77 / 255, 0.12)
        implicitWidth: textoPildora.implicitWidth + 16
        implicitHeight: textoPildora.implicitHeight + 4
        Layout.topMargin: 8
        Text {
            id: textoPildora
            anchors.centerIn: parent
            text: root.pildora
            color: root.tonoPildora
            font.family: Tema.fuenteTitulos
            font.weight: 700
            font.pixelSize: 12
        }
    }
    Texto {
        objectName: "subCifra"
        text: root.sub
        color: Tema.text4
        fontSize: 11.5
        wrapMode: Text.Wrap
        Layout.fillWidth: true
        Layout.topMargin: 6
    }
}
