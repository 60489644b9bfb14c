import QtQuick
import Tarvo.Theme

// One choice of several. Bind `checked`; selected: accent border, accent tint, text;
// otherwise line border, surface2, text3. 2 px border.
BotonBase {
    borderWidth: 2
    borderColor: checked ? Tema.accent : Tema.line
    fillColor: checked ? Tema.accentTint : Tema.surface2
    textColor: checked ? Tema.text : Tema.text3
}
