import QtQuick
import QtQuick.Layouts
import Tarvo.Theme

// The PIN card: the entry form, or the creation form while the lock asks for a new PIN (its
// factory state, or a stored PIN that cannot be read, which `avisoClave` then says).
// `estado` is the shell's state (intentarPin, crearClave, soloDigitos, pideClave, avisoClave).
Card {
    id: card
    required property var estado
    property string titulo: ""
    property bool fallo: false
    property string mensaje: ""

    padding: 26

    function intentar() {
        if (card.estado.intentarPin(campoPin.text)) {
            card.fallo = false;
        } else {
            card.fallo = true;
            campoPin.text = "";
        }
    }
    function crearClave() {
        card.mensaje = card.estado.crearClave(campoNueva.text, campoRepite.text);
    }

    // ---- entry form ----
    ColumnLayout {
        objectName: "formaEntrada"
        visible: !card.estado.pideClave
        spacing: 0
        Layout.fillWidth: true

        Icon {
            name: "lock"
            size: 44
            strokeWidth: 1.6
            color: Tema.accent
            Layout.alignment: Qt.AlignHCenter
        }
        Text {
            objectName: "tituloPin"
            text: card.titulo
            color: Tema.text
            font.family: Tema.fuenteTitulos
            font.weight: 800
            font.pixelSize: 20
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            Layout.fillWidth: true
            Layout.topMargin: 6
        }
        Text {
            text: "Esta sección es solo para el dueño o encargado. Ingresa el PIN."
            color: Tema.text3
            font.family: Tema.fuenteCuerpo
            font.pixelSize: 13
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            Layout.fillWidth: true
            Layout.topMargin: 4
            Layout.bottomMargin: 18
        }
        Campo {
            id: campoPin
            objectName: "campoPin"
            Accessible.name: "PIN"
            variant: "pin"
            echoMode: TextInput.Password
            inputMethodHints: Qt.ImhDigitsOnly
            maximumLength: 6
            placeholderText: "••••"
            horizontalAlignment: TextInput.AlignHCenter
            fontSize: 22
            font.bold: true
            font.letterSpacing: 6
            Layout.fillWidth: true
            Layout.bottomMargin: card.fallo ? 6 : 14
            onTextEdited: card.fallo = false
            onAccepted: card.intentar()
            Component.onCompleted: if (!card.estado.pideClave) forceActiveFocus()
        }
        Text {
            objectName: "errorPin"
            visible: card.fallo
            text: "PIN incorrecto"
            color: Tema.danger
            font.family: Tema.fuenteCuerpo
            font.pointSize: Tema.pt(12.5)
            font.weight: 600
            horizontalAlignment: Text.AlignHCenter
            Layout.fillWidth: true
            Layout.bottomMargin: 12
        }
        BotonPrimario {
            objectName: "botonEntrar"
            text: "Entrar"
            lift: true
            padding: 13
            radius: 12
            fontSize: 14.5
            Layout.fillWidth: true
            onClicked: card.intentar()
        }
    }

    // ---- creation form ----
    ColumnLayout {
        objectName: "formaCreacion"
        visible: card.estado.pideClave
        spacing: 0
        Layout.fillWidth: true

        Text {
            objectName: "avisoClave"
            visible: text !== ""
            text: card.estado.avisoClave
            color: Tema.danger
            font.family: Tema.fuenteCuerpo
            font.pointSize: Tema.pt(12.5)
            font.weight: 600
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            Layout.fillWidth: true
            Layout.bottomMargin: 14
        }
        Icon {
            name: "lock"
            size: 40
            strokeWidth: 1.6
            color: Tema.accent
            Layout.alignment: Qt.AlignHCenter
        }
        Text {
            text: "Crea tu clave de dueño"
            color: Tema.text
            font.family: Tema.fuenteTitulos
            font.weight: 800
            font.pixelSize: 20
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            Layout.fillWidth: true
            Layout.topMargin: 6
        }
        Text {
            text: "Antes de entrar, crea una clave para proteger los datos del condominio. No uses 8603."
            color: Tema.text3
            font.family: Tema.fuenteCuerpo
            font.pixelSize: 13
            lineHeightMode: Text.FixedHeight
            lineHeight: 13 * 1.5
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            Layout.fillWidth: true
            Layout.topMargin: 4
            Layout.bottomMargin: 16
        }
        Etiqueta {
            text: "Nueva clave (4 a 6 números)"
            bottomPadding: 4
            Layout.fillWidth: true
        }
        Campo {
            id: campoNueva
            objectName: "campoNueva"
            Accessible.name: "Nueva clave (4 a 6 números)"
            variant: "pin"
            echoMode: TextInput.Password
            inputMethodHints: Qt.ImhDigitsOnly
            maximumLength: 6
            Layout.fillWidth: true
            Layout.bottomMargin: 8
            onTextEdited: {
                const limpio = card.estado.soloDigitos(text);
                if (limpio !== text)
                    text = limpio;
                card.mensaje = "";
            }
            Component.onCompleted: if (card.estado.pideClave) forceActiveFocus()
        }
        Etiqueta {
            text: "Repite la clave"
            bottomPadding: 4
            Layout.fillWidth: true
        }
        Campo {
            id: campoRepite
            objectName: "campoRepite"
            Accessible.name: "Repite la clave"
            variant: "pin"
            echoMode: TextInput.Password
            inputMethodHints: Qt.ImhDigitsOnly
            maximumLength: 6
            Layout.fillWidth: true
            onTextEdited: {
                const limpio = card.estado.soloDigitos(text);
                if (limpio !== text)
                    text = limpio;
                card.mensaje = "";
            }
            onAccepted: card.crearClave()
        }
        Text {
            objectName: "mensajeClave"
            visible: card.mensaje !== ""
            text: card.mensaje
            color: Tema.danger
            font.family: Tema.fuenteCuerpo
            font.pointSize: Tema.pt(12.5)
            font.weight: 600
            wrapMode: Text.Wrap
            Layout.fillWidth: true
            Layout.topMargin: 8
        }
        BotonPrimario {
            objectName: "botonCrear"
            text: "Crear clave y entrar"
            lift: true
            padding: 12
            radius: 11
            fontSize: 14
            Layout.fillWidth: true
            Layout.topMargin: 14
            onClicked: card.crearClave()
        }
    }
}
