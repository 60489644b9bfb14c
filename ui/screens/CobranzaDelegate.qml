import QtQuick
import Tarvo.Theme

// One apartment of the collections list: its number, owner, detail line with the last payment, the
// marks "abonó parcial" and "⚠ vencido", and what it owes. A click opens its dialog. On a
// narrow card the marks go under the detail line, which wraps, so the owner keeps his name.
TarjetaFila {
    id: fila
    required property real aptoId
    required property string numero
    required property string nombre
    required property string linea
    required property bool parcial
    required property bool vencido
    required property bool debe
    required property string situacion
    readonly property bool estrecha: width < 560

    component Marcas: Row {
        id: marcas
        property bool parcial
        property bool vencido
        spacing: 6
        Chip {
            visible: marcas.parcial
            text: "abonó parcial"
        }
        Chip {
            visible: marcas.vencido
            text: "⚠ vencido"
        }
    }

    width: ListView.view.anchoContenido
    tamano: "grande"
    pulsable: true
    onPulsada: ListView.view.abrir(aptoId)
    ficha: numero
    titulo: nombre
    detalle: linea
    detalleEnvuelto: estrecha
    conPie: estrecha && (parcial || vencido)
    pie: [
        Marcas {
            parcial: fila.parcial
            vencido: fila.vencido
        }
    ]
    extremo: [
        Marcas {
            visible: !fila.estrecha && (fila.parcial || fila.vencido)
            parcial: fila.parcial
            vencido: fila.vencido
        },
        Badge {
            objectName: "situacion"
            text: fila.situacion
            color: fila.debe ? Tema.danger : "green"
        }
    ]
}
