import QtQuick
import QtQuick.Controls.Basic
import Tarvo.Theme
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
        value: AppState.theme
    }
    onWidthChanged: AppState.anchoVentana = width
    Component.onCompleted: AppState.anchoVentana = width

    // A refused write for a full store: AppState reports only the first one of the run.
    Connections {
        target: AppState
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
