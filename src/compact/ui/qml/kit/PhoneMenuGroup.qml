import QtQuick
import QtQuick.Controls
import Nevoscan.Compact

// A section of menu entries under an optional header. The kit's menu tells it which menu it is in
// (`ownerMenu`), so that an entry chosen in it closes that menu.
Column {
    id: group
    property string title: ""
    property var ownerMenu: null
    default property alias entries: column.data

    width: parent ? parent.width : implicitWidth
    MenuSeparator {
        width: group.width
        contentItem: Rectangle { implicitHeight: 0.5; color: PhonePalette.hairline }
    }
    Text {
        visible: group.title.length > 0
        leftPadding: 12
        topPadding: 4
        bottomPadding: 4
        text: group.title
        font: PhoneMetrics.fontOf(12.5, "semibold")
        color: PhonePalette.mutedText
        textFormat: Text.PlainText
    }
    Column {
        id: column
        width: group.width
    }
}
