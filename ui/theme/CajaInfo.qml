import QtQuick
import QtQuick.Layouts
import Tarvo.Theme

// An explanatory hint inside a form: 11.5 px text4 on surface2. Words inside <b>…</b>
// are emphasised in bold text2.
Rectangle {
    id: root
    property string text

    color: Tema.surface2
    radius: 10
    implicitWidth: texto.implicitWidth
    implicitHeight: texto.implicitHeight
    Layout.fillWidth: true

    Text {
        id: texto
        width: parent.width
        topPadding: 9
        bottomPadding: 9
        leftPadding: 12
        rightPadding: 12
        text: root.text.replace(/<b>/g, "<b><font color=\"" + Tema.text2 + "\">").replace(/<\/b>/g, "</font></b>")
        textFormat: Text.StyledText
        wrapMode: Text.Wrap
        color: Tema.text4
        font.family: Tema.fuenteCuerpo
        font.pointSize: Tema.pt(11.5)
        lineHeightMode: Text.FixedHeight
        lineHeight: 11.5 * 1.55
    }
}
