import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tarvo.Theme
import Tarvo.Setup

// The first-run wizard: step 1 describes the building, step 2 reviews the generated
// apartments and their aliquots. Everything typed lives in BienvenidaModel until the board
// starts or takes the sample building; the shell then leaves the wizard on its own.
Item {
    id: root
    objectName: "bienvenidaCondo"
    property string theme: Tema.theme
    signal toggleTheme
    readonly property alias modelo: modelo

    Keys.onEscapePressed: event => {
        event.accepted = modelo.puedeVolverEdificio && modelo.paso === 1 && modelo.volverEdificio();
    }

    BienvenidaModel {
        id: modelo
        colorCantidad: Tema.accent
        colorNivelPh: Tema.text3
        colorCuadra: Tema.green
        colorNoCuadra: Tema.danger
    }

    // The small count fields beside "Hay PB" and "Hay PH".
    component CampoConteo: Campo {
        id: conteo
        property string ayuda
        variant: "asistente"
        implicitWidth: 64
        Layout.preferredWidth: 64
        topPadding: 7
        bottomPadding: 7
        leftPadding: 9
        rightPadding: 9
        fontSize: 12.5
        horizontalAlignment: TextInput.AlignHCenter
        inputMethodHints: Qt.ImhDigitsOnly
        hoverEnabled: true
        ToolTip.visible: hovered && ayuda !== ""
        ToolTip.text: ayuda
        ToolTip.delay: 400
    }

    // A count of the organisation row: a small label over its field.
    component Columna: ColumnLayout {
        id: col
        property alias etiqueta: rotulo.text
        property alias texto: campo.text
        property alias nombreCampo: campo.objectName
        property alias teclado: campo.inputMethodHints
        signal editado(string texto)
        spacing: 0
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        Etiqueta {
            id: rotulo
            fontSize: 11
            color: Tema.text4
            bottomPadding: 6
            elide: Text.ElideRight
            wrapMode: Text.NoWrap
            Layout.fillWidth: true
        }
        Campo {
            id: campo
            variant: "asistente"
            Accessible.name: rotulo.text
            implicitWidth: 40
            Layout.fillWidth: true
            onTextEdited: col.editado(text)
        }
    }

    Flickable {
        id: desplazable
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, contenido.implicitHeight + 40)
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: BarraDesplazamiento {}
        FocoVista {
            vista: desplazable
        }

        ColumnLayout {
            id: contenido
            width: Math.min(640, desplazable.width - 40)
            x: Math.round((desplazable.width - width) / 2)
            y: Math.max(20, Math.round((desplazable.height - implicitHeight) / 2))
            spacing: 0

            // ---- header ----
            LogoTile {
                size: 58
                Layout.alignment: Qt.AlignHCenter
            }
            Text {
                text: "Configuremos tu condominio 🏢"
                color: Tema.text
                font.family: Tema.fuenteTitulos
                font.weight: 900
                font.pixelSize: 24
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                Layout.fillWidth: true
                Layout.topMargin: 10
            }
            Texto {
                text: "2 minutos y la junta queda operativa. Todo se ajusta después en Administrador."
                color: Tema.text3
                fontSize: 13.5
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                Layout.fillWidth: true
                Layout.topMargin: 4
                Layout.bottomMargin: 18
            }

            Card {
                padding: 20
                Layout.fillWidth: true

                // ---- step 1 ----
                ColumnLayout {
                    objectName: "paso1"
                    visible: modelo.paso === 1
                    spacing: 0
                    Layout.fillWidth: true

                    Etiqueta {
                        asistente: true
                        text: "1 · Nombre del edificio o residencias"
                        Layout.fillWidth: true
                    }
                    Campo {
                        objectName: "campoNombre"
                        variant: "asistente"
                        Accessible.name: "Nombre del edificio o residencias"
                        placeholderText: "Ej: Residencias El Paraíso, Torre B"
                        text: modelo.nombre
                        onTextEdited: modelo.nombre = text
                        Layout.fillWidth: true
                    }

                    Etiqueta {
                        asistente: true
                        text: "2 · ¿Cómo está organizado el condominio?"
                        Layout.fillWidth: true
                        Layout.topMargin: 16
                    }
                    RowLayout {
                        spacing: 10
                        Layout.fillWidth: true
                        Columna {
                            etiqueta: "Torres"
                            nombreCampo: "campoTorres"
                            texto: modelo.torres
                            onEditado: t => modelo.torres = t
                        }
                        Columna {
                            etiqueta: "Pisos (por torre)"
                            nombreCampo: "campoPisos"
                            texto: modelo.pisos
                            onEditado: t => modelo.pisos = t
                        }
                        Columna {
                            etiqueta: "Aptos por piso"
                            nombreCampo: "campoPorPiso"
                            texto: modelo.porPiso
                            teclado: Qt.ImhDigitsOnly
                            onEditado: t => modelo.porPiso = t
                        }
                        Columna {
                            etiqueta: "Fondo reserva %"
                            nombreCampo: "campoFondo"
                            texto: modelo.fondoPct
                            teclado: Qt.ImhFormattedNumbersOnly
                            onEditado: t => modelo.fondoPct = t
                        }
                    }

                    CajaInfo {
                        objectName: "infoTorres"
                        visible: modelo.infoTorresVisible
                        radius: 9
                        paddingV: 8
                        paddingH: 11
                        interlineado: 1.5
                        text: modelo.infoTorres
                        Layout.topMargin: 10
                    }

                    Flow {
                        spacing: 8
                        Layout.fillWidth: true
                        Layout.topMargin: 12
                        Text {
                            height: porLetra.height
                            verticalAlignment: Text.AlignVCenter
                            text: "Se identifican:"
                            color: Tema.text3
                            font.family: Tema.fuenteCuerpo
                            font.weight: 700
                            font.pointSize: Tema.pt(11.5)
                        }
                        BotonOpcion {
                            id: porLetra
                            objectName: "estiloLetras"
                            text: "Por letra (2-A, 2-B)"
                            checked: modelo.estilo === "letras"
                            onClicked: modelo.estilo = "letras"
                            topPadding: 8
                            bottomPadding: 8
                            leftPadding: 13
                            rightPadding: 13
                            radius: 10
                            fontSize: 12
                        }
                        BotonOpcion {
                            objectName: "estiloNumeros"
                            text: "Por número (2-1, 2-2)"
                            checked: modelo.estilo === "numeros"
                            onClicked: modelo.estilo = "numeros"
                            topPadding: 8
                            bottomPadding: 8
                            leftPadding: 13
                            rightPadding: 13
                            radius: 10
                            fontSize: 12
                        }
                        Casilla {
                            objectName: "hayPb"
                            height: porLetra.height
                            text: "Hay PB"
                            checked: modelo.pbOn
                            onToggled: modelo.pbOn = checked
                        }
                        CampoConteo {
                            objectName: "campoPb"
                            visible: modelo.pbOn
                            ayuda: "¿Cuántos aptos en PB?"
                            Accessible.name: ayuda
                            placeholderText: modelo.placeholderPb
                            text: modelo.pbCant
                            onTextEdited: modelo.pbCant = text
                        }
                        Casilla {
                            objectName: "hayPh"
                            height: porLetra.height
                            text: "Hay PH"
                            checked: modelo.phOn
                            onToggled: modelo.phOn = checked
                        }
                        CampoConteo {
                            objectName: "campoPh"
                            visible: modelo.phOn
                            ayuda: "¿Cuántos PH?"
                            Accessible.name: ayuda
                            placeholderText: "2"
                            text: modelo.phCant
                            onTextEdited: modelo.phCant = text
                        }
                    }

                    Text {
                        objectName: "resumen"
                        text: modelo.resumen
                        textFormat: Text.StyledText
                        color: Tema.text4
                        font.family: Tema.fuenteCuerpo
                        font.pointSize: Tema.pt(11.5)
                        lineHeightMode: Text.FixedHeight
                        lineHeight: 11.5 * 1.6
                        wrapMode: Text.Wrap
                        Layout.fillWidth: true
                        Layout.topMargin: 16
                    }

                    BotonPrimario {
                        objectName: "continuar"
                        text: "Continuar → cargar apartamentos"
                        enabled: modelo.puedeContinuar
                        onClicked: modelo.generar()
                        topPadding: 15
                        bottomPadding: 15
                        leftPadding: 15
                        rightPadding: 15
                        radius: 13
                        titleFont: true
                        fontSize: 15.5
                        Layout.fillWidth: true
                        Layout.topMargin: 16
                    }
                    BotonAgregar {
                        objectName: "usarDemo"
                        text: "O explora primero con el edificio de demostración (8 aptos)"
                        onClicked: modelo.usarDemo()
                        borderColor: Tema.line
                        textColor: Tema.text3
                        font.weight: 700
                        fontSize: 13
                        topPadding: 12
                        bottomPadding: 12
                        leftPadding: 12
                        rightPadding: 12
                        radius: 12
                        Layout.fillWidth: true
                        Layout.topMargin: 10
                    }
                    // Only for a building just added from the selector: back to the previous
                    // one, leaving nothing of this one. Esc does the same.
                    BotonSecundario {
                        objectName: "volverEdificio"
                        visible: modelo.puedeVolverEdificio
                        text: "← Volver"
                        onClicked: modelo.volverEdificio()
                        Layout.alignment: Qt.AlignHCenter
                        Layout.topMargin: 10
                    }
                }

                // ---- step 2 ----
                ColumnLayout {
                    objectName: "paso2"
                    visible: modelo.paso === 2
                    spacing: 0
                    Layout.fillWidth: true

                    RowLayout {
                        spacing: 8
                        Layout.fillWidth: true
                        Etiqueta {
                            asistente: true
                            text: "3 · Apartamentos y alícuotas"
                            Layout.fillWidth: true
                        }
                        Text {
                            objectName: "suma"
                            text: modelo.suma
                            textFormat: Text.StyledText
                            color: Tema.text2
                            font.family: Tema.fuenteCuerpo
                            font.weight: 800
                            font.pixelSize: 12
                            bottomPadding: 6
                        }
                    }

                    CajaInfo {
                        text: "💡 <b>¿De dónde sale la alícuota?</b> Es el % de participación de cada "
                              + "apartamento y está escrito en el <b>documento de condominio</b> del "
                              + "edificio (según el tamaño/valor de cada inmueble). Si su edificio lo "
                              + "usa, copie aquí esos porcentajes. Si cobran igual a todos, deje el "
                              + "reparto en partes iguales que ya generé."
                        Layout.bottomMargin: 12
                    }

                    Rectangle {
                        color: "transparent"
                        radius: 12
                        border.width: 1
                        border.color: Tema.line
                        implicitHeight: Math.min(300, lista.contentHeight + 2)
                        Layout.fillWidth: true

                        ListView {
                            id: lista
                            objectName: "listaAptos"
                            anchors.fill: parent
                            anchors.margins: 1
                            clip: true
                            model: modelo.lista
                            boundsBehavior: Flickable.StopAtBounds
                            ScrollBar.vertical: BarraDesplazamiento {}
                            FocoVista {
                                vista: lista
                            }

                            delegate: Item {
                                id: fila
                                required property int index
                                required property string num
                                required property string prop
                                required property string aliTexto

                                width: ListView.view.width
                                implicitHeight: celdas.implicitHeight + 14 + 1

                                RowLayout {
                                    id: celdas
                                    x: 10
                                    y: 7
                                    width: fila.width - 20
                                    spacing: 8
                                    Campo {
                                        variant: "asistente"
                                        topPadding: 7
                                        bottomPadding: 7
                                        leftPadding: 9
                                        rightPadding: 9
                                        fontSize: 12.5
                                        implicitWidth: 90
                                        Layout.preferredWidth: 90
                                        Accessible.name: "Apto"
                                        text: fila.num
                                        onTextEdited: modelo.lista.setNum(fila.index, text)
                                    }
                                    Campo {
                                        variant: "asistente"
                                        topPadding: 7
                                        bottomPadding: 7
                                        leftPadding: 9
                                        rightPadding: 9
                                        fontSize: 12.5
                                        implicitWidth: 80
                                        placeholderText: "Propietario (opcional ahora)"
                                        Accessible.name: "Propietario"
                                        text: fila.prop
                                        onTextEdited: modelo.lista.setProp(fila.index, text)
                                        Layout.fillWidth: true
                                    }
                                    Campo {
                                        objectName: "campoAli"
                                        variant: "asistente"
                                        topPadding: 7
                                        bottomPadding: 7
                                        leftPadding: 9
                                        rightPadding: 9
                                        fontSize: 12.5
                                        implicitWidth: 80
                                        Layout.preferredWidth: 80
                                        horizontalAlignment: TextInput.AlignRight
                                        inputMethodHints: Qt.ImhFormattedNumbersOnly
                                        Accessible.name: "Alícuota %"
                                        text: fila.aliTexto
                                        onTextEdited: modelo.lista.setAli(fila.index, text)
                                    }
                                }
                                Rectangle {
                                    y: fila.height - 1
                                    width: fila.width
                                    height: 1
                                    color: Tema.line
                                }
                            }
                        }
                    }

                    RowLayout {
                        spacing: 10
                        Layout.fillWidth: true
                        Layout.topMargin: 12
                        Texto {
                            text: "Deben sumar 100%. Todo se puede ajustar después en Administrador."
                            color: Tema.text4
                            fontSize: 11.5
                            wrapMode: Text.Wrap
                            Layout.fillWidth: true
                        }
                        BotonAgregar {
                            objectName: "repartir"
                            text: "↺ Repartir en partes iguales"
                            onClicked: modelo.repartirIguales()
                            topPadding: 7
                            bottomPadding: 7
                            leftPadding: 12
                            rightPadding: 12
                            radius: 9
                            fontSize: 11.5
                        }
                    }

                    RowLayout {
                        spacing: 10
                        Layout.fillWidth: true
                        Layout.topMargin: 16
                        BotonSecundario {
                            objectName: "volver"
                            text: "← Volver"
                            onClicked: modelo.volver()
                            topPadding: 13
                            bottomPadding: 13
                            leftPadding: 16
                            rightPadding: 16
                            radius: 12
                        }
                        BotonPrimario {
                            objectName: "empezar"
                            text: "Empezar a administrar →"
                            enabled: modelo.sumaCuadra
                            onClicked: modelo.empezarLimpio()
                            topPadding: 13
                            bottomPadding: 13
                            leftPadding: 13
                            rightPadding: 13
                            radius: 12
                            titleFont: true
                            fontSize: 15
                            Layout.fillWidth: true
                        }
                    }
                }
            }
        }
    }

    FadeUp {
        target: contenido
        duration: 400
    }

    TemaFlotante {
        objectName: "temaFlotante"
        theme: root.theme
        onToggleTheme: root.toggleTheme()
    }
}
