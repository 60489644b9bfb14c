import QtQuick
import QtQuick.Layouts
import Tarvo.Theme
import Tarvo.Screens

// The month's expenses: the month selector, the entry card, the month's list (newest first)
// and its total. GastosModel holds the screen's state and reads the amounts; only the
// "Agregar" button adds (a click, or Space once Tab reached it; Enter in a field adds
// nothing), and a deletion goes through the confirmation prompt first.
ListaPantalla {
    id: root
    objectName: "gastosCondo"
    readonly property GastosModel modelo: GastosModel {}

    // An emitted month's receipts are issued: adding to it asks first.
    function agregar() {
        if (modelo.mesEmitido && !Dialogos.confirmar(modelo.preguntaEmitido()))
            return;
        modelo.agregar();
    }

    // An expense of a month not emitted can be changed: it goes into the form above.
    readonly property bool editable: !modelo.mesEmitido
    function editar(id) {
        modelo.editar(id);
        positionViewAtBeginning();
    }

    function eliminar(id) {
        if (Dialogos.confirmar(modelo.preguntaEliminar()))
            modelo.eliminar(id);
    }

    model: modelo.gastos
    delegate: GastoDelegate {}

    header: ColumnLayout {
        width: root.anchoContenido
        spacing: 0

        RowLayout {
            spacing: 16
            Layout.fillWidth: true
            H {
                text: "Gastos del mes"
                sub: "Registra aquí todo lo que gasta el edificio. Al cerrar el mes, esto se reparte por alícuotas."
                Layout.fillWidth: true
            }
            Seleccion {
                objectName: "selectorMes"
                Accessible.name: "Mes"
                model: root.modelo.meses
                textRole: "label"
                valueRole: "key"
                currentIndex: root.modelo.mesIndice
                onActivated: root.modelo.mes = currentValue
                implicitWidth: 180
                Layout.alignment: Qt.AlignTop
            }
        }

        Card {
            padding: 14
            Layout.fillWidth: true
            Layout.bottomMargin: 14

            Rectangle {
                objectName: "avisoMesEmitido"
                visible: root.modelo.mesEmitido
                radius: 10
                color: Tema.tinte(Tema.danger, 0x1A)
                implicitHeight: avisoColumna.implicitHeight + 20
                Layout.fillWidth: true
                Layout.bottomMargin: 12

                ColumnLayout {
                    id: avisoColumna
                    x: 12
                    y: 10
                    width: parent.width - 24
                    spacing: 8
                    Texto {
                        objectName: "textoMesEmitido"
                        text: root.modelo.avisoEmitido
                        color: Tema.text2
                        fontSize: 12.5
                        font.weight: 600
                        wrapMode: Text.Wrap
                        Layout.fillWidth: true
                    }
                    BotonSecundario {
                        objectName: "usarMesPorEmitir"
                        visible: text !== ""
                        text: root.modelo.textoMesPorEmitir
                        onClicked: root.modelo.usarMesPorEmitir()
                    }
                }
            }

            Flow {
                spacing: 6
                Layout.fillWidth: true
                Repeater {
                    model: root.modelo.categorias
                    BotonOpcion {
                        // `icon` is the button's own property: the row's icon is read through `model`.
                        required property var model
                        required property string key
                        required property string label
                        required property bool seleccionada
                        objectName: "cat_" + key
                        text: model.icon + " " + label
                        checked: seleccionada
                        borderWidth: 1
                        fillColor: checked ? Tema.tinte(Tema.gradientFrom, 36) : Tema.surface2
                        tamano: "chip"
                        font.weight: 600
                        onClicked: root.modelo.categoria = key
                    }
                }
            }

            Flow {
                id: entrada
                spacing: 8
                Layout.fillWidth: true
                Layout.topMargin: 12
                // The description takes what the other three leave on the line, at least 180 px.
                readonly property real resto: monto.width + moneda.width + agregar.width + 3 * spacing

                Campo {
                    id: descripcion
                    objectName: "campoDescripcion"
                    Accessible.name: "Descripción"
                    placeholderText: "Descripción (ej: Sueldo conserje, factura Corpoelec)"
                    width: Math.max(180, entrada.width - entrada.resto)
                    text: root.modelo.descripcion
                    onTextEdited: root.modelo.descripcion = text
                }
                Campo {
                    id: monto
                    objectName: "campoMonto"
                    Accessible.name: "Monto"
                    placeholderText: "Monto"
                    width: 100
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    text: root.modelo.monto
                    onTextEdited: root.modelo.monto = text
                }
                Seleccion {
                    id: moneda
                    objectName: "selectorMoneda"
                    Accessible.name: "Moneda"
                    width: 150
                    height: descripcion.height
                    model: [
                        { valor: "USD", texto: "$ dólares" },
                        { valor: "BS", texto: "Bs bolívares" }
                    ]
                    textRole: "texto"
                    valueRole: "valor"
                    currentIndex: root.modelo.moneda === "BS" ? 1 : 0
                    onActivated: root.modelo.moneda = currentValue
                }
                BotonPrimario {
                    id: agregar
                    objectName: "agregar"
                    text: root.modelo.editando ? "Guardar" : "Agregar"
                    height: descripcion.height
                    gradientFill: false
                    fillColor: Tema.accent
                    textColor: Tema.ink
                    onClicked: root.agregar()
                }
            }

            BotonSecundario {
                objectName: "cancelarEdicion"
                visible: root.modelo.editando
                text: "Cancelar edición"
                tamano: "pequeno"
                Layout.topMargin: 8
                onClicked: root.modelo.cancelarEdicion()
            }
            Texto {
                objectName: "previewBs"
                visible: root.modelo.equivalenteVisible
                text: root.modelo.equivalenteTexto
                color: Tema.text3
                fontSize: 12
                wrapMode: Text.Wrap
                Layout.fillWidth: true
                Layout.topMargin: 8
            }
        }

        Card {
            objectName: "sinGastos"
            visible: root.modelo.vacio
            padding: 24
            Layout.fillWidth: true
            Texto {
                text: root.modelo.vacioTexto
                color: Tema.text4
                fontSize: 13.5
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
        }
    }

    footer: ColumnLayout {
        width: root.anchoContenido
        spacing: 0

        Rectangle {
            objectName: "total"
            visible: !root.modelo.vacio
            radius: 12
            color: Tema.surface2
            implicitHeight: totalFila.implicitHeight + 24
            Layout.fillWidth: true
            Layout.topMargin: 12

            RowLayout {
                id: totalFila
                x: 14
                y: 12
                width: parent.width - 28
                spacing: 10
                Texto {
                    text: root.modelo.totalLabel
                    color: Tema.text3
                    font.weight: 700
                    fontSize: 14
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignBaseline
                }
                Texto {
                    objectName: "totalValor"
                    text: root.modelo.totalValor
                    titulo: true
                    font.weight: 700
                    fontSize: 16
                    Layout.alignment: Qt.AlignBaseline
                }
                Texto {
                    text: root.modelo.totalBs
                    color: Tema.text4
                    fontSize: 11.5
                    Layout.alignment: Qt.AlignBaseline
                }
            }
        }
    }
}
