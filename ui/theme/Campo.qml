import QtQuick
import QtQuick.Templates as T
import Tarvo.Theme

// A text field of the kit. `variant` picks the screen's measures:
//   "asistente"  12/14, radius 11, 14.5 px   (wizard)
//   "asistenteFila" 7/9, radius 11, 12.5 px (the wizard's counts and apartment rows)
//   "estandar"   10/12, radius 10, 13.5 px   (administration, expenses, emission, fund, apartment dialog)
//   "extra"      11/13, radius 10, 14 px     (extraordinary charges)
//   "pin"         9/11, radius 9,  14 px     (PIN cards)
//   "cambioPin"  10/12, radius 10, 14 px     (PIN change)
// `fontSize` (px) overrides the variant's size. `fillColor` is surface2 (the apartment dialog sets Tema.bg).
// No focus ring for a click; reached with Tab (or Shift+Tab) it shows the kit's accent ring.
// The placeholder shows while the field is empty, focused or not, centred fields too (the
// PIN field has focus as soon as its card appears). Its name for assistive technology is the
// placeholder unless the screen gives the field's label as Accessible.name.
T.TextField {
    id: root
    property string variant: "estandar"
    readonly property var medidas: ({
            "asistente": [12, 14, 11, 14.5],
            "asistenteFila": [7, 9, 11, 12.5],
            "estandar": [10, 12, 10, 13.5],
            "extra": [11, 13, 10, 14],
            "pin": [9, 11, 9, 14],
            "cambioPin": [10, 12, 10, 14]
        })[variant] ?? [10, 12, 10, 13.5]
    property color fillColor: Tema.surface2
    property real radius: medidas[2]

    topPadding: medidas[0]
    bottomPadding: medidas[0]
    leftPadding: medidas[1]
    rightPadding: medidas[1]
    font.family: Tema.fuenteCuerpo
    property real fontSize: medidas[3]
    font.pointSize: Tema.pt(fontSize)
    color: Tema.text
    placeholderTextColor: Tema.text4
    selectionColor: Tema.accent
    selectedTextColor: Tema.white
    selectByMouse: true
    verticalAlignment: TextInput.AlignVCenter
    Accessible.name: placeholderText
    implicitWidth: 160
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding,
                             marcador.implicitHeight + topPadding + bottomPadding)

    Text {
        id: marcador
        objectName: "marcadorCampo"
        x: root.leftPadding
        y: root.topPadding
        width: root.width - (root.leftPadding + root.rightPadding)
        height: root.height - (root.topPadding + root.bottomPadding)
        text: root.placeholderText
        font: root.font
        color: root.placeholderTextColor
        horizontalAlignment: root.horizontalAlignment
        verticalAlignment: root.verticalAlignment
        visible: !root.length && !root.preeditText
        elide: Text.ElideRight
        renderType: root.renderType
    }

    AnilloFoco {
        activo: root.activeFocus && (root.focusReason === Qt.TabFocusReason
                                     || root.focusReason === Qt.BacktabFocusReason)
        radiusControl: root.radius
    }

    background: Rectangle {
        color: root.fillColor
        radius: root.radius
        border.width: 1
        border.color: Tema.line
    }
}
