import QtQuick
import Tarvo.Theme

// Entry animation of a screen: from transparent and 10 px lower to opaque in place.
// Declare it inside the screen: FadeUp { target: pantalla } (0.35 s; the wizard sets 400), or
// call animar(item) when the item appears.
// It starts at once and takes over the target's `transform` list for the 10 px shift.
ParallelAnimation {
    id: root
    property Item target
    property int duration: Tema.duracionPantalla
    readonly property Translate desplazamiento: Translate { y: 10 }

    NumberAnimation {
        target: root.target
        property: "opacity"
        from: 0
        to: 1
        duration: root.duration
        easing.type: Easing.Bezier
        easing.bezierCurve: Tema.ease
    }
    NumberAnimation {
        target: root.desplazamiento
        property: "y"
        from: 10
        to: 0
        duration: root.duration
        easing.type: Easing.Bezier
        easing.bezierCurve: Tema.ease
    }

    // Runs the entry on `item` (for a place whose content is loaded later).
    function animar(item) {
        stop();
        target = item;
        if (!target)
            return;
        target.opacity = 0; // hold the start state until the animation runs
        target.transform = [desplazamiento];
        start();
    }

    Component.onCompleted: animar(target)
}
