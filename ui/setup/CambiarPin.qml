import QtQuick
import QtQuick.Layouts
import Tarvo.Theme

// The change form of the administration screen's security section. The lock stays open;
// the current PIN is not asked (the screen is itself behind the lock).
ColumnLayout {
    id: forma
    required property var estado
    property string mensaje: ""
    property bool hecho: false

    spacing: 0
    Layout.fillWidth: true

    function guardar() {
        const error = forma.estado.guardarClave(campoNueva.text, campoRepite.text);
        forma.hecho = error === "";
        if (forma.hecho) {
            campoNueva.text = "";
            campoRepite.text = "";
            forma.mensaje = "✓ Clave actualizada. Úsala la próxima vez que desbloquees.";
        } else {
            forma.mensaje = error;
        }
    }
    function limpiar(campo) {
        const limpio = forma.estado.soloDigitos(campo.text);
        if (limpio !== campo.text)
            campo.text = limpio;
        forma.mensaje = "";
    }

    // Two columns of at least 140 px, one under the other when they do not fit side by side.
    GridLayout {
        columns: forma.width >= 2 * 140 + 10 ? 2 : 1
        columnSpacing: 10
        rowSpacing: 10
        Layout.fillWidth: true

        ColumnLayout {
            spacing: 0
            Layout.fillWidth: true
            Layout.minimumWidth: 140
            Layout.preferredWidth: 140
            Text {
                text: "Nueva clave"
                color: Tema.text4
                font.family: Tema.fuenteCuerpo
                font.pointSize: Tema.pt(11.5)
                Layout.bottomMargin: 5
            }
            Campo {
                id: campoNueva
                objectName: "campoNuevaClave"
                Accessible.name: "Nueva clave"
                variant: "cambioPin"
                echoMode: TextInput.Password
                inputMethodHints: Qt.ImhDigitsOnly
                maximumLength: 6
                placeholderText: "4 a 6 números"
                implicitWidth: 140
                Layout.fillWidth: true
                onTextEdited: forma.limpiar(campoNueva)
            }
        }
        ColumnLayout {
            spacing: 0
            Layout.fillWidth: true
            Layout.minimumWidth: 140
            Layout.preferredWidth: 140
            Text {
                text: "Repetir clave"
                color: Tema.text4
                font.family: Tema.fuenteCuerpo
                font.pointSize: Tema.pt(11.5)
                Layout.bottomMargin: 5
            }
            Campo {
                id: campoRepite
                objectName: "campoRepetirClave"
                Accessible.name: "Repetir clave"
                variant: "cambioPin"
                echoMode: TextInput.Password
                inputMethodHints: Qt.ImhDigitsOnly
                maximumLength: 6
                placeholderText: "repite la clave"
                implicitWidth: 140
                Layout.fillWidth: true
                onTextEdited: forma.limpiar(campoRepite)
                onAccepted: forma.guardar()
            }
        }
    }

    BotonPrimario {
        objectName: "botonGuardarClave"
        text: "Guardar clave"
        lift: true
        topPadding: 11
        bottomPadding: 11
        leftPadding: 18
        rightPadding: 18
        radius: 11
        fontSize: 13.5
        Layout.topMargin: 12
        onClicked: forma.guardar()
    }
    Text {
        objectName: "mensajeCambio"
        visible: forma.mensaje !== ""
        text: forma.mensaje
        color: forma.hecho ? Tema.success : Tema.danger
        font.family: Tema.fuenteCuerpo
        font.pointSize: Tema.pt(12.5)
        font.weight: 600
        wrapMode: Text.Wrap
        Layout.fillWidth: true
        Layout.topMargin: 10
    }
}
