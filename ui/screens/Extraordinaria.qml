import QtQuick
import QtQuick.Layouts
import Tarvo.Theme
import Tarvo.Screens

// Extraordinary charges: the calculator (description, total, mode), the preview of every
// apartment's share, and the charges raised so far with what has been collected of each.
// ExtraordinariaModel holds the screen's state and computes every figure once per change.
ListaPantalla {
    id: root
    objectName: "extraordinaria"
    readonly property ExtraordinariaModel modelo: ExtraordinariaModel {}

    function emitir() {
        if (modelo.bloqueo !== "") {
            Dialogos.mensaje(modelo.bloqueo);
            return;
        }
        if (Dialogos.confirmar(modelo.preguntaEmitir()))
            modelo.emitir();
    }

    model: modelo.cargos
    delegate: CargoDelegate {
        onCancelar: fila => {
            if (!Dialogos.confirmar(root.modelo.preguntaCancelar(fila)))
                return;
            const error = root.modelo.cancelar(fila);
            if (error !== "")
                Dialogos.mensaje(error);
        }
    }

    header: ColumnLayout {
        width: root.anchoContenido
        spacing: 0

        H {
            text: "Cuota extraordinaria"
            sub: "Para obras aprobadas en asamblea: el ascensor, el portón, la impermeabilización. TARVO la reparte y la cobra."
        }

        // Two cards of at least 290 px side by side, one over the other when narrow.
        GridLayout {
            columns: width >= 2 * 290 + 14 ? 2 : 1
            columnSpacing: 14
            rowSpacing: 14
            Layout.fillWidth: true

            Card {
                objectName: "calculadora"
                padding: 18
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop

                Encabezado {
                    text: "La calculadora"
                    Layout.bottomMargin: 12
                }
                Etiqueta {
                    text: "¿Qué se va a hacer?"
                    Layout.fillWidth: true
                }
                Campo {
                    objectName: "campoDescripcion"
                    variant: "extra"
                    Accessible.name: "¿Qué se va a hacer?"
                    placeholderText: "Ej: Reparación del ascensor"
                    text: root.modelo.descripcion
                    onTextEdited: root.modelo.descripcion = text
                    Layout.fillWidth: true
                    Layout.bottomMargin: 10
                }
                Etiqueta {
                    text: "Costo total de la obra ($)"
                    Layout.fillWidth: true
                }
                Campo {
                    objectName: "campoTotal"
                    variant: "extra"
                    Accessible.name: "Costo total de la obra ($)"
                    placeholderText: "Ej: 1200"
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    text: root.modelo.total
                    onTextEdited: root.modelo.total = text
                    Layout.fillWidth: true
                    Layout.bottomMargin: 10
                }
                Etiqueta {
                    text: "¿Cómo se reparte? (según lo aprobado en asamblea)"
                    Layout.fillWidth: true
                }
                RowLayout {
                    spacing: 8
                    Layout.fillWidth: true
                    Layout.bottomMargin: 14
                    Repeater {
                        model: [
                            { valor: "alicuota", texto: "Por alícuota (ley)" },
                            { valor: "iguales", texto: "Partes iguales" }
                        ]
                        BotonOpcion {
                            required property var modelData
                            objectName: "modo_" + modelData.valor
                            text: modelData.texto
                            checked: root.modelo.modo === modelData.valor
                            topPadding: 9
                            bottomPadding: 9
                            leftPadding: 9
                            rightPadding: 9
                            radius: 10
                            fontSize: 12.5
                            onClicked: root.modelo.modo = modelData.valor
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                        }
                    }
                }
                BotonPrimario {
                    objectName: "emitir"
                    enabled: root.modelo.puedeEmitir
                    text: root.modelo.textoEmitir
                    titleFont: true
                    fontSize: 14
                    topPadding: 13
                    bottomPadding: 13
                    leftPadding: 13
                    rightPadding: 13
                    radius: 12
                    onClicked: root.emitir()
                    Layout.fillWidth: true
                }
            }

            Card {
                objectName: "vistaPrevia"
                padding: 18
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop

                Encabezado {
                    text: "Vista previa del reparto"
                    Layout.bottomMargin: 8
                }
                Texto {
                    objectName: "sinReparto"
                    visible: !root.modelo.hayReparto
                    text: "Pon el costo total y aquí verás cuánto le toca a cada apartamento."
                    color: Tema.text4
                    fontSize: 13
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }
                // Only the rows in view exist, however many apartments the building has.
                ListaInterna {
                    objectName: "listaReparto"
                    visible: root.modelo.repartoVisible
                    model: root.modelo.cuotas
                    delegate: CuotaDelegate {}
                    implicitHeight: Math.min(280, contentHeight)
                    Layout.fillWidth: true
                    Accessible.name: "Reparto por apartamento"
                }
                Texto {
                    objectName: "bloqueo"
                    visible: root.modelo.hayReparto && root.modelo.bloqueo !== ""
                    text: root.modelo.bloqueo
                    color: Tema.danger
                    font.weight: 700
                    fontSize: 12.5
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                    Layout.topMargin: root.modelo.repartoVisible ? 10 : 0
                }
            }
        }

        Text {
            objectName: "tituloCargos"
            visible: root.modelo.hayCargos
            text: "Cuotas extraordinarias emitidas"
            color: Tema.text3
            font.family: Tema.fuenteCuerpo
            font.weight: 700
            font.pointSize: Tema.pt(12.5)
            font.capitalization: Font.AllUppercase
            font.letterSpacing: 0.4
            wrapMode: Text.Wrap
            Layout.fillWidth: true
            Layout.topMargin: 18
            Layout.bottomMargin: 8
        }
    }
}
