import QtQuick
import Tarvo.Theme

// Primary action: accent gradient, ink text, weight 800; disabled: surface2 and text4.
BotonBase {
    gradientFill: enabled
    fillColor: Tema.surface2
    textColor: enabled ? Tema.ink : Tema.text4
    font.weight: 800
}
