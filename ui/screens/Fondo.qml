import QtQuick
import QtQuick.Layouts
import Tarvo.Theme
import Tarvo.Screens

// The reserve fund: its balance in dollars and bolívars with the contributions collected, the
// form that records money taken out of the fund or put into it, and its movements, newest
// first. FondoModel computes the figures and keeps the form; an outflow above the balance is
// refused with the message box, and a deletion asks first.
ListaPantalla {
    id: root
    objectName: "fondo"
    readonly property FondoModel modelo: FondoModel {}

    function registrar() {
        const bloqueo = modelo.bloqueoRegistrar();
        if (bloqueo !== "") {
            Dialogos.mensaje(bloqueo);
            return;
        }
        modelo.registrar();
    }
    function eliminar(id) {
        if (Dialogos.confirmar(modelo.preguntaEliminar()))
            modelo.eliminar(id);
    }

    model: modelo.movimientos
    delegate: MovimientoDelegate {}

    header: ColumnLayout {
        width: root.anchoContenido
        spacing: 0

        H {
            text: "Fondo de reserva"
            sub: "El colchón del edificio para emergencias: se alimenta con el % que va en cada recibo cobrado."
        }

        Card {
            objectName: "tarjetaSaldo"
            padding: 18
            color: Tema.bg
            Layout.fillWidth: true
            Layout.bottomMargin: 14
            relleno: FondoAcento {
                anchors.fill: parent
                radius: 16
                from: Qt.rgba(107 / 255, 140 / 255, 175 / 255, 0.10)
                to: Qt.rgba(90 / 255, 214 / 255, 204 / 255, 0.06)
            }

            Texto {
                text: "DISPONIBLE EN EL FONDO"
                color: Tema.text3
                font.weight: 700
                fontSize: 12
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
            // A balance too long for the card shrinks to fit its width.
            Text {
                objectName: "saldo"
                text: root.modelo.saldo
                color: Tema.accent
                font.family: Tema.fuenteTitulos
                font.weight: 900
                font.pixelSize: 36
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 12
                horizontalAlignment: Text.AlignHCenter
                Layout.fillWidth: true
                Layout.topMargin: 4
            }
            Texto {
                objectName: "detalleSaldo"
                text: root.modelo.detalle
                color: Tema.text4
                fontSize: 12.5
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                Layout.fillWidth: true
                Layout.topMargin: 4
            }
        }

        Card {
            objectName: "tarjetaMovimiento"
            padding: 14
            Layout.fillWidth: true
            Layout.bottomMargin: 14

            Texto {
                text: "Registrar movimiento"
                color: Tema.text2
                font.weight: 800
                fontSize: 12
                Layout.bottomMargin: 10
            }
            Flow {
                id: entrada
                spacing: 6
                Layout.fillWidth: true
                // The description fills what the others leave on its line, at least 170 px: on
                // the selector's line when all fit, else on the next line with the amount and
                // the button, else on a line of its own.
                readonly property real conTodos: tipo.width + monto.width + registrar.width + 3 * spacing
                readonly property real conDos: monto.width + registrar.width + 2 * spacing

                Seleccion {
                    id: tipo
                    objectName: "selectorTipo"
                    Accessible.name: "Tipo de movimiento"
                    width: 225
                    height: descripcion.height
                    model: root.modelo.tipos
                    textRole: "texto"
                    valueRole: "valor"
                    currentIndex: root.modelo.tipoIndice
                    onActivated: root.modelo.tipo = currentValue
                }
                Campo {
                    id: descripcion
                    objectName: "campoDescripcion"
                    Accessible.name: "Descripción"
                    placeholderText: root.modelo.marcador
                    width: entrada.width >= entrada.conTodos + 170 ? entrada.width - entrada.conTodos
                         : entrada.width >= entrada.conDos + 170 ? entrada.width - entrada.conDos
                         : entrada.width
                    text: root.modelo.descripcion
                    onTextEdited: root.modelo.descripcion = text
                }
                Campo {
                    id: monto
                    objectName: "campoMonto"
                    placeholderText: "Monto $"
                    Accessible.name: "Monto en dólares"
                    width: 100
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    text: root.modelo.monto
                    onTextEdited: root.modelo.monto = text
                }
                BotonPrimario {
                    id: registrar
                    objectName: "registrar"
                    text: "Registrar"
                    height: descripcion.height
                    gradientFill: false
                    fillColor: Tema.accent
                    textColor: Tema.ink
                    fontSize: 13
                    onClicked: root.registrar()
                }
            }
        }
    }
}
