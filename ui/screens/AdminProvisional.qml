import QtQuick
import QtQuick.Layouts
import Tarvo.Theme
import Tarvo.Screens

// The administration screen's place while that screen is still to come: its heading and the
// section "Tasa BCV" with the rate editor, so the board can set the rate meanwhile.
ListaPantalla {
    id: root
    objectName: "adminProvisional"

    header: ColumnLayout {
        width: root.anchoContenido
        spacing: 0

        H {
            text: "Administrador"
        }
        Sec {
            icon: "💱"
            title: "Tasa BCV"
            BcvEditor {
                Layout.fillWidth: true
                Layout.maximumWidth: 300
            }
        }
    }
}
