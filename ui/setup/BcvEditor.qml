import QtQuick
import QtQuick.Layouts
import Tarvo.Theme
import Tarvo.Setup

// The exchange-rate editor: the caption, the rate field between "Bs" and "/ $", the save
// button in its three states and the note. BcvEditorModel reads the text and saves the rate
// for the whole program; this view lays it out. Enter in the field saves too.
Rectangle {
    id: root
    objectName: "bcvEditor"
    readonly property BcvEditorModel modelo: BcvEditorModel {}

    color: Tema.surface2
    radius: 11
    border.width: 1
    border.color: Tema.line
    implicitWidth: 300
    implicitHeight: columna.implicitHeight + 24

    ColumnLayout {
        id: columna
        x: 14
        y: 12
        width: root.width - 28
        spacing: 0

        Texto {
            text: "💱 Tasa BCV (Bs por $)"
            color: Tema.text3
            font.weight: 700
            font.capitalization: Font.AllUppercase
            font.letterSpacing: 0.4
            fontSize: 10.5
            wrapMode: Text.Wrap
            Layout.fillWidth: true
            Layout.bottomMargin: 8
        }
        RowLayout {
            spacing: 7
            Layout.fillWidth: true
            Texto {
                text: "Bs"
                color: Tema.text4
                font.weight: 600
                fontSize: 13
            }
            Campo {
                objectName: "campoTasa"
                Accessible.name: "Tasa BCV (Bs por $)"
                topPadding: 8
                bottomPadding: 8
                leftPadding: 10
                rightPadding: 10
                radius: 8
                fillColor: Tema.card
                font.family: Tema.fuenteTitulos
                font.weight: 700
                fontSize: 16
                horizontalAlignment: TextInput.AlignHCenter
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                implicitWidth: 60
                Layout.fillWidth: true
                text: root.modelo.texto
                onTextEdited: root.modelo.texto = text
                onAccepted: root.modelo.guardar()
            }
            Texto {
                text: "/ $"
                color: Tema.text4
                font.weight: 600
                fontSize: 13
            }
        }
        // Just saved: success green; changed: the accent gradient with the hover lift; otherwise
        // disabled on the card colour.
        BotonPrimario {
            objectName: "guardarTasa"
            text: root.modelo.etiqueta
            enabled: root.modelo.habilitado
            gradientFill: root.modelo.cambiada && !root.modelo.guardada
            fillColor: root.modelo.guardada ? Tema.success : Tema.card
            textColor: root.modelo.habilitado ? Tema.ink : Tema.text4
            lift: root.modelo.cambiada && !root.modelo.guardada
            topPadding: 10
            bottomPadding: 10
            leftPadding: 10
            rightPadding: 10
            radius: 9
            fontSize: 13.5
            onClicked: root.modelo.guardar()
            Layout.fillWidth: true
            Layout.topMargin: 10
        }
        Texto {
            text: "Al guardar, todos los precios en Bs se recalculan."
            color: Tema.text4
            fontSize: 10.5
            lineHeight: 1.4
            wrapMode: Text.Wrap
            Layout.fillWidth: true
            Layout.topMargin: 8
        }
        // The rate of a past day, for payments the owners made that day.
        Texto {
            text: "Tasa de un día anterior"
            color: Tema.text3
            font.weight: 700
            fontSize: 10.5
            Layout.fillWidth: true
            Layout.topMargin: 10
        }
        RowLayout {
            spacing: 6
            Layout.fillWidth: true
            Layout.topMargin: 4
            Campo {
                objectName: "diaAnterior"
                Accessible.name: "Día de la tasa (día/mes/año)"
                placeholderText: "d/m/aaaa"
                fillColor: Tema.card
                implicitWidth: 60
                Layout.fillWidth: true
                text: root.modelo.diaAnterior
                onTextEdited: root.modelo.diaAnterior = text
            }
            Campo {
                objectName: "tasaAnterior"
                Accessible.name: "Tasa de ese día (Bs por $)"
                placeholderText: "Bs / $"
                fillColor: Tema.card
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                implicitWidth: 50
                Layout.fillWidth: true
                text: root.modelo.tasaAnterior
                onTextEdited: root.modelo.tasaAnterior = text
                onAccepted: root.modelo.guardarTasaAnterior()
            }
        }
        BotonSecundario {
            objectName: "guardarTasaAnterior"
            text: "Guardar tasa del día"
            fontSize: 12
            onClicked: root.modelo.guardarTasaAnterior()
            Layout.fillWidth: true
            Layout.topMargin: 6
        }
        Texto {
            objectName: "mensajeTasaAnterior"
            visible: text !== ""
            text: root.modelo.mensajeAnterior
            color: root.modelo.errorAnterior ? Tema.danger : Tema.green
            fontSize: 11
            wrapMode: Text.Wrap
            Layout.fillWidth: true
            Layout.topMargin: 4
        }
        // The rates set before: a payment dated one of those days converts at its rate.
        Texto {
            visible: root.modelo.historial.length > 0
            text: "Historial de la tasa"
            color: Tema.text3
            font.weight: 700
            fontSize: 10.5
            Layout.fillWidth: true
            Layout.topMargin: 10
        }
        // A positioner, not the layout, holds the lines: a layout can still reach a line the
        // repeater has just replaced.
        Column {
            spacing: 3
            topPadding: 3
            Layout.fillWidth: true
            Repeater {
                model: root.modelo.historial
                Texto {
                    required property string modelData
                    required property int index
                    objectName: "tasaHistorial" + index
                    width: parent.width
                    text: modelData
                    color: index === 0 ? Tema.text2 : Tema.text4
                    fontSize: 11
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}
