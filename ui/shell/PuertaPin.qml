import QtQuick
import Tarvo.Theme
import Tarvo.State
import Tarvo.Setup

// The gate of a screen behind the PIN: the PIN card, at most 430 px wide, centred, with 40 px
// above and below.
ListaPantalla {
    id: root
    objectName: "puerta"

    header: Item {
        width: root.anchoContenido
        implicitHeight: tarjeta.implicitHeight + 80
        height: implicitHeight
        PinCard {
            id: tarjeta
            objectName: "pinCard"
            estado: Candado
            titulo: "Entrar a " + Navegacion.screenLabel
            width: Math.min(430, parent.width)
            x: Math.round((parent.width - width) / 2)
            y: 40
        }
    }
}
