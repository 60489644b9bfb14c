import QtQuick
import QtQuick.Layouts
import Tarvo.Theme

// The heading of a block inside a card or dialog ("RECIBOS PENDIENTES", "LA CALCULADORA"):
// uppercase text3, weight 800, 11.5 px, slightly spaced; it takes its row's width, 8 px above
// what it heads unless the place says otherwise.
Text {
    color: Tema.text3
    font.family: Tema.fuenteCuerpo
    font.weight: 800
    font.pointSize: Tema.pt(11.5)
    font.capitalization: Font.AllUppercase
    font.letterSpacing: 0.4
    wrapMode: Text.Wrap
    Layout.fillWidth: true
    Layout.bottomMargin: 8
}
