import QtQuick
import Tarvo.Theme

// A text-only danger action (delete): no border or background, danger text, weight 700.
BotonBase {
    textColor: Tema.danger
    leftPadding: 8
    rightPadding: 8
}
