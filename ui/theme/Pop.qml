import QtQuick
import Tarvo.Theme

// Entry animation of a dialog: from transparent at 92 % scale to opaque at full size.
ParallelAnimation {
    id: root
    property Item target
    property int duration: Tema.duracionPop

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
        target: root.target
        property: "scale"
        from: 0.92
        to: 1
        duration: root.duration
        easing.type: Easing.Bezier
        easing.bezierCurve: Tema.ease
    }

    Component.onCompleted: {
        if (!target)
            return;
        target.opacity = 0;
        target.scale = 0.92;
        start();
    }
}
