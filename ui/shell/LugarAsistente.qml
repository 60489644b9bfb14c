import QtQuick
import QtQuick.Layouts
import Tarvo.Theme
import Tarvo.Shell

// The first-run wizard's place: the whole window, with the floating theme button only.
Item {
    id: root
    objectName: "lugarAsistente"

    ColumnLayout {
        id: contenido
        x: 28
        y: 24
        width: Math.max(0, root.width - 56)
        spacing: 0
        H {
            text: "Bienvenido a TARVO"
        }
        FadeUp {
            target: contenido
            duration: 400
        }
    }
    TemaFlotante {
        objectName: "temaFlotante"
        theme: AppState.theme
        onToggleTheme: AppState.toggleTheme()
    }
}
