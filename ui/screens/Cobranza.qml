import QtQuick
import QtQuick.Layouts
import Tarvo.Theme
import Tarvo.Screens

// Collections: what the building is owed, the notice-board print, the tabs and the search,
// and one card per apartment, largest debt first; a card opens the apartment's dialog.
// CobranzaModel computes the figures once per change; this view lays them out.
ListaPantalla {
    id: root
    objectName: "cobranza"
    readonly property CobranzaModel modelo: CobranzaModel {}

    function abrir(aptoId) {
        modelo.abrirApto(aptoId);
    }

    model: modelo.filas
    delegate: CobranzaDelegate {}

    header: ColumnLayout {
        width: root.anchoContenido
        spacing: 0

        Flow {
            spacing: 16
            Layout.fillWidth: true
            Layout.bottomMargin: 18
            H {
                width: Math.min(parent.width, Math.max(300, parent.width - acciones.width - 16))
                text: "Cobranza"
                sub: root.modelo.subtitulo
                Layout.bottomMargin: 0
            }
            Flow {
                id: acciones
                spacing: 8
                width: Math.min(anchoNatural, parent.width)
                readonly property real anchoNatural: imprimir.width + excel.width + spacing
                BotonSecundario {
                    id: imprimir
                    objectName: "imprimirMorosos"
                    text: "Imprimir estado de cuenta (cartelera)"
                    iconName: "printer"
                    fontSize: 12.5
                    onClicked: root.modelo.imprimirMorosos()
                }
                BotonSecundario {
                    id: excel
                    objectName: "descargarExcel"
                    text: "Descargar Excel"
                    iconName: "download"
                    fontSize: 12.5
                    onClicked: root.modelo.descargarExcel()
                }
            }
        }

        Texto {
            objectName: "mensajeExcel"
            visible: text !== ""
            text: root.modelo.mensajeExcel
            color: Tema.danger
            font.weight: 600
            fontSize: 12.5
            wrapMode: Text.Wrap
            Layout.fillWidth: true
            Layout.bottomMargin: 14
        }

        // The two tabs, then the search filling the row; under them when less than 180 px
        // would be left for it.
        Flow {
            id: filtros
            spacing: 8
            Layout.fillWidth: true
            Layout.bottomMargin: 14
            readonly property real resto: width - todos.width - conDeuda.width - 2 * spacing

            BotonSecundario {
                id: todos
                objectName: "pestanaTodos"
                readonly property bool elegida: root.modelo.pestana === "todos"
                text: root.modelo.textoTodos
                tamano: "compacto"
                borderColor: elegida ? Tema.accent : Tema.line
                fillColor: elegida ? Tema.accentTint : "transparent"
                textColor: elegida ? Tema.text : Tema.text3
                onClicked: root.modelo.pestana = "todos"
            }
            BotonSecundario {
                id: conDeuda
                objectName: "pestanaConDeuda"
                readonly property bool elegida: root.modelo.pestana === "morosos"
                text: root.modelo.textoConDeuda
                tamano: "compacto"
                borderColor: elegida ? Tema.accent : Tema.line
                fillColor: elegida ? Tema.accentTint : "transparent"
                textColor: elegida ? Tema.text : Tema.text3
                onClicked: root.modelo.pestana = "morosos"
            }
            Campo {
                objectName: "busqueda"
                Accessible.name: "Buscar apto o propietario"
                width: filtros.resto >= 180 ? filtros.resto : filtros.width
                placeholderText: "Buscar apto o propietario…"
                text: root.modelo.busqueda
                onTextEdited: root.modelo.busqueda = text
            }
        }
    }

    footer: ColumnLayout {
        width: root.anchoContenido
        spacing: 0
        Card {
            objectName: "vacio"
            visible: root.count === 0
            padding: 24
            Layout.fillWidth: true
            Texto {
                objectName: "textoVacio"
                text: root.modelo.textoVacio
                color: Tema.text4
                fontSize: 14
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
        }
    }

    // The apartment's dialog, while one is open; it follows the open id and closes itself
    // through cerrado(). Its id is handed over at creation, so it may be a required property.
    Loader {
        id: detalle
        objectName: "aptoDetalle"
        onLoaded: item.aptoId = Qt.binding(() => root.modelo.aptoAbierto)
    }
    Connections {
        target: root.modelo
        function onAptoAbiertoChanged() {
            if (root.modelo.hayAptoAbierto)
                detalle.setSource(Qt.resolvedUrl("AptoDetalle.qml"), {
                    "aptoId": root.modelo.aptoAbierto
                });
            else
                detalle.source = "";
        }
    }
    Connections {
        target: detalle.item
        ignoreUnknownSignals: true
        function onCerrado() {
            root.modelo.cerrarApto();
        }
    }
}
