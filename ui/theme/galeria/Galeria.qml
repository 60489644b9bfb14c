import QtQuick
import QtQuick.Layouts
import Tarvo.Theme

// Every block of the theme kit on one page; "modal" adds an open dialog on top.
Window {
    id: ventana
    property string pagina: "galeria"
    width: 1100
    height: 1240
    visible: true
    title: "Galería del tema"

    FondoVentana {
        anchors.fill: parent
    }

    TemaFlotante {
        onToggleTheme: Tema.theme = Tema.dark ? "light" : "dark"
    }

    Flickable {
        anchors.fill: parent
        contentHeight: columna.implicitHeight + 56
        ColumnLayout {
            id: columna
            x: 28
            y: 24
            width: Math.min(1050, ventana.width - 56)
            spacing: 0

            H {
                text: "Galería del tema"
                sub: "Todos los bloques de construcción en el tema " + (Tema.dark ? "oscuro" : "claro") + ", con sus colores, tipos e íconos."
            }

            RowLayout {
                spacing: 16
                Layout.bottomMargin: 22
                LogoTile { size: 58 }
                LogoTile { size: 40 }
                LogoTarvo { size: 32 }
                ColumnLayout {
                    spacing: 0
                    Texto { text: "TARVO"; titulo: true; font.weight: 900; fontSize: 18 }
                    Texto { text: "CONDOMINIOS"; color: Tema.accent; fontSize: 10.5; font.weight: 700 }
                }
                Item { Layout.fillWidth: true }
                Badge { text: "al día ✓"; color: "green" }
                Badge { text: "Debe $ 120.00"; color: Tema.danger }
                Badge { text: "Pendiente"; color: "warm" }
                Badge { text: "Acento"; color: "accent" }
            }

            GridLayout {
                columns: 2
                columnSpacing: 18
                rowSpacing: 18
                Layout.fillWidth: true
                Layout.bottomMargin: 18

                Card {
                    padding: 20
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.fillHeight: true
                    Texto { text: "Card"; titulo: true; font.weight: 800; fontSize: 16 }
                    Texto { text: "Superficie con borde, radio 16 y sombra."; color: Tema.text2; Layout.topMargin: 6 }
                    Texto { text: "$ 1.234.56"; titulo: true; font.weight: 800; fontSize: 30; color: Tema.accent; Layout.topMargin: 10 }
                    Texto { text: "Por cobrar $ 320.00"; color: Tema.warm; font.weight: 700; Layout.topMargin: 4 }
                }
                Card {
                    padding: 20
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Etiqueta { text: "Nombre del edificio" }
                    Campo { placeholderText: "Residencias El Parque"; Layout.fillWidth: true }
                    Etiqueta { text: "Monto"; Layout.topMargin: 10 }
                    Campo { text: "150.00"; variant: "extra"; Layout.fillWidth: true }
                    Etiqueta { text: "Clave"; Layout.topMargin: 10 }
                    Campo { variant: "pin"; echoMode: TextInput.Password; text: "1234"; Layout.fillWidth: true }
                    Etiqueta { text: "Forma de pago"; Layout.topMargin: 10 }
                    Seleccion { model: ["Pago móvil", "Transferencia", "Efectivo"]; Layout.fillWidth: true }
                }
            }

            Sec {
                icon: "🏢"
                title: "Datos del condominio"
                Flow {
                    spacing: 10
                    Layout.fillWidth: true
                    BotonPrimario { text: "Guardar" }
                    BotonPrimario { text: "Desactivado"; enabled: false }
                    BotonSecundario { text: "Imprimir"; iconName: "printer" }
                    BotonAgregar { text: "+ Agregar apartamento" }
                    BotonPeligro { text: "Eliminar"; iconName: "trash" }
                    BotonOpcion { text: "Por alícuota"; checked: true }
                    BotonOpcion { text: "Partes iguales" }
                    BotonSecundario { text: "Elevación"; lift: true }
                }
                CajaInfo {
                    Layout.topMargin: 14
                    text: "El fondo de reserva se calcula como un <b>porcentaje</b> de los gastos del mes y se reparte <b>por alícuota</b>."
                }
            }

            Sec {
                icon: "🎨"
                title: "Íconos"
                Flow {
                    spacing: 14
                    Layout.fillWidth: true
                    Repeater {
                        model: Tema.iconos
                        Column {
                            required property string modelData
                            width: 74
                            spacing: 6
                            Icon {
                                anchors.horizontalCenter: parent.horizontalCenter
                                name: modelData
                                size: 24
                                color: Tema.text2
                            }
                            Texto {
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: modelData
                                fontSize: 11
                                color: Tema.text3
                            }
                        }
                    }
                }
                Flow {
                    spacing: 10
                    Layout.topMargin: 14
                    Layout.fillWidth: true
                    Repeater {
                        model: Tema.iconos
                        Icon {
                            required property string modelData
                            name: modelData
                            size: 40
                            color: Tema.text
                        }
                    }
                }
                RowLayout {
                    spacing: 12
                    Layout.topMargin: 14
                    Icon { name: "lock"; size: 48; strokeWidth: 1.6; color: Tema.accent }
                    Icon { name: "home"; size: 17 }
                    Icon { name: "no-existe"; size: 17 }
                    Texto { text: "Texto con ícono"; color: Tema.text2 }
                    Icon { name: "wallet"; Layout.alignment: Qt.AlignBaseline }
                }
            }

            Sec {
                icon: "🔤"
                title: "Tipos y colores"
                Texto { text: "Outfit 900 — Títulos y cifras grandes 0123456789"; titulo: true; font.weight: 900; fontSize: 22 }
                Texto { text: "Outfit 800 — Títulos de pantalla"; titulo: true; font.weight: 800; fontSize: 22 }
                Texto { text: "Outfit 400 — Regular"; titulo: true; fontSize: 22 }
                Texto { text: "DM Sans 400 — Texto de cuerpo: años, señor, ñandú, ¿qué tal? ¡Bien!"; Layout.topMargin: 8 }
                Texto { text: "DM Sans 700 — Botones y etiquetas"; font.weight: 700 }
                Row {
                    spacing: 6
                    Layout.topMargin: 10
                    Repeater {
                        model: ["bg", "card", "surface2", "line", "text", "text2", "text3", "text4", "accent", "warm", "green"]
                        Rectangle {
                            required property string modelData
                            width: 70
                            height: 34
                            radius: 8
                            color: Tema[modelData]
                            border.width: 1
                            border.color: Tema.line
                            Text {
                                anchors.centerIn: parent
                                text: parent.modelData
                                font.pixelSize: 10
                                color: Tema.dark ? "#ffffff" : "#000000"
                            }
                        }
                    }
                }
            }
        }
    }

    Loader {
        active: ventana.pagina === "modal"
        sourceComponent: Modal {
            title: "Registrar pago"
            sub: "Apto 4-B · María Pérez"
            Texto { text: "Un diálogo con un cuerpo largo que se desplaza."; color: Tema.text2; Layout.fillWidth: true; wrapMode: Text.Wrap }
            Repeater {
                model: 24
                Campo {
                    required property int index
                    Layout.fillWidth: true
                    Layout.topMargin: 10
                    placeholderText: "Campo " + (index + 1)
                    fillColor: Tema.bg
                }
            }
            footer: [
                BotonSecundario { text: "Cancelar" },
                Item { Layout.fillWidth: true },
                BotonPrimario { text: "Registrar" }
            ]
        }
    }

    // The icons large, to check the drawings stroke by stroke.
    Rectangle {
        anchors.fill: parent
        visible: ventana.pagina === "iconos"
        color: Tema.bg
        Flow {
            x: 24
            y: 24
            width: parent.width - 48
            spacing: 24
            Repeater {
                model: Tema.iconos
                Column {
                    required property string modelData
                    spacing: 4
                    Rectangle {
                        width: 120
                        height: 120
                        color: Tema.card
                        border.color: Tema.line
                        Icon {
                            anchors.centerIn: parent
                            name: modelData
                            size: 96
                        }
                    }
                    Texto {
                        text: modelData
                        color: Tema.text3
                    }
                }
            }
            Rectangle {
                width: 120
                height: 120
                color: Tema.card
                LogoTarvo {
                    anchors.centerIn: parent
                    size: 96
                }
            }
        }
    }
}
