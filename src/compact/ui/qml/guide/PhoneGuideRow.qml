pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// The label of every article row of the guide: the row title with the "1.2" tag after it for a
// new entry, the hit's snippet under it on at most two lines, and a chevron. The whole row is
// tappable; it reads as one element with "New in 1.2" as its value.
PhoneRowButton {
    id: row
    property string title
    property bool isNew: false
    property string detail: ""
    property bool separatorAbove: false

    accessibleName: title
    implicitHeight: Math.max(46, column.implicitHeight + 24)
    Accessible.description: isNew ? "New in 1.2" : ""

    PhoneSeparator {
        visible: row.separatorAbove
        leading: 18
        color: PhonePalette.hairline
        width: parent.width
    }
    Column {
        id: column
        x: 18
        width: parent.width - 18 - 16 - 13 - 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        Text {
            width: parent.width
            wrapMode: Text.Wrap
            textFormat: Text.StyledText
            font: PhoneMetrics.fontOf(15.5, "medium")
            lineHeightMode: Text.FixedHeight
            lineHeight: 20.46
            color: PhonePalette.primaryText
            objectName: "GuideRowTitle"
            // Escaped by the model; the tag is the one image drawn for its version and appearance.
            text: row.richTitle + (row.isNew ? "\u2002" + PhoneVersionTag.inlineTag("1.2", PhonePalette.isDark) : "")
        }
        Text {
            visible: row.detail.length > 0
            width: parent.width
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            textFormat: Text.PlainText
            font: PhoneMetrics.fontOf(12.5, "regular")
            lineHeightMode: Text.FixedHeight
            lineHeight: 17.5
            color: PhonePalette.secondaryText
            text: row.detail
        }
    }
    PhoneIcon {
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        name: "chevron.right"
        size: 13
        weight: "semibold"
        color: PhonePalette.chevron
    }
    property string richTitle: title
}
