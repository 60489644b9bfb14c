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

                PasoEdificio {
                    modelo: modelo
                }
                PasoApartamentos {
                    modelo: modelo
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
