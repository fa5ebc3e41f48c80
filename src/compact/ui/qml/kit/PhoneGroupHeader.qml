import QtQuick
import QtQuick.Layouts
import Nevoscan.Compact

// The header of a foldable group in a list: a chevron, the title and the count across the whole
// width; a tap anywhere on it folds or unfolds the group (`toggled`; the owner shows or hides
// the rows). Read as "Open" or "Closed".
Item {
    id: header
    property string title
    property int count: 0
    property bool isOpen: true
    property real lead: 0
    signal toggled(bool isOpen)

    objectName: "PhoneGroup-" + title
    width: parent ? parent.width : implicitWidth
    implicitHeight: lead + line.implicitHeight + 16

    RowLayout {
        id: line
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 22
        anchors.rightMargin: 22
        y: header.lead + 8
        spacing: 8
        PhoneIcon {
            name: header.isOpen ? "chevron.down" : "chevron.right"
            size: 15
            weight: "semibold"
            color: PhonePalette.mutedText
        }
        PhoneLineText {
            text: header.title
            fontName: "sectionHeaderSemibold14"
            color: header.isOpen ? PhonePalette.primaryText : PhonePalette.secondaryText
            // Its own width while there is room; it gives way first.
            Layout.preferredWidth: implicitWidth
            Layout.minimumWidth: 0
        }
        Text {
            text: String(header.count)
            font: PhoneMetrics.fontOf(14, "medium")
            color: PhonePalette.mutedText
        }
        Item { Layout.fillWidth: true }
    }
    PhoneButtonArea {
        anchors.topMargin: header.lead
        widens: false
        accessibleName: header.title
        Accessible.description: PhoneRules.groupSpokenValue(header.isOpen)
        onActivated: header.toggled(!header.isOpen)
    }
}
