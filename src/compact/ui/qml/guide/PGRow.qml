import QtQuick
import Nevoscan.Compact
import Nevoscan.GuideMarks

// A picture's list row: an optional symbol in the accent colour, the title (15 medium, one line)
// with an optional detail under it (12.5, at most two lines), and a trailing view at the end.
Item {
    id: row
    property string title
    property string detail: ""
    property string icon: ""
    property string mark: ""
    // A divider above the row (rows made by a repeater, every one but the first).
    property bool divided: false
    default property alias trailing: slot.data

    readonly property real textX: 16 + (icon.length > 0 ? 30 : 0)
    readonly property real trailingWidth: slot.childrenRect.width

    UserGuideMark.mark: row.mark
    width: parent ? parent.width : 370
    implicitHeight: Math.max(texts.implicitHeight, slot.childrenRect.height, icon.length > 0 ? 18 : 0) + 22
    height: implicitHeight

    PGLine { visible: row.divided }
    PhoneIcon {
        visible: row.icon.length > 0
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 20
        size: 18
        name: row.icon
        weight: "medium"
        color: CompactEnvironment.accentColor
    }
    Column {
        id: texts
        x: row.textX
        anchors.verticalCenter: parent.verticalCenter
        width: row.width - row.textX - 16 - (row.trailingWidth > 0 ? row.trailingWidth + 10 : 0)
        spacing: 2
        Text {
            width: parent.width
            text: row.title
            font: PhoneMetrics.fontOf(15, "medium")
            color: PhonePalette.primaryText
            maximumLineCount: 1
            elide: Text.ElideRight
            textFormat: Text.PlainText
        }
        Text {
            visible: row.detail.length > 0
            width: parent.width
            text: row.detail
            font: PhoneMetrics.fontOf(12.5)
            color: PhonePalette.tertiaryText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            textFormat: Text.PlainText
        }
    }
    Item {
        id: slot
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        width: childrenRect.width
        height: childrenRect.height
    }
}
