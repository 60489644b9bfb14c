import QtQuick
import QtQuick.Controls.Basic
import Tarvo.Theme

// A list of rows without controls inside a screen or a dialog (the apartments' shares, a
// payment history) that scrolls by itself beyond its height: clipped, stopping at its ends,
// with the kit's scroll bar; only the rows in view exist. While it has more than it shows, Tab
// stops at the list itself (the accent ring inside its edge) and the arrows, Page Up, Page
// Down, Home and End scroll it.
ListView {
    id: root
    readonly property bool desplazable: contentHeight > height + 0.5

    clip: true
    boundsBehavior: Flickable.StopAtBounds
    interactive: desplazable
    activeFocusOnTab: desplazable
    keyNavigationEnabled: false
    currentIndex: -1
    ScrollBar.vertical: BarraDesplazamiento {}
    Accessible.role: Accessible.List

    Keys.onPressed: event => {
        if (event.modifiers !== Qt.NoModifier)
            return;
        const maximo = Math.max(originY, originY + contentHeight - height);
        let y = contentY;
        if (event.key === Qt.Key_Down)
            y += 40;
        else if (event.key === Qt.Key_Up)
            y -= 40;
        else if (event.key === Qt.Key_PageDown)
            y += Math.max(40, height - 40);
        else if (event.key === Qt.Key_PageUp)
            y -= Math.max(40, height - 40);
        else if (event.key === Qt.Key_Home)
            y = originY;
        else if (event.key === Qt.Key_End) {
            positionViewAtEnd();
            event.accepted = true;
            return;
        } else
            return;
        contentY = Math.max(originY, Math.min(maximo, y));
        event.accepted = true;
    }

    // Over the list, not in its scrolling content, and inside its edge: the list clips.
    AnilloFoco {
        parent: root
        activo: root.activeFocus
        separacion: 0
        radiusControl: 8
    }
}
