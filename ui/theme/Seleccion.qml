import QtQuick
import QtQuick.Controls.Basic
import Tarvo.Theme

// A select of the field family: the same `variant` measures, `fillColor`, `fontSize` as
// Campo, a ▾ mark, and a drop-down panel in `card` with a `line` border.
ComboBox {
    id: root
    property string variant: "estandar"
    readonly property var medidas: ({
            "asistente": [12, 14, 11, 14.5],
            "estandar": [10, 12, 10, 13.5],
            "extra": [11, 13, 10, 14],
            "pin": [9, 11, 9, 14],
            "cambioPin": [10, 12, 10, 14]
        })[variant] ?? [10, 12, 10, 13.5]
    property color fillColor: Tema.surface2
    property real radius: medidas[2]
    property real fontSize: medidas[3]

    topPadding: medidas[0]
    bottomPadding: medidas[0]
    leftPadding: medidas[1]
    rightPadding: medidas[1] + 16
    font.family: Tema.fuenteCuerpo
    font.pointSize: Tema.pt(fontSize)
    implicitWidth: 160
    implicitHeight: Math.max(implicitContentHeight + topPadding + bottomPadding, 0)

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        cursorShape: root.enabled ? Qt.PointingHandCursor : Qt.ForbiddenCursor
    }

    AnilloFoco {
        activo: root.visualFocus
        radiusControl: root.radius
    }

    contentItem: Text {
        text: root.displayText
        font: root.font
        color: root.enabled ? Tema.text : Tema.text4
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    indicator: Text {
        x: root.width - width - root.medidas[1]
        y: (root.height - height) / 2
        text: "▾"
        color: Tema.text3
        font.family: Tema.fuenteCuerpo
        font.pointSize: Tema.pt(root.fontSize)
    }
    background: Rectangle {
        color: root.fillColor
        radius: root.radius
        border.width: 1
        border.color: Tema.line
    }

    delegate: ItemDelegate {
        id: opcion
        required property var model
        required property int index
        width: ListView.view ? ListView.view.width : implicitWidth
        text: root.textRole === "" ? model.modelData
            : (Array.isArray(root.model) ? model.modelData[root.textRole] : model[root.textRole])
        font: root.font
        highlighted: root.highlightedIndex === index
        topPadding: 8
        bottomPadding: 8
        leftPadding: 10
        rightPadding: 10
        contentItem: Text {
            text: opcion.text
            font: opcion.font
            color: root.currentIndex === opcion.index ? Tema.text : Tema.text2
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            radius: 7
            color: opcion.highlighted ? Tema.accentTint : "transparent"
        }
    }

    popup: Popup {
        y: root.height + 4
        width: root.width
        padding: 5
        implicitHeight: Math.min(contentItem.implicitHeight + 10, 320)
        contentItem: ListView {
            clip: true
            implicitHeight: contentHeight
            model: root.popup.visible ? root.delegateModel : null
            currentIndex: root.highlightedIndex
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: BarraDesplazamiento {}
        }
        background: Rectangle {
            color: Tema.card
            radius: 10
            border.width: 1
            border.color: Tema.line
        }
    }
}
