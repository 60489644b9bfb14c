import QtQuick
import Tarvo.Theme

// The payment-method picker: one button per method, in table order, wrapping 8 px apart;
// the chosen one framed in its method's colour on a tint of it. `metodos` (rows clave,
// nombre, icono, tono), the chosen key `elegido`; a click asks elegir(key).
Flow {
    id: root
    property var metodos
    property string elegido
    signal elegir(string clave)
    spacing: 8

    // The width the buttons take side by side, for a caller that lets the row wrap.
    readonly property real anchoEnUnaFila: {
        let ancho = 0;
        let n = 0;
        for (let i = 0; i < children.length; ++i) {
            const b = children[i];
            if (b.clave === undefined)
                continue;
            ancho += b.implicitWidth;
            ++n;
        }
        return ancho + Math.max(0, n - 1) * spacing;
    }

    Repeater {
        model: root.metodos
        BotonSecundario {
            required property string clave
            required property string nombre
            required property string icono
            required property color tono
            readonly property bool elegida: clave === root.elegido
            objectName: "metodo_" + clave
            text: nombre
            iconName: icono
            iconSize: 13
            fontSize: 13
            topPadding: 9
            bottomPadding: 9
            leftPadding: 12
            rightPadding: 12
            radius: 11
            borderWidth: elegida ? 2 : 1
            borderColor: elegida ? tono : Tema.line
            fillColor: elegida ? Tema.tinte(tono, 0x18) : Tema.surface2
            textColor: elegida ? Tema.text : Tema.text2
            onClicked: root.elegir(clave)
        }
    }
}
