import QtQuick
import QtQuick.Layouts
import Nevoscan.Compact

// The header above a section's card: the title, an optional count, an optional info mark, then
// the trailing view (often a PhoneSectionLink) at least 8 points after them; 22 points from both
// edges, with the caller's space above and below. A title longer than the room wraps.
Item {
    id: header
    property string title
    property string count: ""
    property string info: ""
    property real topSpacing: 22
    property real bottomSpacing: 9
    default property alias trailing: trailingRow.data

    width: parent ? parent.width : implicitWidth
    implicitHeight: topSpacing + line.implicitHeight + bottomSpacing

    RowLayout {
        id: line
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 22
        anchors.rightMargin: 22
        y: header.topSpacing
        spacing: 0
        Text {
            objectName: "PhoneSectionTitle"
            text: header.title
            font: PhoneMetrics.font("sectionHeaderSemibold14")
            color: PhonePalette.primaryText
            textFormat: Text.PlainText
            // Its own width while there is room; it gives way first, onto more lines. The width
            // it needs on one line is measured apart: a wrapped text's own reads what it wraps to.
            Layout.fillWidth: true
            Layout.preferredWidth: titleWidth.advanceWidth + 1
            Layout.maximumWidth: titleWidth.advanceWidth + 1
            Layout.minimumWidth: 0
            Layout.preferredHeight: Math.max(PhoneMetrics.lineBox(PhoneMetrics.fontSize("sectionHeaderSemibold14")), contentHeight)
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
            Accessible.role: Accessible.Heading
            Accessible.name: header.title
            TextMetrics {
                id: titleWidth
                font: PhoneMetrics.font("sectionHeaderSemibold14")
                text: header.title
            }
        }
        Text {
            visible: header.count.length > 0
            Layout.leftMargin: 7
            text: header.count
            font: PhoneMetrics.fontOf(14, "medium")
            color: PhonePalette.mutedText
            textFormat: Text.PlainText
        }
        PhoneInfoMark {
            visible: header.info.length > 0
            Layout.leftMargin: 6
            note: header.info
            title: header.title
            identifier: "PhoneInfo-" + header.title
        }
        Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
        Row { id: trailingRow; spacing: 8 }
    }
}
