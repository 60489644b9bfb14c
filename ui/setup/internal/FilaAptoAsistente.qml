import QtQuick
import QtQuick.Layouts
import Tarvo.Theme

// A row of the wizard's apartments: its number, owner and aliquot, each written to the list
// as it is typed.
Item {
    id: fila
    required property int index
    required property string num
    required property string prop
    required property string aliTexto

    width: ListView.view.width
    implicitHeight: celdas.implicitHeight + 14 + 1

    RowLayout {
        id: celdas
        x: 10
        y: 7
        width: fila.width - 20
        spacing: 8
        Campo {
            variant: "asistenteFila"
            implicitWidth: 90
            Layout.preferredWidth: 90
            Accessible.name: "Apto"
            text: fila.num
            onTextEdited: fila.ListView.view.model.setNum(fila.index, text)
        }
        Campo {
            variant: "asistenteFila"
            implicitWidth: 80
            placeholderText: "Propietario (opcional ahora)"
            Accessible.name: "Propietario"
            text: fila.prop
            onTextEdited: fila.ListView.view.model.setProp(fila.index, text)
            Layout.fillWidth: true
        }
        Campo {
            objectName: "campoAli"
            variant: "asistenteFila"
            implicitWidth: 80
            Layout.preferredWidth: 80
            horizontalAlignment: TextInput.AlignRight
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            Accessible.name: "Alícuota %"
            text: fila.aliTexto
            onTextEdited: fila.ListView.view.model.setAli(fila.index, text)
        }
    }
    Rectangle {
        y: fila.height - 1
        width: fila.width
        height: 1
        color: Tema.line
    }
}
