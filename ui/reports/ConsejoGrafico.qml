import QtQuick
import QtQuick.Controls.Basic
import Tarvo.Theme

// The tooltip of a chart's bar, segment or point: shown at once while the pointer is over it,
// centred above the point it is given, kept inside the window.
ToolTip {
    id: root
    objectName: "consejo"
    delay: 0
    timeout: -1
    margins: 4
    topPadding: 5
    bottomPadding: 5
    leftPadding: 9
    rightPadding: 9
    closePolicy: Popup.NoAutoClose

    contentItem: Text {
        text: root.text
        color: Tema.text
        font.family: Tema.fuenteCuerpo
        font.weight: 600
        font.pixelSize: 12
    }
    background: Rectangle {
        color: Tema.card
        radius: 8
        border.width: 1
        border.color: Tema.line
    }

    // Shows `texto` centred on x = `cx`, its bottom 6 px above `arriba` (the parent's px).
    function mostrar(texto, cx, arriba) {
        text = texto;
        x = Math.round(cx - implicitWidth / 2);
        y = Math.round(arriba - implicitHeight - 6);
        open();
    }
    // Hides it when it still shows `texto` (the pointer has not moved to another mark).
    function ocultar(texto) {
        if (text === texto)
            close();
    }
}
