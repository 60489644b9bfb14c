import QtQuick
import Tarvo.Theme

// The PIN card: the entry form, or the creation form while the lock is in its factory state.
Card {
    id: card
    required property var estado
    property string titulo: ""
}
