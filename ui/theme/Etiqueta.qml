import QtQuick
import Tarvo.Theme

// A field's label, above the field: text3, weight 700, 11.5 px (12 px in the wizard).
Text {
    property bool asistente: false
    color: Tema.text3
    font.family: Tema.fuenteCuerpo
    font.weight: 700
    property real fontSize: asistente ? 12 : 11.5
    font.pointSize: Tema.pt(fontSize)
    bottomPadding: 5.5
    wrapMode: Text.Wrap
}
