import QtQuick
import QtQuick.Layouts
import Tarvo.Theme

// While the PIN lock is closed, an action of the apartment dialog that moves money (a
// reversal, a refund) asks for the PIN here first, as the screens behind the lock do.
// `modelo` is the dialog's view-model (bloqueado, pinPorCrear, desbloquear).
ColumnLayout {
    id: caja
    required property var modelo
    property string accion: ""
    property bool fallo: false

    visible: modelo.bloqueado
    spacing: 6
    Layout.fillWidth: true

    function intentar() {
        caja.fallo = !caja.modelo.desbloquear(campoPinEnLinea.text);
        campoPinEnLinea.text = "";
    }

    Text {
        objectName: "avisoCandado"
        text: caja.modelo.pinPorCrear
              ? "🔒 Para " + caja.accion + " hace falta el PIN: créelo en Administración."
              : "🔒 Para " + caja.accion + " escriba el PIN."
        color: Tema.text2
        font.family: Tema.fuenteCuerpo
        font.weight: 700
        font.pixelSize: 12
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }
    RowLayout {
        visible: !caja.modelo.pinPorCrear
        spacing: 8
        Campo {
            id: campoPinEnLinea
            objectName: "pinEnLinea"
            Accessible.name: "PIN"
            echoMode: TextInput.Password
            inputMethodHints: Qt.ImhDigitsOnly
            maximumLength: 6
            placeholderText: "PIN"
            Layout.preferredWidth: 110
            onAccepted: caja.intentar()
        }
        BotonSecundario {
            objectName: "desbloquearEnLinea"
            text: "Desbloquear"
            onClicked: caja.intentar()
        }
    }
    Text {
        objectName: "pinIncorrecto"
        visible: caja.fallo
        text: "PIN incorrecto."
        color: Tema.danger
        font.family: Tema.fuenteCuerpo
        font.pixelSize: 12
    }
}
