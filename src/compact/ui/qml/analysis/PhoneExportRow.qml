import QtQuick
import Nevoscan.Compact

// One file a result page can write: an icon in the accent, the title and an optional line, and a
// chevron. A line longer than the row is wide wraps, and the row grows past its height to hold
// it. A disabled row is drawn at 0.45 and does nothing when tapped.
PhoneRowButton {
    id: row
    property string icon: "doc"
    property string title
    property string line: ""
    property real rowHeight: 58
    property bool isEnabled: true

    width: parent ? parent.width : implicitWidth
    height: Math.max(rowHeight, texts.implicitHeight + 14)
    enabled: isEnabled
    opacity: isEnabled ? 1 : 0.45
    accessibleName: line.length > 0 ? title + ", " + line : title

    Item {
        width: row.width
        height: row.height
        PhoneIcon {
            id: leadingIcon
            x: 18
            anchors.verticalCenter: parent.verticalCenter
            name: row.icon
            size: 18
            color: CompactEnvironment.accentColor
        }
        Column {
            id: texts
            x: leadingIcon.x + leadingIcon.width + 12
            width: chevron.x - 12 - x
            anchors.verticalCenter: parent.verticalCenter
            Text {
                width: parent.width
                height: 20
                verticalAlignment: Text.AlignVCenter
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                font: PhoneMetrics.fontOf(15.5, "medium")
                color: PhonePalette.primaryText
                text: row.title
            }
            Item { visible: row.line.length > 0; width: 1; height: 1 }
            Text {
                objectName: "PhoneExportRowLine"
                visible: row.line.length > 0
                width: parent.width
                height: Math.max(49 / 3, implicitHeight)
                verticalAlignment: Text.AlignVCenter
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: PhoneMetrics.fontOf(12.5, "regular")
                color: PhonePalette.tertiaryText
                text: row.line
            }
        }
        PhoneIcon {
            id: chevron
            x: parent.width - 16 - width
            anchors.verticalCenter: parent.verticalCenter
            name: "chevron.right"
            size: 13
            weight: "semibold"
            color: PhonePalette.chevron
        }
    }
}
