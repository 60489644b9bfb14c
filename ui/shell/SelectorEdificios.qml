import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Tarvo.Theme
import Tarvo.State

// The building selector: a button showing the active building and a drop-down panel to
// switch, add or remove buildings. Removal needs a second press within `lapsoConfirmacion`.
Item {
    id: root
    property bool abierto: false
    property bool confirmando: false
    property int lapsoConfirmacion: 4000

    implicitWidth: boton.implicitWidth
    implicitHeight: boton.implicitHeight
    z: 60

    function agregar() {
        if (Edificios.agregar(campoNuevo.text))
            campoNuevo.text = "";
    }

    Timer {
        id: lapso
        objectName: "lapsoEliminar"
        interval: root.lapsoConfirmacion
        onTriggered: root.confirmando = false
    }

    T.AbstractButton {
        id: boton
        objectName: "botonSelector"
        width: root.width
        topPadding: 9
        bottomPadding: 9
        leftPadding: 11
        rightPadding: 11
        implicitWidth: implicitContentWidth + leftPadding + rightPadding
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        hoverEnabled: true
        Accessible.name: etiquetaActivo.text
        onClicked: {
            root.abierto = !root.abierto;
            root.confirmando = false;
            lapso.stop();
        }

        transform: Translate {
            y: boton.hovered ? -2 : 0
            Behavior on y {
                NumberAnimation {
                    duration: Tema.duracionHover
                    easing.type: Easing.Bezier
                    easing.bezierCurve: Tema.ease
                }
            }
        }
        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }
        AnilloFoco {
            activo: boton.visualFocus
            radiusControl: 11
        }
        background: Rectangle {
            radius: 11
            color: Tema.surface2
            border.width: 1
            border.color: Tema.line
        }
        contentItem: RowLayout {
            spacing: 8
            Text {
                text: "🏢"
                font.pixelSize: 14
            }
            Text {
                id: etiquetaActivo
                objectName: "nombreActivo"
                text: Edificios.nombreActivo
                color: Tema.text
                font.family: Tema.fuenteCuerpo
                font.pointSize: Tema.pt(12.5)
                font.weight: 700
                elide: Text.ElideRight
                maximumLineCount: 1
                Layout.fillWidth: true
            }
            Text {
                text: root.abierto ? "▲" : "▼"
                color: Tema.text4
                font.family: Tema.fuenteCuerpo
                font.pixelSize: 10
            }
        }
    }

    Item {
        id: panel
        objectName: "panelEdificios"
        visible: root.abierto
        y: boton.height + 6
        width: root.width
        height: columna.implicitHeight + 16

        Sombra {
            x: -blur
            y: -blur + 14
            z: -1
            width: parent.width + 2 * blur
            height: parent.height + 2 * blur
            radius: 13
            blur: 34
            color: Qt.rgba(0, 0, 0, 0.35)
        }
        Rectangle {
            anchors.fill: parent
            radius: 13
            color: Tema.card
        }
        // The border is drawn over the fill, so nothing beneath shows through a translucent line.
        Rectangle {
            anchors.fill: parent
            radius: 13
            color: "transparent"
            border.width: 1
            border.color: Tema.line
        }
        // A click on the panel's empty areas goes no further (the panel stays open).
        MouseArea {
            anchors.fill: parent
        }

        ColumnLayout {
            id: columna
            x: 8
            y: 8
            width: parent.width - 16
            spacing: 0

            Repeater {
                model: Edificios.lista
                T.AbstractButton {
                    id: fila
                    required property var modelData
                    objectName: "edificio_" + modelData.id
                    Layout.fillWidth: true
                    topPadding: 9
                    bottomPadding: 9
                    leftPadding: 10
                    rightPadding: 10
                    implicitHeight: implicitContentHeight + topPadding + bottomPadding
                    text: (modelData.activo ? "✓ " : "· ") + modelData.etiqueta
                    Accessible.name: text
                    onClicked: {
                        if (modelData.activo)
                            root.abierto = false;
                        else
                            Edificios.cambiar(modelData.id);
                    }
                    HoverHandler {
                        cursorShape: Qt.PointingHandCursor
                    }
                    AnilloFoco {
                        activo: fila.visualFocus
                        radiusControl: 9
                    }
                    background: Rectangle {
                        radius: 9
                        color: fila.modelData.activo ? Tema.surface2 : "transparent"
                    }
                    contentItem: Text {
                        text: fila.text
                        color: fila.modelData.activo ? Tema.text : Tema.text3
                        font.family: Tema.fuenteCuerpo
                        font.pointSize: Tema.pt(12.5)
                        font.weight: 700
                        elide: Text.ElideRight
                    }
                }
            }

            Rectangle {
                Layout.fillWidth: true
                Layout.topMargin: 7
                Layout.bottomMargin: 7
                implicitHeight: 1
                color: Tema.line
            }

            RowLayout {
                spacing: 6
                Layout.fillWidth: true
                Campo {
                    id: campoNuevo
                    objectName: "campoNuevoEdificio"
                    Layout.fillWidth: true
                    implicitWidth: 60
                    placeholderText: "Nuevo edificio…"
                    Accessible.name: "Nuevo edificio"
                    topPadding: 8
                    bottomPadding: 8
                    leftPadding: 9
                    rightPadding: 9
                    radius: 9
                    fontSize: 12
                    onAccepted: root.agregar()
                }
                BotonPrimario {
                    objectName: "botonAgregarEdificio"
                    // "＋" drawn as the kit's plus icon: the full-width glyph is missing from
                    // the bundled families and from most fallback fonts.
                    iconName: "plus"
                    iconSize: 13
                    Accessible.name: "Agregar edificio"
                    enabled: campoNuevo.text.trim() !== ""
                    topPadding: 8
                    bottomPadding: 8
                    leftPadding: 12
                    rightPadding: 12
                    radius: 9
                    fontSize: 13
                    Layout.fillHeight: true
                    onClicked: root.agregar()
                }
            }

            Loader {
                objectName: "lugarEliminar"
                active: Edificios.lista.length > 1
                visible: active
                Layout.fillWidth: true
                Layout.topMargin: 7
                sourceComponent: T.AbstractButton {
                    id: eliminar
                    objectName: "botonEliminarEdificio"
                    topPadding: 8
                    bottomPadding: 8
                    leftPadding: 10
                    rightPadding: 10
                    implicitHeight: implicitContentHeight + topPadding + bottomPadding
                    text: root.confirmando ? "¿Seguro? Toca de nuevo — se borra TODO este edificio" : "🗑 Eliminar edificio actual"
                    Accessible.name: text
                    onClicked: {
                        if (root.confirmando) {
                            lapso.stop();
                            root.confirmando = false;
                            Edificios.eliminarActivo();
                        } else {
                            root.confirmando = true;
                            lapso.restart();
                        }
                    }
                    HoverHandler {
                        cursorShape: Qt.PointingHandCursor
                    }
                    AnilloFoco {
                        activo: eliminar.visualFocus
                        radiusControl: 9
                    }
                    background: Rectangle {
                        radius: 9
                        color: root.confirmando ? Tema.tinte(Tema.danger, 26) : "transparent"
                        border.width: root.confirmando ? 1 : 0
                        border.color: Tema.danger
                    }
                    contentItem: Text {
                        text: eliminar.text
                        color: Tema.danger
                        font.family: Tema.fuenteCuerpo
                        font.pointSize: Tema.pt(11.5)
                        font.weight: 700
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                    }
                }
            }

            Text {
                Layout.fillWidth: true
                Layout.topMargin: 6
                text: "Cada edificio guarda sus apartamentos, recibos, gastos y fondo por separado."
                color: Tema.text4
                font.family: Tema.fuenteCuerpo
                font.pointSize: Tema.pt(10.5)
                lineHeightMode: Text.FixedHeight
                lineHeight: 10.5 * 1.45
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
        }
    }
}
