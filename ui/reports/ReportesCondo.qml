import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tarvo.Theme
import Tarvo.Reports

// The reports: the building's money over the last 6 or 12 months. ReportesModel computes the
// figures and the charts' geometry once per change of the records or the window; this view
// only places them. A new model (every opening of the screen) starts on 6 months.
ListaPantalla {
    id: root
    objectName: "reportesCondo"
    readonly property ReportesModel modelo: ReportesModel {}
    // Two cards side by side when both get at least 300 px, 16 px apart.
    readonly property int columnasPar: anchoContenido >= 2 * 300 + 16 ? 2 : 1

    // "6 meses" / "12 meses": the chosen one bordered in the accent on its tint.
    component BotonRango: BotonSecundario {
        property int meses
        readonly property bool elegido: root.modelo.range === meses
        tamano: "compacto"
        borderColor: elegido ? Tema.gradientFrom : Tema.line
        fillColor: elegido ? Qt.rgba(Tema.gradientFrom.r, Tema.gradientFrom.g, Tema.gradientFrom.b, 0.15) : "transparent"
        textColor: elegido ? Tema.text : Tema.text3
        onClicked: root.modelo.range = meses
    }
    header: ColumnLayout {
        width: root.anchoContenido
        spacing: 0

        GridLayout {
            columns: root.anchoContenido >= 720 ? 2 : 1
            columnSpacing: 16
            rowSpacing: 0
            Layout.fillWidth: true

            H {
                text: "Reportes"
                sub: "La salud financiera del condominio: flujo de caja, recaudación, morosidad y fondo de reserva."
            }
            Row {
                spacing: 8
                Layout.alignment: Qt.AlignTop | (root.anchoContenido >= 720 ? Qt.AlignRight : Qt.AlignLeft)
                Layout.bottomMargin: 18
                BotonRango {
                    objectName: "rango6"
                    text: "6 meses"
                    meses: 6
                }
                BotonRango {
                    objectName: "rango12"
                    text: "12 meses"
                    meses: 12
                }
                BotonSecundario {
                    objectName: "exportarCsv"
                    text: "⬇ CSV"
                    tamano: "compacto"
                    ToolTip.visible: hovered
                    ToolTip.delay: 300
                    ToolTip.text: "Descargar los datos en CSV"
                    onClicked: root.modelo.exportarCsv()
                }
                BotonSecundario {
                    objectName: "descargarExcel"
                    text: "Descargar Excel"
                    tamano: "compacto"
                    onClicked: root.modelo.descargarExcel()
                }
            }
        }

        Texto {
            objectName: "mensajeCsv"
            visible: text !== ""
            text: root.modelo.mensajeCsv
            color: Tema.danger
            font.weight: 600
            fontSize: 12.5
            wrapMode: Text.Wrap
            Layout.fillWidth: true
            Layout.bottomMargin: 16
        }

        Texto {
            objectName: "mensajeExcel"
            visible: text !== ""
            text: root.modelo.mensajeExcel
            color: Tema.danger
            font.weight: 600
            fontSize: 12.5
            wrapMode: Text.Wrap
            Layout.fillWidth: true
            Layout.bottomMargin: 16
        }

        // The payments and expenses of a range of days, each as a workbook.
        Flow {
            objectName: "periodo"
            spacing: 8
            Layout.fillWidth: true
            Layout.bottomMargin: 16
            Repeater {
                model: [{ nombre: "desde", etiqueta: "Desde" }, { nombre: "hasta", etiqueta: "Hasta" }]
                Row {
                    required property var modelData
                    spacing: 6
                    Etiqueta {
                        text: modelData.etiqueta
                        color: Tema.text3
                        fontSize: 12
                        bottomPadding: 0
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Campo {
                        objectName: modelData.nombre
                        Accessible.name: modelData.etiqueta
                        width: 104
                        variant: "pin"
                        fontSize: 12.5
                        placeholderText: "d/m/aaaa"
                        inputMethodHints: Qt.ImhPreferNumbers
                        text: root.modelo[modelData.nombre]
                        onTextEdited: root.modelo[modelData.nombre] = text
                    }
                }
            }
            BotonSecundario {
                objectName: "descargarPagos"
                text: "Descargar pagos"
                tamano: "compacto"
                onClicked: root.modelo.descargarPagos()
            }
            BotonSecundario {
                objectName: "descargarGastos"
                text: "Descargar gastos"
                tamano: "compacto"
                onClicked: root.modelo.descargarGastos()
            }
        }

        Texto {
            objectName: "mensajePeriodo"
            visible: text !== ""
            text: root.modelo.mensajePeriodo
            color: Tema.danger
            font.weight: 600
            fontSize: 12.5
            wrapMode: Text.Wrap
            Layout.fillWidth: true
            Layout.bottomMargin: 16
        }

        // The four figures: as many columns of at least 175 px as fit, 14 px apart.
        GridLayout {
            id: cifras
            readonly property int columnas: Math.max(1, Math.min(4, Math.floor((root.anchoContenido + 14) / (175 + 14))))
            columns: columnas
            columnSpacing: 14
            rowSpacing: 14
            Layout.fillWidth: true
            Layout.bottomMargin: 16
            Repeater {
                model: root.modelo.tarjetas
                CifraReporte {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredWidth: (root.anchoContenido - 14 * (cifras.columnas - 1)) / cifras.columnas
                }
            }
        }

        TarjetaReporte {
            objectName: "tarjetaFlujo"
            titulo: "Flujo de caja"
            sub: "Dinero <b>recaudado</b> (pagos recibidos) vs. <b>gastos</b> del condominio, por mes."
            leyenda: [{ nombre: "Recaudado", color: "green" }, { nombre: "Gastos", color: Tema.danger }]
            Layout.fillWidth: true
            Layout.bottomMargin: 16
            GraficoBarras {
                objectName: "graficoFlujo"
                grafico: root.modelo.flujo
                Layout.fillWidth: true
            }
        }

        GridLayout {
            columns: root.columnasPar
            columnSpacing: 16
            rowSpacing: 16
            Layout.fillWidth: true
            Layout.bottomMargin: 16

            TarjetaReporte {
                objectName: "tarjetaResultado"
                titulo: "Resultado mensual"
                sub: "Recaudado \u2212 gastos = <b>resultado</b>, por mes."
                leyenda: [{ nombre: "Resultado", color: "green" }]
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                GraficoBarras {
                    objectName: "graficoResultado"
                    grafico: root.modelo.resultado
                    Layout.fillWidth: true
                }
            }

            TarjetaGasto {
                modelo: root.modelo
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
            }
        }

        GridLayout {
            columns: root.columnasPar
            columnSpacing: 16
            rowSpacing: 16
            Layout.fillWidth: true
            Layout.bottomMargin: 16

            TarjetaReporte {
                objectName: "tarjetaDiario"
                titulo: "Recaudado por día"
                sub: "Últimos 14 días · pasa el cursor sobre la línea"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                GraficoLinea {
                    objectName: "graficoDiario"
                    grafico: root.modelo.diario
                    Layout.fillWidth: true
                }
            }

            TarjetaMetodos {
                modelo: root.modelo
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
            }
        }

        GridLayout {
            columns: root.columnasPar
            columnSpacing: 16
            rowSpacing: 16
            Layout.fillWidth: true

            TarjetaMayores {
                modelo: root.modelo
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
            }

            TarjetaSalud {
                modelo: root.modelo
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
            }
        }
    }
}
