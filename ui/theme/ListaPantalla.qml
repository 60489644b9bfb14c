import QtQuick
import QtQuick.Controls.Basic
import Tarvo.Theme

// The root of every screen: a list whose header holds the screen's figures and forms, so only
// the rows in view are ever built, however long the list. The shell sets the margins of its
// layout; the header, the footer and the delegates take `anchoContenido` as their width.
ListView {
    id: root
    readonly property real anchoContenido: Math.max(0, width - leftMargin - rightMargin)

    // The left margin moves the content in from the view's edge; the list only ever scrolls
    // vertically, so the scroll bar stays at the edge of the window's area.
    contentX: -leftMargin
    contentWidth: anchoContenido
    flickableDirection: Flickable.VerticalFlick
    spacing: 8
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: BarraDesplazamiento {}

    // No row is ever current: a current row would take the keyboard focus from a field of the
    // header whenever the rows change (a search that filters the list as it is typed). The
    // arrow keys scroll the page (desplazarConTecla) instead of choosing a row.
    currentIndex: -1
    keyNavigationEnabled: false

    // Tab goes through the header, the rows and the footer in reading order, and what it
    // reaches scrolls into view.
    FocoVista {
        vista: root
        onDesplazado: root.arriba = root.atYBeginning
    }

    // The keys that scroll a page for a reader without a mouse: the arrows by a line, Page Up
    // and Page Down by a screenful, Home and End to either end. True when the key scrolled.
    function desplazarConTecla(tecla) {
        const minimo = originY - topMargin;
        const maximo = Math.max(minimo, originY + contentHeight + bottomMargin - height);
        let y = contentY;
        if (tecla === Qt.Key_Down)
            y += 40;
        else if (tecla === Qt.Key_Up)
            y -= 40;
        else if (tecla === Qt.Key_PageDown)
            y += Math.max(40, height - 60);
        else if (tecla === Qt.Key_PageUp)
            y -= Math.max(40, height - 60);
        else if (tecla === Qt.Key_Home)
            y = minimo;
        else if (tecla === Qt.Key_End) {
            positionViewAtEnd();  // the height of rows not built yet is only an estimate
            arriba = atYBeginning;
            return true;
        } else
            return false;
        contentY = Math.max(minimo, Math.min(maximo, y));
        arriba = atYBeginning;
        return true;
    }
    Keys.onPressed: event => {
        if (event.modifiers === Qt.NoModifier)
            event.accepted = desplazarConTecla(event.key);
    }

    // A header that grows or shrinks (its layout settling, a line that appears) would push its
    // top out of view; a list that the user has not scrolled stays at its top.
    property bool arriba: true
    function alInicio() {
        contentY = originY - topMargin;
    }
    onMovementStarted: arriba = false
    onMovementEnded: arriba = atYBeginning
    Connections {
        target: root.headerItem
        function onHeightChanged() {
            if (root.arriba)
                Qt.callLater(root.alInicio);
        }
    }
}
