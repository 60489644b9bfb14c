import QtQuick
import QtQuick.Controls.Basic
import Tarvo.Theme

// The small print button beside a receipt of the apartment dialog: the printer at 12 px,
// the tooltip "Imprimir recibo".
BotonSecundario {
    id: boton
    iconName: "printer"
    iconSize: 12
    topPadding: 6
    bottomPadding: 6
    leftPadding: 8
    rightPadding: 8
    radius: 8
    Accessible.name: "Imprimir recibo"
    ToolTip.visible: hovered
    ToolTip.delay: 300
    ToolTip.text: "Imprimir recibo"
}
