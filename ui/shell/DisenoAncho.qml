import QtQuick
import QtQuick.Layouts
import Tarvo.Theme
import Tarvo.State

// The wide layout: the fixed 236 px sidebar (brand, buildings, navigation) and the main area,
// which scrolls and holds the current screen in a column of at most 1050 px.
Item {
    id: root
    objectName: "disenoAncho"

    // Keys no control took (the arrows, Page Up, Page Down, Home, End) scroll the current
    // screen, wherever the focus is in the window.
    Keys.onPressed: event => {
        if (event.modifiers === Qt.NoModifier && principal.pantalla && principal.pantalla.desplazarConTecla)
            event.accepted = principal.pantalla.desplazarConTecla(event.key);
    }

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

    // The main area scrolls the current screen, a column of at most 1050 px from the left.
    PantallaActual {
        id: principal
        objectName: "areaPrincipal"
        x: lateral.width
        width: root.width - lateral.width
        height: root.height
        margenIzquierdo: 28
        margenDerecho: Math.max(28, width - 28 - 1050)
        margenSuperior: 24
        margenInferior: 24
    }
}
