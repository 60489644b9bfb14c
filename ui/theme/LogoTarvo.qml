import QtQuick
import QtQuick.Layouts
import Tarvo.Theme

// The product's logo mark in `color`, fitted into a `size` px square (24).
MarcaLogo {
    property real size: 24
    implicitWidth: size
    implicitHeight: size
    color: Tema.text
    Layout.minimumWidth: size
    Layout.minimumHeight: size
    Accessible.ignored: true
}
