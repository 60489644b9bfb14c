import QtQuick
import QtQuick.Layouts
import Tarvo.Theme

// One apartment of the administration table: number, owner, telephone, the aliquot in the
// aliquot mode, and the delete button. Each keystroke goes to the view's `editar`; the list
// is written whole. Columns: 85, the rest, 150, 34 (equal parts) or 85, the rest, 130, 70, 34.
Item {
    id: fila
    required property double aptoId
    required property string num
    required property string prop
    required property string tel
    required property string ali
    readonly property bool iguales: ListView.view ? ListView.view.iguales : false

    width: ListView.view.width
    implicitHeight: celdas.implicitHeight + 12 + 1

    component CampoCompacto: Campo {
        topPadding: 7
        bottomPadding: 7
        leftPadding: 8
        rightPadding: 8
        fontSize: 12.5
        implicitWidth: 40
    }

    Rectangle {
        width: fila.width
        height: 1
        color: Tema.line
    }
    RowLayout {
        id: celdas
        x: 10
        y: 7
        width: fila.width - 20
        spacing: 6
        CampoCompacto {
            objectName: "campoNum"
            Accessible.name: "Apto"
            text: fila.num
            onTextEdited: fila.ListView.view.editar(fila.aptoId, "num", text)
            Layout.preferredWidth: 85
        }
        CampoCompacto {
            objectName: "campoProp"
            placeholderText: "Propietario"
            Accessible.name: "Propietario"
            text: fila.prop
            onTextEdited: fila.ListView.view.editar(fila.aptoId, "prop", text)
            Layout.fillWidth: true
        }
        CampoCompacto {
            objectName: "campoTel"
            placeholderText: "04XX…"
            Accessible.name: "Teléfono"
            text: fila.tel
            onTextEdited: fila.ListView.view.editar(fila.aptoId, "tel", text)
            Layout.preferredWidth: fila.iguales ? 150 : 130
        }
        CampoCompacto {
            objectName: "campoAli"
            Accessible.name: "Alícuota %"
            visible: !fila.iguales
            horizontalAlignment: TextInput.AlignRight
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            text: fila.ali
            onTextEdited: fila.ListView.view.editar(fila.aptoId, "ali", text)
            Layout.preferredWidth: 70
        }
        BotonPeligro {
            objectName: "eliminar"
            iconName: "trash"
            iconSize: 13
            Accessible.name: "Eliminar"
            leftPadding: 0
            rightPadding: 0
            topPadding: 7
            bottomPadding: 7
            onClicked: fila.ListView.view.eliminar(fila.aptoId)
            Layout.preferredWidth: 34
        }
    }
}
