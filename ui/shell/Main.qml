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

    function mostrarMensaje(texto) { Dialogos.mensaje(texto) }

    onWidthChanged: AppState.anchoVentana = width
    Component.onCompleted: {
        Tema.theme = Qt.binding(function() { return AppState.theme })
        AppState.anchoVentana = width
    }

    Connections {
        target: AppState
        function onAlmacenamientoLleno(mensaje) { Dialogos.mensaje(mensaje) }
    }

    H {
        x: 28; y: 24
        text: AppState.screen
    }
}
