import QtQuick
import QtQuick.Layouts
import Tarvo.Theme

// One automatic copy of the panel: its date on the left, "Restaurar" on the right, 5 px of
// space above and below.
Item {
    id: fila
    required property string nombre
    required property string legible
    property string etiquetaBoton
    signal restaurar(string nombre)

    objectName: "copia_" + nombre
    implicitHeight: contenido.implicitHeight + 10

    RowLayout {
        id: contenido
        y: 5
        width: fila.width
        spacing: 10

        Texto {
            objectName: "fechaCopia"
            text: fila.legible
            color: Tema.text2
            fontSize: 12.5
            elide: Text.ElideRight
            Layout.fillWidth: true
        }
        BotonSecundario {
            objectName: "restaurarCopia"
            text: fila.etiquetaBoton
            fillColor: "transparent"
            textColor: Tema.text
            font.weight: 600
            topPadding: 4
            bottomPadding: 4
            leftPadding: 12
            rightPadding: 12
            radius: 8
            fontSize: 12
            onClicked: fila.restaurar(fila.nombre)
        }
    }
}
