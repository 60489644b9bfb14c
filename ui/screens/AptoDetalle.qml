import QtQuick
import QtQuick.Layouts
import Tarvo.Theme
import Tarvo.Screens

// One apartment's account: pending receipts, the payment panel while it owes something, the
// payment history, the newest settled receipts, printing and the WhatsApp reminder.
// AptoDetalleModel computes every text from the lists; this view lays them out. The host
// sets `aptoId` and destroys the dialog on cerrado() (close button or backdrop).
Modal {
    id: root
    objectName: "aptoDetalle"
    property real aptoId
    signal cerrado
    readonly property AptoDetalleModel modelo: AptoDetalleModel {
        aptoId: root.aptoId
    }

    title: modelo.titulo
    sub: modelo.subtitulo
    max: 600
    onClose: root.cerrado()

    // What the apartment's payments brought beyond its debt, applied at the next emission;
    // the board may give it back by hand, with a reason.
    RowLayout {
        visible: root.modelo.saldoFavor !== ""
        spacing: 10
        Layout.fillWidth: true
        Layout.bottomMargin: cajaReembolso.visible || root.modelo.reembolsos.length > 0 ? 4 : 8
        Texto {
            objectName: "saldoFavor"
            text: root.modelo.saldoFavor
            color: Tema.green
            fontSize: 13
            font.weight: 800
            Layout.fillWidth: true
        }
        BotonSecundario {
            objectName: "reembolsar"
            visible: !cajaReembolso.visible
            text: "Reembolsar"
            fontSize: 12
            topPadding: 6
            bottomPadding: 6
            leftPadding: 10
            rightPadding: 10
            onClicked: cajaReembolso.abrir()
        }
    }
    ColumnLayout {
        id: cajaReembolso
        objectName: "reembolsoFavor"
        property bool abierta: false
        property string error: ""
        visible: abierta && root.modelo.saldoFavor !== ""
        spacing: 8
        Layout.fillWidth: true
        Layout.bottomMargin: 8
        function abrir() {
            error = "";
            montoReembolso.text = root.modelo.montoFavor;
            motivoReembolso.text = "";
            abierta = true;
        }
        Text {
            text: "¿Cuánto se devuelve al propietario? Sale del saldo a favor y queda registrado con su motivo."
            color: Tema.text2
            font.family: Tema.fuenteCuerpo
            font.weight: 700
            font.pixelSize: 12
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        RowLayout {
            spacing: 8
            Layout.fillWidth: true
            Campo {
                id: montoReembolso
                objectName: "montoReembolso"
                placeholderText: "Monto $"
                Accessible.name: "Monto del reembolso en dólares"
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                Layout.preferredWidth: 110
            }
            Campo {
                id: motivoReembolso
                objectName: "motivoReembolso"
                placeholderText: "Motivo (obligatorio)"
                Accessible.name: "Motivo del reembolso"
                Layout.fillWidth: true
            }
        }
        Text {
            objectName: "errorReembolso"
            visible: text !== ""
            text: cajaReembolso.error
            color: Tema.danger
            font.family: Tema.fuenteCuerpo
            font.pixelSize: 12
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        CandadoEnLinea {
            modelo: root.modelo
            accion: "reembolsar"
        }
        Row {
            spacing: 8
            BotonSecundario {
                objectName: "confirmarReembolso"
                enabled: !root.modelo.bloqueado
                text: "Reembolsar"
                textColor: Tema.danger
                onClicked: {
                    const e = root.modelo.reembolsar(montoReembolso.text, motivoReembolso.text);
                    if (e === "")
                        cajaReembolso.abierta = false;
                    else
                        cajaReembolso.error = e;
                }
            }
            BotonSecundario {
                objectName: "cancelarReembolso"
                text: "Cancelar"
                onClicked: cajaReembolso.abierta = false
            }
        }
    }
    Repeater {
        model: root.modelo.reembolsos
        Texto {
            required property string modelData
            text: modelData
            color: Tema.text4
            fontSize: 12
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
    }
    Item {
        visible: root.modelo.reembolsos.length > 0
        implicitHeight: 4
    }
    // A section heading of this dialog.
    Encabezado {
        text: "Recibos pendientes"
    }
    Texto {
        objectName: "nadaPendiente"
        visible: root.modelo.pendientes.count === 0
        text: "Nada pendiente. 🎉"
        color: Tema.text4
        fontSize: 13
    }
    Repeater {
        model: root.modelo.pendientes
        ReciboPendienteDelegate {
            Layout.fillWidth: true
            onImprimir: root.modelo.imprimirRecibo(recibo)
        }
    }

    // The payment panel while the apartment owes something; after a payment that settles the
    // debt its result message stays here alone until it goes.
    Item {
        objectName: "panelPago"
        readonly property bool campos: root.modelo.debe
        readonly property real relleno: campos ? 14 : 0
        visible: campos || root.modelo.mensaje !== ""
        implicitHeight: panel.implicitHeight + 2 * relleno
        Layout.fillWidth: true
        Layout.topMargin: 12

        Rectangle {
            anchors.fill: parent
            visible: parent.campos
            radius: 12
            color: Tema.surface2
            border.width: 1
            border.color: Tema.line
        }
        ColumnLayout {
            id: panel
            x: parent.relleno
            y: parent.relleno
            width: parent.width - 2 * parent.relleno
            spacing: 0

            Text {
                visible: root.modelo.debe
                text: "Registrar pago (se aplica a lo más viejo primero)"
                color: Tema.text2
                font.family: Tema.fuenteCuerpo
                font.weight: 800
                font.pixelSize: 12
                wrapMode: Text.Wrap
                Layout.fillWidth: true
                Layout.bottomMargin: 10
            }
            Flow {
                id: filaPago
                visible: root.modelo.debe
                spacing: 6
                Layout.fillWidth: true
                Campo {
                    objectName: "montoPago"
                    width: 110
                    placeholderText: "Monto"
                    Accessible.name: "Monto del pago"
                    fillColor: Tema.bg
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    text: root.modelo.monto
                    onTextEdited: root.modelo.monto = text
                }
                Seleccion {
                    objectName: "monedaPago"
                    Accessible.name: "Moneda"
                    fillColor: Tema.bg
                    implicitWidth: 150
                    model: [
                        { texto: "$ dólares", valor: "USD" },
                        { texto: "Bs bolívares", valor: "BS" }
                    ]
                    textRole: "texto"
                    valueRole: "valor"
                    currentIndex: root.modelo.moneda === "BS" ? 1 : 0
                    onActivated: root.modelo.moneda = currentValue
                }
                PayPick {
                    objectName: "payPick"
                    width: Math.min(anchoEnUnaFila, filaPago.width)
                    metodos: root.modelo.metodos
                    elegido: root.modelo.metodo
                    onElegir: clave => root.modelo.metodo = clave
                }
            }
            // What the treasurer records of the payment: the bank reference, the bank and the
            // day the owner paid (today unless said otherwise).
            Flow {
                id: filaDetalle
                visible: root.modelo.debe
                spacing: 6
                Layout.fillWidth: true
                Layout.topMargin: 6
                Campo {
                    objectName: "referenciaPago"
                    width: 150
                    placeholderText: "Referencia"
                    Accessible.name: "Referencia bancaria"
                    fillColor: Tema.bg
                    inputMethodHints: Qt.ImhDigitsOnly
                    text: root.modelo.referencia
                    onTextEdited: root.modelo.referencia = text
                }
                Seleccion {
                    objectName: "bancoPago"
                    Accessible.name: "Banco"
                    fillColor: Tema.bg
                    implicitWidth: 190
                    model: ["Banco (opcional)"].concat(root.modelo.bancos)
                    currentIndex: Math.max(0, root.modelo.bancos.indexOf(root.modelo.banco) + 1)
                    onActivated: index => root.modelo.banco =
                                 index === 0 ? "" : root.modelo.bancos[index - 1]
                }
                Campo {
                    objectName: "fechaPago"
                    width: 120
                    placeholderText: "Fecha de pago"
                    Accessible.name: "Fecha de pago (día/mes/año)"
                    fillColor: Tema.bg
                    text: root.modelo.fechaPago
                    onTextEdited: root.modelo.fechaPago = text
                }
                // In bolívars: the rate they convert at, the day's own or one the board types
                // for this payment alone.
                Row {
                    visible: root.modelo.enBs
                    spacing: 6
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Tasa"
                        color: Tema.text3
                        font.family: Tema.fuenteCuerpo
                        font.pixelSize: 12
                    }
                    Campo {
                        objectName: "tasaPago"
                        width: 90
                        placeholderText: "Bs por $"
                        Accessible.name: "Tasa del pago en bolívars por dólar"
                        fillColor: Tema.bg
                        inputMethodHints: Qt.ImhFormattedNumbersOnly
                        text: root.modelo.tasaPago
                        onTextEdited: root.modelo.tasaPago = text
                    }
                }
                BotonPrimario {
                    objectName: "registrarPago"
                    text: "Registrar"
                    gradientFrom: Tema.success
                    gradientTo: Tema.successTo
                    fontSize: 13
                    leftPadding: 15
                    rightPadding: 15
                    onClicked: root.modelo.registrar()
                }
            }
            Text {
                objectName: "avisoTasa"
                visible: root.modelo.debe && text !== ""
                text: root.modelo.avisoTasa
                color: Tema.warm
                font.family: Tema.fuenteCuerpo
                font.weight: 700
                font.pixelSize: 12
                wrapMode: Text.Wrap
                Layout.fillWidth: true
                Layout.topMargin: 6
            }
            // A payment far beyond the debt is asked about before it is registered.
            ColumnLayout {
                objectName: "preguntaPago"
                visible: root.modelo.preguntaPago !== ""
                spacing: 6
                Layout.fillWidth: true
                Layout.topMargin: 8
                Text {
                    text: root.modelo.preguntaPago
                    color: Tema.warm
                    font.family: Tema.fuenteCuerpo
                    font.weight: 700
                    font.pixelSize: 12
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }
                Row {
                    spacing: 8
                    BotonSecundario {
                        objectName: "confirmarPago"
                        text: "Sí, registrar"
                        onClicked: root.modelo.confirmarPago()
                    }
                    BotonSecundario {
                        objectName: "corregirPago"
                        text: "Corregir el monto"
                        onClicked: root.modelo.monto = ""
                    }
                }
            }
            Text {
                objectName: "avisoReferencia"
                visible: root.modelo.debe && text !== ""
                text: root.modelo.avisoReferencia
                color: Tema.warm
                font.family: Tema.fuenteCuerpo
                font.weight: 700
                font.pixelSize: 12
                wrapMode: Text.Wrap
                Layout.fillWidth: true
                Layout.topMargin: 8
            }
            Text {
                objectName: "pistaPago"
                visible: root.modelo.debe && text !== ""
                text: root.modelo.pista
                color: Tema.text3
                font.family: Tema.fuenteCuerpo
                font.pixelSize: 12
                wrapMode: Text.Wrap
                Layout.fillWidth: true
                Layout.topMargin: 8
            }
            // The result keeps its room once shown, so what is below does not move under the
            // pointer when it goes.
            Text {
                objectName: "mensajePago"
                property real reservado: 0
                visible: text !== "" || reservado > 0
                onImplicitHeightChanged: reservado = Math.max(reservado, text !== "" ? implicitHeight : 0)
                Layout.preferredHeight: Math.max(implicitHeight, reservado)
                text: root.modelo.mensaje
                color: root.modelo.mensajeError ? Tema.danger : Tema.green
                font.family: Tema.fuenteCuerpo
                font.weight: 700
                font.pointSize: Tema.pt(12.5)
                wrapMode: Text.Wrap
                Layout.fillWidth: true
                Layout.topMargin: root.modelo.debe ? 8 : 0
            }
        }
    }

    Encabezado {
        objectName: "tituloPagos"
        visible: root.modelo.pagos.count > 0
        text: root.modelo.tituloPagos
        Layout.topMargin: 16
    }
    // "Anular pago" on a row asks here, naming the payment, and takes the reason.
    ColumnLayout {
        id: cajaAnular
        objectName: "anulacionPago"
        property real ts: 0
        property string error: ""
        visible: ts !== 0
        spacing: 8
        Layout.fillWidth: true
        Layout.topMargin: 8
        function abrir(pagoTs) {
            ts = pagoTs;
            error = "";
            motivoAnular.text = "";
        }
        Text {
            objectName: "preguntaAnular"
            text: cajaAnular.ts !== 0 ? root.modelo.preguntaAnular(cajaAnular.ts) : ""
            color: Tema.text2
            font.family: Tema.fuenteCuerpo
            font.weight: 700
            font.pixelSize: 12
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        Campo {
            id: motivoAnular
            objectName: "motivoAnular"
            placeholderText: "Motivo (obligatorio)"
            Accessible.name: "Motivo de la anulación"
            Layout.fillWidth: true
        }
        Text {
            objectName: "errorAnular"
            visible: text !== ""
            text: cajaAnular.error
            color: Tema.danger
            font.family: Tema.fuenteCuerpo
            font.pixelSize: 12
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        CandadoEnLinea {
            modelo: root.modelo
            accion: "anular un pago"
        }
        Row {
            spacing: 8
            BotonSecundario {
                objectName: "confirmarAnular"
                enabled: !root.modelo.bloqueado
                text: "Anular pago"
                textColor: Tema.danger
                onClicked: {
                    const e = root.modelo.anularPago(cajaAnular.ts, motivoAnular.text);
                    if (e === "")
                        cajaAnular.ts = 0;
                    else
                        cajaAnular.error = e;
                }
            }
            BotonSecundario {
                objectName: "cancelarAnular"
                text: "Cancelar"
                onClicked: cajaAnular.ts = 0
            }
        }
    }
    // Only the rows in view exist; beyond 220 px the history scrolls.
    ListaInterna {
        objectName: "historialPagos"
        visible: count > 0
        model: root.modelo.pagos
        delegate: PagoDelegate {
            onAnular: pagoTs => cajaAnular.abrir(pagoTs)
        }
        implicitHeight: Math.min(220, contentHeight)
        Layout.fillWidth: true
        Accessible.name: root.modelo.tituloPagos
    }

    Encabezado {
        visible: root.modelo.saldados.count > 0
        text: "Recibos saldados"
        Layout.topMargin: 16
    }
    Repeater {
        model: root.modelo.saldados
        ReciboSaldadoDelegate {
            Layout.fillWidth: true
            onImprimir: root.modelo.imprimirRecibo(recibo)
        }
    }

    // What the apartment owed when the board began; set or corrected while nothing paid it.
    RowLayout {
        spacing: 10
        Layout.fillWidth: true
        Layout.topMargin: 14
        Texto {
            objectName: "saldoInicial"
            text: root.modelo.saldoInicial
            color: Tema.text3
            fontSize: 12.5
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        BotonSecundario {
            objectName: "editarSaldoInicial"
            visible: root.modelo.saldoInicialEditable && !cajaSaldo.abierta
            text: root.modelo.montoSaldoInicial === "" ? "Agregar saldo anterior" : "Corregir saldo anterior"
            fontSize: 12
            topPadding: 6
            bottomPadding: 6
            leftPadding: 10
            rightPadding: 10
            onClicked: cajaSaldo.abrir()
        }
    }
    ColumnLayout {
        id: cajaSaldo
        objectName: "cajaSaldoInicial"
        property bool abierta: false
        property string error: ""
        visible: abierta
        spacing: 8
        Layout.fillWidth: true
        function abrir() {
            error = "";
            montoSaldo.text = root.modelo.montoSaldoInicial;
            abierta = true;
        }
        Text {
            text: "Lo que el apartamento debía al empezar, en dólares. Si había pagado por adelantado, con signo menos (-20): queda como saldo a favor."
            color: Tema.text2
            font.family: Tema.fuenteCuerpo
            font.pixelSize: 12
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        RowLayout {
            spacing: 8
            Campo {
                id: montoSaldo
                objectName: "montoSaldoInicial"
                placeholderText: "0.00"
                Accessible.name: "Saldo anterior en dólares"
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                Layout.preferredWidth: 130
            }
            BotonSecundario {
                objectName: "guardarSaldoInicial"
                text: "Guardar"
                onClicked: {
                    const e = root.modelo.fijarSaldoInicial(montoSaldo.text);
                    if (e === "")
                        cajaSaldo.abierta = false;
                    else
                        cajaSaldo.error = e;
                }
            }
            BotonSecundario {
                objectName: "cancelarSaldoInicial"
                text: "Cancelar"
                onClicked: cajaSaldo.abierta = false
            }
        }
        Text {
            objectName: "errorSaldoInicial"
            visible: text !== ""
            text: cajaSaldo.error
            color: Tema.danger
            font.family: Tema.fuenteCuerpo
            font.pixelSize: 12
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
    }

    footer: [
        // The chip at the left and the reminder at the right; one over the other when narrow.
        Item {
            id: pie
            readonly property bool enUnaFila: width >= chip.implicitWidth + recordar.implicitWidth + 10
            implicitHeight: enUnaFila ? Math.max(chip.height, recordar.height)
                                      : chip.height + 10 + recordar.height
            Layout.fillWidth: true

            Rectangle {
                id: chip
                objectName: "estadoCuenta"
                readonly property bool debe: root.modelo.debe
                y: pie.enUnaFila ? (pie.height - height) / 2 : 0
                width: Math.min(implicitWidth, pie.width)
                height: chipTexto.implicitHeight
                implicitWidth: chipTexto.implicitWidth
                radius: 9
                color: debe ? Tema.tinte(Tema.danger, 0x18) : Qt.rgba(46 / 255, 216 / 255, 163 / 255, 0.14)
                border.width: debe ? 1 : 0
                border.color: Tema.tinte(Tema.danger, 0x66)
                Text {
                    id: chipTexto
                    objectName: "textoEstadoCuenta"
                    width: parent.width
                    text: root.modelo.estadoCuenta
                    color: chip.debe ? Tema.danger : Tema.green
                    font.family: Tema.fuenteCuerpo
                    font.weight: 800
                    font.pointSize: Tema.pt(12.5)
                    wrapMode: Text.Wrap
                    topPadding: 7
                    bottomPadding: 7
                    leftPadding: 12
                    rightPadding: 12
                }
            }
            BotonSecundario {
                id: recordar
                objectName: "recordarWhatsApp"
                x: pie.enUnaFila ? pie.width - width : 0
                y: pie.enUnaFila ? (pie.height - height) / 2 : chip.height + 10
                enabled: root.modelo.puedeRecordar
                opacity: enabled ? 1 : 0.4
                text: "Recordar por WhatsApp"
                iconName: "whatsapp"
                iconSize: 13
                fontSize: 13
                font.weight: 800
                leftPadding: 15
                rightPadding: 15
                textColor: Tema.whatsapp
                fillColor: Tema.tinte(Tema.whatsapp, 0x18)
                borderColor: Tema.tinte(Tema.whatsapp, 0x55)
                onClicked: root.modelo.recordar()
            }
        }
    ]
}
