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

    // A screen that is all header still has one row, of no size: a list without any row puts
    // itself back at its top whenever it lays out again (its header growing by a message), so
    // the page would jump up under the board's eyes. A screen with rows sets its own model.
    model: 1
    delegate: Item {}

    // Tab goes through the header, the rows and the footer in reading order, and what it
    // reaches scrolls into view.
    FocoVista {
        vista: root
        onDesplazado: root.arriba = root.enLaCima()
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
            arriba = enLaCima();
            return true;
        } else
            return false;
        contentY = Math.max(minimo, Math.min(maximo, y));
        arriba = enLaCima();
        return true;
    }
    Keys.onPressed: event => {
        if (event.modifiers === Qt.NoModifier)
            event.accepted = desplazarConTecla(event.key);
    }

    // A header that grows or shrinks (its layout settling, a line that appears) would move
    // what is in view: a list at its top stays at its top, and a list scrolled down keeps the
    // header's top where it was on screen, so what the board was looking at stays still and a
    // new line opens below it. Whether the list is at its top follows its position, however it
    // was scrolled (dragged, wheel, scroll bar, keys).
    property bool arriba: true
    property real cimaCabecera: 0  // the header's top, in view coordinates, while scrolled down
    property bool ajustando: false
    // At the top, from the position itself (atYBeginning can lag behind a position just set).
    function enLaCima() {
        return contentY <= originY - topMargin + 0.5;
    }
    function alInicio() {
        ajustando = true;
        contentY = originY - topMargin;
        ajustando = false;
        arriba = true;
    }
    function mantenerCabecera() {
        if (!headerItem)
            return;
        if (arriba) {
            alInicio();
            return;
        }
        const minimo = originY - topMargin;
        const maximo = Math.max(minimo, originY + contentHeight + bottomMargin - height);
        ajustando = true;
        contentY = Math.max(minimo, Math.min(maximo, headerItem.y - cimaCabecera));
        ajustando = false;
        if (porMostrar)
            mostrar(porMostrar);
    }
    onContentYChanged: {
        if (ajustando || !headerItem)
            return;
        porMostrar = null;  // the board scrolled: what it sees now is its choice
        arriba = enLaCima();
        cimaCabecera = headerItem.y - contentY;
    }
    Connections {
        target: root.headerItem
        function onHeightChanged() {
            root.mantenerCabecera();
            if (root.arriba)
                Qt.callLater(root.alInicio);
        }
        function onYChanged() {
            root.mantenerCabecera();
        }
    }

    // A result that appears where its action was (a message under its button) is brought into
    // view once the header has laid it out, and again while the header settles, until the
    // board scrolls.
    property Item porMostrar: null
    function mostrarLuego(item) {
        porMostrar = item;
        Qt.callLater(root.mostrarPendiente);
    }
    function mostrarPendiente() {
        if (porMostrar)
            mostrar(porMostrar);
    }

    // Scrolls the least that brings `item` (inside the list) wholly into view, `margen` px
    // from the edges.
    function mostrar(item, margen = 16) {
        if (!item || !item.visible)
            return;
        const p = item.mapToItem(contentItem, 0, 0);
        const minimo = originY - topMargin;
        const maximo = Math.max(minimo, originY + contentHeight + bottomMargin - height);
        let y = contentY;
        if (p.y + item.height + margen > y + height)
            y = p.y + item.height + margen - height;
        if (p.y - margen < y)
            y = p.y - margen;
        ajustando = true;
        contentY = Math.max(minimo, Math.min(maximo, y));
        ajustando = false;
        arriba = enLaCima();
        cimaCabecera = headerItem ? headerItem.y - contentY : 0;
    }
}
