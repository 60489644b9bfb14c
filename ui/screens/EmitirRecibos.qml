import QtQuick
import QtQuick.Layouts
import Tarvo.Theme
import Tarvo.Screens

// The month's emission: the month selector, the summary (expenses, fund, total to divide),
// every apartment's share, and the emission button or, once emitted, the notice, the month's
// receipts saved as PDF and the annulment. EmitirModel computes every figure once per change;
// this view lays them out.
ListaPantalla {
    id: root
    objectName: "emitirRecibos"
    readonly property EmitirModel modelo: EmitirModel {}

    function anular() {
        const bloqueo = modelo.bloqueoAnular();
        if (bloqueo !== "") {
            Dialogos.mensaje(bloqueo);
            return;
        }
        if (Dialogos.confirmar(modelo.preguntaAnular()))
            modelo.anular();
    }

    Connections {
        target: root.modelo
        function onPdfTerminado(texto, ofrecerAbrir) {
            if (!ofrecerAbrir)
                Dialogos.mensaje(texto);
            else if (Dialogos.confirmar(texto))
                root.modelo.abrirCarpetaPdf();
        }
    }

    header: ColumnLayout {
        width: root.anchoContenido
        spacing: 0

        Flow {
            spacing: 16
            Layout.fillWidth: true
            Layout.bottomMargin: 18
            H {
                width: Math.min(parent.width, Math.max(300, parent.width - 200 - 16))
                text: "Emitir recibos del mes"
                sub: root.modelo.subtitulo
                Layout.bottomMargin: 0
            }
            Seleccion {
                objectName: "selectorMes"
                Accessible.name: "Mes"
                model: root.modelo.meses
                textRole: "label"
                valueRole: "key"
                currentIndex: root.modelo.mesIndice
                onActivated: root.modelo.mes = currentValue
                implicitWidth: 200
                font.weight: 700
            }
        }

        // Two cards of at least 290 px side by side, one over the other when narrow.
        GridLayout {
            columns: width >= 2 * 290 + 14 ? 2 : 1
            columnSpacing: 14
            rowSpacing: 14
            Layout.fillWidth: true

            Card {
                objectName: "resumen"
                padding: 18
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop

                Text {
                    text: root.modelo.tituloResumen
                    color: Tema.text3
                    font.family: Tema.fuenteCuerpo
                    font.weight: 800
                    font.pixelSize: 12
                    font.capitalization: Font.AllUppercase
                    Layout.bottomMargin: 12
                }
                Texto {
                    objectName: "sinGastos"
                    visible: root.modelo.sinGastos
                    text: "No hay gastos registrados en este mes. Cárgalos primero en \"Gastos del mes\"."
                    color: Tema.text4
                    fontSize: 13
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }
                ColumnLayout {
                    visible: !root.modelo.sinGastos
                    spacing: 8
                    Layout.fillWidth: true
                    Repeater {
                        model: root.modelo.conceptos
                        ConceptoDelegate {
                            Layout.fillWidth: true
                        }
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        Texto {
                            text: root.modelo.fondoEtiqueta
                            color: Tema.accent
                            fontSize: 13
                            Layout.fillWidth: true
                        }
                        Texto {
                            text: root.modelo.fondoValor
                            color: Tema.accent
                            font.weight: 700
                            fontSize: 13
                        }
                    }
                    Rectangle {
                        radius: 10
                        color: Tema.surface2
                        implicitHeight: total.implicitHeight + 20
                        Layout.fillWidth: true
                        Layout.topMargin: 4
                        RowLayout {
                            id: total
                            x: 12
                            y: 10
                            width: parent.width - 24
                            Texto {
                                text: "Total a repartir"
                                font.weight: 700
                                fontSize: 13.5
                                Layout.fillWidth: true
                            }
                            Text {
                                objectName: "totalRepartir"
                                text: root.modelo.totalRepartir
                                color: Tema.text
                                font.family: Tema.fuenteTitulos
                                font.weight: 900
                                font.pixelSize: 17
                            }
                        }
                    }
                    BotonSecundario {
                        objectName: "imprimirRelacion"
                        text: "Imprimir relación (cartelera)"
                        iconName: "printer"
                        onClicked: root.modelo.imprimirRelacion()
                        Layout.fillWidth: true
                        Layout.topMargin: 6
                    }
                }
            }

            Card {
                objectName: "cuotas"
                padding: 18
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop

                Text {
                    text: "Cuota por apartamento"
                    color: Tema.text3
                    font.family: Tema.fuenteCuerpo
                    font.weight: 800
                    font.pixelSize: 12
                    font.capitalization: Font.AllUppercase
                    Layout.bottomMargin: 8
                }
                // Only the rows in view exist, however many apartments the building has.
                ListaInterna {
                    id: listaCuotas
                    objectName: "listaCuotas"
                    model: root.modelo.cuotas
                    delegate: CuotaDelegate {}
                    implicitHeight: Math.min(260, contentHeight)
                    Layout.fillWidth: true
                    Accessible.name: "Cuota por apartamento"
                }
                BotonPrimario {
                    objectName: "emitir"
                    visible: !root.modelo.emitido
                    enabled: root.modelo.puedeEmitir
                    text: root.modelo.textoEmitir
                    titleFont: true
                    fontSize: 14.5
                    padding: 13
                    radius: 12
                    onClicked: root.modelo.emitir()
                    Layout.fillWidth: true
                    Layout.topMargin: 14
                }
                Texto {
                    objectName: "sinRecibos"
                    visible: text !== "" && !root.modelo.emitido
                    text: root.modelo.sinRecibos
                    color: Tema.danger
                    font.weight: 700
                    fontSize: 12.5
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                }
                Rectangle {
                    objectName: "avisoEmitido"
                    visible: root.modelo.emitido
                    radius: 10
                    color: Tema.tinte(Tema.success, 31)
                    implicitHeight: aviso.implicitHeight + 20
                    Layout.fillWidth: true
                    Layout.topMargin: 14
                    Text {
                        id: aviso
                        x: 10
                        y: 10
                        width: parent.width - 20
                        text: root.modelo.avisoEmitido
                        color: Tema.green
                        font.family: Tema.fuenteCuerpo
                        font.weight: 800
                        font.pixelSize: 13
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                    }
                }
                BotonSecundario {
                    objectName: "guardarPdf"
                    visible: root.modelo.emitido
                    enabled: !root.modelo.guardandoPdf
                    text: "Guardar recibos en PDF"
                    iconName: "download"
                    onClicked: root.modelo.guardarPdf()
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                }
                Texto {
                    objectName: "lineaPdf"
                    visible: text !== ""
                    text: root.modelo.lineaPdf
                    color: Tema.text3
                    fontSize: 12
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    Layout.fillWidth: true
                    Layout.topMargin: 6
                }
                BotonSecundario {
                    objectName: "anular"
                    visible: root.modelo.emitido
                    text: "Anular emisión (solo si nadie ha pagado)"
                    fontSize: 12
                    textColor: Tema.text4
                    fillColor: "transparent"
                    onClicked: root.anular()
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                }
            }
        }
    }
}
