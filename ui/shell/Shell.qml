import QtQuick
import Tarvo.Theme
import Tarvo.State
import Tarvo.Shell

// Everything inside the window: the wizard's place while the building is not configured,
// otherwise the narrow layout below 860 px of width and the wide one from there on.
Item {
    id: root

    Loader {
        objectName: "disenoActual"
        anchors.fill: parent
        sourceComponent: !Datos.configurado ? asistente : Navegacion.isMobile ? estrecho : ancho
    }
    Component {
        id: asistente
        LugarAsistente {}
    }
    Component {
        id: estrecho
        DisenoEstrecho {}
    }
    Component {
        id: ancho
        DisenoAncho {}
    }
}
