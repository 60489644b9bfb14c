import QtQuick
import Tarvo.Theme

// The change form of the administration screen's security section.
Item {
    id: forma
    required property var estado
}
