import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tarvo.Theme
import Tarvo.State
import Tarvo.Setup

// The board's settings on one scrolling page: the building and its logo, the reserve fund,
// surcharges, the distribution and the apartments, the rate editor, the PIN change, the
// backup card and the two resets. Every field writes through AdminModel at once; this view
// lays the sections out. The rate editor and the backup card belong to other modules and are
// loaded by their address.
ListaPantalla {
    id: root
    objectName: "adminCondo"
    readonly property AdminModel modelo: AdminModel {}

    // A hint under a form: 12 px text4, line height 1.5.
    component Pista: Texto {
        color: Tema.text4
        fontSize: 12
        lineHeight: 1.5
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }

    // A result appears where its action was and is scrolled into view (mostrarLuego); the page
    // keeps its place otherwise. The backup card's message is found by its name.
    function hijoLlamado(item, nombre) {
        for (let i = 0; i < item.children.length; ++i) {
            const hijo = item.children[i];
            if (hijo.objectName === nombre)
                return hijo;
            const hallado = hijoLlamado(hijo, nombre);
            if (hallado)
                return hallado;
        }
        return null;
    }

    header: ColumnLayout {
        width: root.anchoContenido
        spacing: 0

        // The heading and, at its right (below it when narrow), the lock button.
        Flow {
            spacing: 10
            Layout.fillWidth: true
            Layout.bottomMargin: 18
            H {
                width: Math.min(parent.width, Math.max(300, parent.width - bloquear.width - 10))
                text: "Administrador"
                sub: "El edificio, los apartamentos, las alícuotas y la seguridad. Solo la junta entra aquí."
                Layout.bottomMargin: 0
            }
            BotonSecundario {
                id: bloquear
                objectName: "bloquear"
                text: " Bloquear"
                Accessible.name: "Bloquear"
                iconName: "unlock"
                iconSize: 13
                spacing: 0
                textColor: Tema.text
                topPadding: 10
                bottomPadding: 10
                leftPadding: 14
                rightPadding: 14
                radius: 11
                fontSize: 13.5
                onClicked: Candado.bloquear()
            }
        }

        Sec {
            objectName: "secEdificio"
            icon: "🏢"
            title: "Datos del edificio"

            // Columns of at least 200 px, as many as fit (the card's padding is 20 a side).
            GridLayout {
                columns: Math.max(1, Math.min(4, Math.floor((root.anchoContenido - 40 + 10) / 210)))
                columnSpacing: 10
                rowSpacing: 10
                Layout.fillWidth: true
                CampoEtiquetado {
                    etiqueta: "Nombre del edificio / residencias"
                    nombreCampo: "campoNombre"
                    placeholderText: "Residencias El Paraíso"
                    text: root.modelo.nombre
                    onEditado: texto => root.modelo.nombre = texto
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.alignment: Qt.AlignTop
                }
                CampoEtiquetado {
                    etiqueta: "RIF del condominio (opcional)"
                    nombreCampo: "campoRif"
                    placeholderText: "J-12345678-9"
                    text: root.modelo.rif
                    onEditado: texto => root.modelo.rif = texto
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.alignment: Qt.AlignTop
                }
                CampoEtiquetado {
                    etiqueta: "Teléfono de la junta"
                    nombreCampo: "campoTelefono"
                    placeholderText: "0412-0000000"
                    text: root.modelo.tel
                    onEditado: texto => root.modelo.tel = texto
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.alignment: Qt.AlignTop
                }
                CampoEtiquetado {
                    etiqueta: "Dirección"
                    nombreCampo: "campoDireccion"
                    placeholderText: "Av. Principal…"
                    text: root.modelo.dir
                    onEditado: texto => root.modelo.dir = texto
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.alignment: Qt.AlignTop
                }
            }

            Etiqueta {
                text: "Logo (sale en los documentos impresos)"
                Layout.fillWidth: true
                Layout.topMargin: 12
            }
            RowLayout {
                spacing: 12
                Layout.fillWidth: true
                // The logo scaled to fit on white, or an empty dashed box.
                Rectangle {
                    objectName: "vistaLogo"
                    width: 54
                    height: 54
                    radius: 10
                    color: root.modelo.tieneLogo ? Tema.white : "transparent"
                    border.width: root.modelo.tieneLogo ? 1 : 0
                    border.color: Tema.line
                    Image {
                        objectName: "imagenLogo"
                        visible: root.modelo.tieneLogo
                        anchors.fill: parent
                        anchors.margins: 3
                        source: root.modelo.logo
                        fillMode: Image.PreserveAspectFit
                        smooth: true
                        mipmap: true
                    }
                    BordeDiscontinuo {
                        visible: !root.modelo.tieneLogo
                        anchors.fill: parent
                        radius: 10
                        color: Tema.line
                    }
                    Texto {
                        visible: !root.modelo.tieneLogo
                        anchors.centerIn: parent
                        text: "sin logo"
                        color: Tema.text4
                        fontSize: 11
                    }
                }
                BotonSecundario {
                    objectName: "subirLogo"
                    text: root.modelo.textoBotonLogo
                    topPadding: 9
                    bottomPadding: 9
                    leftPadding: 14
                    rightPadding: 14
                    fontSize: 13
                    onClicked: root.modelo.elegirLogo()
                }
                BotonPeligro {
                    objectName: "quitarLogo"
                    visible: root.modelo.tieneLogo
                    text: "Quitar"
                    fontSize: 12
                    onClicked: root.modelo.quitarLogo()
                }
                Item {
                    Layout.fillWidth: true
                }
            }
        }

        Sec {
            objectName: "secDatosPago"
            icon: "💳"
            title: "Datos para pagar"

            Pista {
                text: "Cómo pagan los vecinos. Lo que llenes sale al pie de cada recibo y al final del recordatorio por WhatsApp; lo que dejes vacío no aparece."
                Layout.bottomMargin: 10
            }
            GridLayout {
                columns: Math.max(1, Math.min(3, Math.floor((root.anchoContenido - 40 + 10) / 210)))
                columnSpacing: 10
                rowSpacing: 10
                Layout.fillWidth: true
                Repeater {
                    model: [
                        { campo: "pmTel", etiqueta: "Pago Móvil · teléfono", pista: "0414-1234567" },
                        { campo: "pmBanco", etiqueta: "Pago Móvil · banco", pista: "Banesco" },
                        { campo: "pmCedula", etiqueta: "Pago Móvil · cédula o RIF", pista: "V-12345678" },
                        { campo: "trBanco", etiqueta: "Transferencia · banco", pista: "Banco de Venezuela" },
                        { campo: "trCuenta", etiqueta: "Transferencia · número de cuenta", pista: "0102-0000-00-0000000000" },
                        { campo: "trTitular", etiqueta: "Transferencia · titular", pista: "Junta de Condominio" },
                        { campo: "zelle", etiqueta: "Zelle · correo", pista: "junta@correo.com" },
                        { campo: "binance", etiqueta: "Binance · ID de pago", pista: "123456789" }
                    ]
                    delegate: CampoEtiquetado {
                        required property var modelData
                        etiqueta: modelData.etiqueta
                        nombreCampo: "pago_" + modelData.campo
                        placeholderText: modelData.pista
                        text: root.modelo.datosPago[modelData.campo] ?? ""
                        onEditado: texto => root.modelo.setDatoPago(modelData.campo, texto)
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        Layout.alignment: Qt.AlignTop
                    }
                }
            }
            Etiqueta {
                visible: root.modelo.vistaDatosPago !== ""
                text: "Así se ve en el recibo y en el mensaje"
                Layout.fillWidth: true
                Layout.topMargin: 12
            }
            Texto {
                objectName: "vistaDatosPago"
                visible: text !== ""
                text: root.modelo.vistaDatosPago
                color: Tema.text2
                fontSize: 13
                lineHeight: 1.5
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
        }

        Sec {
            objectName: "secFondo"
            icon: "🧮"
            title: "Fondo de reserva"
            CampoEtiquetado {
                etiqueta: "% que se carga sobre los gastos de cada mes"
                nombreCampo: "campoFondo"
                teclado: Qt.ImhFormattedNumbersOnly
                text: root.modelo.fondoPct
                onEditado: texto => root.modelo.fondoPct = texto
                Layout.fillWidth: true
                Layout.maximumWidth: 280
            }
            Pista {
                objectName: "ejemploFondo"
                text: root.modelo.ejemploFondo
                Layout.topMargin: 8
            }
        }

        Sec {
            id: secMora
            objectName: "secMora"
            icon: "⏰"
            title: "Mora / recargo por atraso"
            RowLayout {
                spacing: 10
                Layout.fillWidth: true
                BotonSecundario {
                    objectName: "interruptorMora"
                    text: root.modelo.textoMora
                    fillColor: root.modelo.moraActiva ? Tema.accent : Tema.surface2
                    textColor: root.modelo.moraActiva ? Tema.white : Tema.text3
                    topPadding: 8
                    bottomPadding: 8
                    leftPadding: 14
                    rightPadding: 14
                    radius: 10
                    fontSize: 13
                    onClicked: {
                        root.modelo.moraActiva = !root.modelo.moraActiva;
                        root.mostrarLuego(secMora);
                    }
                }
                Texto {
                    text: "Cobrar recargo a quien paga tarde"
                    color: Tema.text3
                    fontSize: 12.5
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }
            }
            // Two fields of up to 170 px, the second under the first when they do not fit side by
            // side. A positioner, not a layout: a label that wraps makes its field taller as
            // it narrows, which a row layout inside the page's layouts cannot settle.
            Flow {
                id: camposMora
                objectName: "camposMora"
                visible: root.modelo.moraActiva
                spacing: 12
                Layout.fillWidth: true
                Layout.topMargin: 12
                readonly property real anchoCampo: Math.max(120, Math.min(170, (width - spacing) / 2))
                readonly property real altoEtiquetas: Math.max(moraPct.altoNaturalEtiqueta,
                                                               diaVence.altoNaturalEtiqueta)
                CampoEtiquetado {
                    id: moraPct
                    etiqueta: "% de recargo por mes de atraso"
                    nombreCampo: "campoMoraPct"
                    teclado: Qt.ImhFormattedNumbersOnly
                    text: root.modelo.moraPct
                    onEditado: texto => root.modelo.moraPct = texto
                    width: camposMora.anchoCampo
                    altoEtiqueta: camposMora.altoEtiquetas
                }
                CampoEtiquetado {
                    id: diaVence
                    etiqueta: "Día de vencimiento (mes siguiente)"
                    nombreCampo: "campoDiaVence"
                    teclado: Qt.ImhDigitsOnly
                    text: root.modelo.diaVence
                    onEditado: texto => root.modelo.diaVence = texto
                    width: camposMora.anchoCampo
                    altoEtiqueta: camposMora.altoEtiquetas
                }
            }
            Pista {
                objectName: "pistaMora"
                text: root.modelo.pistaMora
                Layout.topMargin: 12
            }
        }

        Sec {
            objectName: "secAptos"
            icon: "🏘️"
            title: root.modelo.tituloAptos

            Etiqueta {
                text: "¿Cómo reparte los gastos su edificio?"
                Layout.fillWidth: true
            }
            GridLayout {
                columns: root.anchoContenido - 40 >= 2 * 200 + 8 ? 2 : 1
                columnSpacing: 8
                rowSpacing: 8
                Layout.fillWidth: true
                Repeater {
                    model: [
                        { modo: "alicuota", texto: "% Por alícuota (documento de condominio)" },
                        { modo: "iguales", texto: "Partes iguales (todos pagan lo mismo)" }
                    ]
                    BotonOpcion {
                        required property var modelData
                        objectName: "modo_" + modelData.modo
                        text: modelData.texto
                        checked: root.modelo.reparto === modelData.modo
                        fillColor: checked ? Tema.tinte(Tema.accentTint, 0x24) : Tema.surface2
                        topPadding: 11
                        bottomPadding: 11
                        leftPadding: 10
                        rightPadding: 10
                        radius: 11
                        fontSize: 12.5
                        font.weight: 800
                        onClicked: root.modelo.reparto = modelData.modo
                        Layout.fillWidth: true
                        Layout.minimumWidth: 200
                        Layout.preferredWidth: 1
                    }
                }
            }

            CajaInfo {
                objectName: "infoIguales"
                visible: root.modelo.iguales
                text: root.modelo.infoIguales
                Layout.topMargin: 12
            }
            Texto {
                visible: !root.modelo.iguales
                text: Enfasis.enColores("La alícuota es el % de cada apartamento según el <b>documento de condominio</b>. Los gastos del mes se reparten con estos porcentajes.")
                textFormat: Text.StyledText
                color: Tema.text4
                fontSize: 11.5
                lineHeight: 1.6
                wrapMode: Text.Wrap
                Layout.fillWidth: true
                Layout.topMargin: 12
            }
            Flow {
                visible: !root.modelo.iguales
                spacing: 12
                Layout.fillWidth: true
                Layout.topMargin: 8
                BotonAgregar {
                    id: emparejar
                    objectName: "emparejar"
                    text: "↺ Emparejar los % (punto de partida)"
                    tamano: "pequeno"
                    onClicked: root.modelo.emparejar()
                }
                // The sum, centred on the button's line.
                Item {
                    width: suma.implicitWidth
                    height: Math.max(suma.implicitHeight, emparejar.height)
                    Row {
                        id: suma
                        anchors.verticalCenter: parent.verticalCenter
                        Texto {
                            objectName: "sumaAlicuotas"
                            text: root.modelo.sumaTexto
                            color: Tema.text2
                            font.weight: 800
                            fontSize: 12.5
                        }
                        Texto {
                            objectName: "marcaSuma"
                            text: root.modelo.sumaMarca
                            color: root.modelo.sumaCuadra ? Tema.green : Tema.danger
                            font.weight: 800
                            fontSize: 12.5
                        }
                    }
                }
            }

            TablaAptos {
                modelo: root.modelo
                Layout.fillWidth: true
                Layout.topMargin: 12
            }

            Flow {
                spacing: 10
                Layout.fillWidth: true
                Layout.topMargin: 12
                BotonAgregar {
                    objectName: "agregarApto"
                    text: " Agregar apartamento"
                    Accessible.name: "Agregar apartamento"
                    iconName: "plus"
                    iconSize: 12
                    spacing: 0
                    topPadding: 9
                    bottomPadding: 9
                    leftPadding: 15
                    rightPadding: 15
                    radius: 10
                    fontSize: 12.5
                    onClicked: root.modelo.agregarApto()
                }
                BotonSecundario {
                    objectName: "abrirImportar"
                    text: "Importar desde Excel o CSV"
                    topPadding: 9
                    bottomPadding: 9
                    leftPadding: 15
                    rightPadding: 15
                    radius: 10
                    fontSize: 12.5
                    onClicked: importar.active = true
                }
            }
        }

        Sec {
            objectName: "secTasa"
            icon: "💱"
            title: "Tasa BCV"
            BcvEditor {
                Layout.fillWidth: true
                Layout.maximumWidth: 300
            }
        }

        Sec {
            objectName: "secSeguridad"
            icon: "🔐"
            title: "Seguridad"
            CambiarPin {
                id: cambioClave
                estado: Candado
                onMensajeChanged: {
                    if (cambioClave.mensaje !== "")
                        root.mostrarLuego(cambioClave);
                }
            }
        }

        Sec {
            objectName: "secCopia"
            icon: "💾"
            title: "Copia de seguridad"
            RespaldoCard {
                id: tarjetaRespaldo
                Layout.fillWidth: true
            }
            Connections {
                id: mensajeCopia
                target: root.hijoLlamado(tarjetaRespaldo, "mensajeRespaldo")
                function onTextChanged() {
                    if (mensajeCopia.target.text !== "")
                        root.mostrarLuego(mensajeCopia.target);
                }
            }
        }

        Sec {
            objectName: "secDatos"
            icon: "🗑️"
            title: "Datos del condominio"
            Texto {
                text: Enfasis.enColores("<b>Borrar movimientos</b> limpia gastos, recibos y fondo, pero conserva el edificio y sus apartamentos.<br><b>Empezar de cero</b> borra TODO (edificio, apartamentos y movimientos) y te lleva de nuevo al asistente de configuración inicial.")
                textFormat: Text.StyledText
                color: Tema.text3
                fontSize: 12.5
                lineHeight: 1.6
                wrapMode: Text.Wrap
                Layout.fillWidth: true
                Layout.bottomMargin: 12
            }
            Flow {
                spacing: 8
                Layout.fillWidth: true
                BotonSecundario {
                    objectName: "borrarDatos"
                    text: root.modelo.textoBorrar
                    borderColor: root.modelo.borrarArmado ? Tema.danger : Tema.line
                    fillColor: root.modelo.borrarArmado ? Tema.tinte(Tema.danger, 0x18) : Tema.surface2
                    textColor: root.modelo.borrarArmado ? Tema.danger : Tema.text2
                    tamano: "accion"
                    onClicked: root.modelo.borrarDatos()
                }
                BotonSecundario {
                    objectName: "resetTotal"
                    text: root.modelo.textoReset
                    borderColor: root.modelo.reinicioArmado ? Tema.danger : Tema.tinte(Tema.danger, 0x66)
                    fillColor: root.modelo.reinicioArmado ? Tema.danger : Tema.tinte(Tema.danger, 0x10)
                    textColor: root.modelo.reinicioArmado ? Tema.white : Tema.danger
                    tamano: "accion"
                    onClicked: root.modelo.resetTotal()
                }
            }
            Texto {
                objectName: "mensajeReset"
                visible: root.modelo.mensajeReset !== ""
                text: root.modelo.mensajeReset
                color: Tema.danger
                font.weight: 600
                fontSize: 12.5
                wrapMode: Text.Wrap
                Layout.fillWidth: true
                Layout.topMargin: 10
            }
        }
    }

    // The import dialog while it is open.
    Loader {
        id: importar
        objectName: "cargadorImportar"
        active: false
        sourceComponent: ImportarAptos {
            onCerrado: importar.active = false
        }
    }
}
