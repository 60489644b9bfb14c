import QtQuick
import QtQuick.Layouts
import Tarvo.Theme
import Tarvo.Setup

// "Importar desde Excel o CSV": the file, which column holds what, the preview of every row
// with its problems, and the import. ImportarModel reads, checks and imports; this view lays
// it out. The host creates it and destroys it on cerrado(). In the first-run wizard
// (`asistente`) the sheet is the whole new building and importado() hands it to the wizard.
Modal {
    id: root
    objectName: "importarAptos"
    property bool asistente: false
    signal cerrado
    signal importado
    readonly property ImportarModel modelo: ImportarModel {
        asistente: root.asistente
        onImportado: root.importado()
    }

    title: "Importar desde Excel o CSV"
    sub: "Apartamentos, propietarios, teléfonos, alícuotas y lo que cada uno ya debía"
    max: 760
    onClose: root.cerrado()

    Flow {
        spacing: 8
        Layout.fillWidth: true
        BotonPrimario {
            objectName: "elegirArchivo"
            text: root.modelo.leyendo ? "Leyendo…" : root.modelo.hayHoja ? "Elegir otro archivo" : "Elegir archivo…"
            enabled: !root.modelo.leyendo
            onClicked: root.modelo.elegirArchivo()
        }
        BotonSecundario {
            objectName: "descargarPlantilla"
            text: "Descargar plantilla"
            onClicked: root.modelo.descargarPlantilla()
        }
    }
    Texto {
        visible: !root.modelo.hayHoja && root.modelo.error === ""
        text: root.asistente ? "Una fila por apartamento; solo la columna del apartamento es obligatoria. El edificio empieza con los apartamentos de la hoja y lo que cada uno ya debía." : "Una fila por apartamento. Solo la columna del apartamento es obligatoria; los que ya existen se actualizan y ninguno se borra. Antes de importar se guarda una copia de seguridad."
        color: Tema.text4
        fontSize: 12
        lineHeight: 1.5
        wrapMode: Text.Wrap
        Layout.fillWidth: true
        Layout.topMargin: 8
    }
    Texto {
        objectName: "archivoImportar"
        visible: root.modelo.archivo !== ""
        text: "📄 " + root.modelo.archivo
        color: Tema.text2
        font.weight: 700
        fontSize: 13
        elide: Text.ElideMiddle
        Layout.fillWidth: true
        Layout.topMargin: 10
    }
    Texto {
        objectName: "errorImportar"
        visible: text !== ""
        text: root.modelo.error
        color: Tema.danger
        font.weight: 700
        fontSize: 12.5
        wrapMode: Text.Wrap
        Layout.fillWidth: true
        Layout.topMargin: 6
    }
    Repeater {
        model: root.modelo.avisos
        Texto {
            required property string modelData
            text: "⚠ " + modelData
            color: Tema.warm
            fontSize: 12
            wrapMode: Text.Wrap
            Layout.fillWidth: true
            Layout.topMargin: 4
        }
    }

    // Which column holds each field; the first row may be the headings.
    GridLayout {
        visible: root.modelo.hayHoja
        columns: root.dialog.width >= 560 ? 3 : 1
        columnSpacing: 10
        rowSpacing: 8
        Layout.fillWidth: true
        Layout.topMargin: 12
        Repeater {
            model: root.modelo.campos
            Column {
                id: campo
                required property string modelData
                required property int index
                spacing: 4
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Etiqueta {
                    text: campo.modelData + (campo.index === 0 ? " (obligatoria)" : "")
                }
                Seleccion {
                    objectName: "columna_" + campo.index
                    width: parent.width
                    model: root.modelo.columnas
                    currentIndex: root.modelo.mapeo[campo.index] ?? 0
                    onActivated: i => root.modelo.setColumna(campo.index, i)
                }
            }
        }
        CampoEtiquetado {
            etiqueta: "Fecha del saldo anterior"
            nombreCampo: "fechaSaldo"
            placeholderText: "d/m/aaaa"
            text: root.modelo.fechaSaldo
            onEditado: texto => root.modelo.fechaSaldo = texto
            Layout.fillWidth: true
            Layout.preferredWidth: 1
        }
    }
    Casilla {
        objectName: "encabezado"
        visible: root.modelo.hayHoja
        text: "La primera fila tiene los títulos de las columnas"
        checked: root.modelo.encabezado
        onToggled: root.modelo.encabezado = checked
        Layout.topMargin: 8
    }

    Texto {
        objectName: "resumenImportar"
        visible: text !== ""
        text: root.modelo.resumen
        color: Tema.text
        font.weight: 800
        fontSize: 13
        wrapMode: Text.Wrap
        Layout.fillWidth: true
        Layout.topMargin: 12
    }
    Texto {
        objectName: "sumaImportar"
        visible: text !== ""
        text: root.modelo.sumaTexto
        color: root.modelo.cuadra ? Tema.green : Tema.danger
        font.weight: 700
        fontSize: 12
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }
    // Only the rows in view exist; a sheet of a thousand rows scrolls here.
    ListaInterna {
        objectName: "vistaImportar"
        visible: count > 0
        model: root.modelo.filas
        delegate: FilaImportarDelegate {}
        implicitHeight: Math.min(300, contentHeight)
        Layout.fillWidth: true
        Layout.topMargin: 6
        Accessible.name: "Vista previa de la importación"
    }
    Texto {
        objectName: "mensajeImportar"
        visible: text !== ""
        text: root.modelo.mensaje
        color: root.modelo.mensajeError ? Tema.danger : Tema.green
        font.weight: 800
        fontSize: 13
        wrapMode: Text.Wrap
        Layout.fillWidth: true
        Layout.topMargin: 8
    }

    footer: [
        BotonSecundario {
            objectName: "cerrarImportar"
            text: "Cerrar"
            onClicked: root.cerrado()
        },
        BotonPrimario {
            objectName: "confirmarImportar"
            text: root.modelo.importando ? "Importando…" : root.asistente ? "Importar y empezar" : "Importar"
            enabled: root.modelo.importable
            onClicked: root.modelo.importar()
        }
    ]
}
