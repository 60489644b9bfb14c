import QtQuick
import QtQuick.Layouts
import Tarvo.Theme
import Tarvo.Setup

// The panel of automatic copies under the backup card: a rule, the hint, "Respaldar ahora"
// with its status, the question before a copy is restored and its outcome, and the eight newest
// copies with "Restaurar". Not shown without the backup
// service. The list is read again whenever the panel is shown.
ColumnLayout {
    id: panel
    objectName: "copiasAutoCondo"
    readonly property RespaldoModel modelo: RespaldoModel {}

    visible: modelo.conCopias
    spacing: 0
    Layout.fillWidth: true
    Layout.topMargin: 14

    onVisibleChanged: if (visible) modelo.refrescar()
    Component.onCompleted: if (visible) modelo.refrescar()

    Rectangle {
        implicitHeight: 1
        color: Tema.line
        Layout.fillWidth: true
        Layout.bottomMargin: 12
    }
    Texto {
        text: panel.modelo.textos.ayudaCopias
        color: Tema.text3
        fontSize: 12.5
        lineHeight: 1.5
        wrapMode: Text.Wrap
        Layout.fillWidth: true
        Layout.bottomMargin: 10
    }
    RowLayout {
        spacing: 10
        Layout.fillWidth: true

        BotonSecundario {
            objectName: "respaldarAhora"
            text: panel.modelo.textos.respaldarAhora
            tamano: "dialogo"
            onClicked: panel.modelo.respaldarAhora()
        }
        Texto {
            objectName: "estadoCopias"
            visible: text !== ""
            text: panel.modelo.estadoCopias
            color: Tema.text3
            fontSize: 12
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
    }
    PreguntaRestaurar {
        modelo: panel.modelo
        Layout.topMargin: 10
    }
    Texto {
        objectName: "mensajeCopias"
        visible: text !== ""
        text: panel.modelo.mensaje
        color: panel.modelo.exito ? Tema.success : Tema.danger
        font.weight: 600
        fontSize: 12.5
        wrapMode: Text.Wrap
        Layout.fillWidth: true
        Layout.topMargin: 10
    }
    ColumnLayout {
        objectName: "listaCopias"
        visible: filas.count > 0
        spacing: 0
        Layout.fillWidth: true
        Layout.topMargin: 10

        Repeater {
            id: filas
            model: panel.modelo.copias
            delegate: CopiaDelegate {
                etiquetaBoton: panel.modelo.textos.restaurar
                Layout.fillWidth: true
                onRestaurar: nombre => panel.modelo.restaurar(nombre)
            }
        }
    }
}
