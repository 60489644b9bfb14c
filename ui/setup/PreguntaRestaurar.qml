import QtQuick
import QtQuick.Layouts
import Tarvo.Theme
import Tarvo.Setup

// Shown in place while a file or a copy is being restored: "Leyendo el archivo…" while it is
// read and checked, then the question naming what it replaces with "Sí, restaurar" and
// "Cancelar". Nothing is written before the answer.
ColumnLayout {
    id: caja
    required property RespaldoModel modelo

    visible: modelo.leyendo || modelo.pregunta !== ""
    spacing: 8
    Layout.fillWidth: true

    Texto {
        objectName: "leyendoRespaldo"
        visible: caja.modelo.leyendo
        text: caja.modelo.textos.leyendo
        color: Tema.text3
        fontSize: 12.5
        Layout.fillWidth: true
    }
    Texto {
        objectName: "preguntaRestaurar"
        visible: text !== ""
        text: caja.modelo.pregunta
        color: Tema.text2
        font.weight: 600
        fontSize: 12.5
        lineHeight: 1.4
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }
    Flow {
        visible: caja.modelo.pregunta !== ""
        spacing: 8
        Layout.fillWidth: true

        BotonPrimario {
            objectName: "siRestaurar"
            tamano: "dialogo"
            text: caja.modelo.textos.siRestaurar
            onClicked: caja.modelo.confirmarRestauracion()
        }
        BotonSecundario {
            objectName: "cancelarRestaurar"
            tamano: "dialogo"
            text: caja.modelo.textos.cancelar
            onClicked: caja.modelo.cancelarRestauracion()
        }
    }
}
