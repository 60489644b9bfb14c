import QtQuick
import QtQuick.Layouts
import Tarvo.Theme

// One expense of the month's summary: its description and, in bold, its amount.
RowLayout {
    id: fila
    required property string desc
    required property string monto
    spacing: 10
    Texto {
        text: fila.desc
        color: Tema.text2
        fontSize: 13
        elide: Text.ElideRight
        Layout.fillWidth: true
    }
    Texto {
        text: fila.monto
        font.weight: 700
        fontSize: 13
    }
}
