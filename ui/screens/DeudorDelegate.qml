import QtQuick
import Tarvo.Theme

// One of the home screen's largest debtors: its number, owner, pending receipts and the debt.
TarjetaFila {
    id: fila
    required property string numero
    required property string nombre
    required property string pendientes
    required property string situacion

    width: ListView.view.anchoContenido
    ficha: numero
    titulo: nombre
    detalle: pendientes
    extremo: [
        Badge {
            text: fila.situacion
            color: Tema.danger
        }
    ]
}
