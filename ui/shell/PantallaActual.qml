import QtQuick
import QtQuick.Layouts
import Tarvo.Theme
import Tarvo.Setup
import Tarvo.Screens
import Tarvo.Shell

// The current screen's place: the screen itself, or its PIN gate while the screen is behind
// the lock and the lock is closed. Leaving a screen discards what it held.
Item {
    id: root
    readonly property bool enPuerta: AppState.pantallaBloqueada && !AppState.unlocked

    implicitHeight: cargador.item ? cargador.item.implicitHeight : 0

    Loader {
        id: cargador
        width: root.width
        sourceComponent: root.enPuerta ? puerta
                       : AppState.screen === "home" ? inicio
                       : AppState.screen === "gastos" ? gastos : lugar
    }
    Connections {
        target: AppState
        function onScreenChanged() {
            cargador.active = false;
            cargador.active = true;
        }
    }

    Component {
        id: puerta
        Item {
            id: caja
            objectName: "puerta"
            implicitHeight: tarjeta.implicitHeight + 80
            PinCard {
                id: tarjeta
                objectName: "pinCard"
                estado: AppState
                titulo: "Entrar a " + AppState.etiquetaPantalla
                width: Math.min(430, caja.width)
                x: Math.round((caja.width - width) / 2)
                y: 40
            }
            FadeUp {
                target: caja
            }
        }
    }

    Component {
        id: inicio
        HomeCondo {
            id: pantalla
            objectName: "lugar_home"
            FadeUp {
                target: pantalla
            }
        }
    }
    Component {
        id: gastos
        GastosCondo {
            id: pantalla
            objectName: "lugar_gastos"
            FadeUp {
                target: pantalla
            }
        }
    }

    // The other screens are still to come: their places show their heading only.
    Component {
        id: lugar
        ColumnLayout {
            id: pantalla
            objectName: "lugar_" + AppState.screen
            spacing: 0
            H {
                text: AppState.etiquetaPantalla
            }
            FadeUp {
                target: pantalla
            }
        }
    }
}
