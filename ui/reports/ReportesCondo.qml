import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Shapes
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
    // A line of text of the cards' breakdowns.
    component TextoLinea: Texto {
        color: Tema.text2
        font.weight: 600
        fontSize: 13
        elide: Text.ElideRight
    }
    // A bar track in surface2 filled to `relleno` (0..1) in `tono`.
    component Pista: Rectangle {
        id: pista
        property real relleno
        property string tono
        color: Tema.surface2
        Rectangle {
            width: pista.width * Math.max(0, Math.min(1, pista.relleno))
            height: pista.height
            radius: pista.radius
            color: pista.tono
        }
    }

    // The dashed 1 px rule above the total.
    component ReglaPunteada: Shape {
        id: regla
        implicitHeight: 1
        ShapePath {
            strokeColor: Tema.line
            strokeWidth: 1
            strokeStyle: ShapePath.DashLine
            dashPattern: [4, 3]
            fillColor: "transparent"
            startX: 0
            startY: 0.5
            PathLine {
                x: regla.width
                y: 0.5
            }
        }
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
                    ToolTip.text: "Descargar los datos en Excel/CSV"
                    onClicked: root.modelo.exportarCsv()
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

            TarjetaReporte {
                objectName: "tarjetaGasto"
                titulo: "¿En qué se gasta?"
                sub: root.modelo.subtituloGasto
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1

                // The month's spending as one bar, a segment per category (2 px apart), each
                // as wide as its share; only the bar's two ends are rounded.
                Item {
                    id: apilada
                    objectName: "barraApilada"
                    visible: root.modelo.hayGasto
                    implicitHeight: 20
                    Layout.fillWidth: true
                    Layout.topMargin: 2
                    Layout.bottomMargin: 12
                    readonly property int cuantos: segmentos.count
                    Row {
                        spacing: 2
                        Repeater {
                            id: segmentos
                            model: root.modelo.categorias
                            Item {
                                id: segmento
                                required property int index
                                required property string label
                                required property string tono
                                required property real parte
                                readonly property bool primero: index === 0
                                readonly property bool ultimo: index === apilada.cuantos - 1
                                width: Math.max(0, parte * (apilada.width - 2 * (apilada.cuantos - 1)))
                                height: 20
                                Rectangle {
                                    anchors.fill: parent
                                    radius: segmento.primero || segmento.ultimo ? Math.min(8, width / 2) : 0
                                    color: segmento.tono
                                }
                                // Square off the inner side of an end segment.
                                Rectangle {
                                    visible: segmento.primero !== segmento.ultimo && segmento.width > 16
                                    x: segmento.primero ? segmento.width - width : 0
                                    width: segmento.width / 2
                                    height: 20
                                    color: segmento.tono
                                }
                                MouseArea {
                                    anchors.fill: parent
                                    hoverEnabled: true
                                    onContainsMouseChanged: {
                                        if (containsMouse)
                                            consejoGasto.mostrar(segmento.label, segmento.x + segmento.width / 2, 0);
                                        else
                                            consejoGasto.ocultar(segmento.label);
                                    }
                                }
                            }
                        }
                    }
                    ConsejoGrafico {
                        id: consejoGasto
                    }
                }

                ColumnLayout {
                    visible: root.modelo.hayGasto
                    spacing: 8
                    Layout.fillWidth: true
                    Repeater {
                        model: root.modelo.categorias
                        RowLayout {
                            id: cat
                            required property string label
                            required property string icon
                            required property string tono
                            required property string monto
                            required property string pct
                            spacing: 8
                            Layout.fillWidth: true
                            Rectangle {
                                implicitWidth: 10
                                implicitHeight: 10
                                radius: 3
                                color: cat.tono
                            }
                            TextoLinea {
                                text: cat.icon + " " + cat.label
                                Layout.fillWidth: true
                            }
                            Text {
                                text: cat.monto
                                color: Tema.text
                                font.family: Tema.fuenteTitulos
                                font.weight: 700
                                font.pixelSize: 13
                            }
                            Texto {
                                text: cat.pct
                                color: Tema.text4
                                fontSize: 11
                                horizontalAlignment: Text.AlignRight
                                Layout.minimumWidth: 30
                            }
                        }
                    }
                    ReglaPunteada {
                        Layout.fillWidth: true
                        Layout.topMargin: 4
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        TextoLinea {
                            text: "Total gastado"
                            color: Tema.text3
                            font.weight: 700
                            Layout.fillWidth: true
                        }
                        Text {
                            objectName: "totalGastado"
                            text: root.modelo.gastoMes
                            color: Tema.text
                            font.family: Tema.fuenteTitulos
                            font.weight: 800
                            font.pixelSize: 17
                        }
                    }
                }
                Texto {
                    visible: !root.modelo.hayGasto
                    text: "Aún no hay gastos registrados este mes. Cuando cargues los gastos verás aquí cómo se reparte cada dólar."
                    color: Tema.text3
                    fontSize: 13
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }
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

            TarjetaReporte {
                objectName: "tarjetaMetodos"
                titulo: "Recaudación por método"
                sub: "Cómo pagaron los propietarios este mes"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1

                ColumnLayout {
                    spacing: 11
                    Layout.fillWidth: true
                    Repeater {
                        model: root.modelo.metodos
                        RowLayout {
                            id: metodo
                            required property string name
                            required property string tono
                            required property real relleno
                            required property string monto
                            required property string pct
                            spacing: 11
                            Layout.fillWidth: true
                            Row {
                                spacing: 7
                                Layout.preferredWidth: 118
                                Layout.maximumWidth: 118
                                Rectangle {
                                    width: 9
                                    height: 9
                                    radius: 2
                                    anchors.verticalCenter: parent.verticalCenter
                                    color: metodo.tono
                                }
                                Texto {
                                    width: 118 - 16
                                    text: metodo.name
                                    color: Tema.text2
                                    font.weight: 600
                                    fontSize: 12.5
                                    elide: Text.ElideRight
                                }
                            }
                            Pista {
                                implicitHeight: 12
                                radius: 7
                                relleno: metodo.relleno
                                tono: metodo.tono
                                Layout.fillWidth: true
                            }
                            Row {
                                spacing: 5
                                Layout.minimumWidth: 96
                                layoutDirection: Qt.RightToLeft
                                Texto {
                                    text: metodo.pct
                                    color: Tema.text4
                                    fontSize: 11
                                    anchors.baseline: montoMetodo.baseline
                                }
                                Text {
                                    id: montoMetodo
                                    text: metodo.monto
                                    color: Tema.text
                                    font.family: Tema.fuenteTitulos
                                    font.weight: 700
                                    font.pixelSize: 13
                                }
                            }
                        }
                    }
                    Texto {
                        visible: root.modelo.metodos.count === 0
                        text: "Sin pagos registrados este mes."
                        color: Tema.text3
                        fontSize: 13
                        wrapMode: Text.Wrap
                        Layout.fillWidth: true
                    }
                }
            }
        }

        GridLayout {
            columns: root.columnasPar
            columnSpacing: 16
            rowSpacing: 16
            Layout.fillWidth: true

            TarjetaReporte {
                objectName: "tarjetaMayores"
                titulo: "En qué se va más"
                sub: "Categorías con mayor gasto este mes"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1

                ColumnLayout {
                    spacing: 12
                    Layout.fillWidth: true
                    Repeater {
                        model: root.modelo.categorias
                        RowLayout {
                            id: mayor
                            required property string label
                            required property string icon
                            required property string tono
                            required property real relleno
                            required property string monto
                            spacing: 12
                            Layout.fillWidth: true
                            ColumnLayout {
                                spacing: 5
                                Layout.fillWidth: true
                                TextoLinea {
                                    text: mayor.icon + " " + mayor.label
                                    fontSize: 12.5
                                    Layout.fillWidth: true
                                }
                                Pista {
                                    implicitHeight: 10
                                    radius: 5
                                    relleno: mayor.relleno
                                    tono: mayor.tono
                                    Layout.fillWidth: true
                                }
                            }
                            Text {
                                text: mayor.monto
                                color: Tema.text
                                font.family: Tema.fuenteTitulos
                                font.weight: 700
                                font.pixelSize: 13
                                Layout.alignment: Qt.AlignBottom
                            }
                        }
                    }
                    Texto {
                        visible: root.modelo.categorias.count === 0
                        text: "Aún no hay gastos este mes."
                        color: Tema.text3
                        fontSize: 13
                        wrapMode: Text.Wrap
                        Layout.fillWidth: true
                    }
                }
            }

            TarjetaReporte {
                objectName: "tarjetaSalud"
                titulo: "Resumen de salud"
                sub: "Lectura rápida del condominio"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1

                ColumnLayout {
                    spacing: 10
                    Layout.fillWidth: true
                    Repeater {
                        model: root.modelo.salud
                        RowLayout {
                            id: linea
                            required property string label
                            required property string valor
                            required property string tono
                            spacing: 12
                            Layout.fillWidth: true
                            TextoLinea {
                                text: linea.label
                                Layout.fillWidth: true
                            }
                            Text {
                                objectName: "salud_" + linea.label
                                text: linea.valor
                                color: {
                                    Tema.theme; // token names follow the theme
                                    return Tema.resolver(linea.tono);
                                }
                                font.family: Tema.fuenteTitulos
                                font.weight: 700
                                font.pixelSize: 13
                            }
                        }
                    }
                }
            }
        }
    }
}
