import QtQuick
import QtQuick.Layouts
import Tarvo.Theme
import Tarvo.Setup

// The backup card of the administration screen: the hint, "Descargar respaldo" and "Restaurar
// desde archivo" (wrapping when narrow), right under them the question before a file is
// restored and the message of the last export or import, and below the panel of automatic
// copies. RespaldoModel does the work; this view lays it out.
ColumnLayout {
    id: root
    objectName: "respaldoCard"
    readonly property RespaldoModel modelo: RespaldoModel {}

    spacing: 0
    Layout.fillWidth: true

    Texto {
        objectName: "ayudaRespaldo"
        text: Enfasis.enColores("Descarga <b>todos los datos del condominio</b> (apartamentos, gastos,"
                               + " recibos, fondo y perfil) en un solo archivo. Sirve para pasarte"
                               + " a otra PC o restaurar después de un daño del equipo.")
        textFormat: Text.StyledText
        color: Tema.text3
        fontSize: 12.5
        lineHeight: 1.5
        wrapMode: Text.Wrap
        Layout.fillWidth: true
        Layout.bottomMargin: 12
    }

    Flow {
        spacing: 8
        Layout.fillWidth: true

        BotonPrimario {
            objectName: "descargarRespaldo"
            text: root.modelo.textos.descargar
            iconName: "download"
            iconSize: 13
            tamano: "accion"
            onClicked: root.modelo.descargar()
        }
        BotonSecundario {
            objectName: "restaurarArchivo"
            text: root.modelo.textos.restaurarArchivo
            iconName: "upload"
            iconSize: 13
            spacing: 6
            tamano: "accion"
            onClicked: root.modelo.restaurarDesdeArchivo()
        }
    }

    PreguntaRestaurar {
        modelo: root.modelo
        Layout.topMargin: 10
    }

    Texto {
        objectName: "mensajeRespaldo"
        visible: text !== ""
        text: root.modelo.mensaje
        color: root.modelo.exito ? Tema.success : Tema.danger
        font.weight: 600
        fontSize: 12.5
        wrapMode: Text.Wrap
        Layout.fillWidth: true
        Layout.topMargin: 10
    }

    CopiasAutoCondo {
        Layout.fillWidth: true
    }
}
