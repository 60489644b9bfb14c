import QtQuick
import QtQuick.Layouts
import Tarvo.Theme

// One credit of the statement: its day, reference and description, the bolívars with the
// dollars at that day's rate, what the rule found and why, the apartment (chosen by the board
// where the rule found none) and "Registrar".
Card {
    id: fila
    required property int indice
    required property string linea
    required property string fecha
    required property string ref
    required property string desc
    required property string monto
    required property string usd
    required property string razon
    required property string etiqueta
    required property string porque
    required property string apto
    required property int aptoIndice
    required property bool segura
    required property bool confirmable
    required property bool hecha

    readonly property var lista: ListView.view
    readonly property string tono: razon === "registrado" ? "green" : razon === "repetido" || razon === "sinIdentificar" ? "danger" : segura ? "accent" : "warm"

    width: lista.anchoContenido
    padding: 12

    RowLayout {
        spacing: 10
        Layout.fillWidth: true
        ColumnLayout {
            spacing: 2
            Layout.fillWidth: true
            Texto {
                text: fila.fecha + (fila.ref !== "" ? " · Ref. " + fila.ref : "") + " · " + fila.linea
                color: Tema.text4
                fontSize: 11.5
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
            Texto {
                text: fila.desc !== "" ? fila.desc : "—"
                color: Tema.text
                font.weight: 700
                fontSize: 13
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
        }
        ColumnLayout {
            spacing: 2
            Layout.alignment: Qt.AlignTop
            Texto {
                objectName: "montoLinea"
                text: fila.monto
                color: Tema.green
                font.weight: 800
                fontSize: 14
                Layout.alignment: Qt.AlignRight
            }
            Texto {
                text: fila.usd
                color: Tema.text4
                fontSize: 11
                Layout.alignment: Qt.AlignRight
            }
        }
    }
    Flow {
        spacing: 6
        Layout.fillWidth: true
        Layout.topMargin: 6
        Badge {
            objectName: "razonLinea"
            text: fila.etiqueta
            color: fila.tono
        }
        Badge {
            visible: fila.apto !== ""
            text: fila.apto
            color: "accent"
        }
    }
    Texto {
        objectName: "porqueLinea"
        text: fila.porque
        color: Tema.text3
        fontSize: 12
        wrapMode: Text.Wrap
        Layout.fillWidth: true
        Layout.topMargin: 4
    }
    Flow {
        visible: !fila.hecha && fila.razon !== "registrado" && fila.razon !== "repetido"
        spacing: 8
        Layout.fillWidth: true
        Layout.topMargin: 8
        Seleccion {
            objectName: "aptoLinea"
            Accessible.name: "Apartamento del crédito"
            width: Math.min(260, fila.width - 24)
            model: fila.lista.modelo.aptos
            currentIndex: fila.aptoIndice
            onActivated: i => fila.lista.modelo.elegirApto(fila.indice, i)
        }
        BotonPrimario {
            objectName: "confirmarLinea"
            tamano: "compacto"
            text: "Registrar"
            enabled: fila.confirmable
            onClicked: fila.lista.modelo.confirmar(fila.indice)
        }
    }
}
