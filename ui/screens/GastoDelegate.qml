import QtQuick
import Tarvo.Theme

// One expense of the month: its category's icon, description, category and date, amount and
// the delete button (the screen asks before deleting).
TarjetaFila {
    id: fila
    required property real gastoId
    required property string icon
    required property string desc
    required property string sub
    required property string montoTexto

    width: ListView.view.anchoContenido
    rightPadding: 10
    icono: icon
    titulo: desc
    tituloEnvuelto: true
    detalle: sub
    extremo: [
        Texto {
            text: fila.montoTexto
            titulo: true
            font.weight: 700
            fontSize: 14.5
        },
        BotonSecundario {
            objectName: "editar"
            visible: fila.ListView.view.editable
            text: "Editar"
            tamano: "chip"
            onClicked: fila.ListView.view.editar(fila.gastoId)
        },
        BotonPeligro {
            objectName: "eliminar"
            iconName: "trash"
            iconSize: 13
            Accessible.name: "Eliminar"
            onClicked: fila.ListView.view.eliminar(fila.gastoId)
        }
    ]
}
