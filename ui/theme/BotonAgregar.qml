import QtQuick
import Tarvo.Theme

// The dashed add button: 1 px dashed accent border, transparent, accent text, weight 800.
BotonBase {
    dashed: true
    borderColor: Tema.accent
    textColor: Tema.accent
    font.weight: 800
}
