import QtQuick
import Tarvo.Theme
import Tarvo.Setup
import Tarvo.Shell

// The first-run wizard's place: the whole window, the wizard with its floating theme button.
Item {
    id: root
    objectName: "lugarAsistente"

    BienvenidaCondo {
        anchors.fill: parent
        theme: AppState.theme
        onToggleTheme: AppState.toggleTheme()
    }
}
