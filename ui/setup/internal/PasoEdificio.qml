import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tarvo.Theme
import Tarvo.Setup

// The wizard's first step: the building's name, how it is organised (towers, floors,
// apartments per floor, the fund), how apartments are named, ground floor and penthouses,
// and the sentence saying what will be generated.
ColumnLayout {
    id: paso
    required property BienvenidaModel modelo
    objectName: "paso1"
    visible: paso.modelo.paso === 1
    spacing: 0
    Layout.fillWidth: true

    // The small count fields beside "Hay PB" and "Hay PH".
    component CampoConteo: Campo {
        property string ayuda
        variant: "asistenteFila"
        implicitWidth: 64
        Layout.preferredWidth: 64
        horizontalAlignment: TextInput.AlignHCenter
        inputMethodHints: Qt.ImhDigitsOnly
        hoverEnabled: true
        ToolTip.visible: hovered && ayuda !== ""
        ToolTip.text: ayuda
        ToolTip.delay: 400
    }

    Etiqueta {
        asistente: true
        text: "1 · Nombre del edificio o residencias"
        Layout.fillWidth: true
    }
    Campo {
        objectName: "campoNombre"
        variant: "asistente"
        Accessible.name: "Nombre del edificio o residencias"
        placeholderText: "Ej: Residencias El Paraíso, Torre B"
        text: paso.modelo.nombre
        onTextEdited: paso.modelo.nombre = text
        Layout.fillWidth: true
    }

    Etiqueta {
        asistente: true
        text: "2 · ¿Cómo está organizado el condominio?"
        Layout.fillWidth: true
        Layout.topMargin: 16
    }
    RowLayout {
        spacing: 10
        Layout.fillWidth: true
        CampoEtiquetado {
            compacto: true
            variante: "asistente"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            etiqueta: "Torres"
            nombreCampo: "campoTorres"
            text: paso.modelo.torres
            onEditado: t => paso.modelo.torres = t
        }
        CampoEtiquetado {
            compacto: true
            variante: "asistente"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            etiqueta: "Pisos (por torre)"
            nombreCampo: "campoPisos"
            text: paso.modelo.pisos
            onEditado: t => paso.modelo.pisos = t
        }
        CampoEtiquetado {
            compacto: true
            variante: "asistente"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            etiqueta: "Aptos por piso"
            nombreCampo: "campoPorPiso"
            text: paso.modelo.porPiso
            teclado: Qt.ImhDigitsOnly
            onEditado: t => paso.modelo.porPiso = t
        }
        CampoEtiquetado {
            compacto: true
            variante: "asistente"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            etiqueta: "Fondo reserva %"
            nombreCampo: "campoFondo"
            text: paso.modelo.fondoPct
            teclado: Qt.ImhFormattedNumbersOnly
            onEditado: t => paso.modelo.fondoPct = t
        }
    }

    CajaInfo {
        objectName: "infoTorres"
        visible: paso.modelo.infoTorresVisible
        radius: 9
        paddingV: 8
        paddingH: 11
        interlineado: 1.5
        text: paso.modelo.infoTorres
        Layout.topMargin: 10
    }

    Flow {
        spacing: 8
        Layout.fillWidth: true
        Layout.topMargin: 12
        Text {
            height: porLetra.height
            verticalAlignment: Text.AlignVCenter
            text: "Se identifican:"
            color: Tema.text3
            font.family: Tema.fuenteCuerpo
            font.weight: 700
            font.pointSize: Tema.pt(11.5)
        }
        BotonOpcion {
            id: porLetra
            objectName: "estiloLetras"
            text: "Por letra (2-A, 2-B)"
            checked: paso.modelo.estilo === "letras"
            onClicked: paso.modelo.estilo = "letras"
            tamano: "opcion"
        }
        BotonOpcion {
            objectName: "estiloNumeros"
            text: "Por número (2-1, 2-2)"
            checked: paso.modelo.estilo === "numeros"
            onClicked: paso.modelo.estilo = "numeros"
            tamano: "opcion"
        }
        Casilla {
            objectName: "hayPb"
            height: porLetra.height
            text: "Hay PB"
            checked: paso.modelo.pbOn
            onToggled: paso.modelo.pbOn = checked
        }
        CampoConteo {
            objectName: "campoPb"
            visible: paso.modelo.pbOn
            ayuda: "¿Cuántos aptos en PB?"
            Accessible.name: ayuda
            placeholderText: paso.modelo.placeholderPb
            text: paso.modelo.pbCant
            onTextEdited: paso.modelo.pbCant = text
        }
        Casilla {
            objectName: "hayPh"
            height: porLetra.height
            text: "Hay PH"
            checked: paso.modelo.phOn
            onToggled: paso.modelo.phOn = checked
        }
        CampoConteo {
            objectName: "campoPh"
            visible: paso.modelo.phOn
            ayuda: "¿Cuántos PH?"
            Accessible.name: ayuda
            placeholderText: "2"
            text: paso.modelo.phCant
            onTextEdited: paso.modelo.phCant = text
        }
    }

    Text {
        objectName: "resumen"
        text: Enfasis.enColores(paso.modelo.resumen)
        textFormat: Text.StyledText
        color: Tema.text4
        font.family: Tema.fuenteCuerpo
        font.pointSize: Tema.pt(11.5)
        lineHeightMode: Text.FixedHeight
        lineHeight: 11.5 * 1.6
        wrapMode: Text.Wrap
        Layout.fillWidth: true
        Layout.topMargin: 16
    }

    BotonPrimario {
        objectName: "continuar"
        text: "Continuar → cargar apartamentos"
        enabled: paso.modelo.puedeContinuar
        onClicked: paso.modelo.generar()
        topPadding: 15
        bottomPadding: 15
        leftPadding: 15
        rightPadding: 15
        radius: 13
        titleFont: true
        fontSize: 15.5
        Layout.fillWidth: true
        Layout.topMargin: 16
    }
    BotonAgregar {
        objectName: "usarDemo"
        text: "O explora primero con el edificio de demostración (8 aptos)"
        onClicked: paso.modelo.usarDemo()
        borderColor: Tema.line
        textColor: Tema.text3
        font.weight: 700
        fontSize: 13
        topPadding: 12
        bottomPadding: 12
        leftPadding: 12
        rightPadding: 12
        radius: 12
        Layout.fillWidth: true
        Layout.topMargin: 10
    }
    // Only for a building just added from the selector: back to the previous
    // one, leaving nothing of this one. Esc does the same.
    BotonSecundario {
        objectName: "volverEdificio"
        visible: paso.modelo.puedeVolverEdificio
        text: "← Volver"
        onClicked: paso.modelo.volverEdificio()
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: 10
    }
}