import QtQuick
import Tarvo.Theme

// Secondary action: 1 px line border on surface2, text2 (set textColor for text), weight 700.
BotonBase {
    fillColor: Tema.surface2
    borderColor: Tema.line
    borderWidth: 1
    textColor: Tema.text2
}
