import QtQuick
import Tarvo.Theme

// One of the home screen's largest debtors: tile, owner, pending receipts and the debt.
TarjetaFila {
    id: fila
    required property string tile
    required property string nombre
    required property string pendientes
    required property string badge

    width: ListView.view.anchoContenido
    ficha: tile
    titulo: nombre
    detalle: pendientes
    extremo: [
        Badge {
            text: fila.badge
            color: Tema.danger
        }
    ]
}
