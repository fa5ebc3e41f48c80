pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// A full-width row of a compact viewer panel: icon, title, value and chevron.
PhonePressedButton {
    id: row
    property string title
    property string icon: ""
    property string value: ""
    property bool showsChevron: false
    property string rowIdentifier: ""
    property bool titleInAccent: false
    property real rowHeight: 40
    readonly property PhoneViewerColours colours: PhoneViewerColours {}

    identifier: rowIdentifier.length > 0 ? rowIdentifier : "ViewerRow-" + title
    accessibleName: title
    widens: false
    width: parent ? parent.width : 330
    height: rowHeight
    Rectangle {
        anchors.fill: parent
        color: row.colours.separator
        opacity: row.down ? 0.6 : 0
    }
    Row {
        x: 16
        width: parent.width - 32
        height: parent.height
        spacing: 10
        PhoneIcon {
            visible: row.icon.length > 0
            anchors.verticalCenter: parent.verticalCenter
            name: row.icon
            size: 17
            color: row.CompactEnvironment.accentColor
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - (row.icon.length > 0 ? 27 : 0) - valueText.width - (row.showsChevron ? 23 : 0) - 10
            text: row.title
            font: PhoneMetrics.fontOf(14.5, row.titleInAccent ? "semibold" : "regular")
            color: row.titleInAccent ? row.CompactEnvironment.accentColor : row.colours.ink
            elide: Text.ElideRight
        }
        Text {
            id: valueText
            anchors.verticalCenter: parent.verticalCenter
            visible: row.value.length > 0
            width: visible ? implicitWidth : 0
            text: row.value
            font: PhoneMetrics.fontOf(13.5)
            color: row.colours.mutedGrey
        }
        PhoneIcon {
            visible: row.showsChevron
            anchors.verticalCenter: parent.verticalCenter
            name: "chevron.right"
            size: 13
            weight: "semibold"
            color: row.colours.chevronGrey
        }
    }
}
