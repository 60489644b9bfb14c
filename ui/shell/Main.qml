import QtQuick
import QtQuick.Controls.Basic
import Tarvo.Theme
import Tarvo.State
import Tarvo.Shell

// The window "main": the shell of the application.
ApplicationWindow {
    id: ventana
    objectName: "main"
    title: "TARVO · Condominios"
    width: 1150
    height: 740
    minimumWidth: 380
    minimumHeight: 600
    visible: true
    color: Tema.bg

    function mostrarMensaje(texto) {
        Dialogos.mensaje(texto);
    }

    Binding {
        target: Tema
        property: "theme"
        value: Datos.theme
    }
    onWidthChanged: Navegacion.anchoVentana = width
    Component.onCompleted: Navegacion.anchoVentana = width

    // A refused write for a full store: only the first one of the run is reported.
    Connections {
        target: Datos
        function onAlmacenamientoLleno(mensaje) {
            Dialogos.mensaje(mensaje);
        }
    }

    background: FondoVentana {}

    Shell {
        objectName: "shell"
        anchors.fill: parent
    }
}
