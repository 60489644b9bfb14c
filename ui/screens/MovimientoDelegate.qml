import QtQuick
import QtQuick.Layouts
import Tarvo.Theme

// One movement of the fund: 📤 or 📥, the description over its date, the signed amount (red
// for an outflow, green for an inflow) and the delete button (the screen asks first). A very
// long amount shrinks to fit instead of pushing the button out of the card.
TarjetaFila {
    id: fila
    required property real movId
    required property bool egreso
    required property string emoji
    required property string desc
    required property string fecha
    required property string monto

    width: ListView.view.anchoContenido
    topPadding: 11
    bottomPadding: 11
    rightPadding: 10
    icono: emoji
    tamanoIcono: 17
    titulo: desc
    tituloEnvuelto: true
    detalle: fecha
    extremo: [
        Texto {
            objectName: "montoMovimiento"
            text: fila.monto
            color: fila.egreso ? Tema.danger : Tema.green
            font.weight: 700
            fontSize: 14
            fontSizeMode: Text.HorizontalFit
            minimumPointSize: Tema.pt(8)
            horizontalAlignment: Text.AlignRight
            Layout.maximumWidth: Math.max(80, fila.width * 0.4)
        },
        BotonPeligro {
            objectName: "eliminar"
            iconName: "trash"
            iconSize: 13
            Accessible.name: "Eliminar"
            onClicked: fila.ListView.view.eliminar(fila.movId)
        }
    ]
}
