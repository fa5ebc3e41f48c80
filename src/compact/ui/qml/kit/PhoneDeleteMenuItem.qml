import QtQuick
import Nevoscan.Compact

// The destructive "trash" entry of a context menu or menu; picking it runs `requested`.
PhoneMenuChoice {
    id: entry
    signal requested()
    objectName: "PhoneMenuDelete"
    destructive: true
    symbol: "trash"
    onTriggered: entry.requested()
}
