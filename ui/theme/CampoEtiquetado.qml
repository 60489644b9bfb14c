import QtQuick
import Tarvo.Theme

// A label over its field, the field filling the column. A positioner, not a layout: the
// label's wrapped height then always follows its width. Before the column has a width of its
// own (a row just shown), its parts keep their natural width: a positioner leaves out parts of
// no width, and a column of no height would never be given one.
// `compacto` gives the small label of a row of counts (11 px text4 on one line, cut with "…");
// otherwise it is the kit's field label, wrapping as it narrows.
Column {
    id: campo
    property bool compacto: false
    property alias etiqueta: rotulo.text
    property alias text: entrada.text
    property alias placeholderText: entrada.placeholderText
    property alias nombreCampo: entrada.objectName
    property alias teclado: entrada.inputMethodHints
    property alias variante: entrada.variant
    // Fields side by side line up when each label is as tall as the tallest of them.
    property real altoEtiqueta: 0
    readonly property real altoNaturalEtiqueta: rotulo.implicitHeight
    signal editado(string texto)
    spacing: 0

    Etiqueta {
        id: rotulo
        width: campo.width > 0 ? campo.width : implicitWidth
        height: Math.max(implicitHeight, campo.altoEtiqueta)
        verticalAlignment: Text.AlignBottom
        fontSize: campo.compacto ? 11 : 11.5
        color: campo.compacto ? Tema.text4 : Tema.text3
        bottomPadding: campo.compacto ? 6 : 5.5
        wrapMode: campo.compacto ? Text.NoWrap : Text.Wrap
        elide: campo.compacto ? Text.ElideRight : Text.ElideNone
    }
    Campo {
        id: entrada
        width: campo.width > 0 ? campo.width : implicitWidth
        Accessible.name: rotulo.text
        implicitWidth: campo.compacto ? 40 : 120
        onTextEdited: campo.editado(text)
    }
}
