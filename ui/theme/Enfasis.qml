pragma Singleton
import QtQuick
import Tarvo.Theme

// Emphasis inside a text shown as StyledText, written one way everywhere: what a model or a
// view writes says which words stand out and in which of the theme's tones; this turns it into
// the colours of the theme in use. Called inside a binding, the text follows a theme change.
//   <b>…</b>                bold in text2
//   <b tono="accent">…</b>  bold in that theme colour
//   <font tono="green">…</font>  that theme colour, weight as it is
QtObject {
    function enColores(marcado) {
        const color = tono => "<font color=\"" + Tema[tono] + "\">";
        return marcado.replace(/<b tono="(\w+)">/g, (m, tono) => "<b>" + color(tono))
                      .replace(/<b>(?!<font)/g, "<b>" + color("text2"))
                      .replace(/<\/b>/g, "</font></b>")
                      .replace(/<font tono="(\w+)">/g, (m, tono) => color(tono));
    }
}
