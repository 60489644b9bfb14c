import QtQuick
import QtQuick.Layouts
import Tarvo.Theme
import Tarvo.Screens

// "Conciliar con el banco": the bank's statement opened, which column holds what (remembered
// for the next statement of the same layout), the amount tolerance, and every credit with the
// apartment it goes to and why. ConciliarModel reads, matches and registers; this view lays it
// out. A credit is registered only when the board confirms it, one by one or all the sure ones.
ListaPantalla {
    id: root
    objectName: "conciliar"
    readonly property ConciliarModel modelo: ConciliarModel {}

    model: modelo.lineas
    delegate: LineaExtractoDelegate {}

    header: ColumnLayout {
        width: root.anchoContenido
        spacing: 0

        H {
            text: "Conciliar con el banco"
            sub: "Abra el estado de cuenta que descargó del banco: cada crédito se compara con los pagos registrados, los teléfonos, los apartamentos y las deudas."
        }

        Card {
            objectName: "tarjetaExtracto"
            padding: 14
            Layout.fillWidth: true
            Layout.bottomMargin: 14

            Flow {
                spacing: 8
                Layout.fillWidth: true
                BotonPrimario {
                    objectName: "abrirExtracto"
                    text: root.modelo.leyendo ? "Leyendo…" : root.modelo.hayExtracto ? "Abrir otro estado de cuenta" : "Abrir estado de cuenta…"
                    enabled: !root.modelo.leyendo
                    onClicked: root.modelo.elegirArchivo()
                }
                BotonSecundario {
                    objectName: "cerrarExtracto"
                    visible: root.modelo.hayExtracto
                    text: "Cerrar"
                    onClicked: root.modelo.cerrar()
                }
            }
            Texto {
                visible: !root.modelo.hayExtracto && root.modelo.error === ""
                text: "Archivos CSV, TXT o Excel (.xlsx) tal como los exporta el banco. Solo se leen los créditos; nada se registra sin su confirmación."
                color: Tema.text4
                fontSize: 12
                lineHeight: 1.5
                wrapMode: Text.Wrap
                Layout.fillWidth: true
                Layout.topMargin: 8
            }
            Texto {
                objectName: "archivoExtracto"
                visible: root.modelo.archivo !== ""
                text: "📄 " + root.modelo.archivo
                color: Tema.text2
                font.weight: 700
                fontSize: 13
                elide: Text.ElideMiddle
                Layout.fillWidth: true
                Layout.topMargin: 10
            }
            Texto {
                objectName: "errorExtracto"
                visible: text !== ""
                text: root.modelo.error
                color: Tema.danger
                font.weight: 700
                fontSize: 12.5
                wrapMode: Text.Wrap
                Layout.fillWidth: true
                Layout.topMargin: 6
            }
            Repeater {
                model: root.modelo.avisos
                Texto {
                    required property string modelData
                    text: "⚠ " + modelData
                    color: Tema.warm
                    fontSize: 12
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                    Layout.topMargin: 4
                }
            }

            // Which column holds each field; the choice is remembered for this bank's layout.
            GridLayout {
                visible: root.modelo.hayExtracto
                columns: root.anchoContenido >= 620 ? 3 : root.anchoContenido >= 340 ? 2 : 1
                columnSpacing: 10
                rowSpacing: 8
                Layout.fillWidth: true
                Layout.topMargin: 12
                Repeater {
                    model: root.modelo.campos
                    Column {
                        id: campo
                        required property string modelData
                        required property int index
                        spacing: 4
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        Etiqueta {
                            text: campo.modelData
                        }
                        Seleccion {
                            objectName: "columnaExtracto_" + campo.index
                            Accessible.name: "Columna de " + campo.modelData
                            width: parent.width
                            model: root.modelo.columnas
                            currentIndex: root.modelo.mapeo[campo.index] ?? 0
                            onActivated: i => root.modelo.setColumna(campo.index, i)
                        }
                    }
                }
                CampoEtiquetado {
                    etiqueta: "Tolerancia (Bs)"
                    nombreCampo: "toleranciaExtracto"
                    teclado: Qt.ImhFormattedNumbersOnly
                    text: root.modelo.tolerancia
                    onEditado: texto => root.modelo.tolerancia = texto
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                }
            }

            Texto {
                objectName: "resumenExtracto"
                visible: text !== ""
                text: root.modelo.resumen
                color: Tema.text
                font.weight: 800
                fontSize: 13
                wrapMode: Text.Wrap
                Layout.fillWidth: true
                Layout.topMargin: 12
            }
            BotonPrimario {
                objectName: "confirmarSeguras"
                visible: root.modelo.seguras > 0
                text: root.modelo.seguras === 1 ? "Registrar el crédito seguro" : "Registrar los " + root.modelo.seguras + " créditos seguros"
                onClicked: root.modelo.confirmarSeguras()
                Layout.topMargin: 8
            }
            Texto {
                objectName: "mensajeExtracto"
                visible: text !== ""
                text: root.modelo.mensaje
                color: root.modelo.mensajeError ? Tema.danger : Tema.green
                font.weight: 800
                fontSize: 13
                wrapMode: Text.Wrap
                Layout.fillWidth: true
                Layout.topMargin: 8
            }
        }
    }
}
