import QtQuick
import QtQuick.Layouts
import Tarvo.Theme
import Tarvo.Screens

// The home dashboard: the month's expenses, what the building is owed and the reserve fund,
// the emission reminder and the five largest debtors. HomeModel computes every figure once
// per change of a record; this view only lays them out.
ColumnLayout {
    id: root
    objectName: "homeCondo"
    spacing: 0
    readonly property alias modelo: modelo

    HomeModel {
        id: modelo
    }
    Component.onCompleted: modelo.refrescar()

    // A figure card: label line with its icon, the value, a sub-line.
    component Stat: Card {
        id: stat
        property string icono
        property string etiqueta
        property string valor
        property string detalle
        property color tono: Tema.text3
        padding: 16

        RowLayout {
            spacing: 0
            Layout.fillWidth: true
            Icon {
                name: stat.icono
                size: 14
                color: stat.tono
                Layout.alignment: Qt.AlignBaseline
            }
            Text {
                text: " " + stat.etiqueta
                color: stat.tono
                font.family: Tema.fuenteCuerpo
                font.weight: 700
                font.pixelSize: 12
                wrapMode: Text.Wrap
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignBaseline
            }
        }
        Text {
            text: stat.valor
            color: Tema.text
            font.family: Tema.fuenteTitulos
            font.weight: 900
            font.pixelSize: 24
            Layout.topMargin: 4
        }
        Texto {
            text: stat.detalle
            color: Tema.text4
            fontSize: 11.5
            elide: Text.ElideRight
            Layout.fillWidth: true
        }
    }

    H {
        text: modelo.titulo
        sub: modelo.subtitulo
    }

    // Three cards of at least 150 px that grow to fill their row; the last row's cards share it.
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

        Stat {
            objectName: "statGastos"
            width: cifras.ancho(0)
            icono: "wallet"
            etiqueta: modelo.gastosLabel
            valor: modelo.gastosValor
            detalle: modelo.gastosSub
            tono: Tema.text3
        }
        Stat {
            objectName: "statPorCobrar"
            width: cifras.ancho(1)
            icono: "banknote"
            etiqueta: "Por cobrar (todos los períodos)"
            valor: modelo.porCobrarValor
            detalle: modelo.porCobrarSub
            tono: Tema.danger
        }
        Stat {
            objectName: "statFondo"
            width: cifras.ancho(2)
            icono: "vault"
            etiqueta: "Fondo de reserva"
            valor: modelo.fondoValor
            detalle: modelo.fondoSub
            tono: Tema.green
        }
    }

    Rectangle {
        objectName: "recordatorio"
        visible: modelo.recordatorioVisible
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
                text: modelo.recordatorioTexto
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
                fontSize: 12.5
                topPadding: 8
                bottomPadding: 8
                leftPadding: 14
                rightPadding: 14
                onClicked: modelo.emitir()
            }
        }
    }

    ColumnLayout {
        objectName: "morosos"
        visible: modelo.hayMorosos
        spacing: 0
        Layout.fillWidth: true

        Text {
            text: "Apartamentos con saldo pendiente"
            color: Tema.danger
            font.family: Tema.fuenteCuerpo
            font.weight: 700
            font.pointSize: Tema.pt(12.5)
            font.capitalization: Font.AllUppercase
            font.letterSpacing: 0.4
            Layout.bottomMargin: 10
        }
        ListView {
            objectName: "listaDeudores"
            model: modelo.deudores
            interactive: false
            spacing: 8
            implicitHeight: contentHeight
            Layout.fillWidth: true

            delegate: Card {
                id: deudor
                required property string tile
                required property string nombre
                required property string pendientes
                required property string badge
                width: ListView.view.width
                topPadding: 12
                bottomPadding: 12
                leftPadding: 14
                rightPadding: 14

                RowLayout {
                    spacing: 12
                    Layout.fillWidth: true
                    Rectangle {
                        implicitWidth: 38
                        implicitHeight: 38
                        radius: 11
                        color: Tema.tinte(Tema.gradientFrom, 36)
                        Text {
                            anchors.fill: parent
                            anchors.margins: 2
                            text: deudor.tile
                            color: Tema.accent
                            font.family: Tema.fuenteCuerpo
                            font.weight: 800
                            font.pointSize: Tema.pt(11.5)
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            fontSizeMode: Text.HorizontalFit
                            minimumPointSize: 6
                        }
                    }
                    ColumnLayout {
                        spacing: 2
                        Layout.fillWidth: true
                        Texto {
                            text: deudor.nombre
                            font.weight: 700
                            fontSize: 13.5
                            elide: Text.ElideRight
                            Layout.fillWidth: true
                        }
                        Texto {
                            text: deudor.pendientes
                            color: Tema.text4
                            fontSize: 11.5
                            elide: Text.ElideRight
                            Layout.fillWidth: true
                        }
                    }
                    Badge {
                        text: deudor.badge
                        color: Tema.danger
                    }
                }
            }
        }
        BotonSecundario {
            objectName: "verCobranza"
            text: "Ver toda la cobranza →"
            radius: 12
            fontSize: 13
            textColor: Tema.text2
            onClicked: modelo.verCobranza()
            Layout.fillWidth: true
            Layout.topMargin: 10
        }
    }
}
