import QtQuick
import QtQuick.Controls.Basic
import Tarvo.Theme

// The scroll bar: 8 px thick, a `line` thumb with round ends on a transparent track,
// shown whenever the content overflows.
ScrollBar {
    id: root
    padding: 0
    minimumSize: 0.08
    implicitWidth: orientation === Qt.Vertical ? 8 : 0
    implicitHeight: orientation === Qt.Horizontal ? 8 : 0
    visible: size < 1
    contentItem: Rectangle {
        implicitWidth: 8
        implicitHeight: 8
        radius: 4
        color: Tema.line
    }
    background: Item {}
}
