import QtQuick
import QtQuick.Layouts
import Tarvo.Theme

// One row of the import preview: the sheet's row number, what it holds, what importing does
// and, under it, its problems (danger when they block it, warm when they only warn).
Item {
    id: raiz
    required property string fila
    required property string num
    required property string prop
    required property string tel
    required property string ali
    required property string deuda
    required property string accion
    required property string problemas
    required property bool bloquea

    width: ListView.view ? ListView.view.width : implicitWidth
    implicitHeight: columna.implicitHeight + 12

    ColumnLayout {
        id: columna
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.rightMargin: 10
        spacing: 2
        RowLayout {
            spacing: 8
            Layout.fillWidth: true
            Texto {
                text: raiz.fila
                color: Tema.text4
                fontSize: 11
                Layout.preferredWidth: 52
            }
            Texto {
                text: raiz.num !== "" ? raiz.num : "—"
                color: Tema.text
                font.weight: 800
                fontSize: 13
            }
            Texto {
                text: [raiz.prop, raiz.tel, raiz.ali, raiz.deuda].filter(t => t !== "").join(" · ")
                color: Tema.text3
                fontSize: 12
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
            Chip {
                text: raiz.bloquea ? "No se importa" : raiz.accion
                color: raiz.bloquea ? Tema.danger : raiz.accion === "Nuevo" ? Tema.green : Tema.text3
            }
        }
        Texto {
            objectName: "problemasFila"
            visible: text !== ""
            text: raiz.problemas
            color: raiz.bloquea ? Tema.danger : Tema.warm
            fontSize: 11.5
            wrapMode: Text.Wrap
            Layout.fillWidth: true
            Layout.leftMargin: 60
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Tema.line
        opacity: 0.6
    }
}
