import QtQuick
import Tarvo.Theme
import Tarvo.State
import Tarvo.Shell

// The current screen's place: the view the navigation's table names for the screen, its PIN
// gate while the screen is behind the lock and the lock is closed, or the heading of a screen
// still to come. Every screen is a list that scrolls by itself within the margins the layout
// sets. Leaving a screen discards what it held.
Item {
    id: root
    property real margenIzquierdo: 0
    property real margenDerecho: 0
    property real margenSuperior: 0
    property real margenInferior: 0
    readonly property bool enPuerta: Navegacion.screenLocked && !Candado.unlocked
    readonly property Item pantalla: cargador.item

    Loader {
        id: cargador
        anchors.fill: parent
        source: root.enPuerta ? "qrc:/Tarvo/Shell/PuertaPin.qml"
              : Navegacion.vista.toString() !== "" ? Navegacion.vista
              : "qrc:/Tarvo/Shell/LugarPendiente.qml"
        onLoaded: {
            if (!root.enPuerta)
                item.objectName = "lugar_" + Navegacion.screen;
            entrada.animar(item);
        }
    }
    Connections {
        target: Navegacion
        function onScreenChanged() {
            cargador.active = false;
            cargador.active = true;
        }
    }
    FadeUp {
        id: entrada
    }

    Binding {
        target: cargador.item
        property: "leftMargin"
        value: root.margenIzquierdo
        when: cargador.item !== null
    }
    Binding {
        target: cargador.item
        property: "rightMargin"
        value: root.margenDerecho
        when: cargador.item !== null
    }
    Binding {
        target: cargador.item
        property: "topMargin"
        value: root.margenSuperior
        when: cargador.item !== null
    }
    Binding {
        target: cargador.item
        property: "bottomMargin"
        value: root.margenInferior
        when: cargador.item !== null
    }
}
