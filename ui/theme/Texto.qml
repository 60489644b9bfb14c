import QtQuick
import Tarvo.Theme

// Body text of the kit: DM Sans in `text` (set `titulo` for the Outfit title family);
// `fontSize` in px, fractions allowed.
Text {
    property bool titulo: false
    color: Tema.text
    font.family: titulo ? Tema.fuenteTitulos : Tema.fuenteCuerpo
    property real fontSize: 14
    font.pointSize: Tema.pt(fontSize)
}
