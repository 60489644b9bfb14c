import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tarvo.Theme
import Tarvo.Setup

// The apartments table of the administration screen: its header, then the rows in a part at
// most 320 px high that scrolls; only the rows in view exist.
Rectangle {
    id: tabla
    required property AdminModel modelo
    objectName: "tablaAptos"
    color: "transparent"
    radius: 12
    clip: true
    implicitHeight: encabezado.height + listaAptos.height + 2

    Rectangle {
        id: encabezado
        x: 1
        y: 1
        width: parent.width - 2
        height: columnas.implicitHeight + 16
        radius: 11
        color: Tema.surface2
        // Square lower corners under the rounded upper ones.
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: parent.radius
            color: parent.color
        }
        RowLayout {
            id: columnas
            x: 10
            y: 8
            width: parent.width - 20
            spacing: 6
            component TituloColumna: Text {
                color: Tema.text4
                font.family: Tema.fuenteCuerpo
                font.weight: 800
                font.pointSize: Tema.pt(10.5)
                font.capitalization: Font.AllUppercase
                elide: Text.ElideRight
            }
            TituloColumna {
                text: "Apto"
                Layout.preferredWidth: 85
            }
            TituloColumna {
                text: "Propietario"
                Layout.fillWidth: true
            }
            TituloColumna {
                text: "Teléfono"
                Layout.preferredWidth: tabla.modelo.iguales ? 150 : 130
            }
            TituloColumna {
                visible: !tabla.modelo.iguales
                text: "Alíc. %"
                horizontalAlignment: Text.AlignRight
                Layout.preferredWidth: 70
            }
            Item {
                Layout.preferredWidth: 34
            }
        }
    }
    ListView {
        id: listaAptos
        objectName: "listaAptos"
        readonly property bool iguales: tabla.modelo.iguales
        function editar(id, campo, texto) {
            tabla.modelo.setApto(id, campo, texto);
        }
        function eliminar(id) {
            tabla.modelo.eliminarApto(id);
        }
        x: 1
        y: encabezado.y + encabezado.height
        width: parent.width - 2
        height: Math.min(320, contentHeight)
        model: tabla.modelo.aptos
        delegate: AptoAdminDelegate {}
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: BarraDesplazamiento {}
        FocoVista {
            vista: listaAptos
        }
    }
    Rectangle {
        anchors.fill: parent
        color: "transparent"
        radius: 12
        border.width: 1
        border.color: Tema.line
    }
}
