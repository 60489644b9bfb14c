import QtQuick
import QtTest
import Tarvo.Theme

// The message box and the confirmation prompt, answered through their test seam.
TestCase {
    id: caso
    name: "Dialogos"
    width: 300
    height: 200
    when: windowShown
    visible: true

    function init() {
        Dialogos.reiniciar();
    }
    function cleanup() {
        Dialogos.respuestaFija = Dialogos.Preguntar;
    }

    Component {
        id: borrar
        BotonPeligro {
            property bool borrado: false
            text: "Eliminar"
            onClicked: if (Dialogos.confirmar("¿Eliminar este gasto?")) borrado = true
        }
    }

    // Under a bare QGuiApplication no box can be shown: the prompt declines.
    function test_actionGoesOnOnlyWhenAccepted_data() {
        return [
            { tag: "accepted", respuesta: Dialogos.Aceptar, borrado: true },
            { tag: "declined", respuesta: Dialogos.Rechazar, borrado: false },
            { tag: "no box available", respuesta: Dialogos.Preguntar, borrado: false }
        ];
    }
    function test_actionGoesOnOnlyWhenAccepted(data) {
        Dialogos.respuestaFija = data.respuesta;
        const boton = createTemporaryObject(borrar, caso);
        mouseClick(boton);
        compare(boton.borrado, data.borrado);
        compare(Dialogos.ultimoTexto, "¿Eliminar este gasto?");
        compare(Dialogos.mostrados, 1);
    }

    function test_messageIsRecorded() {
        Dialogos.respuestaFija = Dialogos.Aceptar;
        Dialogos.mensaje("Primero registra los gastos del mes.");
        Dialogos.mensaje("La tasa debe ser mayor que cero.");
        compare(Dialogos.ultimoTexto, "La tasa debe ser mayor que cero.");
        compare(Dialogos.mostrados, 2);
    }
}
