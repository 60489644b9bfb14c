import QtQuick
import Tarvo.Theme
import Tarvo.Setup
import Tarvo.State

// The first-run wizard's place: the whole window, the wizard with its floating theme button.
Item {
    id: root
    objectName: "lugarAsistente"

    BienvenidaCondo {
        anchors.fill: parent
        theme: Datos.theme
        onToggleTheme: Datos.toggleTheme()
    }
}
