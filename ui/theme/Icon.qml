import QtQuick
import QtQuick.Layouts
import Tarvo.Theme

// A line icon of ICON_PATHS: `name`, `size` (px, 16), `strokeWidth` (grid units, 2), `color`.
// An unknown name leaves an empty square. Beside text, align on the baseline: the icon's
// bottom edge then sits 2.5 px below it.
TrazoIcono {
    property real size: 16
    implicitWidth: size
    implicitHeight: size
    baselineOffset: size - 2.5
    color: Tema.text
    Layout.minimumWidth: size
    Layout.minimumHeight: size
    Accessible.ignored: true
}
