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

    // A full store, a stored value that could not be read: said at once.
    Connections {
        target: Datos
        function onAviso(mensaje) {
            Dialogos.mensaje(mensaje);
        }
    }
    // Changes the store refused are written again; if some still are not, closing asks first.
    onClosing: close => {
        if (!Datos.guardarAntesDeCerrar())
            close.accepted = Dialogos.confirmar(Datos.preguntaCerrar());
    }

    background: FondoVentana {}

    Shell {
        objectName: "shell"
        anchors.fill: parent
    }
}
