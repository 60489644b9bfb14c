import QtQuick
import QtQuick.Layouts
import Tarvo.Theme

// A line of text of the cards' breakdowns.
Texto {
    color: Tema.text2
    font.weight: 600
    fontSize: 13
    elide: Text.ElideRight
}
