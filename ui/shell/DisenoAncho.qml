import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tarvo.Theme
import Tarvo.Shell

// The wide layout: the fixed 236 px sidebar (brand, buildings, navigation) and the main area,
// which scrolls and holds the current screen in a column of at most 1050 px.
Item {
    id: root
    objectName: "disenoAncho"

    Item {
        id: lateral
        objectName: "barraLateral"
        width: 236
        height: root.height
        z: 1

        ColumnLayout {
            x: 14
            y: 20
            width: lateral.width - 28
            spacing: 16
            Brand {}
            SelectorEdificios {
                objectName: "selectorEdificios"
                Layout.fillWidth: true
            }
            NavList {
                Layout.fillWidth: true
            }
        }
        Rectangle {
            x: lateral.width - 1
            width: 1
            height: lateral.height
            color: Tema.line
        }
    }

    Flickable {
        id: principal
        objectName: "areaPrincipal"
        x: lateral.width
        width: root.width - lateral.width
        height: root.height
        contentWidth: width
        contentHeight: Math.max(height, pantalla.implicitHeight + 48)
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: BarraDesplazamiento {}

        PantallaActual {
            id: pantalla
            x: 28
            y: 24
            width: Math.max(0, Math.min(1050, principal.width - 56))
        }
    }
}
