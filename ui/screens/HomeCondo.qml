import QtQuick
import QtQuick.Layouts
import Tarvo.Theme
import Tarvo.Screens

// The home dashboard: the month's expenses, what the building is owed and the reserve fund,
// the emission reminder and the five largest debtors. HomeModel computes every figure once
// per change of a record; this view only lays them out.
ListaPantalla {
    id: root
    objectName: "homeCondo"
    readonly property HomeModel modelo: HomeModel {}
    Component.onCompleted: modelo.refrescar()

    model: modelo.deudores
    delegate: DeudorDelegate {}

    header: ColumnLayout {
        width: root.anchoContenido
        spacing: 0

        H {
            text: root.modelo.titulo
            sub: root.modelo.subtitulo
        }

        // Three cards of at least 150 px that grow to fill their row; the last row's cards
        // share it.
        Flow {
            id: cifras
            spacing: 12
            Layout.fillWidth: true
            Layout.bottomMargin: 14
            readonly property int porFila: Math.max(1, Math.min(3, Math.floor((width + 12) / 162)))
            function ancho(i) {
                const fila = Math.floor(i / porFila);
                const enFila = Math.min(porFila, 3 - fila * porFila);
                return Math.floor((width - 12 * (enFila - 1)) / enFila);
            }

            TarjetaCifra {
                objectName: "statGastos"
                width: cifras.ancho(0)
                icono: "wallet"
                etiqueta: root.modelo.gastosEtiqueta
                valor: root.modelo.gastosValor
                detalle: root.modelo.gastosSub
                tono: Tema.text3
            }
            TarjetaCifra {
                objectName: "statPorCobrar"
                width: cifras.ancho(1)
                icono: "banknote"
                etiqueta: "Por cobrar (todos los períodos)"
                valor: root.modelo.porCobrarValor
                detalle: root.modelo.porCobrarSub
                tono: Tema.danger
            }
            TarjetaCifra {
                objectName: "statFondo"
                width: cifras.ancho(2)
                icono: "vault"
                etiqueta: "Fondo de reserva"
                valor: root.modelo.fondoValor
                detalle: root.modelo.fondoSub
                tono: Tema.green
            }
        }

        Rectangle {
            objectName: "recordatorio"
            visible: root.modelo.recordatorioVisible
            radius: 12
            color: Tema.tinte(Tema.gradientFrom, 26)
            border.width: 1
            border.color: Tema.tinte(Tema.gradientFrom, 102)
            implicitHeight: banda.implicitHeight + 22
            Layout.fillWidth: true
            Layout.bottomMargin: 14

            RowLayout {
                id: banda
                x: 14
                y: 11
                width: parent.width - 28
                spacing: 12
                Text {
                    objectName: "textoRecordatorio"
                    text: root.modelo.recordatorioTexto
                    color: Tema.accent
                    font.family: Tema.fuenteCuerpo
                    font.weight: 700
                    font.pixelSize: 13
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }
                BotonPrimario {
                    objectName: "emitirAhora"
                    text: "Emitir ahora →"
                    tamano: "compacto"
                    onClicked: root.modelo.emitir()
                }
            }
        }

        Text {
            objectName: "morosos"
            visible: root.modelo.hayMorosos
            text: "Apartamentos con saldo pendiente"
            color: Tema.danger
            font.family: Tema.fuenteCuerpo
            font.weight: 700
            font.pointSize: Tema.pt(12.5)
            font.capitalization: Font.AllUppercase
            font.letterSpacing: 0.4
            Layout.bottomMargin: 10
        }
    }

    footer: ColumnLayout {
        width: root.anchoContenido
        spacing: 0
        BotonSecundario {
            objectName: "verCobranza"
            visible: root.modelo.hayMorosos
            text: "Ver toda la cobranza →"
            radius: 12
            fontSize: 13
            textColor: Tema.text2
            onClicked: root.modelo.verCobranza()
            Layout.fillWidth: true
            Layout.topMargin: 10
        }
    }
}
