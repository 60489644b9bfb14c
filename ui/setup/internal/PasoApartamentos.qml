import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tarvo.Theme
import Tarvo.Setup

// The wizard's second step: the generated apartments with their owners and aliquots, which
// must add up to 100 before the board can start.
ColumnLayout {
    id: paso
    required property BienvenidaModel modelo
    objectName: "paso2"
    visible: paso.modelo.paso === 2
    spacing: 0
    Layout.fillWidth: true

    RowLayout {
        spacing: 8
        Layout.fillWidth: true
        Etiqueta {
            asistente: true
            text: "3 · Apartamentos y alícuotas"
            Layout.fillWidth: true
        }
        Text {
            objectName: "suma"
            text: Enfasis.enColores(paso.modelo.suma)
            textFormat: Text.StyledText
            color: Tema.text2
            font.family: Tema.fuenteCuerpo
            font.weight: 800
            font.pixelSize: 12
            bottomPadding: 6
        }
    }

    CajaInfo {
        text: "💡 <b>¿De dónde sale la alícuota?</b> Es el % de participación de cada "
              + "apartamento y está escrito en el <b>documento de condominio</b> del "
              + "edificio (según el tamaño/valor de cada inmueble). Si su edificio lo "
              + "usa, copie aquí esos porcentajes. Si cobran igual a todos, deje el "
              + "reparto en partes iguales que ya generé."
        Layout.bottomMargin: 12
    }

    Rectangle {
        color: "transparent"
        radius: 12
        border.width: 1
        border.color: Tema.line
        implicitHeight: Math.min(300, lista.contentHeight + 2)
        Layout.fillWidth: true

        ListView {
            id: lista
            objectName: "listaAptos"
            anchors.fill: parent
            anchors.margins: 1
            clip: true
            model: paso.modelo.lista
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: BarraDesplazamiento {}
            FocoVista {
                vista: lista
            }

            delegate: FilaAptoAsistente {}
        }
    }

    RowLayout {
        spacing: 10
        Layout.fillWidth: true
        Layout.topMargin: 12
        Texto {
            text: "Deben sumar 100%. Todo se puede ajustar después en Administrador."
            color: Tema.text4
            fontSize: 11.5
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        BotonAgregar {
            objectName: "repartir"
            text: "↺ Repartir en partes iguales"
            onClicked: paso.modelo.repartirIguales()
            tamano: "pequeno"
        }
    }

    // Or the whole building from the board's own spreadsheet, with what each one already owed.
    BotonSecundario {
        objectName: "importarAsistente"
        text: "Importar desde Excel o CSV"
        onClicked: importar.active = true
        Layout.topMargin: 12
    }
    Loader {
        id: importar
        objectName: "cargadorImportarAsistente"
        active: false
        sourceComponent: ImportarAptos {
            asistente: true
            onCerrado: importar.active = false
            onImportado: {
                if (paso.modelo.terminarConImportacion(modelo))
                    importar.active = false;
            }
        }
    }

    RowLayout {
        spacing: 10
        Layout.fillWidth: true
        Layout.topMargin: 16
        BotonSecundario {
            objectName: "volver"
            text: "← Volver"
            onClicked: paso.modelo.volver()
            topPadding: 13
            bottomPadding: 13
            leftPadding: 16
            rightPadding: 16
            radius: 12
        }
        BotonPrimario {
            objectName: "empezar"
            text: "Empezar a administrar →"
            enabled: paso.modelo.sumaCuadra
            onClicked: paso.modelo.empezarLimpio()
            topPadding: 13
            bottomPadding: 13
            leftPadding: 13
            rightPadding: 13
            radius: 12
            titleFont: true
            fontSize: 15
            Layout.fillWidth: true
        }
    }
}