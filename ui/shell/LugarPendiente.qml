import QtQuick
import Tarvo.Theme
import Tarvo.State

// The place of a screen still to come: its heading only.
ListaPantalla {
    id: root

    header: H {
        width: root.anchoContenido
        text: Navegacion.screenLabel
    }
}
