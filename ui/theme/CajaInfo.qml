import QtQuick
import QtQuick.Layouts
import Tarvo.Theme

// An explanatory hint inside a form: 11.5 px text4 on surface2. Words inside <b>…</b>
// are emphasised in bold text2.
Rectangle {
    id: root
    property string text
    // Each box sets its own within the family's range: padding 8–9 / 11–12, line height 1.5–1.6.
    property real paddingV: 9
    property real paddingH: 12
    property real interlineado: 1.6

    color: Tema.surface2
    radius: 10
    implicitWidth: texto.implicitWidth
    implicitHeight: texto.implicitHeight
    Layout.fillWidth: true

    Text {
        id: texto
        width: parent.width
        topPadding: root.paddingV
        bottomPadding: root.paddingV
        leftPadding: root.paddingH
        rightPadding: root.paddingH
        text: Enfasis.enColores(root.text)
        textFormat: Text.StyledText
        wrapMode: Text.Wrap
        color: Tema.text4
        font.family: Tema.fuenteCuerpo
        font.pointSize: Tema.pt(11.5)
        lineHeightMode: Text.FixedHeight
        lineHeight: 11.5 * root.interlineado
    }
}
